#pragma once

// The game's manager of what actors wear and wield.

#include <cstdint>

#include "RE/IDs.h"
#include "REL/Relocation.h"

namespace RE {

class Actor;
class BGSEquipSlot;
class BGSObjectInstance;

class ActorEquipManager
{
public:
    // Null while the game has none.
    static ActorEquipManager* GetSingleton()
    {
        return *REL::Relocation<ActorEquipManager**>{ID::ActorEquipManager::Singleton}.get();
    }

    // The game's equip call; the five flags are passed in order.
    bool EquipObject(Actor* a_actor, const BGSObjectInstance* a_instance, const BGSEquipSlot* a_slot,
                     std::uint8_t a_flag1, std::uint8_t a_flag2, std::uint8_t a_flag3, std::uint8_t a_flag4,
                     std::uint8_t a_flag5)
    {
        using Fn = bool (*)(ActorEquipManager*, Actor*, const BGSObjectInstance*, const BGSEquipSlot*,
                            std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t);
        return REL::Relocation<Fn>{ID::ActorEquipManager::EquipObject}(
            this, a_actor, a_instance, a_slot, a_flag1, a_flag2, a_flag3, a_flag4, a_flag5);
    }

    // The game's unequip call; the four flags are passed in order, then the last pointer.
    bool UnequipObject(Actor* a_actor, const BGSObjectInstance* a_instance, const BGSEquipSlot* a_slot,
                       std::uint8_t a_flag1, std::uint8_t a_flag2, std::uint8_t a_flag3, std::uint8_t a_flag4,
                       void* a_last)
    {
        using Fn = bool (*)(ActorEquipManager*, Actor*, const BGSObjectInstance*, const BGSEquipSlot*,
                            std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, void*);
        return REL::Relocation<Fn>{ID::ActorEquipManager::UnequipObject}(
            this, a_actor, a_instance, a_slot, a_flag1, a_flag2, a_flag3, a_flag4, a_last);
    }

    // members
    std::uint8_t pad00[8]; // 00
};

} // namespace RE

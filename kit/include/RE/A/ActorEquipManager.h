#pragma once

// The game's manager of what actors wear and wield.

#include <cstdint>

#include "RE/IDs/Cache.h"
#include "RE/IDs/Inventory.h"
#include "REL/Relocation.h"

namespace RE {

class Actor;
class BGSEquipSlot;
class BGSObjectInstance;

class ActorEquipManager
{
public:
    // Null while the game has none.
    static ActorEquipManager* GetSingleton() { return *ID::Global<ID::ActorEquipManager::Singleton>(); }

    // The game's equip call; the five flags are passed in order.
    bool EquipObject(Actor* a_actor, const BGSObjectInstance* a_instance, const BGSEquipSlot* a_slot,
                     std::uint8_t a_flag1, std::uint8_t a_flag2, std::uint8_t a_flag3, std::uint8_t a_flag4,
                     std::uint8_t a_flag5)
    {
        return ID::ActorEquipManager::EquipObject(this, a_actor, a_instance, a_slot, a_flag1, a_flag2,
                                                  a_flag3, a_flag4, a_flag5);
    }

    // The game's unequip call; the four flags are passed in order, then the last pointer.
    bool UnequipObject(Actor* a_actor, const BGSObjectInstance* a_instance, const BGSEquipSlot* a_slot,
                       std::uint8_t a_flag1, std::uint8_t a_flag2, std::uint8_t a_flag3, std::uint8_t a_flag4,
                       void* a_last)
    {
        return ID::ActorEquipManager::UnequipObject(this, a_actor, a_instance, a_slot, a_flag1, a_flag2,
                                                    a_flag3, a_flag4, a_last);
    }

    // members
    std::uint8_t pad00[8]; // 00
};

} // namespace RE

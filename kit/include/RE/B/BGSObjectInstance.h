#pragma once

// An object with its instance data, as the equip calls take it: built by the game's constructor in
// memory the caller allocates, holding one count of the instance data.

#include <cstddef>

#include "RE/IDs/Inventory.h"
#include "RE/Layout.h"
#include "RE/M/MemoryManager.h"
#include "RE/T/TBO_InstanceData.h"
#include "REL/Relocation.h"

namespace RE {

class TESForm;

class BGSObjectInstance
{
public:
    // A new instance on the game heap filled by the game's constructor; null when the heap is exhausted.
    static BGSObjectInstance* Create(TESForm* a_object, TBO_InstanceData* a_instanceData)
    {
        void* memory = MemoryManager::Allocate(sizeof(BGSObjectInstance), alignof(BGSObjectInstance));
        if (!memory) {
            return nullptr;
        }
        auto* instance = static_cast<BGSObjectInstance*>(memory);
        ID::BGSObjectInstance::Construct(instance, a_object, a_instanceData);
        return instance;
    }

    // Gives back the instance data's count and frees the instance; null does nothing.
    static void Release(BGSObjectInstance* a_instance)
    {
        if (!a_instance) {
            return;
        }
        if (a_instance->instanceData) {
            a_instance->instanceData->DecRef();
        }
        MemoryManager::Deallocate(a_instance);
    }

    // members
    TESForm* object;                // 00
    TBO_InstanceData* instanceData; // 08: counted; may be null
};
RE_ASSERT_OFFSET(BGSObjectInstance, instanceData, 0x08);
static_assert(sizeof(BGSObjectInstance) == 0x10);

} // namespace RE

#pragma once

// The game's collections of INI settings and of INI preference settings: a singly linked list of
// settings whose first node lies in the collection.

#include <cstddef>
#include <cstdint>

#include "RE/IDs/Cache.h"
#include "RE/IDs/Settings.h"
#include "RE/Layout.h"
#include "RE/S/Setting.h"
#include "REL/Relocation.h"

namespace RE {

class INISettingCollection
{
public:
    struct Node
    {
        Setting* setting; // 00: may be null
        Node* next;       // 08: null at the end
    };
    RE_ASSERT_OFFSET(Node, next, 0x08);
    static_assert(sizeof(Node) == 0x10);

    // The INI settings; null while the game has none.
    static INISettingCollection* GetSingleton() { return *ID::Global<ID::INISettingCollection::Singleton>(); }

    // The INI preference settings; null while the game has none.
    static INISettingCollection* GetPrefSingleton()
    {
        return *ID::Global<ID::INISettingCollection::PrefSingleton>();
    }

    // members
    std::uint8_t pad000[0x118]; // 000
    Node settings;              // 118: empty when it holds neither a setting nor a next node
};
RE_ASSERT_OFFSET(INISettingCollection, settings, 0x118);
static_assert(sizeof(INISettingCollection) == 0x128);

} // namespace RE

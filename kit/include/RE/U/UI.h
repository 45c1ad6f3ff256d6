#pragma once

// The game's interface manager: the menus that are open, and whether a menu of a name is open.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "RE/B/BSFixedString.h"
#include "RE/I/IMenu.h"
#include "RE/IDs/Cache.h"
#include "RE/IDs/Core.h"
#include "RE/IDs/Interface.h"
#include "RE/Layout.h"

namespace RE {

class UI
{
public:
    // Null while the game has none.
    static UI* GetSingleton() { return *ID::Global<ID::UI::Singleton>(); }

    // The game's menu-open test. The name goes as a game fixed string that the game's own constructor
    // makes and its release call gives back after the test.
    bool IsMenuOpen(const std::string& a_menuName) const
    {
        const GameFixedString name(a_menuName.c_str());
        return ID::UI::IsMenuOpen(this, name.get());
    }

    // The open-menu array; entries may be null.
    std::span<IMenu* const> GetOpenMenus() const noexcept
    {
        return menus ? std::span<IMenu* const>(menus, menuCount) : std::span<IMenu* const>();
    }

    // members
    std::uint8_t pad000[0x3F0]; // 000
    std::uint32_t menuCount;    // 3F0
    std::uint32_t menuCapacity; // 3F4
    IMenu** menus;              // 3F8
};
RE_ASSERT_OFFSET(UI, menuCount, 0x3F0);
RE_ASSERT_OFFSET(UI, menus, 0x3F8);
static_assert(sizeof(UI) == 0x400);

} // namespace RE

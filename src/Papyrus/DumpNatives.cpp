/*
 * Writes the game's control map and the flags of an open menu to the log for diagnosis. The menu
 * dump prints one line per bit and checks the logging switch before each line, so it can end
 * partway.
 */
#include "Papyrus/DumpNatives.h"

#include "Classes/Input.h"
#include "Helpers/Dumps.h"
#include "Helpers/Logging.h"
#include "Helpers/Menus.h"
#include "Helpers/Strings.h"
#include "RE/I/IMenu.h"

namespace Velmirante {
namespace {

constexpr std::uint32_t kMenuFlagLines = 36;
constexpr std::uint32_t kFlagsWordBits = 32;

// The flags word as it is now: the game may change it between two lines.
std::int32_t ReadFlags(const RE::IMenu& a_menu)
{
    // The volatile read forces a fresh load on each call, so the lines of one dump may show the
    // word at different moments.
    return static_cast<std::int32_t>(*static_cast<const volatile std::uint32_t*>(&a_menu.menuFlags));
}

} // namespace

void DumpControlMapInfo(VM&, std::uint32_t, StaticTag, bool a_logAddresses)
{
    ::DumpControlMapInfo(a_logAddresses);
}

void DumpMenuFlags_Velmirante(VM&, std::uint32_t, StaticTag, std::string sMenuName)
{
    // The escaped copy is for log lines only; lookups use the name as the script gave it.
    const std::string name = EscapeLogText(sMenuName);
    if (sMenuName.empty() || !IsMenuOpen(sMenuName)) {
        VPE_ERROR("sMenuName [{}] is either empty or there is no open IMenu with this name", name);
        return;
    }
    const RE::IMenu* menu = GetMenu(sMenuName, nullptr);
    if (!menu) {
        VPE_ERROR("Menu with sMenuName [{}] is nullptr", name);
        return;
    }
    // the first line met with logging off ends the dump
    if (!IsLogging()) {
        return;
    }
    VPE_INFO("Menu [{}] flags ------->", name);
    for (std::uint32_t bit = 0; bit < kMenuFlagLines; ++bit) {
        if (!IsLogging()) {
            return;
        }
        // Shifting a 32-bit value by 32 or more is undefined, so bits 32 to 35 get mask 0. Bit 5
        // gives 32, and bit 31 gives the sign bit.
        const auto mask = bit < kFlagsWordBits ? static_cast<std::int32_t>(1u << bit) : 0;
        VPE_INFO("1 << {} {}", bit, IsAnyBitSet(ReadFlags(*menu), mask) ? 1 : 0);
    }
    if (!IsLogging()) {
        return;
    }
    VPE_INFO("Menu [{}] flags <-------", name);
}

} // namespace Velmirante

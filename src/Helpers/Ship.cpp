/*
 * Reads texts from the ship HUD and turns them into values, and finds the player's home ship and
 * pilot seat. A path, such as one from GetShipWeaponLabelPath, goes to ReadShipHudText, and the
 * text it returns suits the three parsers. A closed menu gives an empty text, which the parsers
 * turn into -1, an empty word or false.
 */
#include "Helpers/Ship.h"

#include <array>
#include <cctype>
#include <limits>

#include "Helpers/Logging.h"
#include "Helpers/Lookups.h"
#include "Helpers/Menus.h"
#include "Helpers/Quests.h"
#include "RE/B/BGSBaseAlias.h"
#include "RE/B/BGSRefAlias.h"
#include "RE/FormIDs.h"
#include "RE/IDs.h"
#include "RE/T/TESQuest.h"
#include "RE/U/UI.h"

namespace {

// Indexed by group number minus 1, so the order fixes which clip each group reads: 1 left, 2 top,
// 3 right.
constexpr std::array<std::string_view, 3> kWeaponClips{"WeaponLeft1Name_mc", "WeaponTop1Name_mc",
                                                       "WeaponRight1Name_mc"};
constexpr std::string_view kWeaponPathHead = "root1.Menu_mc.Reticle_mc.ShipReticle_mc.";
constexpr std::string_view kWeaponPathTail = ".Button_mc.Label_mc.LabelInstance_mc.Label_tf.text";

} // namespace

std::optional<std::string> GetShipWeaponLabelPath(std::int32_t a_group)
{
    // group - 1 as unsigned: only 1, 2 and 3 pass
    const auto index = static_cast<std::uint32_t>(a_group) - 1u;
    // Group 0 has wrapped to 4294967295 by now, so one comparison refuses both ends.
    if (index > 2) {
        return std::nullopt;
    }
    std::string path(kWeaponPathHead);
    path += kWeaponClips[index];
    path += kWeaponPathTail;
    return path;
}

std::string ReadShipHudText(std::string_view a_path)
{
    RE::UI* ui = RE::UI::GetSingleton();
    const std::string menu(kShipHudMenuName);
    if (!ui || !ui->IsMenuOpen(menu)) {
        return {};
    }
    return GetAS3VariableAsString(menu, std::string(a_path), ui);
}

// Gathers the digits and skips all else: "1,250 m" gives 1250. No digit, or a value above
// 2147483647, gives -1; checking after each digit also keeps the 64-bit value from wrapping.
std::int32_t ParseShipHudNumber(std::string_view a_text)
{
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    std::uint64_t value = 0;
    bool anyDigit = false;
    for (const char c : a_text) {
        if (c < '0' || c > '9') {
            continue;
        }
        anyDigit = true;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > kMax) {
            return -1;
        }
    }
    return anyDigit ? static_cast<std::int32_t>(value) : -1;
}

std::string ParseShipHudWord(std::string_view a_text)
{
    std::string word;
    for (const char c : a_text) {
        // isalpha is undefined for most negative char values, hence the cast.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalpha(u) && !std::isspace(u)) {
            word.push_back(c);
        }
    }
    return word;
}

bool ParseShipHudFlag(std::string_view a_text)
{
    return a_text == "True";
}

bool IsOnPlayerHomeSpaceship(const RE::TESObjectREFR* a_ref)
{
    if (!a_ref) {
        return false;
    }
    const RE::TESObjectREFR* ship = RE::ID::Spaceship::GetShipOfReference(a_ref, true);
    RE::TESObjectREFR* home = nullptr;
    RE::ID::Spaceship::GetPlayerHomeShip(&home);
    // Without the test on ship, two null pointers would compare equal and count as being on board.
    return ship && ship == home;
}

RE::TESObjectREFR* GetPlayerHomeshipPilotSeatRef(const RE::TESQuest* a_quest)
{
    if (!a_quest) {
        return nullptr;
    }
    // a damaged alias array is refused where the game would fault reading it
    const auto aliases = a_quest->GetAliases();
    // An empty span may hold a null pointer, so its address is not checked.
    if (!aliases.empty() && !IsPlausibleGamePointer(aliases.data())) {
        VPE_ERROR("exception when iterating aliases of SQ_PlayerShip");
        return nullptr;
    }
    for (const RE::BGSBaseAlias* alias : aliases) {
        if (!alias) {
            continue;
        }
        if (!IsPlausibleGamePointer(alias)) {
            VPE_ERROR("exception when iterating aliases of SQ_PlayerShip");
            return nullptr;
        }
        if (alias->GetAliasID() == RE::FormID::kPilotSeatAliasID) {
            // The kind is checked before the cast, and the first alias with this ID ends the
            // search even when it is no reference alias.
            return RE::BGSRefAlias::IsKindOf(alias)
                       ? GetAliasReference(static_cast<const RE::BGSRefAlias*>(alias))
                       : nullptr;
        }
    }
    return nullptr;
}

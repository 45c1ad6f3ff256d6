/*
 * Answers script questions about held keys and key names. Held keys come from the shared
 * PressedKeys list, which each query copies once and then searches, so changes to the list during
 * the search have no effect on it.
 */
#include "Papyrus/InputNatives.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "Classes/Input.h"
#include "Classes/KeyNames.h"
#include "Helpers/Strings.h"
#include "OS/OS.h"

namespace Velmirante {
namespace {

// Negative, so that a key pressed only just now, with a time near 0, isn't taken for one that
// isn't held.
constexpr float kNotHeld = -1.0f;
constexpr std::int32_t kFirstNonWindowsKey = 255;
// In a Windows key state the top bit means down. The low bit can be set for a released key, so
// testing for nonzero wouldn't do.
constexpr std::uint16_t kKeyDownBit = 0x8000;

// The first held key whose game-attached control name equals the name, letter case ignored. Names
// compare as zero-terminated texts.
std::optional<PressedKey> FindByControlName(const std::string& a_controlName)
{
    const std::string wanted = ToLowerCopy(a_controlName);
    const auto keys = PressedKeys.Copy();
    const auto found = std::find_if(keys.begin(), keys.end(), [&](const PressedKey& a_key) {
        return std::strcmp(ToLowerCopy(a_key.controlName).c_str(), wanted.c_str()) == 0;
    });
    // Returns the key by value, because the copied list ends with this function.
    return found != keys.end() ? std::optional<PressedKey>(*found) : std::nullopt;
}

} // namespace

bool IsKeyDown(VM&, std::uint32_t, StaticTag, std::int32_t a_keyCode)
{
    if (a_keyCode <= 0) {
        return false;
    }
    // Matches on the key code alone, whereas GetHoldTimeByKeyCode also compares the device index.
    const auto keys = PressedKeys.Copy();
    if (std::any_of(keys.begin(), keys.end(),
                    [&](const PressedKey& a_key) { return a_key.keyCode == a_keyCode; })) {
        return true;
    }
    // Only codes 1 to 254 get as far as the Windows query.
    if (a_keyCode >= kFirstNonWindowsKey) {
        return false;
    }
    // a key held before the hook saw it
    return (static_cast<std::uint16_t>(OS::GetKeyState(a_keyCode)) & kKeyDownBit) != 0;
}

bool IsControlDown(VM&, std::uint32_t, StaticTag, std::string a_controlName)
{
    // An empty name is refused first because it would equal the control name of a held key that
    // has none.
    return !a_controlName.empty() && FindByControlName(a_controlName).has_value();
}

float GetHoldTimeByKeyCode(VM&, std::uint32_t, StaticTag, std::int32_t a_keyCode)
{
    const int deviceIndex = GetDeviceIndexFromKeyCode(a_keyCode);
    const auto keys = PressedKeys.Copy();
    const auto found = std::find_if(keys.begin(), keys.end(), [&](const PressedKey& a_key) {
        return a_key.keyCode == a_keyCode && a_key.deviceIndex == deviceIndex;
    });
    return found != keys.end() ? found->heldTime : kNotHeld;
}

float GetHoldTimeByControlName(VM&, std::uint32_t, StaticTag, std::string a_controlName)
{
    if (a_controlName.empty()) {
        return kNotHeld;
    }
    const auto found = FindByControlName(a_controlName);
    return found ? found->heldTime : kNotHeld;
}

std::string GetControlNameByKeyCode_Velmirante(VM&, std::uint32_t, StaticTag, std::int32_t a_keyCode,
                                               std::int32_t a_context)
{
    return ::GetControlNameByKeyCode(a_keyCode, GetDeviceIndexFromKeyCode(a_keyCode), a_context, nullptr);
}

std::string GetKeyNameByKeyCode_Velmirante(VM&, std::uint32_t, StaticTag, std::int32_t a_keyCode)
{
    return ::GetKeyNameByKeyCode(a_keyCode, GetDeviceIndexFromKeyCode(a_keyCode), nullptr, nullptr, nullptr);
}

} // namespace Velmirante

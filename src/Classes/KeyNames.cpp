/*
 * Translates between three numberings of a key and finds its names. One key code covers all
 * devices: keyboard codes below 256, mouse buttons from 256, gamepad buttons from 266 to 282, and
 * the wheel codes as they are. Names are found by turning the key code back into the device's own
 * code, which is then matched against the device's button names, a fixed table or the control map.
 * Control names can be looked up singly or, through FrameControlNames, for a whole frame in one
 * walk that gives the same names.
 */
#include "Classes/KeyNames.h"

#include <algorithm>
#include <array>
#include <span>

#include "Helpers/Logging.h"
#include "RE/B/BSInputDeviceManager.h"
#include "RE/C/ControlMap.h"

namespace {

constexpr int kMouseBase = 256;   // mouse button 0
constexpr int kGamepadBase = 266; // the first gamepad key code
constexpr int kUnknownGamepadKeyCode = 282;
constexpr int kLastContext = static_cast<int>(RE::ControlMap::kContextCount) - 1;
// Gamepad buttons are named in the fixed table under this base plus their mask.
constexpr int kGamepadNameBase = 0x10000;

// These codes pass unchanged between key code and device code. They lie above kGamepadBase, so
// code that sorts by range has to test for them first, or 0x800 would be taken for a gamepad key.
constexpr std::array<int, 3> kWheelCodes{0x800, 0x900, 0xA00};

// Gamepad button masks in key-code order: key code 266 + i has mask kGamepadMasks[i].
constexpr std::array<std::uint32_t, 16> kGamepadMasks{
    0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020, 0x0040, 0x0080,
    0x0100, 0x0200, 0x1000, 0x2000, 0x4000, 0x8000, 9,      10,
};
// Sixteen masks fill 266 to 281, which leaves 282 for unknown ones. A further mask fails the build
// until the unknown code moves up.
static_assert(kGamepadBase + kGamepadMasks.size() == kUnknownGamepadKeyCode);

struct KeyNameRow
{
    int code;
    std::string_view name;
};

// Windows virtual-key codes, then gamepad buttons under 65536 + mask; sorted by code.
constexpr KeyNameRow kFallbackKeyNames[] = {
    {8, "Backspace"},
    {9, "Tab"},
    {13, "Enter"},
    {20, "Caps Lock"},
    {27, "Escape"},
    {32, "Space"},
    {33, "Page Up"},
    {34, "Page Down"},
    {35, "End"},
    {36, "Home"},
    {37, "Left"},
    {38, "Up"},
    {39, "Right"},
    {40, "Down"},
    {45, "Insert"},
    {46, "Delete"},
    {48, "0"},
    {49, "1"},
    {50, "2"},
    {51, "3"},
    {52, "4"},
    {53, "5"},
    {54, "6"},
    {55, "7"},
    {56, "8"},
    {57, "9"},
    {65, "A"},
    {66, "B"},
    {67, "C"},
    {68, "D"},
    {69, "E"},
    {70, "F"},
    {71, "G"},
    {72, "H"},
    {73, "I"},
    {74, "J"},
    {75, "K"},
    {76, "L"},
    {77, "M"},
    {78, "N"},
    {79, "O"},
    {80, "P"},
    {81, "Q"},
    {82, "R"},
    {83, "S"},
    {84, "T"},
    {85, "U"},
    {86, "V"},
    {87, "W"},
    {88, "X"},
    {89, "Y"},
    {90, "Z"},
    {91, "Left Windows"},
    {92, "Right Windows"},
    {93, "Applications"},
    {95, "Computer Sleep"},
    {96, "Numpad 0"},
    {97, "Numpad 1"},
    {98, "Numpad 2"},
    {99, "Numpad 3"},
    {100, "Numpad 4"},
    {101, "Numpad 5"},
    {102, "Numpad 6"},
    {103, "Numpad 7"},
    {104, "Numpad 8"},
    {105, "Numpad 9"},
    {106, "Numpad Multiply"},
    {107, "Numpad Plus"},
    {109, "Numpad Minus"},
    {110, "Numpad Period"},
    {111, "Numpad Divide"},
    {112, "F1"},
    {113, "F2"},
    {114, "F3"},
    {115, "F4"},
    {116, "F5"},
    {117, "F6"},
    {118, "F7"},
    {119, "F8"},
    {120, "F9"},
    {121, "F10"},
    {122, "F11"},
    {123, "F12"},
    {124, "F13"},
    {125, "F14"},
    {126, "F15"},
    {127, "F16"},
    {128, "F17"},
    {129, "F18"},
    {130, "F19"},
    {131, "F20"},
    {132, "F21"},
    {133, "F22"},
    {134, "F23"},
    {135, "F24"},
    {144, "Num Lock"},
    {145, "Scroll Lock"},
    {160, "Left Shift"},
    {161, "Right Shift"},
    {162, "Left Control"},
    {163, "Right Control"},
    {164, "Left Alt"},
    {165, "Right Alt"},
    {166, "Browser Back"},
    {167, "Browser Forward"},
    {168, "Browser Refresh"},
    {169, "Browser Stop"},
    {170, "Browser Search"},
    {171, "Browser Favorites"},
    {172, "Browser Start and Home"},
    {173, "Volume Mute"},
    {174, "Volume Down"},
    {175, "Volume Up"},
    {186, "Semicolon"},
    {187, "Equals"},
    {188, "Comma"},
    {189, "Minus"},
    {190, "Period"},
    {191, "Divide"},
    {219, "Left Bracket"},
    {220, "Backslash"},
    {221, "Right Bracket"},
    {222, "Apostrophe"},
    {0x10000, "Gamepad"},
    {0x10001, "DPAD Up"},
    {0x10002, "DPAD Down"},
    {0x10004, "DPAD Left"},
    {0x10008, "DPAD Right"},
    {0x10009, "Left Trigger"},
    {0x1000A, "Right Trigger"},
    {0x10020, "Select"},
    {0x10040, "Left Stick"},
    {0x10080, "Right Stick"},
    {0x10100, "Left Shoulder"},
    {0x10200, "Right Shoulder"},
    {0x11000, "A Button"},
    {0x12000, "B Button"},
    {0x14000, "X Button"},
    {0x18000, "Y Button"},
};
static_assert(std::size(kFallbackKeyNames) == 139);
// GetFallbackKeyName does a binary search, which could miss rows that are out of order.
static_assert(std::is_sorted(std::begin(kFallbackKeyNames), std::end(kFallbackKeyNames),
                             [](const KeyNameRow& a_left, const KeyNameRow& a_right) {
                                 return a_left.code < a_right.code;
                             }));

bool IsDeviceIndex(int a_deviceIndex)
{
    return a_deviceIndex >= 0 && a_deviceIndex < static_cast<int>(RE::BSInputDeviceManager::kDeviceCount);
}

// The device that holds the key code's name: chosen by the code, not by the device index.
RE::BSInputDeviceManager::Device DeviceOfKeyCode(int a_keyCode)
{
    if (a_keyCode < kMouseBase) {
        return RE::BSInputDeviceManager::kKeyboard;
    }
    // Codes 256 to 265 are what is left for mouse buttons, ten in all.
    if (IsMouseWheelKeyCode(a_keyCode) || a_keyCode < kGamepadBase) {
        return RE::BSInputDeviceManager::kMouse;
    }
    return RE::BSInputDeviceManager::kGamepad;
}

// The fixed name of a device code. Mouse buttons have no fixed names: their codes would otherwise
// fall on keyboard rows (button 8 on "Backspace").
std::string_view FallbackName(int a_deviceIndex, std::uint32_t a_deviceCode)
{
    // The upper limits keep a device code inside its own part of the table. Gamepad mask 0x1000
    // looks up 0x11000 and gives "A Button"; a keyboard code of 0x11000 gets no name instead of
    // that one.
    switch (a_deviceIndex) {
    case RE::BSInputDeviceManager::kKeyboard:
        return a_deviceCode <= 0xFF ? GetFallbackKeyName(static_cast<int>(a_deviceCode)) : std::string_view();
    case RE::BSInputDeviceManager::kGamepad:
        return a_deviceCode <= 0xFFFF ? GetFallbackKeyName(kGamepadNameBase + static_cast<int>(a_deviceCode))
                                      : std::string_view();
    default:
        return {};
    }
}

} // namespace

bool IsMouseWheelKeyCode(int a_code)
{
    return std::find(kWheelCodes.begin(), kWheelCodes.end(), a_code) != kWheelCodes.end();
}

// Looks for the whole mask, not for single bits: 0x1000 is entry 10 and gives 276, while 0x0003,
// with two bits set, is not in the list and gives 282.
int GamepadMaskToKeyCode(std::uint32_t a_mask)
{
    const auto* found = std::find(kGamepadMasks.begin(), kGamepadMasks.end(), a_mask);
    return found == kGamepadMasks.end() ? kUnknownGamepadKeyCode
                                        : kGamepadBase + static_cast<int>(found - kGamepadMasks.begin());
}

// The way back from a key code to the number that the device and the control map use. Mouse code
// 258 gives 2 and gamepad code 276 gives 0x1000. An empty result means the code does not fit that
// device, and the lookups then return no name.
std::optional<std::uint32_t> KeyCodeToDeviceCode(int a_keyCode, int a_deviceIndex)
{
    if (a_keyCode < 0) {
        return std::nullopt;
    }
    switch (a_deviceIndex) {
    case RE::BSInputDeviceManager::kKeyboard:
        return static_cast<std::uint32_t>(a_keyCode);
    case RE::BSInputDeviceManager::kMouse:
        // Must come before the subtraction, or 0x800 would turn into 0x700.
        if (IsMouseWheelKeyCode(a_keyCode)) {
            return static_cast<std::uint32_t>(a_keyCode);
        }
        if (a_keyCode < kMouseBase) {
            return std::nullopt;
        }
        return static_cast<std::uint32_t>(a_keyCode - kMouseBase);
    case RE::BSInputDeviceManager::kGamepad:
        // The range check keeps the subscript below within the sixteen masks; 282 is one past them
        // and is handled apart.
        if (a_keyCode < kGamepadBase || a_keyCode > kUnknownGamepadKeyCode) {
            return std::nullopt;
        }
        // a mask the scheme does not know came in as 282; mask 0 is the fixed table's "Gamepad"
        return a_keyCode == kUnknownGamepadKeyCode ? 0u : kGamepadMasks[a_keyCode - kGamepadBase];
    default:
        return std::nullopt;
    }
}

// The search stops at the first row not below the code, which need not be equal: 14 stops at the
// row for 20, and the second test turns that into an empty name.
std::string_view GetFallbackKeyName(int a_code)
{
    const auto* found =
        std::lower_bound(std::begin(kFallbackKeyNames), std::end(kFallbackKeyNames), a_code,
                         [](const KeyNameRow& a_row, int a_value) { return a_row.code < a_value; });
    return found != std::end(kFallbackKeyNames) && found->code == a_code ? found->name : std::string_view();
}

// The device's own button names come first, and the fixed table is used only when no filled slot
// has the code. A null device pointer is looked up through the manager instead. Invalid arguments,
// a missing device and an unnamed key all give an empty string.
std::string GetKeyNameByKeyCode(int a_keyCode, int a_deviceIndex, RE::BSInputDevice* a_keyboard,
                                RE::BSInputDevice* a_mouse, RE::BSInputDevice* a_gamepad)
{
    if (a_keyCode < 0 || !IsDeviceIndex(a_deviceIndex)) {
        return {};
    }
    const auto kind = DeviceOfKeyCode(a_keyCode);
    // Indexed by the Device value, so the order must stay keyboard, mouse, gamepad.
    RE::BSInputDevice* const given[] = {a_keyboard, a_mouse, a_gamepad};
    RE::BSInputDevice* device = given[kind];
    if (!device) {
        if (const auto* manager = RE::BSInputDeviceManager::GetSingleton()) {
            device = manager->GetDevice(kind);
        }
    }
    if (!device) {
        VPE_ERROR("keyHolderDevice is nullptr");
        return {};
    }

    const auto code = KeyCodeToDeviceCode(a_keyCode, a_deviceIndex);
    if (!code) {
        return {};
    }
    for (const auto& slot : device->ButtonNames()) {
        if (!slot.IsEmpty() && slot.code == *code) {
            return std::string(slot.name.view());
        }
    }
    return std::string(FallbackName(a_deviceIndex, *code));
}

// A negative a_context searches all contexts from 0 upwards and the first match wins; otherwise
// only that one context is read. A context without a map is logged and skipped, and does not end
// the search.
std::string GetControlNameByKeyCode(int a_keyCode, int a_deviceIndex, int a_context,
                                    RE::ControlMap* a_controlMap)
{
    if (a_keyCode < 0 || !IsDeviceIndex(a_deviceIndex) || a_context > kLastContext) {
        return {};
    }
    const RE::ControlMap* controlMap = a_controlMap ? a_controlMap : RE::ControlMap::GetSingleton();
    if (!controlMap) {
        VPE_ERROR("ControlMaps is nullptr");
        return {};
    }

    // a key code without a code on the device matches no entry, but the walk still reports missing
    // contexts
    const auto code = KeyCodeToDeviceCode(a_keyCode, a_deviceIndex);
    const int first = a_context < 0 ? 0 : a_context;
    const int last = a_context < 0 ? kLastContext : a_context;
    for (int context = first; context <= last; ++context) {
        const auto* map = controlMap->GetContext(static_cast<std::size_t>(context));
        if (!map) {
            VPE_ERROR("gameControlMap at ({}) is nullptr", context);
            continue;
        }
        if (!code) {
            continue;
        }
        for (const auto& entry : map->deviceMappings[a_deviceIndex].Entries()) {
            if (entry.inputKey == *code) {
                return std::string(entry.eventName.view());
            }
        }
    }
    return {};
}

// Both lists go together, since the missing contexts belong to the walk made for these keys. A
// frame calls Clear, then Add for each key, then Find, and only then reads names.
void FrameControlNames::Clear()
{
    keys_.clear();
    missingContexts_.clear();
}

// Even a key that cannot be looked up gets an entry, so the returned index stays in step with the
// caller's own list.
std::size_t FrameControlNames::Add(int a_keyCode, int a_deviceIndex)
{
    Key key;
    key.valid = a_keyCode >= 0 && IsDeviceIndex(a_deviceIndex);
    if (key.valid) {
        key.device = static_cast<std::uint8_t>(a_deviceIndex);
        if (const auto code = KeyCodeToDeviceCode(a_keyCode, a_deviceIndex)) {
            key.hasCode = true;
            key.code = *code;
        }
    }
    keys_.push_back(key);
    return keys_.size() - 1;
}

// Walks the contexts in rising order and gives each key the first entry that matches its device
// and code, as a single lookup with a negative context does.
void FrameControlNames::Find(const RE::ControlMap& a_controlMap)
{
    constexpr std::size_t kDevices = RE::BSInputDeviceManager::kDeviceCount;
    // per device, one bit per code modulo 64 of the keys still sought: most entries are passed over
    // on one test
    std::array<std::uint64_t, kDevices> sought{};
    const auto refresh = [&] {
        sought.fill(0);
        for (const auto& key : keys_) {
            if (key.valid && key.hasCode && !key.found) {
                sought[key.device] |= std::uint64_t{1} << (key.code % 64);
            }
        }
    };
    refresh();
    // keys a later context may still name, or whose lookup passes every context
    std::size_t open = 0;
    for (const auto& key : keys_) {
        // Valid keys without a device code count too. They are never found, so open stays above
        // zero and the walk notes missing contexts up to the last one.
        open += key.valid ? 1 : 0;
    }
    // past the last key found, neither names nor missing contexts are read
    for (int context = 0; context <= kLastContext && open > 0; ++context) {
        const auto* map = a_controlMap.GetContext(static_cast<std::size_t>(context));
        if (!map) {
            missingContexts_.push_back(context);
            continue;
        }
        for (std::size_t device = 0; device < kDevices; ++device) {
            const auto& mapping = map->deviceMappings[device];
            if (!sought[device] || mapping.count == 0) {
                continue;
            }
            bool foundAny = false;
            for (const auto& entry : mapping.Entries()) {
                // A set bit is only a hint, as codes 1 and 65 share bit 1; the full comparison
                // below decides.
                if ((sought[device] >> (entry.inputKey % 64) & 1u) == 0) {
                    continue;
                }
                // Goes on after a match, since the same key can occur twice in a frame and each
                // entry needs its name.
                for (auto& key : keys_) {
                    if (key.valid && key.hasCode && !key.found && key.device == device &&
                        key.code == entry.inputKey) {
                        key.found = true;
                        key.context = context;
                        key.name = entry.eventName.view();
                        foundAny = true;
                        --open;
                    }
                }
            }
            if (foundAny) {
                // Drops the bits of the keys just found, so later contexts skip a device with
                // nothing left to seek.
                refresh();
            }
        }
    }
}

std::string_view FrameControlNames::GetControlNameByKeyCode(std::size_t a_index) const
{
    if (a_index >= keys_.size() || !keys_[a_index].valid) {
        return {};
    }
    const Key& key = keys_[a_index];
    // Logs the gaps that a lookup of this key alone would have met. With contexts 1 and 5 missing,
    // a key found in context 3 reports only 1. The list is in rising order, so the loop can stop
    // at the first context past the key's own.
    for (const int context : missingContexts_) {
        if (key.found && context > key.context) {
            break;
        }
        VPE_ERROR("gameControlMap at ({}) is nullptr", context);
    }
    return key.found ? key.name : std::string_view();
}

// Goes by the code alone: 65 is keyboard, 258 and 0x800 are mouse, 276 is gamepad. Negative codes
// come out as keyboard and are not refused here.
int GetDeviceIndexFromKeyCode(int a_keyCode)
{
    if (IsMouseWheelKeyCode(a_keyCode)) {
        return RE::BSInputDeviceManager::kMouse;
    }
    if (a_keyCode >= kGamepadBase) {
        return RE::BSInputDeviceManager::kGamepad;
    }
    if (a_keyCode < kMouseBase) {
        return RE::BSInputDeviceManager::kKeyboard;
    }
    return RE::BSInputDeviceManager::kMouse;
}

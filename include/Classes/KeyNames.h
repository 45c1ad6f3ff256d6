#pragma once

// Names of key codes: the key's readable name from its device (or a fixed table), and the control
// mapped to it in the game's control map. Key codes: keyboard 0..255 (virtual-key codes), mouse
// 256..265 (button + 256) and the wheel codes 0x800, 0x900, 0xA00, gamepad 266..282 (from the
// button mask).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace RE {
class BSInputDevice;
class ControlMap;
} // namespace RE

// True for the mouse wheel codes 0x800, 0x900 and 0xA00 only.
bool IsMouseWheelKeyCode(int a_code);

// The key code of a gamepad button mask: 266..281, or 282 for a mask the scheme does not know.
int GamepadMaskToKeyCode(std::uint32_t a_mask);

// The device's own code of a key code for the device index: the keyboard's virtual-key code, the
// mouse button or wheel code, or the gamepad's button mask (the inverse of GamepadMaskToKeyCode;
// 282 stands for mask 0). Nothing when the key code has no code on that device.
std::optional<std::uint32_t> KeyCodeToDeviceCode(int a_keyCode, int a_deviceIndex);

// The fixed name of a keyboard virtual-key code or of a gamepad button under 65536 + mask; "" for
// any other code.
std::string_view GetFallbackKeyName(int a_code);

// The key's name: the first slot of its device's button-name table with the key's device code, else
// the fixed table. The device follows the key code; a null device is taken from the device manager.
// "" for a negative code, a device index other than 0..2, or a code nobody names.
std::string GetKeyNameByKeyCode(int a_keyCode, int a_deviceIndex, RE::BSInputDevice* a_keyboard,
                                RE::BSInputDevice* a_mouse, RE::BSInputDevice* a_gamepad);

// The name of the control mapped to the key in the context (0..74; negative: every context in rising
// order); a null control map means the game's. "" when none is mapped.
std::string GetControlNameByKeyCode(int a_keyCode, int a_deviceIndex, int a_context,
                                    RE::ControlMap* a_controlMap);

// The main control names (every context, as GetControlNameByKeyCode with context -1) of the keys of
// one input frame, found in one walk of the control map instead of one walk per key. Nothing is kept
// from one frame to the next, so a control map changed in place is read afresh at the next frame.
class FrameControlNames
{
public:
    // Forgets the last frame's keys.
    void Clear();
    // Adds a key to look up; returns its index.
    std::size_t Add(int a_keyCode, int a_deviceIndex);
    // Looks up every added key.
    void Find(const RE::ControlMap& a_controlMap);
    // What GetControlNameByKeyCode(key, device, -1, map) returns for the key at the index, writing the
    // lines it writes (one per missing context it passes).
    // The text stays valid while the control map is unchanged.
    std::string_view GetControlNameByKeyCode(std::size_t a_index) const;

private:
    struct Key
    {
        std::uint32_t code{0};
        std::uint8_t device{0};
        bool valid{false};   // a key code and device index the lookup accepts
        bool hasCode{false}; // the key has a code on its device
        bool found{false};
        int context{0}; // where it was found
        std::string_view name;
    };
    std::vector<Key> keys_;
    std::vector<int> missingContexts_;
};

// The device index scripts' key codes imply: the wheel codes and 256..265 the mouse, 266 and above
// the gamepad, everything else (negative codes included) the keyboard.
int GetDeviceIndexFromKeyCode(int a_keyCode);

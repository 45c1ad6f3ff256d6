#pragma once

// The hooked input handler: every frame the game hands its handler the list of input events it has
// collected; the hook lets the game handle it first, then keeps the list of held keys and sends the
// input script events when a key goes down or comes up.

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "RE/IDs/Input.h"

namespace RE {
class InputEvent;
}

namespace VelmiranteEvents {
class VelmiranteEventManager;
}

// One held key. The pair (keyCode, deviceIndex) identifies it.
struct PressedKey
{
    std::int32_t keyCode{0};     // keyboard 0..255, mouse 256..265 and the wheel codes, gamepad 266..282
    float heldTime{0.0f};        // seconds the game reported the key held at its last down event
    std::int32_t deviceIndex{0}; // 0 keyboard, 1 mouse, 2 gamepad
    std::string controlName;     // the control name the game attached to the event (may be empty)
    std::string friendlyName;    // the key's name
};

// The keys held now, in the order they went down. The input thread changes it while script threads
// read it, so every access takes its lock and readers work on a copy.
class PressedKeyList
{
public:
    // Refreshes the held time and names of the key's record and returns false; appends a copy of the
    // key and returns true when it has none.
    bool AddOrUpdate(const PressedKey& a_key);
    // The same, from the key's parts: the names are copied only into the record.
    bool AddOrUpdate(std::int32_t a_keyCode, float a_heldTime, std::int32_t a_deviceIndex,
                     std::string_view a_controlName, std::string_view a_friendlyName);
    // Removes every record of the key, keeping the order of the rest; true when one was removed.
    bool Remove(std::int32_t a_keyCode, std::int32_t a_deviceIndex);
    std::int64_t Size() const;
    std::vector<PressedKey> Copy() const;
    // Replaces the codes with the key codes of the keyboard records.
    void KeyboardCodes(std::vector<std::int32_t>& a_codes) const;
    void Clear();

private:
    mutable std::mutex lock_;
    std::vector<PressedKey> keys_;
};

// Lives as long as the process; never cleared by a game load and never saved.
inline PressedKeyList PressedKeys;

// The game function behind slot 1 of the input handler's table: (handler, list head, two more
// arguments) -> byte.
using InputHandlerFunc = decltype(RE::ID::InputHandler::HandleSlot)::Pointer;

// The function that stood in the slot before the hook was written there; read at load in every case.
inline InputHandlerFunc ReplacedInputFunc{nullptr};

// Written into the hooked slot: the game's function first, then the plugin's handling of the list.
// Returns what the game's function returned.
std::uint8_t InputHook(void* a_handler, RE::InputEvent* a_events, void* a_arg3, void* a_arg4);

// Writes InputHook into slot 1 of the input handler's table and keeps the entry it found in
// ReplacedInputFunc. False when the page protection could not be changed: then nothing is written.
bool InstallInputHook();

namespace Input {

// Turns the button events of the list into held-key records and input script events, then drops
// keyboard records of keys the OS no longer reports as down. The handler is not used.
void HandleInputEvent(const void* a_handler, RE::InputEvent* a_events);

// Sends "BSInputEvent" and "BSInputEventEx" for one key that went down or came up, and moves
// LastInputEventTime on.
void SendVelmiranteBSInputEvent(VelmiranteEvents::VelmiranteEventManager* a_manager, int a_keyCode,
                                bool a_pressed, std::string a_controlName, std::string a_friendlyName,
                                float a_heldTime, int a_deviceIndex, std::string a_mainControlName,
                                int a_keyMask, int a_eventIndex);

} // namespace Input

// Whether the event is of one of the kinds that carry a button; false for null.
bool IsButtonInputEvent(const RE::InputEvent* a_event);

// The operations of PressedKeys by their shared names.
bool AddOrUpdatePressedKey(const PressedKey& a_key);
bool RemovePressedKey(const PressedKey& a_key);
std::int64_t GetPressedKeysSize();

// Whether the flags and the mask have a bit in common.
bool IsAnyBitSet(const std::int32_t& a_flags, std::int32_t a_mask);

/*
 * Replaces a slot in the input handler's virtual table, lets the replaced function run first, and
 * then turns the frame's button events into script events. Each button gets a key code and device
 * index, and the shared list PressedKeys decides whether anything changed: a key entering the list
 * sends a press, a key leaving it on an up event sends a release, and repeats send nothing.
 * Control names are looked up for the whole frame before the first event goes out. A last sweep
 * drops keyboard keys that the OS reports as up. The list locks itself, while the frame's working
 * vectors are kept per thread.
 */
#include "Classes/Input.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Classes/KeyNames.h"
#include "Helpers/Logging.h"
#include "OS/OS.h"
#include "PapyrusEventManager/VelmiranteEventManager.h"
#include "RE/B/BSInputDeviceManager.h"
#include "RE/B/ButtonEvent.h"
#include "RE/C/ControlMap.h"
#include "RE/I/InputEvent.h"
#include "RE/IDs.h"
#include "REL/Relocation.h"

namespace {

constexpr int kVirtualKeyCount = 256;
// Mouse button ids move up by this much, so button 2 becomes key code 258. KeyCodeToDeviceCode
// subtracts the same number to get the id back, so the two must agree.
constexpr std::uint32_t kMouseBase = 256;
constexpr std::uint16_t kKeyDownBit = 0x8000;

constexpr std::string_view kUnmapped = "Unmapped";

// A key is identified by code and device together; held time and names play no part in the match.
bool SameKey(const PressedKey& a_key, std::int32_t a_keyCode, std::int32_t a_deviceIndex)
{
    return a_key.keyCode == a_keyCode && a_key.deviceIndex == a_deviceIndex;
}

// Compares the event's virtual table address with the known button tables, an exact match without
// a run-time cast. HandleInputEvent relies on it before it casts an event to ButtonEvent.
bool IsButtonKind(const RE::InputEvent& a_event)
{
    const auto kinds = RE::ID::Addresses<RE::ID::ButtonEvent::KindVtables>();
    const auto vtable = reinterpret_cast<std::uintptr_t>(a_event.vtable);
    return std::find(kinds.begin(), kinds.end(), vtable) != kinds.end();
}

bool IsVirtualKeyDown(int a_virtualKey)
{
    return (static_cast<std::uint16_t>(OS::GetKeyState(a_virtualKey)) & kKeyDownBit) != 0;
}

// The key code and device index of a button event, by its device word.
struct KeyOfEvent
{
    std::int32_t keyCode;
    std::int32_t deviceIndex;
    bool isMouse;
    bool isGamepad;
};

// The mouse bit is tested before the gamepad bit, and a device word with neither counts as the
// keyboard. Mouse id 1 gives 257, gamepad mask 0x1000 gives 276, and keyboard id 65 stays 65.
KeyOfEvent KeyOf(const RE::ButtonEvent& a_event)
{
    const auto device = static_cast<std::int32_t>(a_event.device);
    const std::uint32_t id = a_event.idCode;
    KeyOfEvent key{};
    key.isMouse = IsAnyBitSet(device, RE::InputEvent::kDeviceMouse);
    key.isGamepad = IsAnyBitSet(device, RE::InputEvent::kDeviceGamepad);
    if (key.isMouse) {
        // unsigned arithmetic: an id code near the top wraps instead of overflowing
        const std::uint32_t code = IsMouseWheelKeyCode(static_cast<std::int32_t>(id)) ? id : id + kMouseBase;
        key.keyCode = static_cast<std::int32_t>(code);
        key.deviceIndex = RE::BSInputDeviceManager::kMouse;
    } else if (key.isGamepad) {
        key.keyCode = GamepadMaskToKeyCode(id);
        key.deviceIndex = RE::BSInputDeviceManager::kGamepad;
    } else {
        key.keyCode = static_cast<std::int32_t>(id);
        key.deviceIndex = RE::BSInputDeviceManager::kKeyboard;
    }
    return key;
}

// Drops the keyboard records of keys the OS reports as up: their up event never came (focus lost).
// Fills a_removed with the codes it dropped.
void SweepReleasedKeyboardKeys(std::vector<std::int32_t>& a_held, std::vector<int>& a_removed)
{
    // Cleared ahead of the early return, so a frame with no held keys does not log the previous
    // frame's removals again.
    a_removed.clear();
    // only held keys can be dropped: the OS is asked about those, in key order as a walk over every
    // key would meet them
    PressedKeys.KeyboardCodes(a_held);
    if (a_held.empty()) {
        return;
    }
    std::sort(a_held.begin(), a_held.end());
    a_held.erase(std::unique(a_held.begin(), a_held.end()), a_held.end());
    for (const std::int32_t virtualKey : a_held) {
        // Codes outside 0 to 255 are no virtual keys to ask about, so they stay in the list until
        // an up event or Clear removes them.
        if (virtualKey < 0 || virtualKey >= kVirtualKeyCount || IsVirtualKeyDown(virtualKey)) {
            continue;
        }
        if (PressedKeys.Remove(virtualKey, RE::BSInputDeviceManager::kKeyboard)) {
            a_removed.push_back(virtualKey);
        }
    }
}

// A button event of the frame's list with its key.
struct FrameButton
{
    // Borrowed from the event list handed to the hook, so it is used only during that call; the
    // next frame clears the vector before reading it.
    const RE::ButtonEvent* event;
    KeyOfEvent key;
};

// What one frame's handling works in, kept by the input thread from frame to frame so a frame makes
// no heap allocations of its own once the lists have grown.
struct FrameScratch
{
    // Entry i here and entry i of controlNames are the same key, since HandleInputEvent adds to
    // both together.
    std::vector<FrameButton> buttons;
    FrameControlNames controlNames;
    std::vector<std::int32_t> held;
    std::vector<int> removed;
};

} // namespace

bool PressedKeyList::AddOrUpdate(const PressedKey& a_key)
{
    return AddOrUpdate(a_key.keyCode, a_key.heldTime, a_key.deviceIndex, a_key.controlName,
                       a_key.friendlyName);
}

// Returns true only when the key was not in the list, which is how HandleInputEvent tells a first
// press from a repeat. Search and insert share one lock, so two threads cannot both add the same
// key.
bool PressedKeyList::AddOrUpdate(std::int32_t a_keyCode, float a_heldTime, std::int32_t a_deviceIndex,
                                 std::string_view a_controlName, std::string_view a_friendlyName)
{
    std::lock_guard guard(lock_);
    const auto found = std::find_if(keys_.begin(), keys_.end(), [&](const PressedKey& a_held) {
        return SameKey(a_held, a_keyCode, a_deviceIndex);
    });
    if (found != keys_.end()) {
        found->heldTime = a_heldTime;
        found->controlName = a_controlName;
        found->friendlyName = a_friendlyName;
        return false;
    }
    keys_.push_back(
        {a_keyCode, a_heldTime, a_deviceIndex, std::string(a_controlName), std::string(a_friendlyName)});
    return true;
}

// True when a record was there to drop, so a second release of the same key returns false and
// sends no event.
bool PressedKeyList::Remove(std::int32_t a_keyCode, std::int32_t a_deviceIndex)
{
    std::lock_guard guard(lock_);
    const auto removed = std::erase_if(
        keys_, [&](const PressedKey& a_held) { return SameKey(a_held, a_keyCode, a_deviceIndex); });
    return removed != 0;
}

std::int64_t PressedKeyList::Size() const
{
    std::lock_guard guard(lock_);
    return static_cast<std::int64_t>(keys_.size());
}

std::vector<PressedKey> PressedKeyList::Copy() const
{
    std::lock_guard guard(lock_);
    return keys_;
}

void PressedKeyList::KeyboardCodes(std::vector<std::int32_t>& a_codes) const
{
    a_codes.clear();
    std::lock_guard guard(lock_);
    for (const auto& key : keys_) {
        if (key.deviceIndex == RE::BSInputDeviceManager::kKeyboard) {
            a_codes.push_back(key.keyCode);
        }
    }
}

// Sends no release events. A key still held counts as new at its next down event and gets another
// press event.
void PressedKeyList::Clear()
{
    std::lock_guard guard(lock_);
    keys_.clear();
}

bool AddOrUpdatePressedKey(const PressedKey& a_key)
{
    return PressedKeys.AddOrUpdate(a_key);
}

bool RemovePressedKey(const PressedKey& a_key)
{
    return PressedKeys.Remove(a_key.keyCode, a_key.deviceIndex);
}

std::int64_t GetPressedKeysSize()
{
    return PressedKeys.Size();
}

bool IsAnyBitSet(const std::int32_t& a_flags, std::int32_t a_mask)
{
    return (a_flags & a_mask) != 0;
}

bool IsButtonInputEvent(const RE::InputEvent* a_event)
{
    return a_event && IsButtonKind(*a_event);
}

// The replaced function's result is returned unchanged, so the handling here does not alter the
// answer the game gets; without a replaced function the answer is 0.
std::uint8_t InputHook(void* a_handler, RE::InputEvent* a_events, void* a_arg3, void* a_arg4)
{
    const auto original = ReplacedInputFunc;
    const std::uint8_t result = original ? original(a_handler, a_events, a_arg3, a_arg4) : std::uint8_t{0};
    if (a_handler && a_events) {
        Input::HandleInputEvent(a_handler, a_events);
    }
    return result;
}

bool InstallInputHook()
{
    bool written = false;
    const auto previous =
        RE::ID::InputHandler::HandleSlot.write(RE::ID::InputHandler::Vtable.address(), &InputHook, &written);
    // a second install finds the hook itself; the game's function stays the one to call
    if (previous != &InputHook) {
        ReplacedInputFunc = previous;
    }
    return written;
}

namespace Input {

void HandleInputEvent(const void*, RE::InputEvent* a_events)
{
    auto* manager = RE::BSInputDeviceManager::GetSingleton();
    if (!manager) {
        VPE_ERROR("inputDeviceManager is nullptr");
        return;
    }
    auto* controlMap = RE::ControlMap::GetSingleton();
    if (!controlMap) {
        VPE_ERROR("controlMap is nullptr");
        return;
    }
    auto* keyboard = manager->GetKeyboard();
    if (!keyboard) {
        VPE_ERROR("keyboardDevice is nullptr");
        return;
    }
    auto* mouse = manager->GetMouse();
    if (!mouse) {
        VPE_ERROR("mouseDevice is nullptr");
        return;
    }
    auto* gamepad = manager->GetGamepad();
    if (!gamepad) {
        VPE_ERROR("gamepadDevice is nullptr");
        return;
    }
    if (!controlMap->GetContext(0)) {
        VPE_ERROR("gameControlMap is nullptr");
        return;
    }

    thread_local FrameScratch scratch;
    scratch.buttons.clear();
    scratch.controlNames.Clear();
    for (auto* event = a_events; event; event = event->next) {
        if (IsButtonKind(*event)) {
            const auto& button = *static_cast<const RE::ButtonEvent*>(event);
            const auto key = KeyOf(button);
            scratch.buttons.push_back({&button, key});
            scratch.controlNames.Add(key.keyCode, key.deviceIndex);
        }
    }
    // the control names of every key of the frame in one walk of the control map
    if (!scratch.buttons.empty()) {
        scratch.controlNames.Find(*controlMap);
    }

    // Counts the frame's button events, including those that send nothing: if the second of three
    // is a repeat, the events sent carry 0 and 2.
    int eventIndex = 0;
    for (std::size_t i = 0; i < scratch.buttons.size(); ++i) {
        const auto& button = *scratch.buttons[i].event;
        const auto& key = scratch.buttons[i].key;
        // An id code of 0x80000000 or more from the keyboard arrives here as a negative number.
        if (key.keyCode < 0) {
            VPE_ERROR("key code is out of range: keyCode [{}] deviceIndex [{}] keyMask [{}] bIsMouse [{}] "
                      "bIsGamepad [{}]",
                      key.keyCode, key.deviceIndex, button.idCode, key.isMouse ? 1 : 0,
                      key.isGamepad ? 1 : 0);
            return;
        }

        // a NaN value counts as down
        const bool down = button.value != 0.0f;
        const float heldTime = button.heldDownSecs;
        const std::string_view controlName = button.QControlName().view();
        const std::string_view mainControlName = scratch.controlNames.GetControlNameByKeyCode(i);
        std::string friendlyName =
            GetKeyNameByKeyCode(key.keyCode, key.deviceIndex, keyboard, mouse, gamepad);

        const auto keyMask = static_cast<int>(button.idCode);
        // Moves friendlyName away, so it may run only once per button, and AddOrUpdate has to take
        // its copy first.
        const auto send = [&](bool a_pressed, float a_heldTime) {
            SendVelmiranteBSInputEvent(
                &VelmiranteEvents::NativeEventManager, key.keyCode, a_pressed, std::string(controlName),
                std::move(friendlyName), a_heldTime, key.deviceIndex,
                std::string(mainControlName.empty() ? kUnmapped : mainControlName), keyMask, eventIndex);
        };
        if (down) {
            // The list is updated before send runs, because the event carries the list's size.
            if (PressedKeys.AddOrUpdate(key.keyCode, heldTime, key.deviceIndex, controlName, friendlyName)) {
                send(true, 0.0f);
            }
        } else if (PressedKeys.Remove(key.keyCode, key.deviceIndex)) {
            send(false, heldTime);
        }
        ++eventIndex;
    }

    // Runs after the frame's own events. Were it earlier, a key released in this frame could be
    // swept first, and its up event would then find no record and send nothing.
    SweepReleasedKeyboardKeys(scratch.held, scratch.removed);
    for (const int virtualKey : scratch.removed) {
        VPE_WARN("removed non pressed key [{}]", virtualKey);
    }
}

} // namespace Input

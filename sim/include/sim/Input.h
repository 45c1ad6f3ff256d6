#pragma once

// The simulated game's input: the input handler the game calls every frame with the list of events it
// collected (always through the live slot 1 of the handler's virtual table, so whatever is written
// there is in the path), the device manager with the keyboard, mouse and gamepad and their button-name
// tables, the control map with its 75 contexts, and the key state the OS reports (GetKeyState).
// A new sim::Game starts with fresh input: the game's own function back in the slot, no held buttons,
// every key up, every part present.
//
// Frames run on the calling thread, one at a time; the key state may be read from any thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// The devices, by the device index the game's tables use.
enum class Device : std::uint8_t
{
    kKeyboard = 0,
    kMouse = 1,
    kGamepad = 2,
    // devices the game keeps without tables
    kGamepadDebug = 3,
    kVirtualKeyboard = 4,
};

// A button of a device, by the device's own code: a virtual-key code, a mouse button (0..9) or wheel
// code (0x800, 0x900, 0xA00), or a gamepad button mask.
struct Button
{
    Device device{Device::kKeyboard};
    std::uint32_t code{0};

    friend bool operator==(const Button&, const Button&) = default;
};

namespace Key {
inline constexpr Button Backspace{Device::kKeyboard, 0x08};
inline constexpr Button Tab{Device::kKeyboard, 0x09};
inline constexpr Button Enter{Device::kKeyboard, 0x0D};
inline constexpr Button Escape{Device::kKeyboard, 0x1B};
inline constexpr Button Space{Device::kKeyboard, 0x20};
inline constexpr Button A{Device::kKeyboard, 0x41};
inline constexpr Button D{Device::kKeyboard, 0x44};
inline constexpr Button E{Device::kKeyboard, 0x45};
inline constexpr Button S{Device::kKeyboard, 0x53};
inline constexpr Button W{Device::kKeyboard, 0x57};
inline constexpr Button F1{Device::kKeyboard, 0x70};
inline constexpr Button LeftShift{Device::kKeyboard, 0xA0};
inline constexpr Button Tilde{Device::kKeyboard, 0xC0};
} // namespace Key

namespace Mouse {
inline constexpr Button Left{Device::kMouse, 0};
inline constexpr Button Right{Device::kMouse, 1};
inline constexpr Button Middle{Device::kMouse, 2};
inline constexpr Button Button8{Device::kMouse, 8};
inline constexpr Button Button9{Device::kMouse, 9};
inline constexpr Button WheelUp{Device::kMouse, 0x800};
inline constexpr Button WheelDown{Device::kMouse, 0x900};
inline constexpr Button WheelTilt{Device::kMouse, 0xA00};
} // namespace Mouse

namespace Gamepad {
inline constexpr Button DpadUp{Device::kGamepad, 0x0001};
inline constexpr Button DpadDown{Device::kGamepad, 0x0002};
inline constexpr Button DpadLeft{Device::kGamepad, 0x0004};
inline constexpr Button DpadRight{Device::kGamepad, 0x0008};
inline constexpr Button Start{Device::kGamepad, 0x0010};
inline constexpr Button Back{Device::kGamepad, 0x0020};
inline constexpr Button LeftStick{Device::kGamepad, 0x0040};
inline constexpr Button RightStick{Device::kGamepad, 0x0080};
inline constexpr Button LeftShoulder{Device::kGamepad, 0x0100};
inline constexpr Button RightShoulder{Device::kGamepad, 0x0200};
inline constexpr Button A{Device::kGamepad, 0x1000};
inline constexpr Button B{Device::kGamepad, 0x2000};
inline constexpr Button X{Device::kGamepad, 0x4000};
inline constexpr Button Y{Device::kGamepad, 0x8000};
inline constexpr Button LeftTrigger{Device::kGamepad, 9};
inline constexpr Button RightTrigger{Device::kGamepad, 10};
} // namespace Gamepad

// The kinds of event the game collects. The first three carry a button (its code, value and held
// time); the others do not.
enum class EventKind
{
    kButton,
    kMenuButton,
    kVirtualButton,
    kMouseMove,
    kThumbstick,
    kCharacter,
    kDeviceConnect,
};

// One event of a frame's list.
struct FrameEvent
{
    EventKind kind{EventKind::kButton};
    Button button{};
    float value{0.0f};    // 0.0 while the button is up
    float heldTime{0.0f}; // seconds
    // The control name the game attaches; nothing: the control the main context (0) maps the button to,
    // or "" when it maps none.
    std::optional<std::string> controlName{};
    // The device word; nothing: 0 for the keyboard, 0x1 for the mouse, 0x2 for the gamepad.
    std::optional<std::uint32_t> deviceWord{};
};

// A button going down (held time 0), staying down for a_seconds, or coming up after a_seconds.
FrameEvent Press(Button a_button);
FrameEvent Hold(Button a_button, float a_seconds);
FrameEvent Release(Button a_button, float a_seconds);
// An event of a kind that carries no button.
FrameEvent Other(EventKind a_kind);

// A call of the game's own handler function, as it received it.
struct HandlerCall
{
    const void* handler{nullptr};
    const void* events{nullptr};
    const void* arg3{nullptr};
    const void* arg4{nullptr};
    std::size_t eventCount{0};
};

class Input
{
public:
    // The process's input; it lives as long as the process.
    static Input& Get();

    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // One frame: the game lays the events out as its list, in order, and calls its input handler
    // through the live slot. First the key state takes the keyboard buttons' state from the events (down
    // while the value is not 0.0), unless it is set to ignore them. Returns the slot's byte.
    std::uint8_t Frame(const std::vector<FrameEvent>& a_events);

    // The held-button model that the host drives. A button put down sends its down event (held 0) at
    // the next step; at each further step it sends a down event with its held time grown by the step's
    // length, until it is let up: then its up event carries the grown time. Letting up a button that is
    // not down sends a lone up event (held 0).
    void Down(Button a_button);
    void Up(Button a_button);
    // One frame a_seconds long; returns the number of events it sent.
    std::size_t Step(float a_seconds);
    // The buttons the model holds down, in the order they went down.
    std::vector<Button> HeldButtons() const;

    // The key state (GetKeyState): by default it follows the frames' keyboard events. Ignoring them
    // makes it disagree with the game (a key whose up event is lost, a key down before the game saw it).
    void SetKeyStateFollowsEvents(bool a_follows);
    void SetKeyState(int a_virtualKey, bool a_down);
    // Every key up.
    void ClearKeyState();
    bool IsKeyStateDown(int a_virtualKey) const;

    // Parts of the game that may be missing; they come back when set false.
    void SetDeviceManagerMissing(bool a_missing);
    void SetDeviceMissing(Device a_device, bool a_missing);
    void SetControlMapMissing(bool a_missing);
    void SetContextMissing(std::size_t a_context, bool a_missing);

    // The device's button table: the held time its record of the button shows, or no record at all.
    // false when the table has no such button.
    bool SetButtonHeldTime(Button a_button, float a_seconds);
    bool ClearButtonRecord(Button a_button);

    // What the game's own handler function answers (1 by default), and its last call.
    void SetHandlerResult(std::uint8_t a_result);
    std::optional<HandlerCall> LastHandlerCall() const;
    std::size_t HandlerCalls() const;

    // The handler object the game calls the slot on, and the extra arguments of each call.
    const void* Handler() const;
    static const void* FrameArgument3();
    static const void* FrameArgument4();

    struct Impl;

private:
    Input();
    Impl* impl_;
};

} // namespace sim

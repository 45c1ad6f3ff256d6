// The simulated game's input: its handler and the event lists of each frame, its devices and their
// button names, its control map, and the key state the host services report.

#include "sim/Input.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <set>
#include <span>

#include "GameIDs.h"
#include "Input.h"
#include "ModuleImage.h"
#include "Placers.h"
#include "ProcessLayout.h"
#include "RE/B/BSInputDeviceManager.h"
#include "RE/B/ButtonEvent.h"
#include "RE/C/ControlMap.h"
#include "RE/I/InputEvent.h"
#include "RE/IDs.h"
#include "REL/Relocation.h"
#include "sim/Strings.h"

namespace sim {
namespace {

constexpr std::size_t kDeviceCount = RE::BSInputDeviceManager::kDeviceCount;
// with the gamepad debug device and the virtual keyboard, whose tables are empty
constexpr std::size_t kAllDevices = 5;
constexpr std::size_t kContextCount = RE::ControlMap::kContextCount;
constexpr int kVirtualKeyCount = 256;
// The game keeps the control name it attached to an event here; others read it through the event's
// virtual slot.
constexpr std::size_t kControlNameOffset = 0x38;

// ---- what the game's tables hold ----

struct ButtonNameRow
{
    std::uint32_t code;
    const char* name;
    bool empty{false}; // a free slot that still holds an old code and name
};

constexpr ButtonNameRow kKeyboardNames[] = {
    {0x41, "Stale", true}, {0x08, "Backspace"}, {0x09, "Tab"},    {0x0D, "Return"}, {0x1B, "Esc"},
    {0x20, "Spacebar"},    {0x41, "A"},         {0x42, "B"},      {0x43, "C"},      {0x44, "D"},
    {0x45, "E"},           {0x46, "F"},         {0x47, "G"},      {0x48, "H"},      {0x49, "I"},
    {0x4A, "J"},           {0x4B, "K"},         {0x4C, "L"},      {0x4D, "M"},      {0x4E, "N"},
    {0x4F, "O"},           {0x50, "P"},         {0x51, "Q"},      {0x52, "R"},      {0x53, "S"},
    {0x54, "T"},           {0x55, "U"},         {0x56, "V"},      {0x57, "W"},      {0x58, "X"},
    {0x59, "Y"},           {0x5A, "Z"},         {0xA0, "LShift"}, {0xA1, "RShift"}, {0xA2, "LCtrl"},
    {0xA3, "RCtrl"},
};

// Buttons 5 to 9 and the tilt code have no names.
constexpr ButtonNameRow kMouseNames[] = {
    {0, "Left Button"}, {1, "Right Button"}, {2, "Middle Button"},  {3, "Button 4"},
    {4, "Button 5"},    {0x800, "Wheel Up"}, {0x900, "Wheel Down"},
};

// The directional pad, the sticks and the triggers have no names.
constexpr ButtonNameRow kGamepadNames[] = {
    {0x2000, "Stale", true}, {0x1000, "A"},    {0x2000, "B"},  {0x4000, "X"},  {0x8000, "Y"},
    {0x0010, "Start"},       {0x0020, "Back"}, {0x0100, "LB"}, {0x0200, "RB"},
};

constexpr std::span<const ButtonNameRow> kButtonNames[kDeviceCount] = {kKeyboardNames, kMouseNames,
                                                                       kGamepadNames};

struct ControlRow
{
    std::size_t context;
    Device device;
    std::uint32_t code;
    const char* control;
};

// Context 0 is the game's main context; contexts without rows hold empty lists.
constexpr ControlRow kControls[] = {
    {0, Device::kKeyboard, 0x57, "Forward"},     {0, Device::kKeyboard, 0x53, "Back"},
    {0, Device::kKeyboard, 0x41, "StrafeLeft"},  {0, Device::kKeyboard, 0x44, "StrafeRight"},
    {0, Device::kKeyboard, 0x20, "Jump"},        {0, Device::kKeyboard, 0x45, "Activate"},
    {0, Device::kKeyboard, 0x52, "Reload"},      {0, Device::kKeyboard, 0x1B, "Pause"},
    {0, Device::kKeyboard, 0xA0, "Sprint"},      {0, Device::kMouse, 0, "PrimaryAttack"},
    {0, Device::kMouse, 1, "SecondaryAttack"},   {0, Device::kMouse, 0x800, "ZoomIn"},
    {0, Device::kMouse, 0x900, "ZoomOut"},       {0, Device::kGamepad, 0x1000, "Jump"},
    {0, Device::kGamepad, 0x2000, "Sprint"},     {0, Device::kGamepad, 0x4000, "Reload"},
    {0, Device::kGamepad, 0x0010, "Pause"},      {0, Device::kGamepad, 0x0001, "Favorites"},
    {0, Device::kGamepad, 9, "SecondaryAttack"}, {0, Device::kGamepad, 10, "PrimaryAttack"},
    {1, Device::kKeyboard, 0x0D, "Accept"},      {1, Device::kKeyboard, 0x1B, "Cancel"},
    {1, Device::kKeyboard, 0x26, "Up"},          {1, Device::kKeyboard, 0x28, "Down"},
    {1, Device::kGamepad, 0x1000, "Accept"},     {1, Device::kGamepad, 0x2000, "Cancel"},
    {2, Device::kKeyboard, 0xC0, "Console"},     {40, Device::kKeyboard, 0x70, "QuickHelp"},
    {40, Device::kMouse, 2, "CameraToggle"},     {40, Device::kGamepad, 0x0080, "CameraToggle"},
};

// The control the main context maps the button to, or null.
const char* MainControlOf(Button a_button)
{
    for (const auto& row : kControls) {
        if (row.context == 0 && row.device == a_button.device && row.code == a_button.code) {
            return row.control;
        }
    }
    return nullptr;
}

std::uint32_t DeviceWordOf(Device a_device)
{
    switch (a_device) {
    case Device::kMouse:
        return RE::InputEvent::kDeviceMouse;
    case Device::kGamepad:
        return RE::InputEvent::kDeviceGamepad;
    case Device::kKeyboard:
    case Device::kGamepadDebug:
    case Device::kVirtualKeyboard:
        break;
    }
    return 0;
}

REL::ID VtableOf(EventKind a_kind)
{
    const auto& buttons = RE::ID::ButtonEvent::KindVtables;
    switch (a_kind) {
    case EventKind::kButton:
        return buttons[0];
    case EventKind::kMenuButton:
        return buttons[1];
    case EventKind::kVirtualButton:
        return buttons[2];
    case EventKind::kMouseMove:
        return ID::InputEvent::MouseMoveVtable;
    case EventKind::kThumbstick:
        return ID::InputEvent::ThumbstickVtable;
    case EventKind::kCharacter:
        return ID::InputEvent::CharacterVtable;
    case EventKind::kDeviceConnect:
        break;
    }
    return ID::InputEvent::DeviceConnectVtable;
}

bool CarriesButton(EventKind a_kind)
{
    return a_kind == EventKind::kButton || a_kind == EventKind::kMenuButton ||
           a_kind == EventKind::kVirtualButton;
}

// ---- the game's objects on its heap ----

struct Objects
{
    std::vector<void*> blocks;
    RE::BSInputDeviceManager* manager{nullptr};
    std::array<RE::BSInputDevice*, kAllDevices> devices{};
    RE::ControlMap* controlMap{nullptr};
    RE::ControlMap::InputContext* contexts{nullptr}; // kContextCount of them

    void Free()
    {
        for (void* block : blocks) {
            GameHeap::Deallocate(block);
        }
        *this = Objects{};
    }

    // Null when the heap is exhausted.
    template <class T> T* Make(std::size_t a_count = 1)
    {
        void* block = GameHeap::Allocate(sizeof(T) * std::max<std::size_t>(a_count, 1), 16);
        if (!block) {
            return nullptr;
        }
        blocks.push_back(block);
        auto* objects = static_cast<T*>(block);
        std::uninitialized_value_construct_n(objects, a_count);
        return objects;
    }

    bool Build()
    {
        manager = Make<RE::BSInputDeviceManager>();
        controlMap = Make<RE::ControlMap>();
        contexts = Make<RE::ControlMap::InputContext>(kContextCount);
        if (!manager || !controlMap || !contexts) {
            return false;
        }
        for (std::size_t device = 0; device < kDeviceCount; ++device) {
            const auto rows = kButtonNames[device];
            auto* made = Make<RE::BSInputDevice>();
            auto* slots = Make<RE::BSInputDevice::ButtonName>(rows.size());
            if (!made || !slots) {
                return false;
            }
            for (std::size_t i = 0; i < rows.size(); ++i) {
                Strings::Assign(slots[i].name, rows[i].name);
                slots[i].code = rows[i].code;
                slots[i].link = rows[i].empty ? RE::BSInputDevice::ButtonName::kEmptyLink : 0;
            }
            made->buttonNames = slots;
            made->buttonNameCount = static_cast<std::uint32_t>(rows.size());
            // the button table holds the same buttons, each with its record
            auto* buttonSlots = Make<RE::BSInputDevice::ButtonSlot>(rows.size());
            auto* buttons = Make<RE::BSInputDevice::Button>(rows.size());
            if (!buttonSlots || !buttons) {
                return false;
            }
            for (std::size_t i = 0; i < rows.size(); ++i) {
                Strings::Assign(buttons[i].name, rows[i].name);
                buttonSlots[i].key = rows[i].code;
                buttonSlots[i].value = &buttons[i];
                buttonSlots[i].chain = rows[i].empty ? RE::BSInputDevice::ButtonSlot::kEmptyChain : 0;
            }
            made->buttonSlots = buttonSlots;
            made->buttonSlotCount = static_cast<std::uint32_t>(rows.size());
            devices[device] = made;
        }
        for (std::size_t device = kDeviceCount; device < kAllDevices; ++device) {
            devices[device] = Make<RE::BSInputDevice>();
            if (!devices[device]) {
                return false;
            }
        }
        for (std::size_t context = 0; context < kContextCount; ++context) {
            for (std::size_t device = 0; device < kDeviceCount; ++device) {
                const auto matches = [&](const ControlRow& a_row) {
                    return a_row.context == context && static_cast<std::size_t>(a_row.device) == device;
                };
                const auto count = static_cast<std::size_t>(
                    std::count_if(std::begin(kControls), std::end(kControls), matches));
                if (count == 0) {
                    continue;
                }
                auto* entries = Make<RE::ControlMap::UserEventMapping>(count);
                if (!entries) {
                    return false;
                }
                std::size_t next = 0;
                for (const auto& row : kControls) {
                    if (matches(row)) {
                        Strings::Assign(entries[next].eventName, row.control);
                        entries[next].inputKey = row.code;
                        ++next;
                    }
                }
                contexts[context].deviceMappings[device] = {static_cast<std::uint32_t>(count), 0, entries};
            }
        }
        return true;
    }
};

struct HeldButton
{
    Button button;
    float heldTime{0.0f};
    bool fresh{true};  // its down event is not sent yet
    bool letUp{false}; // its up event goes out at the next step
};

} // namespace

// What one game's input holds under the lock; a new game replaces the value whole.
struct InputGame
{
    bool managerMissing{false};
    bool controlMapMissing{false};
    std::array<bool, kAllDevices> deviceMissing{};
    std::array<bool, kContextCount> contextMissing{};
    std::vector<HeldButton> held{};
    std::vector<Button> loneUps{};
    // Control names given by frames; node-based, so the texts stay where the events point.
    std::set<std::string> names{};
    std::optional<HandlerCall> lastCall{};
    std::size_t calls{0};
};

struct Input::Impl : InputGame
{
    mutable std::mutex lock;
    Objects objects;

    // read without the lock; a new game stores their first values again
    std::array<std::atomic<bool>, kVirtualKeyCount> keyState{};
    std::atomic<bool> keyStateFollowsEvents{true};
    std::atomic<std::uint8_t> handlerResult{1};

    // The occupied button-table slot of the button, or null.
    RE::BSInputDevice::ButtonSlot* ButtonSlotOf(Button a_button);

    // Writes the objects, or null for the missing ones, where the game's readers find them.
    void Publish()
    {
        auto& image = ModuleImage::Get();
        auto* managerGlobal = reinterpret_cast<RE::BSInputDeviceManager**>(
            image.AddressOf(RE::ID::BSInputDeviceManager::Singleton));
        auto* controlMapGlobal =
            reinterpret_cast<RE::ControlMap**>(image.AddressOf(RE::ID::ControlMap::Singleton));
        *managerGlobal = managerMissing ? nullptr : objects.manager;
        *controlMapGlobal = controlMapMissing ? nullptr : objects.controlMap;
        if (objects.manager) {
            for (std::size_t device = 0; device < kDeviceCount; ++device) {
                objects.manager->devices[device] = deviceMissing[device] ? nullptr : objects.devices[device];
            }
            const auto present = [&](Device a_device) {
                const auto index = static_cast<std::size_t>(a_device);
                return deviceMissing[index] ? nullptr : objects.devices[index];
            };
            objects.manager->gamepadDebug = present(Device::kGamepadDebug);
            objects.manager->virtualKeyboard = present(Device::kVirtualKeyboard);
        }
        if (objects.controlMap) {
            for (std::size_t context = 0; context < kContextCount; ++context) {
                objects.controlMap->controlMaps[context] =
                    contextMissing[context] ? nullptr : &objects.contexts[context];
            }
        }
    }

    // The text the event points to: a table's literal or a copy kept for the game; null for none.
    const char* NameFor(const FrameEvent& a_event)
    {
        if (!a_event.controlName) {
            return MainControlOf(a_event.button);
        }
        if (a_event.controlName->empty()) {
            return nullptr;
        }
        return names.insert(*a_event.controlName).first->c_str();
    }
};

namespace {

Input::Impl& State()
{
    static Input::Impl state;
    return state;
}

// The game's own handling of a frame's list: it looks at every event and reports them handled.
std::uint8_t HandleInputEvents(void* a_handler, RE::InputEvent* a_events, void* a_arg3, void* a_arg4)
{
    auto& state = State();
    std::size_t count = 0;
    for (const auto* event = a_events; event; event = event->next) {
        ++count;
    }
    {
        std::lock_guard guard(state.lock);
        state.lastCall = HandlerCall{a_handler, a_events, a_arg3, a_arg4, count};
        ++state.calls;
    }
    return state.handlerResult.load();
}

[[noreturn]] void UnexpectedInputCall()
{
    std::fputs("unexpected virtual call: input handler\n", stderr);
    std::fflush(stderr);
    std::abort();
}

[[noreturn]] void UnexpectedEventCall()
{
    std::fputs("unexpected virtual call: input event\n", stderr);
    std::fflush(stderr);
    std::abort();
}

RE::BSFixedString EventControlName(const RE::InputEvent* a_event)
{
    const char* name = nullptr;
    std::memcpy(&name, reinterpret_cast<const std::byte*>(a_event) + kControlNameOffset, sizeof(name));
    // the caller holds a reference of its own
    Strings::Acquire(name);
    return RE::BSFixedString::adopt(name);
}

// Puts the game's own function back into the handler's slot, past whatever a plugin wrote there.
void RestoreHandlerSlot()
{
    auto& image = ModuleImage::Get();
    const std::uintptr_t slot = image.AddressOf(RE::ID::InputHandler::Vtable) +
                                sizeof(std::uintptr_t) * RE::ID::InputHandler::HandleSlot.index();
    const std::uintptr_t own = image.AddressOf(ID::InputHandler::HandleEvents);
    std::uintptr_t current = 0;
    std::memcpy(&current, reinterpret_cast<const void*>(slot), sizeof(current));
    if (current == own) {
        return;
    }
    // the game's own write, not the OS layer's: it must not count as one of the process's protection calls
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = slot & ~(page - 1);
    if (::mprotect(reinterpret_cast<void*>(first), page, PROT_READ | PROT_WRITE) != 0) {
        detail::Fail("cannot restore the input handler's virtual table");
    }
    std::memcpy(reinterpret_cast<void*>(slot), &own, sizeof(own));
    if (::mprotect(reinterpret_cast<void*>(first), page, PROT_READ) != 0) {
        detail::Fail("cannot restore the input handler's virtual table");
    }
}

// The events laid out on the game heap as the game's list; freed after the frame.
class EventList
{
public:
    EventList(Input::Impl& a_state, const std::vector<FrameEvent>& a_events)
    {
        if (a_events.empty()) {
            return;
        }
        void* block = GameHeap::Allocate(sizeof(RE::ButtonEvent) * a_events.size(), 16);
        if (!block) {
            return; // an exhausted heap collects nothing
        }
        events_ = static_cast<RE::ButtonEvent*>(block);
        std::uninitialized_value_construct_n(events_, a_events.size());
        auto& image = ModuleImage::Get();
        // each kind's table looked up once per frame, as the game's events carry fixed tables
        std::array<std::uintptr_t, static_cast<std::size_t>(EventKind::kDeviceConnect) + 1> tables{};
        std::lock_guard guard(a_state.lock);
        for (std::size_t i = 0; i < a_events.size(); ++i) {
            const auto& given = a_events[i];
            auto& event = events_[i];
            auto& table = tables[static_cast<std::size_t>(given.kind)];
            if (!table) {
                table = image.AddressOf(VtableOf(given.kind));
            }
            event.vtable = reinterpret_cast<void*>(table);
            event.device = given.deviceWord.value_or(DeviceWordOf(given.button.device));
            event.next = i + 1 < a_events.size() ? &events_[i + 1] : nullptr;
            if (CarriesButton(given.kind)) {
                event.idCode = given.button.code;
                event.value = given.value;
                event.heldDownSecs = given.heldTime;
                // the event holds a reference to its pooled control name for the frame
                const char* givenName = a_state.NameFor(given);
                const char* name = Strings::Make(givenName ? givenName : "");
                if (name) {
                    names_.push_back(name);
                }
                std::memcpy(reinterpret_cast<std::byte*>(&event) + kControlNameOffset, &name, sizeof(name));
            }
        }
    }
    ~EventList()
    {
        GameHeap::Deallocate(events_);
        for (const char* name : names_) {
            Strings::Release(name);
        }
    }
    EventList(const EventList&) = delete;
    EventList& operator=(const EventList&) = delete;

    RE::InputEvent* Head() const noexcept { return events_; }

private:
    RE::ButtonEvent* events_{nullptr};
    std::vector<const char*> names_;
};

} // namespace

FrameEvent Press(Button a_button)
{
    return {EventKind::kButton, a_button, 1.0f, 0.0f, std::nullopt, std::nullopt};
}

FrameEvent Hold(Button a_button, float a_seconds)
{
    return {EventKind::kButton, a_button, 1.0f, a_seconds, std::nullopt, std::nullopt};
}

FrameEvent Release(Button a_button, float a_seconds)
{
    return {EventKind::kButton, a_button, 0.0f, a_seconds, std::nullopt, std::nullopt};
}

FrameEvent Other(EventKind a_kind)
{
    return {a_kind, {}, 0.0f, 0.0f, std::nullopt, std::nullopt};
}

Input::Input() : impl_(&State()) {}

Input& Input::Get()
{
    static Input input;
    return input;
}

std::uint8_t Input::Frame(const std::vector<FrameEvent>& a_events)
{
    auto& state = *impl_;
    if (state.keyStateFollowsEvents.load()) {
        for (const auto& given : a_events) {
            if (CarriesButton(given.kind) && given.button.device == Device::kKeyboard &&
                given.button.code < kVirtualKeyCount) {
                state.keyState[given.button.code].store(given.value != 0.0f);
            }
        }
    }
    const EventList list(state, a_events);
    // through the live slot: a hook written there runs in the game's place
    return RE::ID::InputHandler::HandleSlot(const_cast<void*>(Handler()), list.Head(),
                                            const_cast<void*>(FrameArgument3()),
                                            const_cast<void*>(FrameArgument4()));
}

void Input::Down(Button a_button)
{
    std::lock_guard guard(impl_->lock);
    auto& held = impl_->held;
    const auto found = std::find_if(held.begin(), held.end(),
                                    [&](const HeldButton& a_held) { return a_held.button == a_button; });
    if (found != held.end()) {
        found->letUp = false;
        return;
    }
    held.push_back({a_button});
}

void Input::Up(Button a_button)
{
    std::lock_guard guard(impl_->lock);
    auto& held = impl_->held;
    const auto found = std::find_if(held.begin(), held.end(),
                                    [&](const HeldButton& a_held) { return a_held.button == a_button; });
    if (found != held.end()) {
        found->letUp = true;
    } else {
        impl_->loneUps.push_back(a_button);
    }
}

std::size_t Input::Step(float a_seconds)
{
    std::vector<FrameEvent> events;
    {
        std::lock_guard guard(impl_->lock);
        auto& held = impl_->held;
        for (auto& button : held) {
            if (button.fresh) {
                events.push_back(Press(button.button));
                button.fresh = false;
                if (button.letUp) {
                    events.push_back(Release(button.button, 0.0f));
                }
                continue;
            }
            button.heldTime += a_seconds;
            events.push_back(button.letUp ? Release(button.button, button.heldTime)
                                          : Hold(button.button, button.heldTime));
        }
        std::erase_if(held, [](const HeldButton& a_held) { return a_held.letUp; });
        for (const auto& button : impl_->loneUps) {
            events.push_back(Release(button, 0.0f));
        }
        impl_->loneUps.clear();
    }
    Frame(events);
    return events.size();
}

std::vector<Button> Input::HeldButtons() const
{
    std::lock_guard guard(impl_->lock);
    std::vector<Button> buttons;
    for (const auto& held : impl_->held) {
        buttons.push_back(held.button);
    }
    return buttons;
}

void Input::SetKeyStateFollowsEvents(bool a_follows)
{
    impl_->keyStateFollowsEvents.store(a_follows);
}

void Input::SetKeyState(int a_virtualKey, bool a_down)
{
    if (a_virtualKey >= 0 && a_virtualKey < kVirtualKeyCount) {
        impl_->keyState[static_cast<std::size_t>(a_virtualKey)].store(a_down);
    }
}

void Input::ClearKeyState()
{
    for (auto& key : impl_->keyState) {
        key.store(false);
    }
}

bool Input::IsKeyStateDown(int a_virtualKey) const
{
    return a_virtualKey >= 0 && a_virtualKey < kVirtualKeyCount &&
           impl_->keyState[static_cast<std::size_t>(a_virtualKey)].load();
}

void Input::SetDeviceManagerMissing(bool a_missing)
{
    std::lock_guard guard(impl_->lock);
    impl_->managerMissing = a_missing;
    impl_->Publish();
}

void Input::SetDeviceMissing(Device a_device, bool a_missing)
{
    std::lock_guard guard(impl_->lock);
    impl_->deviceMissing[static_cast<std::size_t>(a_device)] = a_missing;
    impl_->Publish();
}

RE::BSInputDevice::ButtonSlot* Input::Impl::ButtonSlotOf(Button a_button)
{
    const auto index = static_cast<std::size_t>(a_button.device);
    RE::BSInputDevice* device = index < kDeviceCount ? objects.devices[index] : nullptr;
    if (!device) {
        return nullptr;
    }
    for (std::uint32_t i = 0; i < device->buttonSlotCount; ++i) {
        auto& slot = device->buttonSlots[i];
        if (!slot.IsEmpty() && slot.key == a_button.code) {
            return &slot;
        }
    }
    return nullptr;
}

bool Input::SetButtonHeldTime(Button a_button, float a_seconds)
{
    std::lock_guard guard(impl_->lock);
    auto* slot = impl_->ButtonSlotOf(a_button);
    if (!slot || !slot->value) {
        return false;
    }
    slot->value->heldTime = a_seconds;
    return true;
}

bool Input::ClearButtonRecord(Button a_button)
{
    std::lock_guard guard(impl_->lock);
    auto* slot = impl_->ButtonSlotOf(a_button);
    if (!slot) {
        return false;
    }
    slot->value = nullptr;
    return true;
}

void Input::SetControlMapMissing(bool a_missing)
{
    std::lock_guard guard(impl_->lock);
    impl_->controlMapMissing = a_missing;
    impl_->Publish();
}

void Input::SetContextMissing(std::size_t a_context, bool a_missing)
{
    if (a_context >= kContextCount) {
        return;
    }
    std::lock_guard guard(impl_->lock);
    impl_->contextMissing[a_context] = a_missing;
    impl_->Publish();
}

void Input::SetHandlerResult(std::uint8_t a_result)
{
    impl_->handlerResult.store(a_result);
}

std::optional<HandlerCall> Input::LastHandlerCall() const
{
    std::lock_guard guard(impl_->lock);
    return impl_->lastCall;
}

std::size_t Input::HandlerCalls() const
{
    std::lock_guard guard(impl_->lock);
    return impl_->calls;
}

const void* Input::Handler() const
{
    return reinterpret_cast<const void*>(ModuleImage::Get().AddressOf(ID::InputHandler::Object));
}

const void* Input::FrameArgument3()
{
    static const int argument = 3;
    return &argument;
}

const void* Input::FrameArgument4()
{
    static const int argument = 4;
    return &argument;
}

void ResetInput(const GameOptions&)
{
    auto& state = State();
    {
        std::lock_guard guard(state.lock);
        state.objects.Free();
        if (!state.objects.Build()) {
            state.objects.Free();
        }
        static_cast<InputGame&>(state) = InputGame{};
        state.Publish();
    }
    state.handlerResult.store(1);
    state.keyStateFollowsEvents.store(true);
    for (auto& key : state.keyState) {
        key.store(false);
    }
    RestoreHandlerSlot();
}

namespace detail {

std::int16_t InputKeyState(int a_virtualKey)
{
    return Input::Get().IsKeyStateDown(a_virtualKey) ? std::numeric_limits<std::int16_t>::min()
                                                     : std::int16_t{0};
}

} // namespace detail

void PlaceInput(ModuleImage& a_image)
{
    a_image.PlaceFunction(ID::InputHandler::UnexpectedSlot, &UnexpectedInputCall);
    std::uintptr_t handlerSlots[ID::InputHandler::kSlotCount];
    std::fill(std::begin(handlerSlots), std::end(handlerSlots),
              a_image.AddressOf(ID::InputHandler::UnexpectedSlot));
    a_image.PlaceSlot(handlerSlots, RE::ID::InputHandler::HandleSlot, ID::InputHandler::HandleEvents,
                      &HandleInputEvents);
    const std::uintptr_t handlerTable = a_image.PlaceVtable(RE::ID::InputHandler::Vtable, handlerSlots);
    auto* handler = a_image.PlaceGlobal(ID::InputHandler::Object, 16);
    std::memcpy(handler, &handlerTable, sizeof(handlerTable));

    a_image.PlaceFunction(ID::InputEvent::UnexpectedSlot, &UnexpectedEventCall);
    std::uintptr_t eventSlots[ID::InputEvent::kSlotCount];
    std::fill(std::begin(eventSlots), std::end(eventSlots),
              a_image.AddressOf(ID::InputEvent::UnexpectedSlot));
    a_image.PlaceSlot(eventSlots, RE::InputEvent::kSlot_QControlName, ID::InputEvent::QControlName,
                      &EventControlName);
    for (const auto kind :
         {EventKind::kButton, EventKind::kMenuButton, EventKind::kVirtualButton, EventKind::kMouseMove,
          EventKind::kThumbstick, EventKind::kCharacter, EventKind::kDeviceConnect}) {
        a_image.PlaceVtable(VtableOf(kind), eventSlots);
    }

    a_image.PlaceGlobal(RE::ID::BSInputDeviceManager::Singleton);
    a_image.PlaceGlobal(RE::ID::ControlMap::Singleton);
}

} // namespace sim

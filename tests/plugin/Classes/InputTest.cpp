/*
 * Drives the plugin's input hook with simulated frames and checks the held-key list, the calls
 * queued for scripts, the log lines and the byte returned to the game. A frame goes through the
 * live handler slot into InputHook, which calls the game's own function, walks the button events
 * of the list, updates PressedKeys, sends the event pair and finally sweeps keyboard keys that the
 * OS reports up. PressedKeys, LastInputEventTime and ReplacedInputFunc are globals shared by the
 * tests, which is why table rows clear or set them before their own frame. Listen has to run
 * before a frame whose queued calls are to be counted.
 */
#include "Classes/Input.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "Classes/EventHandlers.h"
#include "Classes/InputFixture.h"
#include "Helpers/Globals.h"
#include "Helpers/Logging.h"
#include "OS/OS.h"
#include "RE/B/ButtonEvent.h"
#include "RE/C/ControlMap.h"
#include "RE/IDs.h"

namespace {

using sim::Device;
using sim::EventKind;
using sim::FrameEvent;
namespace Key = sim::Key;
namespace Mouse = sim::Mouse;
namespace Gamepad = sim::Gamepad;

class InputHandling : public vpe::test::InputFixture
{
protected:
    // A fresh game with the hook written again.
    void Restart(sim::GameOptions a_options = {})
    {
        // A new game has its own function in the handler slot, so the hook goes in after
        // StartGame. Registrations are dropped here, so a test that expects queued calls has to
        // call Listen again afterwards. The log is cleared last to keep start-up lines out of
        // exact comparisons.
        StartGame(std::move(a_options));
        PressedKeys.Clear();
        VelmiranteEvents::NativeEventManager.ClearRegistrations();
        InstallInputHook();
        log_.Clear();
    }

    // Changes the kind but keeps the button, so a key press can arrive as a menu or virtual button
    // event.
    static FrameEvent Kind(FrameEvent a_given, EventKind a_kind)
    {
        a_given.kind = a_kind;
        return a_given;
    }

    // Starts from a keyboard press and then overwrites the device word, so the word's bits alone
    // decide which device the hook sees. The default value of 1.0 counts as down.
    static FrameEvent Raw(std::uint32_t a_deviceWord, std::uint32_t a_id, float a_value = 1.0f)
    {
        FrameEvent given = sim::Press({Device::kKeyboard, a_id});
        given.deviceWord = a_deviceWord;
        given.value = a_value;
        return given;
    }

    // A held keyboard record the sweep would drop (its key reads up), to show whether the sweep ran.
    static void HoldStaleKey() { AddOrUpdatePressedKey({0x53, 0.0f, 0, "Back", "S"}); }

    // Codes come in list order, so comparing the result checks the order of the records as well as
    // their presence.
    static std::vector<std::int32_t> HeldCodes()
    {
        std::vector<std::int32_t> codes;
        for (const auto& key : PressedKeys.Copy()) {
            codes.push_back(key.keyCode);
        }
        return codes;
    }

    // Reads the function pointer from the handler's virtual table, the entry the game calls
    // through, instead of trusting what the install reported.
    static std::uintptr_t HandlerSlot()
    {
        const auto* table = reinterpret_cast<const std::uintptr_t*>(RE::ID::InputHandler::Vtable.address());
        return table[RE::ID::InputHandler::HandleSlot.index()];
    }
};

// ---- the hook

TEST_F(InputHandling, HookStandsInTheLiveSlotAndCallsTheGameFirst)
{
    EXPECT_EQ(HandlerSlot(), reinterpret_cast<std::uintptr_t>(&InputHook));
    ASSERT_NE(ReplacedInputFunc, nullptr);

    // The 7 shows that the game's byte is passed back as it is and not reduced to 0 or 1.
    for (const std::uint8_t result : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{7}}) {
        SCOPED_TRACE(result);
        GameInput().SetHandlerResult(result);
        const auto calls = GameInput().HandlerCalls();
        EXPECT_EQ(GameInput().Frame({sim::Press(Key::W)}), result);
        EXPECT_EQ(GameInput().HandlerCalls(), calls + 1);
        const auto call = GameInput().LastHandlerCall();
        ASSERT_TRUE(call);
        EXPECT_EQ(call->handler, GameInput().Handler());
        EXPECT_EQ(call->arg3, sim::Input::FrameArgument3());
        EXPECT_EQ(call->arg4, sim::Input::FrameArgument4());
        EXPECT_EQ(call->eventCount, 1u);
    }
    // W was pressed in three frames without a release, yet it has one record, because a press of a
    // held key refreshes the record.
    EXPECT_EQ(HeldCodes(), std::vector<std::int32_t>{87});

    // a second install finds its own hook and keeps calling the game's function
    const auto game = ReplacedInputFunc;
    // If the second install saved the slot's current entry, ReplacedInputFunc would point at the
    // hook itself and the next frame would recurse without end.
    InstallInputHook();
    EXPECT_EQ(ReplacedInputFunc, game);
    GameInput().Frame({});
    EXPECT_EQ(GameInput().LastHandlerCall()->eventCount, 0u);
}

TEST_F(InputHandling, NullHandlerOrListGoesStraightToTheGame)
{
    // One stale record serves two checks: a handled event would add 65 beside it, and a sweep
    // would drop it.
    HoldStaleKey();
    GameInput().SetHandlerResult(5);

    // A frame without events hands over a null list head, and the game's result of 5 still comes
    // back.
    EXPECT_EQ(GameInput().Frame({}), 5);
    EXPECT_EQ(GameInput().LastHandlerCall()->events, nullptr);

    RE::ButtonEvent event{};
    event.vtable = reinterpret_cast<void*>(RE::ID::ButtonEvent::KindVtables[0].address());
    event.idCode = 0x41;
    event.value = 1.0f;
    // Frame passes the game's real handler, so the hook is called directly to give it a null one
    // along with a valid event.
    EXPECT_EQ(InputHook(nullptr, &event, nullptr, nullptr), 5);
    EXPECT_EQ(GameInput().LastHandlerCall()->handler, nullptr);
    EXPECT_EQ(GameInput().LastHandlerCall()->eventCount, 1u);

    EXPECT_EQ(HeldCodes(), std::vector<std::int32_t>{0x53}) << "no record changed and no sweep ran";
    EXPECT_TRUE(Lines().empty());
}

TEST_F(InputHandling, AProtectionFailureLeavesTheSlotAndKeepsTheEntryRead)
{
    sim::GameOptions options;
    options.faults.failVirtualProtectCalls = {1};
    StartGame(options);
    const auto game = HandlerSlot();
    // SetUp has already filled this pointer. Clearing it proves that the value compared below was
    // read by the install that failed.
    ReplacedInputFunc = nullptr;

    EXPECT_FALSE(InstallInputHook());
    EXPECT_EQ(HandlerSlot(), game);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(ReplacedInputFunc), game);

    // The slot still holds the game's function, so even with a script registered the press reaches
    // neither the held-key list nor the script queue.
    Listen();
    GameInput().Frame({sim::Press(Key::W)});
    EXPECT_EQ(PressedKeys.Size(), 0);
    EXPECT_TRUE(TakeCalls().empty());
}

// ---- held keys and the two events, per device

TEST_F(InputHandling, AHeldKeySendsOneDownPairAndOneUpPair)
{
    // The key mask is the code as the event carries it, and the key code is derived from it: mouse
    // button 8 becomes 8 + 256 = 264, while wheel code 0x800 stays. The control is empty when the
    // main context has no mapping, but the main control name also looks in later contexts, so
    // Enter has "" and "Accept". A key mapped nowhere gets "Unmapped".
    const struct
    {
        const char* name;
        sim::Button button;
        int keyCode;
        int deviceIndex;
        const char* control; // the game's, from the main context
        const char* friendly;
        const char* mainControl;
        std::uint32_t keyMask;
    } rows[] = {
        {"keyboard key", Key::W, 87, 0, "Forward", "W", "Forward", 87},
        {"key the device names its own way, mapped outside the main context", Key::Enter, 13, 0, "", "Return",
         "Accept", 13},
        {"key named by the fixed table, mapped in a late context", Key::F1, 112, 0, "", "F1", "QuickHelp",
         112},
        {"key nobody names or maps", Key::Tilde, 192, 0, "", "", "Console", 192},
        {"mouse button", Mouse::Left, 256, 1, "PrimaryAttack", "Left Button", "PrimaryAttack", 0},
        {"mouse wheel", Mouse::WheelUp, 0x800, 1, "ZoomIn", "Wheel Up", "ZoomIn", 0x800},
        {"unnamed mouse button", Mouse::Button8, 264, 1, "", "", "Unmapped", 8},
        {"gamepad button", Gamepad::A, 276, 2, "Jump", "A", "Jump", 0x1000},
        {"gamepad button named by the fixed table", Gamepad::DpadUp, 266, 2, "Favorites", "DPAD Up",
         "Favorites", 1},
        {"gamepad trigger", Gamepad::LeftTrigger, 280, 2, "SecondaryAttack", "Left Trigger",
         "SecondaryAttack", 9},
        {"gamepad mask outside the scheme",
         {Device::kGamepad, 0x400},
         282,
         2,
         "",
         "Gamepad",
         "Unmapped",
         0x400},
    };
    Listen();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The expected arguments end in a list size of 1 after the press, so a record or queued
        // call left by the previous row would spoil this one.
        PressedKeys.Clear();
        TakeCalls();

        GameInput().Frame({sim::Press(row.button)});
        // One press queues two calls, the short event first and the extended one second. The queue
        // holds script and function names in lower case.
        auto calls = TakeCalls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].className, "inputwatcher");
        EXPECT_EQ(calls[0].functionName, "bsinputevent");
        // what the events page says the scripts' functions receive
        EXPECT_EQ(vpe::test::KindsOf(calls[0]), vpe::test::EventParameterKinds("BSInputEvent"));
        EXPECT_EQ(vpe::test::KindsOf(calls[1]), vpe::test::EventParameterKinds("BSInputEventEx"));
        EXPECT_EQ(Args(calls[0], 5),
                  fmt::format("{}, \"{}\", \"{}\", true, 0.0", row.keyCode, row.control, row.friendly));
        EXPECT_EQ(calls[1].functionName, "bsinputeventex");
        // The last two numbers are the event's index in its list and the number of held keys. The
        // size is 1 because the record is added before the event is sent. The mask is cast since
        // scripts receive it as a signed integer.
        EXPECT_EQ(Args(calls[1], 10), fmt::format("{}, \"{}\", \"{}\", \"{}\", true, 0.0, {}, {}, 0, 1",
                                                  row.keyCode, row.control, row.mainControl, row.friendly,
                                                  row.deviceIndex, static_cast<std::int32_t>(row.keyMask)));
        ASSERT_EQ(calls[1].args.size(), 11u);
        // The eleventh argument is the elapsed time, which depends on the real clock, so its kind
        // and sign are checked and not its value.
        EXPECT_EQ(calls[1].args[10].kind, sim::Value::Kind::kFloat);
        EXPECT_GE(calls[1].args[10].f, 0.0f);

        // further down events only refresh the record
        GameInput().Frame({sim::Hold(row.button, 0.25f)});
        GameInput().Frame({sim::Hold(row.button, 0.5f)});
        EXPECT_TRUE(TakeCalls().empty());
        // Two hold events leave one record, and the later time, 0.5, has replaced 0.25.
        const auto held = PressedKeys.Copy();
        ASSERT_EQ(held.size(), 1u);
        EXPECT_EQ(held[0].keyCode, row.keyCode);
        EXPECT_EQ(held[0].deviceIndex, row.deviceIndex);
        EXPECT_EQ(held[0].heldTime, 0.5f);
        EXPECT_EQ(held[0].controlName, row.control);
        EXPECT_EQ(held[0].friendlyName, row.friendly);

        GameInput().Frame({sim::Release(row.button, 0.75f)});
        calls = TakeCalls();
        ASSERT_EQ(calls.size(), 2u);
        // The reported 0.75 is the time in the release event, not the 0.5 last stored in the
        // record.
        EXPECT_EQ(Args(calls[0], 5),
                  fmt::format("{}, \"{}\", \"{}\", false, 0.75", row.keyCode, row.control, row.friendly));
        // The size is now 0, since the record is removed before the event is sent.
        EXPECT_EQ(Args(calls[1], 10), fmt::format("{}, \"{}\", \"{}\", \"{}\", false, 0.75, {}, {}, 0, 0",
                                                  row.keyCode, row.control, row.mainControl, row.friendly,
                                                  row.deviceIndex, static_cast<std::int32_t>(row.keyMask)));
        EXPECT_EQ(PressedKeys.Size(), 0);

        // an up event for a key without a record sends nothing
        GameInput().Frame({sim::Release(row.button, 1.0f)});
        EXPECT_TRUE(TakeCalls().empty());
    }
}

TEST_F(InputHandling, TheDeviceWordChoosesTheKeyCodeScheme)
{
    // Bit 0x1 means mouse and bit 0x2 gamepad; with both set the mouse wins, and with neither the
    // keyboard is assumed. Mouse ids get 256 added unless they are wheel codes: 9 gives 265, 0xA00
    // stays 0xA00, and 0xB00 gives 0xC00. A gamepad id that matches no single known button or
    // trigger gives 282, as 0 and 3 do.
    const struct
    {
        const char* name;
        FrameEvent event;
        std::int32_t keyCode;
        std::int32_t deviceIndex;
    } rows[] = {
        {"keyboard", Raw(0, 0x41), 65, 0},
        {"other bits are the keyboard", Raw(0x4, 0x41), 65, 0},
        {"mouse button 0", Raw(0x1, 0), 256, 1},
        {"mouse button 9", Raw(0x1, 9), 265, 1},
        {"wheel down keeps its code", Raw(0x1, 0x900), 0x900, 1},
        {"wheel tilt keeps its code", Raw(0x1, 0xA00), 0xA00, 1},
        {"0xB00 is no wheel code", Raw(0x1, 0xB00), 0xB00 + 256, 1},
        {"both bits count as mouse", Raw(0x3, 1), 257, 1},
        {"gamepad mask", Raw(0x2, 0x8000), 279, 2},
        {"gamepad right trigger", Raw(0x2, 10), 281, 2},
        {"gamepad without a mask", Raw(0x2, 0), 282, 2},
        {"gamepad mask of two buttons", Raw(0x2, 3), 282, 2},
        {"a NaN value counts as down", Raw(0, 0x41, std::numeric_limits<float>::quiet_NaN()), 65, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PressedKeys.Clear();
        // The sweep at the end of the frame would drop a keyboard record whose key reads up. Key
        // 0x41 is therefore held down by hand, and the frame's own events are kept from changing
        // that state.
        GameInput().SetKeyState(0x41, true);
        GameInput().SetKeyStateFollowsEvents(false);
        GameInput().Frame({row.event});
        const auto held = PressedKeys.Copy();
        ASSERT_EQ(held.size(), 1u);
        EXPECT_EQ(held[0].keyCode, row.keyCode);
        EXPECT_EQ(held[0].deviceIndex, row.deviceIndex);
    }
}

TEST_F(InputHandling, EventIndexCountsTheButtonEventsOfTheList)
{
    Listen();
    GameInput().Frame({sim::Press(Key::W)});
    TakeCalls();

    // Button, menu button and virtual button events take an index; mouse move, thumbstick,
    // character and device events do not. The held W takes 0 without sending, so A, S and D are
    // sent with 1, 2 and 3.
    GameInput().Frame({
        sim::Other(EventKind::kMouseMove),
        sim::Hold(Key::W, 0.1f), // already held: nothing sent, but it counts
        sim::Other(EventKind::kThumbstick),
        sim::Press(Key::A),
        Kind(sim::Press(Key::S), EventKind::kMenuButton),
        sim::Other(EventKind::kCharacter),
        Kind(sim::Press(Key::D), EventKind::kVirtualButton),
        sim::Other(EventKind::kDeviceConnect),
    });
    // Counting starts again at 0 for each list. A leaves three of the four held keys and W then
    // leaves two, which gives the sizes 3 and 2.
    GameInput().Frame({sim::Release(Key::A, 0.1f), sim::Release(Key::W, 0.2f)});

    std::vector<std::string> sent;
    for (const auto& call : TakeCalls()) {
        if (call.functionName == "bsinputeventex") {
            // keyCode, bPressed, iEventIndex, PressedKeysSize
            sent.push_back(fmt::format("{} {} {} {}", sim::ToString(call.args[0]),
                                       sim::ToString(call.args[4]), sim::ToString(call.args[8]),
                                       sim::ToString(call.args[9])));
        }
    }
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "65 true 1 2",
                        "83 true 2 3",
                        "68 true 3 4",
                        "65 false 0 3",
                        "87 false 1 2",
                    }));
}

TEST_F(InputHandling, ElapsedTimeRunsFromTheLastSentEvent)
{
    Listen();
    const std::int64_t second = 1'000'000'000;
    // Builds the expected log line for a first press of W, in which the elapsed time is the one
    // part that varies between rows.
    const auto line = [](std::string_view a_elapsed) {
        return fmt::format(
            "[SendVelmiranteBSInputEvent] received BSInputEvent --> [keyCode: 87] [bPressed: 1] "
            "[controlName: Forward] [friendlyName: W] [heldTime: 0.000000] [deviceIndex: 0] "
            "[mainControlName: Forward] [iKeyMask: 87] [iEventIndex: 0] [fElapsed: {}] "
            "[PressedKeysSize: 1]",
            a_elapsed);
    };

    // An elapsed time of -1 means that none could be given. A last time ten seconds ahead gives -1
    // silently, while the smallest 64-bit value makes the difference too large for a signed 64-bit
    // number and logs an error as well.
    const struct
    {
        const char* name;
        std::function<std::int64_t(std::int64_t)> since; // LastInputEventTime from now
        float elapsed;                                   // -1, or at least this much
        std::vector<std::string> errors;
    } rows[] = {
        {"two seconds ago", [&](std::int64_t a_now) { return a_now - 2 * second; }, 2.0f, {}},
        {"in the future", [&](std::int64_t a_now) { return a_now + 10 * second; }, -1.0f, {}},
        {"too far back to count",
         [](std::int64_t) { return std::numeric_limits<std::int64_t>::min(); },
         -1.0f,
         {"[SendVelmiranteBSInputEvent] exception while getting fElapsed"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PressedKeys.Clear();
        TakeCalls();
        log_.Clear();

        const auto before = OS::SteadyClockNanos();
        LastInputEventTime = row.since(before);
        GameInput().Frame({sim::Press(Key::W)});
        const auto after = OS::SteadyClockNanos();

        // The time of the last event is stamped anew in all three rows, including those that
        // report -1, so one bad value does not spoil the next measurement.
        EXPECT_GE(LastInputEventTime.load(), before);
        EXPECT_LE(LastInputEventTime.load(), after);
        const auto calls = TakeCalls();
        ASSERT_EQ(calls.size(), 2u);
        const float elapsed = calls[1].args[10].f;
        auto lines = Lines();
        // Error lines come before the event line, so the event line's index equals the number of
        // expected errors: 0 for the first two rows and 1 for the last. This check keeps the
        // indexing below in range.
        ASSERT_GE(lines.size(), 1 + row.errors.size());
        EXPECT_EQ(std::vector<std::string>(lines.begin(),
                                           lines.begin() + static_cast<std::ptrdiff_t>(row.errors.size())),
                  row.errors);
        const auto& received = lines[row.errors.size()];
        if (row.elapsed < 0.0f) {
            EXPECT_EQ(elapsed, -1.0f);
            EXPECT_EQ(received, line("-1.000000"));
        } else {
            EXPECT_GE(elapsed, row.elapsed);
            // The hook reads the clock between before and after, so the elapsed time can exceed
            // two seconds by at most that span. The extra 0.01 allows for rounding in float.
            EXPECT_LT(elapsed, row.elapsed + static_cast<float>(after - before) / 1e9f + 0.01f);
            EXPECT_EQ(received, line(fmt::format("{:f}", elapsed)));
        }
    }
}

TEST_F(InputHandling, WithLoggingOffTheEventsStillGoOut)
{
    Listen();
    bLogging = 0;
    const auto before = OS::SteadyClockNanos();
    GameInput().Frame({sim::Press(Key::W)});
    GameInput().Frame({sim::Release(Key::W, 0.5f)});
    // A press and a release give two calls each. Switching logging off silences the lines, but the
    // time of the last event is still recorded.
    EXPECT_EQ(TakeCalls().size(), 4u);
    EXPECT_GE(LastInputEventTime.load(), before);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(InputHandling, ControlNamesWithLineBreaksStayInTheEventLine)
{
    Listen();
    log_.Clear();
    auto press = sim::Press(Key::W);
    // The hook writes the two control characters as visible escapes, so one event stays on one log
    // line.
    press.controlName = "Go\r\nNow";
    GameInput().Frame({press});
    const auto lines = Lines();
    ASSERT_FALSE(lines.empty());
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // line begins with this text. The rest of the line, with its elapsed time, is left unchecked.
    EXPECT_EQ(
        lines[0].rfind("[SendVelmiranteBSInputEvent] received BSInputEvent --> [keyCode: 87] [bPressed: 1] "
                       "[controlName: Go\\r\\nNow] [friendlyName: W]",
                       0),
        0u)
        << lines[0];
}

TEST_F(InputHandling, BeforeAnyRegistrationKeysAreKeptAndNothingIsQueued)
{
    GameInput().Frame({sim::Press(Key::W), sim::Press(Mouse::Right)});
    EXPECT_EQ(HeldCodes(), (std::vector<std::int32_t>{87, 257}));
    EXPECT_TRUE(TakeCalls().empty());
    const auto lines = Lines();
    // Each press logs one line, although with a registered script it would queue two calls.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("[SendVelmiranteBSInputEvent] received BSInputEvent --> [keyCode: 87]", 0), 0u);
}

// ---- the sweep

TEST_F(InputHandling, SweepDropsKeyboardKeysTheOSReportsUp)
{
    Listen();
    // the OS and the game disagree from the start: every key reads up
    GameInput().SetKeyStateFollowsEvents(false);
    GameInput().Frame({sim::Press(Key::W), sim::Press(Mouse::Left), sim::Press(Gamepad::B)});
    // Three presses give two calls each. W is added, sent and then swept within the same frame,
    // while the mouse and gamepad records stay although no key reads as down.
    EXPECT_EQ(TakeCalls().size(), 6u) << "the down events were sent before the sweep";
    EXPECT_EQ(HeldCodes(), (std::vector<std::int32_t>{256, 277}));
    const auto lines = log_.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().text, "[HandleInputEvent] removed non pressed key [87]");
    EXPECT_EQ(lines.back().level, spdlog::level::warn);

    // a key whose up event was lost (focus): the next list sweeps it, and the sweep sends nothing
    GameInput().SetKeyStateFollowsEvents(true);
    GameInput().Frame({sim::Press(Key::A), sim::Press(Key::D)});
    TakeCalls();
    log_.Clear();
    GameInput().SetKeyState(0x44, false);
    // The list needs some event, because an empty one goes straight to the game without a sweep. A
    // mouse move is enough and changes no record itself.
    GameInput().Frame({sim::Other(EventKind::kMouseMove)});
    // The survivors keep the order in which they went down: the two records from the first frame,
    // then A.
    EXPECT_EQ(HeldCodes(), (std::vector<std::int32_t>{256, 277, 65}));
    EXPECT_EQ(Lines(), std::vector<std::string>{"[HandleInputEvent] removed non pressed key [68]"});
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(InputHandling, SweepDropsInKeyOrderWhateverOrderTheKeysWentDown)
{
    Listen();
    // The list now holds 87, 65, 256, 83, 68. The sweep logs its removals by ascending code, 65,
    // 68, 87, but leaves the remaining records in their original order, 256 before 83.
    GameInput().Frame({sim::Press(Key::W), sim::Press(Key::A), sim::Press(Mouse::Left), sim::Press(Key::S),
                       sim::Press(Key::D)});
    TakeCalls();
    log_.Clear();
    // W, A and D came up without their events; S is still down
    for (const std::uint32_t code : {0x57u, 0x41u, 0x44u}) {
        GameInput().SetKeyState(code, false);
    }
    GameInput().Frame({sim::Other(EventKind::kMouseMove)});
    EXPECT_EQ(HeldCodes(), (std::vector<std::int32_t>{256, 83}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[HandleInputEvent] removed non pressed key [65]",
                                                 "[HandleInputEvent] removed non pressed key [68]",
                                                 "[HandleInputEvent] removed non pressed key [87]"}));
    EXPECT_TRUE(TakeCalls().empty());
}

// ---- what stops the handling

TEST_F(InputHandling, AMissingPartLeavesTheListAlone)
{
    const struct
    {
        const char* line;
        std::function<void()> remove;
    } rows[] = {
        {"inputDeviceManager is nullptr", [] { GameInput().SetDeviceManagerMissing(true); }},
        {"controlMap is nullptr", [] { GameInput().SetControlMapMissing(true); }},
        {"keyboardDevice is nullptr", [] { GameInput().SetDeviceMissing(Device::kKeyboard, true); }},
        {"mouseDevice is nullptr", [] { GameInput().SetDeviceMissing(Device::kMouse, true); }},
        {"gamepadDevice is nullptr", [] { GameInput().SetDeviceMissing(Device::kGamepad, true); }},
        {"gameControlMap is nullptr", [] { GameInput().SetContextMissing(0, true); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        // A new game for each row makes sure that just one part is missing. The stale key has to
        // be added after the restart, which empties the list, and the part is removed last so that
        // the set-up runs on a complete game.
        Restart();
        Listen();
        HoldStaleKey();
        row.remove();
        const auto calls = GameInput().HandlerCalls();
        GameInput().Frame({sim::Press(Key::A)});
        EXPECT_EQ(GameInput().HandlerCalls(), calls + 1) << "the game handled the list";
        EXPECT_EQ(Lines(), std::vector<std::string>{std::string("[HandleInputEvent] ") + row.line});
        // Code 65 was not added and 0x53 was not swept, so the list was left before its first
        // event. A missing mouse or gamepad stops a keyboard press in the same way.
        EXPECT_EQ(HeldCodes(), std::vector<std::int32_t>{0x53});
        EXPECT_TRUE(TakeCalls().empty());
    }
}

TEST_F(InputHandling, AMissingLaterContextIsPassedOverForTheMainControlName)
{
    Listen();
    // W is found in the main context, so its search ends before context 7. F1 is mapped later, so
    // its search logs the gap once, goes on and still finds its control.
    GameInput().SetContextMissing(7, true);
    GameInput().Frame({sim::Press(Key::W), sim::Press(Key::F1)});
    const auto lines = Lines();
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(), "[GetControlNameByKeyCode] gameControlMap at (7) is nullptr"),
        1)
        << "only the key mapped past it walks there";
    const auto calls = TakeCalls();
    ASSERT_EQ(calls.size(), 4u);
    // The calls are W's pair followed by F1's pair, so index 3 is F1's extended event, and its
    // argument 2 is the main control name.
    EXPECT_EQ(sim::ToString(calls[3].args[2]), "\"QuickHelp\"");
}

TEST_F(InputHandling, AControlRenamedInPlaceIsSeenAtTheNextFrame)
{
    Listen();
    GameInput().Frame({sim::Press(Key::W)});
    GameInput().Frame({sim::Release(Key::W, 0.5f)});
    auto calls = TakeCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(sim::ToString(calls[1].args[2]), "\"Forward\"");

    // the game rebinds the control of the same entry between frames
    auto* context = RE::ControlMap::GetSingleton()->GetContext(0);
    ASSERT_NE(context, nullptr);
    RE::ControlMap::UserEventMapping* renamed = nullptr;
    for (auto& entry : context->deviceMappings[0].Entries()) {
        if (entry.inputKey == 0x57) {
            // The entry is changed where it stands, with the same address and key, so a name
            // remembered from the earlier frames would still read "Forward".
            renamed = const_cast<RE::ControlMap::UserEventMapping*>(&entry);
        }
    }
    ASSERT_NE(renamed, nullptr);
    const RE::BSFixedString before = renamed->eventName;
    renamed->eventName = RE::BSFixedString("Dash");
    GameInput().Frame({sim::Press(Key::W)});
    // The old name goes back before any check runs, so a failed assertion cannot leave the map
    // renamed.
    renamed->eventName = before;
    calls = TakeCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(sim::ToString(calls[1].args[2]), "\"Dash\"") << "the main control name, from the map";
}

TEST_F(InputHandling, ANegativeKeyCodeEndsTheList)
{
    // The mouse rows get negative through the offset: 0x7FFFFF00 + 256 is 0x80000000, which as a
    // signed 32-bit number is -2147483648. The keyboard row needs no offset, as 0xFFFFFFFF already
    // reads as -1.
    const struct
    {
        const char* name;
        FrameEvent event;
        const char* line;
    } rows[] = {
        {"keyboard", Raw(0, 0xFFFFFFFF),
         "key code is out of range: keyCode [-1] deviceIndex [0] keyMask [4294967295] bIsMouse [0] "
         "bIsGamepad [0]"},
        {"mouse", Raw(0x1, 0x7FFFFF00),
         "key code is out of range: keyCode [-2147483648] deviceIndex [1] keyMask [2147483392] bIsMouse [1] "
         "bIsGamepad [0]"},
        {"mouse and gamepad bits", Raw(0x3, 0x7FFFFF00),
         "key code is out of range: keyCode [-2147483648] deviceIndex [1] keyMask [2147483392] bIsMouse [1] "
         "bIsGamepad [1]"},
    };
    Listen();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PressedKeys.Clear();
        TakeCalls();
        HoldStaleKey();
        log_.Clear();
        // The bad event sits between two good ones. W before it is recorded and sends its pair, A
        // after it is never reached, and the stale key survives because the sweep is skipped too.
        GameInput().Frame({sim::Press(Key::W), row.event, sim::Press(Key::A)});
        EXPECT_EQ(HeldCodes(), (std::vector<std::int32_t>{0x53, 87})) << "earlier changes stay, no sweep";
        EXPECT_EQ(TakeCalls().size(), 2u);
        const auto lines = Lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), std::string("[HandleInputEvent] ") + row.line);
    }
}

// ---- the held-key list

TEST(PressedKeyList, KeepsOneRecordPerKeyInOrder)
{
    // A record is identified by key code and device index together. AddOrUpdate returns true when
    // it adds a record and false when it refreshes one, which takes the new time and names but
    // keeps its place in the list.
    PressedKeyList keys;
    EXPECT_TRUE(keys.AddOrUpdate({87, 0.0f, 0, "Forward", "W"}));
    EXPECT_TRUE(keys.AddOrUpdate({87, 0.0f, 2, "", ""})) << "same code, other device";
    EXPECT_TRUE(keys.AddOrUpdate({65, 0.0f, 0, "StrafeLeft", "A"}));
    EXPECT_FALSE(keys.AddOrUpdate({87, 1.5f, 0, "Run", "Dub"}));
    EXPECT_EQ(keys.Size(), 3);

    const auto held = keys.Copy();
    EXPECT_EQ(held[0].heldTime, 1.5f);
    EXPECT_EQ(held[0].controlName, "Run");
    EXPECT_EQ(held[0].friendlyName, "Dub");

    // Code 87 exists for devices 0 and 2, so asking for device 1 removes nothing. Removing it for
    // device 0 leaves the gamepad's record alone.
    EXPECT_FALSE(keys.Remove(87, 1));
    EXPECT_TRUE(keys.Remove(87, 0));
    EXPECT_FALSE(keys.Remove(87, 0));
    const auto rest = keys.Copy();
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0].deviceIndex, 2);
    EXPECT_EQ(rest[1].keyCode, 65);
    // The vector starts with other values to show that KeyboardCodes replaces its contents and
    // does not append. Code 87 is missing from the result because its remaining record belongs to
    // device 2.
    std::vector<std::int32_t> codes{1, 2, 3};
    keys.KeyboardCodes(codes);
    EXPECT_EQ(codes, std::vector<std::int32_t>{65});
}

TEST(PressedKeyList, FlagsShareABit)
{
    // One shared bit is enough: 3 & 2 is 2, so true, while 2 & 1 is 0. A mask of 0 gives false
    // even against -1, which has all bits set.
    const struct
    {
        std::int32_t flags;
        std::int32_t mask;
        bool want;
    } rows[] = {{0, 1, false}, {1, 1, true}, {2, 1, false}, {3, 2, true}, {-1, 0, false}, {-1, 0x4000, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(fmt::format("{} & {}", row.flags, row.mask));
        EXPECT_EQ(IsAnyBitSet(row.flags, row.mask), row.want);
    }
}

} // namespace

/*
 * Feeds simulated input frames to the game and checks what the input natives tell a script about
 * held keys, hold times and the names of keys and controls. Presses, holds and releases change the
 * records in PressedKeys, which the natives search by key code or by control name; IsKeyDown can
 * also fall back on the OS key state. One range of codes covers the devices: W is 87, the left
 * mouse button 256, the wheel's up step 0x800 and the gamepad's DPAD Up 266. A hold time of -1 or
 * an empty name means that nothing was found.
 */
#include "Papyrus/InputNatives.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/InputFixture.h"

namespace {

namespace Key = sim::Key;
namespace Mouse = sim::Mouse;
namespace Gamepad = sim::Gamepad;

class InputNatives : public vpe::test::InputFixture
{
protected:
    bool IsKeyDown(std::int32_t a_code) { return Call("IsKeyDown", {Value::Int(a_code)}).b; }
    bool IsControlDown(const std::string& a_name) { return Call("IsControlDown", {Value::String(a_name)}).b; }
    float HoldTime(std::int32_t a_code) { return Call("GetHoldTimeByKeyCode", {Value::Int(a_code)}).f; }
    float HoldTime(const std::string& a_name)
    {
        return Call("GetHoldTimeByControlName", {Value::String(a_name)}).f;
    }
    std::string ControlName(std::int32_t a_code, std::int32_t a_context)
    {
        return Call("GetControlNameByKeyCode", {Value::Int(a_code), Value::Int(a_context)}).s;
    }
    std::string KeyName(std::int32_t a_code) { return Call("GetKeyNameByKeyCode", {Value::Int(a_code)}).s; }
};

TEST_F(InputNatives, IsKeyDownAsksTheHeldKeysThenTheOS)
{
    GameInput().Frame({sim::Press(Key::A), sim::Press(Mouse::Left), sim::Press(Gamepad::X)});
    // a key down before the game reported it, and keys the OS alone cannot name
    GameInput().SetKeyState(0x42, true);
    GameInput().SetKeyState(254, true);
    GameInput().SetKeyState(255, true);

    // 65, 256 and 278 are true through their records, 66 (0x42) and 254 through the OS state
    // alone. 255 stays false although its OS state is set, and -65 must not be taken for 65.
    const struct
    {
        std::int32_t code;
        bool want;
    } rows[] = {
        {0, false},  {-1, false},  {-65, false}, {65, true},   {66, true},  {67, false},
        {254, true}, {255, false}, {256, true},  {257, false}, {278, true}, {279, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(IsKeyDown(row.code), row.want);
    }

    GameInput().Frame({sim::Release(Mouse::Left, 0.2f)});
    EXPECT_FALSE(IsKeyDown(256)) << "a mouse button is down only while it has a record";

    // a record of any device answers for its code; the hold time asks for the code's own device
    AddOrUpdatePressedKey({257, 1.0f, 2, "", ""});
    EXPECT_TRUE(IsKeyDown(257));
    EXPECT_EQ(HoldTime(257), -1.0f);
}

TEST_F(InputNatives, HoldTimesAreThoseOfTheLastDownEvent)
{
    GameInput().Frame({sim::Press(Key::W), sim::Press(Mouse::WheelUp), sim::Press(Gamepad::RightTrigger)});
    // The third frame leaves the wheel out, so its record keeps 0.125 while W moves on from 0.25
    // to 0.5.
    GameInput().Frame({sim::Hold(Key::W, 0.25f), sim::Hold(Mouse::WheelUp, 0.125f)});
    GameInput().Frame({sim::Hold(Key::W, 0.5f)});

    // 281 is the trigger, pressed but not yet held on: its 0.0 must stay distinct from the -1.0 of
    // 83, which has no record.
    const struct
    {
        std::int32_t code;
        float want;
    } codes[] = {{87, 0.5f}, {0x800, 0.125f}, {281, 0.0f}, {83, -1.0f}, {0, -1.0f}, {-1, -1.0f}};
    for (const auto& row : codes) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(HoldTime(row.code), row.want);
    }

    const struct
    {
        const char* name;
        float want;
    } names[] = {{"Forward", 0.5f},       {"forward", 0.5f}, {"FORWARD", 0.5f}, {"ZoomIn", 0.125f},
                 {"PrimaryAttack", 0.0f}, {"Back", -1.0f},   {"", -1.0f}};
    for (const auto& row : names) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(HoldTime(std::string(row.name)), row.want);
    }

    // The release drops the record, so its 0.75 is never reported as a hold time.
    GameInput().Frame({sim::Release(Key::W, 0.75f)});
    EXPECT_EQ(HoldTime(87), -1.0f);
    EXPECT_EQ(HoldTime(std::string("Forward")), -1.0f);
}

TEST_F(InputNatives, IsControlDownComparesTheGamesControlName)
{
    GameInput().Frame({sim::Press(Key::E), sim::Press(Key::Enter)});
    // the game attaches its own text to this one
    auto custom = sim::Press(Gamepad::Y);
    // The hex escape ends before the O, which is not a hex digit, so the name holds the single
    // character 0x01 between the two words.
    custom.controlName = "Menu\x01Open";
    GameInput().Frame({custom});

    const struct
    {
        const char* name;
        bool want;
    } rows[] = {
        {"Activate", true},     {"activate", true}, {"ACTIVATE", true}, {"Activat", false}, {"", false},
        {"Accept", false}, // what the control map names Enter, not what the game attached
        {"menu\x01open", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsControlDown(row.name), row.want);
    }
}

TEST_F(InputNatives, NamesFollowTheKeyCodesDevice)
{
    // The context picks the control but not the key: 276 is Jump for -1 and Accept for 1, yet its
    // key name is A both times. A context without a mapping for the key, such as 0 for 13, gives
    // an empty control name.
    const struct
    {
        std::int32_t code;
        std::int32_t context;
        const char* control;
        const char* key;
    } rows[] = {
        {13, -1, "Accept", "Return"},
        {13, 0, "", "Return"},
        {13, 80, "", "Return"},
        {87, 0, "Forward", "W"},
        {256, -1, "PrimaryAttack", "Left Button"},
        {264, -1, "", ""},
        {0x800, -1, "ZoomIn", "Wheel Up"},
        {0xA00, -1, "", ""},
        {276, -1, "Jump", "A"},
        {276, 1, "Accept", "A"},
        {266, 0, "Favorites", "DPAD Up"},
        {300, -1, "", ""},
        {-1, -1, "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(ControlName(row.code, row.context), row.control);
        EXPECT_EQ(KeyName(row.code), row.key);
    }
    EXPECT_TRUE(Lines().empty()) << "the natives write no line of their own";
}

TEST_F(InputNatives, AMissingGamePartGivesTheSentinel)
{
    GameInput().SetDeviceManagerMissing(true);
    GameInput().SetControlMapMissing(true);
    EXPECT_EQ(KeyName(13), "");
    EXPECT_EQ(ControlName(13, -1), "");
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "[GetKeyNameByKeyCode] keyHolderDevice is nullptr",
                           "[GetControlNameByKeyCode] ControlMaps is nullptr",
                       }));
}

// Scripts ask while the game's input thread changes the held keys.
TEST_F(InputNatives, ReadWhileFramesRun)
{
    // Readers only count mismatches in an atomic, and the test thread asserts on the total after
    // the join.
    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i) {
        readers.emplace_back([&] {
            while (!done.load()) {
                const float held = HoldTime(87);
                // Either the sentinel or a real time is right, since W may be released between any
                // two calls.
                if (held != -1.0f && (held < 0.0f || held > 10.0f)) {
                    ++wrong;
                }
                const float byName = HoldTime(std::string("StrafeLeft"));
                if (byName != -1.0f && byName < 0.0f) {
                    ++wrong;
                }
                // Both answers depend on the moment, so they are not checked; the calls are there
                // to read while the records change.
                IsKeyDown(256);
                IsControlDown("Forward");
                if (KeyName(87) != "W" || ControlName(276, -1) != "Jump") {
                    ++wrong;
                }
            }
        });
    }
    // Ten rounds of 20 frames: a press at 0, holds from 1 to 18 with times of 0.05 to 0.9, and a
    // release at 19 with 0.95. Frame 199 is a release (199 % 20 = 19), which is why PressedKeys
    // must be empty at the end.
    for (int frame = 0; frame < 200; ++frame) {
        const float time = static_cast<float>(frame % 20) * 0.05f;
        if (frame % 20 == 0) {
            GameInput().Frame({sim::Press(Key::W), sim::Press(Key::A), sim::Press(Mouse::Left)});
        } else if (frame % 20 == 19) {
            GameInput().Frame(
                {sim::Release(Key::W, time), sim::Release(Key::A, time), sim::Release(Mouse::Left, time)});
        } else {
            GameInput().Frame(
                {sim::Hold(Key::W, time), sim::Hold(Key::A, time), sim::Hold(Mouse::Left, time)});
        }
    }
    // Set only after the last frame, so the readers stay busy through all of them; the joins must
    // come before wrong is read for the result.
    done = true;
    for (auto& reader : readers) {
        reader.join();
    }
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(PressedKeys.Size(), 0);
}

} // namespace

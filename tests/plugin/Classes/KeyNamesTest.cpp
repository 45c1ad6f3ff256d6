/*
 * Checks the scheme that ties script key codes to device codes and names, and the lookup of
 * control names in the game's control map. Keyboard codes lie below 256, mouse buttons from 256 to
 * 265, gamepad buttons from 266 to 282, and the wheel uses 0x800, 0x900 and 0xA00; device index 0
 * is the keyboard, 1 the mouse and 2 the gamepad. The plain TEST cases check pure conversions,
 * while the TEST_F cases run on simulated game input and also compare the lines written to the
 * log.
 */
#include "Classes/KeyNames.h"

#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "Classes/InputFixture.h"
#include "RE/B/BSInputDevice.h"
#include "RE/B/BSInputDeviceManager.h"
#include "RE/C/ControlMap.h"

namespace {

using sim::Device;

// Adds nothing to its base: the simulated devices behind GameInput(), the captured log_ and
// Lines() are inherited.
class KeyNames : public vpe::test::InputFixture
{
};

TEST(KeyCodeScheme, WheelCodesAreExactlyThree)
{
    const struct
    {
        // The near misses 0x7FF and 0x801 show that codes are matched exactly, not by range or by
        // a bit test.
        int code;
        bool want;
    } rows[] = {{0x800, true},  {0x900, true},  {0xA00, true}, {0xB00, false},
                {0x7FF, false}, {0x801, false}, {256, false},  {-0x800, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(IsMouseWheelKeyCode(row.code), row.want);
    }
}

TEST(KeyCodeScheme, GamepadMasksMapToKeyCodesAndBack)
{
    // The order matters: a mask's position is its offset from key code 266. 0x1000 stands at
    // position 10 and so becomes 276. The last two, 9 and 10, are plain numbers rather than single
    // bits and become 280 and 281.
    const std::uint32_t masks[] = {0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020, 0x0040, 0x0080,
                                   0x0100, 0x0200, 0x1000, 0x2000, 0x4000, 0x8000, 9,      10};
    for (std::size_t i = 0; i < std::size(masks); ++i) {
        SCOPED_TRACE(masks[i]);
        const int keyCode = 266 + static_cast<int>(i);
        EXPECT_EQ(GamepadMaskToKeyCode(masks[i]), keyCode);
        EXPECT_EQ(KeyCodeToDeviceCode(keyCode, 2), masks[i]);
    }
    // These are no button (0), two bits at once (3), a gap in the mask list (0x400) and values
    // wider than 16 bits. They share the result 282, one past the last real button.
    for (const std::uint32_t unknown : {0u, 3u, 0x400u, 0x10000u, 0xFFFFFFFFu, 0x80000000u}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(GamepadMaskToKeyCode(unknown), 282);
    }
    // This direction is no round trip: 282 gives an optional that holds 0, whereas 265 and 283,
    // just outside the gamepad range, give an empty one.
    EXPECT_EQ(KeyCodeToDeviceCode(282, 2), 0u) << "the unknown mask reads as the bare gamepad";
    for (const int outside : {265, 283, 0x800, -1}) {
        SCOPED_TRACE(outside);
        EXPECT_FALSE(KeyCodeToDeviceCode(outside, 2));
    }
}

TEST(KeyCodeScheme, DeviceCodesFollowTheDeviceIndex)
{
    const struct
    {
        int keyCode;
        int deviceIndex;
        // An optional is needed because 0 is a real device code: 256 on the mouse is 256 - 256 =
        // 0, and 265 is 9. Wheel codes pass through unchanged, and so does 300 on the keyboard,
        // which has no upper limit here.
        std::optional<std::uint32_t> want;
    } rows[] = {
        {65, 0, 65u},          {300, 0, 300u},        {256, 1, 0u},           {265, 1, 9u},
        {0x800, 1, 0x800u},    {0xA00, 1, 0xA00u},    {100, 1, std::nullopt}, {276, 2, 0x1000u},
        {-1, 0, std::nullopt}, {65, 3, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(fmt::format("{} on {}", row.keyCode, row.deviceIndex));
        EXPECT_EQ(KeyCodeToDeviceCode(row.keyCode, row.deviceIndex), row.want);
    }
}

TEST(KeyCodeScheme, ScriptCodesImplyTheirDevice)
{
    // There is no failure value, so every row gets an index: negative codes count as keyboard, and
    // codes from 266 up that are not wheel codes count as gamepad, even 0x7FF and 0xB00.
    const struct
    {
        int keyCode;
        int want;
    } rows[] = {{-5, 0},  {0, 0},     {255, 0},   {256, 1},   {265, 1},   {266, 2},
                {282, 2}, {0x7FF, 2}, {0x800, 1}, {0x900, 1}, {0xA00, 1}, {0xB00, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.keyCode);
        EXPECT_EQ(GetDeviceIndexFromKeyCode(row.keyCode), row.want);
    }
}

TEST(FallbackKeyNames, NameWindowsKeysAndGamepadButtons)
{
    // Gamepad entries are 0x10000 plus the button mask: 0x10009 is mask 9, the left trigger, and
    // 0x18000 is mask 0x8000. The table has gaps even for valid masks, as 0x10010 shows.
    const struct
    {
        int code;
        const char* want;
    } rows[] = {
        {8, "Backspace"},
        {13, "Enter"},
        {48, "0"},
        {57, "9"},
        {65, "A"},
        {90, "Z"},
        {96, "Numpad 0"},
        {108, ""},
        {112, "F1"},
        {135, "F24"},
        {172, "Browser Start and Home"},
        {192, ""},
        {222, "Apostrophe"},
        {0, ""},
        {-1, ""},
        {0x10000, "Gamepad"},
        {0x10009, "Left Trigger"},
        {0x10010, ""},
        {0x18000, "Y Button"},
        {0x1000B, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(GetFallbackKeyName(row.code), row.want);
    }
}

// ---- names from the game's devices

TEST_F(KeyNames, ComeFromTheDeviceThenTheFixedTable)
{
    // The code is first turned into a device code, and that is looked up on the device. 264 on the
    // mouse becomes 8, which the keyboard table knows as Backspace, so the fixed table must not be
    // asked with a bare mouse code.
    const struct
    {
        int keyCode;
        int deviceIndex;
        const char* want;
    } rows[] = {
        {13, 0, "Return"}, // the device's own name wins
        {0x41, 0, "A"},    // past an empty slot that still holds the code
        {112, 0, "F1"},    // the fixed table
        {192, 0, ""},      // nobody names it
        {256, 1, "Left Button"},
        {0x800, 1, "Wheel Up"},
        {0xA00, 1, ""},
        {264, 1, ""}, // not the keyboard's "Backspace"
        {265, 1, ""}, // not the keyboard's "Tab"
        {276, 2, "A"},
        {277, 2, "B"},
        {270, 2, "Start"},
        {266, 2, "DPAD Up"},
        {272, 2, "Left Stick"},
        {280, 2, "Left Trigger"},
        {281, 2, "Right Trigger"},
        {282, 2, "Gamepad"},
        {100, 1, ""}, // the keyboard device, but no code on the mouse
        {-1, 0, ""},
        {13, 3, ""},
        {13, -1, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(fmt::format("{} on {}", row.keyCode, row.deviceIndex));
        EXPECT_EQ(GetKeyNameByKeyCode(row.keyCode, row.deviceIndex, nullptr, nullptr, nullptr), row.want);
    }
    // A key without a name is an ordinary answer and leaves nothing in the log.
    EXPECT_TRUE(Lines().empty());
}

// The device is picked by the key code, not by the index passed in: 100 with index 1 still needs
// the keyboard, and 276 with index 0 needs the gamepad. Each row removes just the device that
// should be asked.
TEST_F(KeyNames, TheDeviceFollowsTheKeyCode)
{
    const struct
    {
        const char* name;
        Device missing;
        int keyCode;
        int deviceIndex;
    } rows[] = {
        {"a keyboard code on the mouse index", Device::kKeyboard, 100, 1},
        {"a mouse code", Device::kMouse, 256, 1},
        {"a wheel code", Device::kMouse, 0x900, 1},
        {"a gamepad code on the keyboard index", Device::kGamepad, 276, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        GameInput().SetDeviceMissing(row.missing, true);
        log_.Clear();
        EXPECT_EQ(GetKeyNameByKeyCode(row.keyCode, row.deviceIndex, nullptr, nullptr, nullptr), "");
        EXPECT_EQ(Lines(), std::vector<std::string>{"[GetKeyNameByKeyCode] keyHolderDevice is nullptr"});
        // Put the device back, so that the next row fails only for its own missing device.
        GameInput().SetDeviceMissing(row.missing, false);
    }

    // Without the device manager no device can be found, which ends in the same log line as a
    // single missing device.
    GameInput().SetDeviceManagerMissing(true);
    log_.Clear();
    EXPECT_EQ(GetKeyNameByKeyCode(13, 0, nullptr, nullptr, nullptr), "");
    EXPECT_EQ(Lines(), std::vector<std::string>{"[GetKeyNameByKeyCode] keyHolderDevice is nullptr"});
}

TEST_F(KeyNames, AGivenDeviceIsUsedInPlaceOfTheGames)
{
    // Both slots carry code 13, but a link of 0xFFFFFFFF marks the first as empty, so the search
    // has to go on to the second.
    RE::BSInputDevice::ButtonName slots[2]{};
    slots[0].name = RE::BSFixedString("Skipped");
    slots[0].code = 13;
    slots[0].link = 0xFFFFFFFF;
    slots[1].name = RE::BSFixedString("Own Enter");
    slots[1].code = 13;
    RE::BSInputDevice device{};
    device.buttonNames = slots;
    device.buttonNameCount = 2;

    EXPECT_EQ(GetKeyNameByKeyCode(13, 0, &device, nullptr, nullptr), "Own Enter");
    EXPECT_EQ(GetKeyNameByKeyCode(14, 0, &device, nullptr, nullptr), "");
    EXPECT_EQ(GetKeyNameByKeyCode(256, 1, &device, nullptr, nullptr), "Left Button")
        << "the mouse is the game's";

    // The game's keyboard would answer "Return" for 13, so "Enter" proves that the lookup went
    // straight from the given device to the fixed table.
    RE::BSInputDevice empty{};
    EXPECT_EQ(GetKeyNameByKeyCode(13, 0, &empty, nullptr, nullptr), "Enter") << "no table: the fixed name";
}

// ---- control names from the game's control map

TEST_F(KeyNames, ControlNamesSearchTheContexts)
{
    // Context -1 searches the contexts in order and stops at the first name: 276 gives "Jump" that
    // way, though context 1 maps it to "Accept". Any other number in the rows asks that one
    // context, and 75 and 80 yield no name.
    const struct
    {
        int keyCode;
        int deviceIndex;
        int context;
        const char* want;
    } rows[] = {
        {0x57, 0, -1, "Forward"},
        {0x57, 0, 0, "Forward"},
        {0x57, 0, 1, ""},
        {13, 0, -1, "Accept"},
        {13, 0, 0, ""},
        {13, 0, 1, "Accept"},
        {112, 0, -1, "QuickHelp"}, // mapped only in a late context
        {112, 0, 74, ""},
        {0x57, 0, 75, ""},
        {0x57, 0, 80, ""},
        {256, 1, 0, "PrimaryAttack"},
        {258, 1, -1, "CameraToggle"},
        {0x800, 1, -1, "ZoomIn"},
        {0x41, 1, -1, ""}, // no code on the mouse
        {276, 2, -1, "Jump"},
        {276, 2, 1, "Accept"},
        {273, 2, -1, "CameraToggle"},
        {280, 2, 0, "SecondaryAttack"},
        {282, 2, -1, ""},
        {-5, 0, -1, ""},
        {0x57, 3, -1, ""},
        {0x57, -1, -1, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(fmt::format("{} on {} in {}", row.keyCode, row.deviceIndex, row.context));
        EXPECT_EQ(GetControlNameByKeyCode(row.keyCode, row.deviceIndex, row.context, nullptr), row.want);
    }
    EXPECT_TRUE(Lines().empty());
}

TEST_F(KeyNames, MissingContextsAreReportedAndPassedOver)
{
    // Key 112 is mapped only after context 5, so the search has to cross both gaps and reports
    // each one once.
    GameInput().SetContextMissing(1, true);
    GameInput().SetContextMissing(5, true);
    EXPECT_EQ(GetControlNameByKeyCode(112, 0, -1, nullptr), "QuickHelp");
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "[GetControlNameByKeyCode] gameControlMap at (1) is nullptr",
                           "[GetControlNameByKeyCode] gameControlMap at (5) is nullptr",
                       }));

    // With context 1 asked for by number there is nowhere else to look, so "Accept" is not found.
    log_.Clear();
    EXPECT_EQ(GetControlNameByKeyCode(13, 0, 1, nullptr), "");
    EXPECT_EQ(Lines(),
              std::vector<std::string>{"[GetControlNameByKeyCode] gameControlMap at (1) is nullptr"});

    log_.Clear();
    EXPECT_EQ(GetControlNameByKeyCode(0x57, 0, -1, nullptr), "Forward") << "found before the missing ones";
    EXPECT_TRUE(Lines().empty());
}

TEST_F(KeyNames, OneWalkForAFrameGivesWhatEachLookupGives)
{
    // The single lookups supply the expected names and log lines; the frame object must then
    // reproduce both for the same keys.
    GameInput().SetContextMissing(1, true);
    GameInput().SetContextMissing(5, true);
    // keys found early, late, never, with no code on their device, refused, and twice
    const std::pair<int, int> keys[] = {{0x57, 0}, {112, 0}, {0x41, 1}, {0x5A, 0}, {-5, 0},
                                        {0x57, 3}, {276, 2}, {258, 1},  {112, 0},  {13, 0}};
    std::vector<std::string> wantNames;
    std::vector<std::string> wantLines;
    for (const auto& [code, device] : keys) {
        log_.Clear();
        wantNames.push_back(GetControlNameByKeyCode(code, device, -1, nullptr));
        const auto lines = Lines();
        wantLines.insert(wantLines.end(), lines.begin(), lines.end());
    }

    log_.Clear();
    FrameControlNames frame;
    // If Clear left this key behind, every index below would be off by one.
    frame.Add(1, 0); // a key of the last frame, forgotten by Clear
    frame.Clear();
    for (const auto& [code, device] : keys) {
        frame.Add(code, device);
    }
    frame.Find(*RE::ControlMap::GetSingleton());
    EXPECT_TRUE(Lines().empty()) << "lines are written as each key's name is taken";
    std::vector<std::string> names;
    // Indexes follow the order of the Add calls, and a repeated key keeps its own place: 112 is
    // both 1 and 8. Taking the names in that order also makes the log lines match wantLines.
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        names.emplace_back(frame.GetControlNameByKeyCode(i));
    }
    EXPECT_EQ(names, wantNames);
    EXPECT_EQ(Lines(), wantLines);
    // Fixed values guard against both ways being wrong alike. Key 13 is mapped only in context 1,
    // which is missing here, so its name is empty.
    EXPECT_EQ(names[1], "QuickHelp");
    EXPECT_EQ(names[9], "");
}

TEST_F(KeyNames, AMissingControlMapGivesNoName)
{
    // Fetched before the map is made missing, so that the last check can still pass it in
    // explicitly.
    auto* controlMap = RE::ControlMap::GetSingleton();
    ASSERT_NE(controlMap, nullptr);
    GameInput().SetControlMapMissing(true);
    EXPECT_EQ(GetControlNameByKeyCode(0x57, 0, -1, nullptr), "");
    EXPECT_EQ(Lines(), std::vector<std::string>{"[GetControlNameByKeyCode] ControlMaps is nullptr"});
    EXPECT_EQ(GetControlNameByKeyCode(0x57, 0, -1, controlMap), "Forward") << "a given map is used";
}

} // namespace

/*
 * Checks the two natives that write game state to the log: the control map dump and the menu flag
 * dump. Each fixture has a Dump helper that clears the log, calls the native and returns the lines
 * it wrote, so one test can dump several times and compare. The control map is compared with a
 * golden file recorded for the input state that SetUp creates, and address lines are checked by
 * label and by equality with each other, since their values change between runs. The menu flags
 * are compared with lines that the test builds itself.
 */
#include "Papyrus/DumpNatives.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Helpers/Logging.h"
#include "NativesFixture.h"
#include "RE/I/IMenu.h"
#include "sim/Input.h"
#include "sim/Menus.h"

namespace {

using vpe::test::NativesTest;

// The file is read in binary and split at \n only, so a golden file saved with \r\n ends would
// keep a \r on each line and match nothing. A file that cannot be opened gives an empty list.
std::vector<std::string> GoldenLines(const char* a_name)
{
    std::ifstream file(std::filesystem::path(VPE_TEST_DATA) / a_name, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The lines that begin with the text.
std::vector<std::string> Starting(const std::vector<std::string>& a_lines, const std::string& a_start)
{
    std::vector<std::string> found;
    std::copy_if(a_lines.begin(), a_lines.end(), std::back_inserter(found),
                 [&](const std::string& a_line) { return a_line.starts_with(a_start); });
    return found;
}

class ControlMapDump : public NativesTest
{
protected:
    void SetUp() override
    {
        NativesTest::SetUp();
        auto& input = sim::Input::Get();
        // The golden list depends on this state: two held buttons, one missing button record and
        // no map for context 3. A change here needs a matching change in the golden file.
        ASSERT_TRUE(input.SetButtonHeldTime(sim::Key::W, 1.25f));
        ASSERT_TRUE(input.SetButtonHeldTime(sim::Gamepad::A, 0.1f));
        ASSERT_TRUE(input.ClearButtonRecord(sim::Mouse::Middle));
        input.SetContextMissing(3, true);
    }

    std::vector<std::string> Dump(bool a_logAddresses)
    {
        log_.Clear();
        Call("DumpControlMapInfo", {Value::Bool(a_logAddresses)});
        return Lines();
    }
};

TEST_F(ControlMapDump, TablesAndMappingsAsTheGoldenList)
{
    EXPECT_EQ(Dump(false), GoldenLines("ControlMapDump.txt"));
}

TEST_F(ControlMapDump, AddressLinesWhenAsked)
{
    const auto lines = Dump(true);
    const auto withoutAddresses = GoldenLines("ControlMapDump.txt");
    // A plain character pointer. Adding a name works because the names are std::string, but
    // joining it with a literal needs the std::string wrapper used further down.
    const auto prefix = "[DumpControlMapInfo] ";

    const std::vector<std::string> names{
        "keyboardDevice: ",     "mouseDevice: ",           "gamepadDevice: ",
        "gamepadDeviceDebug: ", "virtualKeyboardDevice: ", "ControlMapSingleton: "};
    ASSERT_GE(lines.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(lines[i].starts_with(prefix + names[i])) << lines[i];
        // The address is not known in advance, so the line only has to be longer than its label.
        EXPECT_GT(lines[i].size(), std::string(prefix + names[i]).size());
    }

    const auto arrays = Starting(lines, std::string(prefix) + "ControlMaps at (");
    ASSERT_EQ(arrays.size(), 75u);
    // Takes the last word of a line, which is where the address stands.
    const auto address = [](const std::string& a_line) { return a_line.substr(a_line.rfind(' ') + 1); };
    for (std::size_t i = 0; i < arrays.size(); ++i) {
        EXPECT_TRUE(
            arrays[i].starts_with(std::string(prefix) + "ControlMaps at (" + std::to_string(i) + ") "));
        // All 75 lines must end with the address given for index 0; only the index in the label
        // changes.
        EXPECT_EQ(address(arrays[i]), address(arrays[0]));
    }
    const auto maps = Starting(lines, std::string(prefix) + "gameControlMap at (");
    const auto lists = Starting(lines, std::string(prefix) + "controlMappings at (");
    ASSERT_EQ(maps.size(), 75u); // 74 present, one error line
    // One fewer than the maps, because the missing context 3 gets an error line and no list line.
    ASSERT_EQ(lists.size(), 74u);
    EXPECT_EQ(maps[3], "[DumpControlMapInfo] gameControlMap at (3) is nullptr");
    for (std::size_t i = 0, j = 0; i < maps.size(); ++i) {
        if (i == 3) {
            continue;
        }
        // j moves on only for contexts that are present, so after the gap maps[4] is compared with
        // lists[3]. A context's map and its mappings must show the same address.
        EXPECT_EQ(address(maps[i]), address(lists[j++]));
    }

    // with the address lines taken out, the rest is the dump without them
    std::vector<std::string> rest;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(rest), [&](const std::string& a_line) {
        for (const auto& name : names) {
            if (a_line.starts_with(prefix + name)) {
                return false;
            }
        }
        return !a_line.starts_with(std::string(prefix) + "ControlMaps at (") &&
               !a_line.starts_with(std::string(prefix) + "controlMappings at (") &&
               !(a_line.starts_with(std::string(prefix) + "gameControlMap at (") &&
                 !a_line.ends_with("nullptr"));
    });
    EXPECT_EQ(rest, withoutAddresses);
}

TEST_F(ControlMapDump, AMissingPartEndsItBeforeAnyTable)
{
    const struct
    {
        sim::Device device;
        const char* error;
        // Address lines logged before the error. The parts are looked at in a fixed order, so a
        // missing gamepad still leaves the lines of the keyboard and the mouse, which makes 2.
        std::size_t addressLines;
    } rows[] = {
        {sim::Device::kKeyboard, "keyboardDevice is nullptr", 0},
        {sim::Device::kGamepad, "gamepadDevice is nullptr", 2},
        {sim::Device::kGamepadDebug, "gamepadDeviceDebug is nullptr", 3},
        {sim::Device::kVirtualKeyboard, "virtualKeyboardDevice is nullptr", 4},
    };
    auto& input = sim::Input::Get();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.error);
        input.SetDeviceMissing(row.device, true);
        const auto lines = Dump(true);
        ASSERT_EQ(lines.size(), row.addressLines + 1);
        EXPECT_EQ(lines.back(), std::string("[DumpControlMapInfo] ") + row.error);
        EXPECT_EQ(Dump(false), std::vector<std::string>{lines.back()});
        // Restored before the next row, because each row's count holds only when a single part is
        // missing.
        input.SetDeviceMissing(row.device, false);
    }

    input.SetControlMapMissing(true);
    const auto lines = Dump(true);
    // Five device addresses and then the error.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines.back(), "[DumpControlMapInfo] ControlMapSingleton is nullptr");
    input.SetControlMapMissing(false);

    input.SetDeviceManagerMissing(true);
    // Without the device manager not even an error line is written, unlike a single missing
    // device.
    EXPECT_TRUE(Dump(true).empty());
}

TEST_F(ControlMapDump, NothingWithLoggingOff)
{
    bLogging = 0;
    EXPECT_TRUE(Dump(true).empty());
    EXPECT_TRUE(Dump(false).empty());
}

class MenuFlagDump : public NativesTest
{
protected:
    std::vector<std::string> Dump(const std::string& a_name)
    {
        log_.Clear();
        Call("DumpMenuFlags", {Value::String(a_name)});
        return Lines();
    }

    static std::vector<std::string> Expected(const std::string& a_name, std::uint32_t a_flags)
    {
        const std::string tag = "[DumpMenuFlags_Velmirante] ";
        std::vector<std::string> lines{tag + "Menu [" + a_name + "] flags ------->"};
        // The dump prints 36 bits although the flags hold 32, so bits 32 to 35 are expected as 0
        // whatever the flags are.
        for (std::uint32_t bit = 0; bit < 36; ++bit) {
            // The range test must come before the shift, since shifting a 32-bit value by 32 or
            // more is undefined in C++. With 0x1234, bits 2, 4, 5, 9 and 12 print as 1.
            const bool set = bit < 32 && (a_flags >> bit & 1u) != 0;
            lines.push_back(tag + "1 << " + std::to_string(bit) + " " + (set ? "1" : "0"));
        }
        lines.push_back(tag + "Menu [" + a_name + "] flags <-------");
        return lines;
    }
};

TEST_F(MenuFlagDump, ThirtySixBitLinesBetweenHeaderAndFooter)
{
    RE::IMenu* menu = sim::Menus::Get().Open("InventoryMenu");
    ASSERT_NE(menu, nullptr);
    for (const std::uint32_t flags : {0x80000000u, 0x00000001u, 0xFFFFFFFFu, 0x00001234u, 0u}) {
        SCOPED_TRACE(flags);
        // Written straight into the open menu's object, so each dump has to read the flags anew.
        menu->menuFlags = flags;
        const auto lines = Dump("InventoryMenu");
        // 36 bit lines with the header and the footer around them.
        EXPECT_EQ(lines.size(), 38u);
        EXPECT_EQ(lines, Expected("InventoryMenu", flags));
    }
}

TEST_F(MenuFlagDump, ErrorLinesForNoNameNoOpenMenuAndNoMenuObject)
{
    const std::string notOpen =
        "[DumpMenuFlags_Velmirante] sMenuName [] is either empty or there is no open IMenu "
        "with this name";
    EXPECT_EQ(Dump(""), std::vector<std::string>{notOpen});
    EXPECT_EQ(
        Dump("LockpickingMenu"),
        std::vector<std::string>{"[DumpMenuFlags_Velmirante] sMenuName [LockpickingMenu] is either empty or "
                                 "there is no open IMenu with this name"});
    // The line break in the name must come out escaped, so that the error stays one log line.
    EXPECT_EQ(
        Dump("Bad\r\nName"),
        std::vector<std::string>{"[DumpMenuFlags_Velmirante] sMenuName [Bad\\r\\nName] is either empty or "
                                 "there is no open IMenu with this name"});

    // the game's test ignores letter case, the menu array does not
    sim::Menus::Get().Open("InventoryMenu");
    // This name therefore gets past the first error and fails at the lookup, which logs its own
    // line before the dump adds its error.
    EXPECT_EQ(Dump("inventorymenu"),
              (std::vector<std::string>{
                  "[GetMenu] theMenu with sMenuName [inventorymenu] is nullptr.",
                  "[DumpMenuFlags_Velmirante] Menu with sMenuName [inventorymenu] is nullptr"}));

    bLogging = 0;
    EXPECT_TRUE(Dump("").empty());
    EXPECT_TRUE(Dump("inventorymenu").empty());
    // The menu is open under exactly this name, so with logging on this call would write the full
    // 38 lines.
    EXPECT_TRUE(Dump("InventoryMenu").empty());
}

} // namespace

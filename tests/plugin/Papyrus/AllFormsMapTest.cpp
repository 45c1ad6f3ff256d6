#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "Helpers/Forms.h"
#include "Helpers/Logging.h"
#include "NativesFixture.h"
#include "RE/T/TESForm.h"
#include "sim/AllForms.h"
#include "support/TempFolder.h"
#include "support/TimeZone.h"

namespace {

// Form-type codes of the forms made here.
constexpr std::uint8_t kMisc = static_cast<std::uint8_t>(RE::FormType::kMISC);
constexpr std::uint8_t kWeapon = static_cast<std::uint8_t>(RE::FormType::kWEAP);
constexpr std::uint8_t kCell = static_cast<std::uint8_t>(RE::FormType::kCELL);

using vpe::test::NativesTest;
using Value = sim::Value;

constexpr std::int64_t kClock = 1'798'322'777'042; // 2026-12-26 22:06:17.042 UTC
constexpr const char* kDumpName = "AllFormsMap_2026-12-26_22-06-17.00042.txt";

class AllFormsMap : public NativesTest
{
protected:
    void SetUp() override
    {
        NativesTest::SetUp();
        sim::GameOptions options;
        options.wallClockMillis = kClock;
        StartGame(std::move(options));
    }

    std::string Size() { return Call("GetAllFormsMapSize").s; }
    void Print() { Call("PrintAllFormsMapToFile"); }
    std::filesystem::path DumpPath() { return game_->Folder() / kDumpName; }
    std::string Dump() { return vpe::test::ReadFile(DumpPath()); }

    // A form of each kind the dump names, a slot without a form and a slot whose key is 0.
    void AddForms()
    {
        World().AddKeyword(0xA001, "KeywordA");
        World().AddForm({.id = 0xA002, .type = kWeapon, .fullName = "Rifle"});
        World().AddForm({.id = 0xA003, .type = kCell});
        keyZero = World().AddForm({.id = 0, .type = kMisc});
        sim::AllForms::AddSlot(0xA004, nullptr);
        sim::AllForms::AddSlot(0, keyZero);
    }

    RE::TESForm* keyZero{nullptr};
};

// The golden dump with "<form ID>" and "<key 0>" standing for the forms' addresses.
std::string ExpectedDump(RE::TESForm* a_keyZero)
{
    std::ifstream golden(std::filesystem::path(VPE_TEST_DATA) / "AllFormsMapDump.txt", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>());
    const auto address = [](const void* a_form) {
        return fmt::format("{:X}", reinterpret_cast<std::uintptr_t>(a_form));
    };
    std::string out;
    const std::regex field("<([0-9A-F]{8}|key 0)>");
    auto last = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), field), end; it != end; ++it) {
        out.append(last, (*it)[0].first);
        const std::string name = (*it)[1];
        const auto id = name == "key 0" ? 0 : static_cast<std::uint32_t>(std::stoul(name, nullptr, 16));
        out += address(name == "key 0" ? a_keyZero : RE::TESForm::LookupByID(id));
        last = (*it)[0].second;
    }
    out.append(last, text.cend());
    return out;
}

TEST_F(AllFormsMap, SizeCountsEverySlotWithAKey)
{
    const auto before = std::stoul(Size());
    AddForms();
    // three forms with IDs, the slot without a form and the slot keyed 0 (the form made with ID 0 is
    // not listed by itself)
    EXPECT_EQ(std::stoul(Size()), before + 5);
    EXPECT_EQ(sim::AllForms::ReadersHolding(), 0u);

    sim::AllForms::SetPresent(false);
    EXPECT_EQ(Size(), "");
    EXPECT_EQ(sim::AllForms::ReadersHolding(), 0u);
}

TEST_F(AllFormsMap, DumpMatchesTheGoldenFileAndAppends)
{
    const vpe::test::ScopedTimeZone utc("UTC");
    AddForms();
    Print();
    const std::string once = ExpectedDump(keyZero);
    EXPECT_EQ(Dump(), once);
    // a second dump in the same millisecond appends to the same file
    Print();
    EXPECT_EQ(Dump(), once + once);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(sim::AllForms::ReadersHolding(), 0u);
}

TEST_F(AllFormsMap, DumpFailures)
{
    const vpe::test::ScopedTimeZone utc("UTC");
    // no map: no file, no line
    sim::AllForms::SetPresent(false);
    Print();
    EXPECT_FALSE(std::filesystem::exists(DumpPath()));
    EXPECT_TRUE(Lines().empty());
    sim::AllForms::SetPresent(true);

    // the file does not open: the error line, the lock given back
    std::filesystem::create_directory(DumpPath());
    Print();
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"[PrintAllFormsMapToFile] std::ofstream error: !log.is_open()"}));
    EXPECT_EQ(sim::AllForms::ReadersHolding(), 0u);
    log_.Clear();
    bLogging = 0;
    Print();
    EXPECT_TRUE(Lines().empty());
    bLogging = 1;
}

TEST_F(AllFormsMap, AFailedWriteIsReportedAndTheLinesWrittenStay)
{
    const vpe::test::ScopedTimeZone utc("UTC");
    sim::GameOptions options;
    options.wallClockMillis = kClock;
    options.faults.failTextFileCalls = {{"WriteTextFile", {2}}};
    StartGame(std::move(options));
    AddForms();
    EXPECT_FALSE(::PrintAllFormsMapToFile());
    EXPECT_EQ(std::ranges::count(Dump(), '\n'), 1);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(sim::AllForms::ReadersHolding(), 0u);

    StartGame([] {
        sim::GameOptions clean;
        clean.wallClockMillis = kClock + 1;
        return clean;
    }());
    EXPECT_TRUE(::PrintAllFormsMapToFile());
}

} // namespace

/*
 * Checks the script functions that count, list and classify loaded plugin files, name a file's
 * author, and tell which files a form comes from. SetUp fills the simulated data handler's three
 * lists with deliberate oddities, and the tests reason from their exact contents and order.
 * Lookups by name walk the full, small and medium lists in that order and stop at the first match,
 * which decides both the kind returned and the log lines written on the way. Log checks compare
 * the whole log, so it is cleared between groups of calls.
 */
#include "Papyrus/PluginFileNatives.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Helpers/Logging.h"
#include "NativesFixture.h"
#include "RE/T/TESFile.h"
#include "RE/T/TESForm.h"
#include "sim/DataHandler.h"

namespace {

// Form-type codes of the forms made here.
constexpr std::uint8_t kWeapon = static_cast<std::uint8_t>(RE::FormType::kWEAP);

using vpe::test::NativesTest;
using Value = sim::Value;
using Kind = sim::DataHandler::FileKind;

std::vector<std::string> TextsOf(const Value& a_array)
{
    std::vector<std::string> texts;
    for (const auto& element : a_array.elements) {
        texts.push_back(element.s);
    }
    return texts;
}

// Two full files (one without a name), a small and a medium one, a null entry in the small list, and
// "Shared.esm" in both the small and the medium list.
class PluginFiles : public NativesTest
{
protected:
    void SetUp() override
    {
        NativesTest::SetUp();
        using sim::DataHandler;
        starfield = DataHandler::AddFile("Atlas.esm", Kind::kFull, "Bethesda Game Studios");
        RE::TESFile* unnamed = DataHandler::AddFile("", Kind::kFull);
        small = DataHandler::AddFile("Small.esl", Kind::kSmall, std::string(256, 'a')); // fills its field
        RE::TESFile* shared = DataHandler::AddFile("Shared.esm", Kind::kSmall);
        medium = DataHandler::AddFile("Medium.esm", Kind::kMedium, "Somebody");
        // The order inside the lists matters: the null sits at index 1 of the small list, after
        // Small.esl and before Shared.esm, and the log texts below name that index.
        DataHandler::SetFiles(Kind::kFull, {starfield, unnamed});
        DataHandler::SetFiles(Kind::kSmall, {small, nullptr, shared});
        DataHandler::SetFiles(Kind::kMedium, {medium, shared});
    }

    std::int32_t Type(const std::string& a_name) { return Call("GetPluginType", {Value::String(a_name)}).i; }
    std::string Author(const std::string& a_name)
    {
        return Call("GetPluginFileAuthorName", {Value::String(a_name)}).s;
    }

    RE::TESFile* starfield{nullptr};
    RE::TESFile* small{nullptr};
    RE::TESFile* medium{nullptr};
};

TEST_F(PluginFiles, CountsAndNames)
{
    EXPECT_EQ(Call("GetActivePluginCount").i, 7); // null entries and the unnamed file included
    // The seven entries lose the null and the unnamed file, which leaves five. The order is full,
    // small, medium, and a file present in two lists is listed twice.
    EXPECT_EQ(TextsOf(Call("GetActivePlugins")),
              (std::vector<std::string>{"Atlas.esm", "Small.esl", "Shared.esm", "Medium.esm", "Shared.esm"}));
    // Without a data handler the count is -1, which differs from the 0 of empty lists, and the
    // kind is 0, not the -1 of an unknown name.
    sim::DataHandler::SetPresent(false);
    EXPECT_EQ(Call("GetActivePluginCount").i, -1);
    EXPECT_TRUE(Call("GetActivePlugins").elements.empty());
    EXPECT_EQ(Type("Atlas.esm"), 0);
}

TEST_F(PluginFiles, KindsByName)
{
    // Upper and lower case make no difference to a match. A name that is in no list gives -1,
    // while an empty name gives 0.
    const struct
    {
        const char* name;
        std::int32_t kind;
    } rows[] = {
        {"Atlas.esm", 1},    {"ATLAS.ESM", 1},  {"small.esl", 2},
        {"Medium.esm", 3},   {"Shared.esm", 2}, // the small list comes before the medium one
        {"Missing.esp", -1}, {"", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Type(row.name), row.kind);
        const Value name = Value::String(row.name);
        // The three yes/no functions must agree with the kind number. For -1 and 0 all of them are
        // false, so exactly one is true when a file is found.
        EXPECT_EQ(Call("IsFullMaster", {name}).b, row.kind == 1);
        EXPECT_EQ(Call("IsSmallMaster", {name}).b, row.kind == 2);
        EXPECT_EQ(Call("IsMediumMaster", {name}).b, row.kind == 3);
    }
    EXPECT_TRUE(Lines().empty());
}

TEST_F(PluginFiles, AuthorsOfEachList)
{
    EXPECT_EQ(Author("atlas.esm"), "Bethesda Game Studios");
    EXPECT_EQ(Author("Small.esl"), std::string(256, 'a')); // read within the field
    EXPECT_EQ(Author("Medium.esm"), "Somebody");
    EXPECT_EQ(Author("Shared.esm"), "");
    // Four lookups but two lines: Atlas.esm is found in the full list and Small.esl just before
    // the null entry, while Medium.esm and Shared.esm each have to pass it.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "[LookupTESFileByName] loopFile at (1) is nullptr, skipping plugin file",
                           "[LookupTESFileByName] loopFile at (1) is nullptr, skipping plugin file",
                       }));
    log_.Clear();

    EXPECT_EQ(Author(""), "");
    EXPECT_TRUE(Lines().empty());
    // The line break in the name must come out escaped in the log, so that one message stays on
    // one line. An unknown name walks all lists and therefore meets the null entry too.
    EXPECT_EQ(Author("Missing\n.esp"), "");
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{
                  "[LookupTESFileByName] loopFile at (1) is nullptr, skipping plugin file",
                  "[LookupTESFileByName] result --> [nullptr] | params: PluginName [Missing\\n.esp] | "
                  "other data: no TESFile could be found with the specified name",
              }));
    log_.Clear();

    // A successful lookup is logged only with debug logging on, giving the file's address in
    // upper-case hex.
    bDebugLogging = 1;
    Author("Atlas.esm");
    bDebugLogging = 0;
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"[LookupTESFileByName] result --> [" +
                                        fmt::format("{:X}", reinterpret_cast<std::uintptr_t>(starfield)) +
                                        "] | params: PluginName [Atlas.esm]"}));
}

TEST_F(PluginFiles, EmptyListsAndNoDataHandlerAreLogged)
{
    // The full list keeps its two files, so no skip line is expected for it. Medium.esm is in
    // neither remaining file, and the lookup ends with the not-found line.
    sim::DataHandler::SetFiles(Kind::kSmall, {});
    sim::DataHandler::SetFiles(Kind::kMedium, {});
    EXPECT_EQ(Author("Medium.esm"), "");
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{
                  "[LookupTESFileByName] theFiles.size() (of SmallFileA) <= 0, skipping this file array",
                  "[LookupTESFileByName] theFiles.size() (of MediumFileA) <= 0, skipping this file array",
                  "[LookupTESFileByName] result --> [nullptr] | params: PluginName [Medium.esm] | other "
                  "data: no TESFile could be found with the specified name",
              }));
    log_.Clear();
    sim::DataHandler::SetPresent(false);
    EXPECT_EQ(Author("Atlas.esm"), "");
    // The lookup stops at once here: no lines about lists and no result line follow.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[LookupTESFileByName] dataHandler is nullptr"}));
}

TEST_F(PluginFiles, SourceAndLastOverrider)
{
    // The form's files are in load order: the first one is its source and the last one its final
    // overrider.
    RE::TESForm* form = World().AddForm({.id = 0xF001, .type = kWeapon, .files = {"Atlas.esm", "Patch.esp"}});
    EXPECT_EQ(Call("LookupSourcePlugin", {Value::Form(form)}).s, "Atlas.esm");
    EXPECT_EQ(Call("LookupLastOverriderPlugin", {Value::Form(form)}).s, "Patch.esp");
    // A form with no files has no source, so the result is an empty string, the same as for none.
    RE::TESForm* created = World().AddForm({.id = 0xFF000001, .type = kWeapon});
    EXPECT_EQ(Call("LookupSourcePlugin", {Value::Form(created)}).s, "");
    EXPECT_EQ(Call("LookupLastOverriderPlugin", {Value::None()}).s, "");
}

} // namespace

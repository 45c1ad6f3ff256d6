// The form verb: the forms, files, lists and links it builds, and the lines it refuses with the reason.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RE/B/BGSDefaultObject.h"
#include "RE/B/BGSKeyword.h"
#include "RE/B/BGSKeywordForm.h"
#include "RE/B/BGSListForm.h"
#include "RE/B/BGSOutfit.h"
#include "RE/RTTI.h"
#include "RE/T/TESDataHandler.h"
#include "RE/T/TESFile.h"
#include "RE/T/TESFullName.h"
#include "RE/T/TESNPC.h"
#include "SessionRun.h"
#include "sim/World.h"

namespace {

using vpe::test::HostSession;

// Asks the world of the game that is running, so the test's HostSession has to be built first and
// still be alive. Callers that read through the result check it against nullptr, or rely on an
// earlier line having built the form.
RE::TESForm* Lookup(std::uint32_t a_id)
{
    return sim::World::Get().LookupByID(a_id);
}

// The lines run in order, and the order matters: the plugin and the keyword 0xB001 exist before
// the form that names them. Starfield.esm needs no line, because a new game has it loaded already.
TEST(FormVerb, AddLaysOutTheFormItsOptionsDescribe)
{
    HostSession host;
    const auto run =
        host.Run("form plugin Patch.esm kind=small author=\"Some One\"\n"
                 "form keyword 0xB001 editor=KW_One\n"
                 "form add 0xA200 0x22 editor=Suit_A name=\"Explorer Suit\" files=Starfield.esm,Patch.esm "
                 "keywords=0xB001 flags=0x80000008 changeflags=0x81\n"
                 "form add 0xA300 0x32 name=Crew\n");
    ASSERT_TRUE(run.done) << run.err;

    RE::TESForm* suit = Lookup(0xA200);
    ASSERT_NE(suit, nullptr);
    EXPECT_EQ(suit->formTypeCode, 0x22);
    EXPECT_EQ(suit->formFlags, 0x80000008u);
    EXPECT_EQ(suit->changeFlags, 0x81);
    EXPECT_STREQ(suit->GetFormEditorID(), "Suit_A");
    // The name and the keywords sit in component bases of the form, so they are reached by a cast
    // that checks the form's run-time type and gives null when the component is absent. A suit
    // laid out as a bare TESForm would stop at the asserts below.
    const auto* name = RE::starfield_cast<const RE::TESFullName*>(suit);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name->fullName.c_str(), "Explorer Suit");
    const auto* keywords = RE::starfield_cast<const RE::BGSKeywordForm*>(suit);
    ASSERT_NE(keywords, nullptr);
    ASSERT_EQ(keywords->numKeywords, 1u);
    // Compares pointers, not IDs: the keyword array must hold the very object the world finds
    // under 0xB001.
    EXPECT_EQ(keywords->keywords[0], Lookup(0xB001));

    // the kinds of the files given, the small one with its author
    const RE::TESDataHandler* handler = RE::TESDataHandler::GetSingleton();
    // kind=small decides which list the plugin goes to. Patch.esm is the one small file although
    // two lines name it, so files= on the second line uses the loaded file and does not add
    // another.
    ASSERT_EQ(handler->smallFiles.span().size(), 1u);
    EXPECT_STREQ(handler->smallFiles.span()[0]->fileName, "Patch.esm");
    EXPECT_STREQ(handler->smallFiles.span()[0]->author, "Some One");
    EXPECT_EQ(handler->files.span().size(), 1u) << "Starfield.esm, the player's, stays the one full file";

    // an NPC form is laid out as one, so its skin tone can be read
    RE::TESForm* crew = Lookup(0xA300);
    ASSERT_NE(crew, nullptr);
    EXPECT_EQ(static_cast<RE::TESNPC*>(crew)->skinTone, 0);
}

// In these lists 0 stands for an empty slot and keeps its place. entries=0xA1,0,0xA2 gives three
// forms with null in the middle, and items=0xA2,0 gives two items with null at the end. A default
// object without target= holds null.
TEST(FormVerb, ListsOutfitsDefaultsAndLinksHoldWhatTheLineGives)
{
    HostSession host;
    const auto run = host.Run("form add 0xA1 0x28\n"
                              "form add 0xA2 0x28\n"
                              "form list 0xD001 entries=0xA1,0,0xA2 added=0xA2,0,0x123456\n"
                              "form list 0xD002\n"
                              "form outfit 0xD100 items=0xA2,0\n"
                              "form default 0xD200 target=0xA1\n"
                              "form default 0xD201\n");
    ASSERT_TRUE(run.done) << run.err;

    auto* list = static_cast<RE::BGSListForm*>(Lookup(0xD001));
    ASSERT_EQ(list->numForms, 3u);
    EXPECT_EQ(list->forms[0], Lookup(0xA1));
    EXPECT_EQ(list->forms[1], nullptr);
    // The added IDs live in a block of their own, which is there only when added= is given: list
    // 0xD001 has one and 0xD002 has null. The block holds plain numbers, not form pointers, which
    // is why 0x123456 is accepted although no line makes such a form.
    ASSERT_NE(list->scriptAddedIDs, nullptr);
    ASSERT_EQ(list->scriptAddedIDs->count, 3u);
    EXPECT_EQ(list->scriptAddedIDs->ids[2], 0x123456u);
    EXPECT_EQ(static_cast<RE::BGSListForm*>(Lookup(0xD002))->scriptAddedIDs, nullptr);

    auto* outfit = static_cast<RE::BGSOutfit*>(Lookup(0xD100));
    ASSERT_EQ(outfit->items.size, 2u);
    EXPECT_EQ(outfit->items.data[0], Lookup(0xA2));
    EXPECT_EQ(outfit->items.data[1], nullptr);

    // static_cast checks nothing at run time, so these reads rely on form default having built a
    // BGSDefaultObject under each ID.
    EXPECT_EQ(static_cast<RE::BGSDefaultObject*>(Lookup(0xD200))->form, Lookup(0xA1));
    EXPECT_EQ(static_cast<RE::BGSDefaultObject*>(Lookup(0xD201))->form, nullptr);
}

// Two kinds of refusal share one format. Text that cannot be parsed stops the scenario before any
// step runs; a line that parses but names a wrong form, type or range fails when its step runs.
// The number after scenario.vpe: is the line at fault, so a bad second line reports 2 even when
// the first is good.
TEST(FormVerb, LinesItCannotReadOrRunNameTheLineAndWhatWasExpected)
{
    const struct
    {
        // One or more scenario lines, each ended by a newline. The expected error is kept without
        // its final newline, which the comparison adds.
        std::string lines;
        std::string error;
    } rows[] = {
        // read before the game runs
        {"form\n", "scenario.vpe:1: 'form' needs an argument"},
        {"form make 0x1\n", "scenario.vpe:1: form needs add, keyword, plugin, list, outfit, default, "
                            "loosemod, workshop or link"},
        {"form keyword 0xB001\nform add 0xA200\n", "scenario.vpe:2: form add needs ID TYPE"},
        {"form add 0xA200 armor\n", "scenario.vpe:1: form add ID TYPE: TYPE is not a 32-bit number: armor"},
        {"form add 0xA200 0x22 colour=red\n",
         "scenario.vpe:1: form add ID TYPE does not know colour= (it takes editor=TEXT, name=TEXT, "
         "files=NAME,..., gamename=TEXT, fileindex=N, keywords=ID,..., description=TEXT, flags=N, "
         "changeflags=N)"},
        {"form add 0xA200 0x22 name\n", "scenario.vpe:1: form add ID TYPE: name needs a value (name=...)"},
        {"form loosemod 0x1 0x2 extra\n",
         "scenario.vpe:1: form loosemod MOD MISC does not know extra (it takes none)"},
        {"form plugin \"Open.esm\n", "scenario.vpe:1: form: unterminated text"},
        // found out when the line runs
        {"form add 0xA200 0x4A\n",
         "scenario.vpe:1: form add makes no form of type 0x4A: ref place makes them"},
        {"form add 0xA200 0x55\n",
         "scenario.vpe:1: form add makes no form of type 0x55: form list makes them"},
        {"form add 0xA200 0x100\n", "scenario.vpe:1: form add needs a form type from 0 to 0xFF"},
        {"form add 0xA200 0x22 keywords=0x9999\n", "scenario.vpe:1: the game has no form 0x9999"},
        {"form add 0xA200 0x22 keywords=0x14\n", "scenario.vpe:1: form 0x14 is no keyword"},
        {"form add 0xA200 0x22 flags=x\n", "scenario.vpe:1: flags= needs a number: not a 32-bit number: x"},
        {"form add 0xA200 0x22 changeflags=0x100\n",
         "scenario.vpe:1: changeflags= needs a number from 0 to 0xFF"},
        {"form list 0xD001 entries=0x14,zz\n",
         "scenario.vpe:1: entries= needs form IDs separated by commas: not a form ID: zz"},
        {"form default 0xD200 target=0x14,0x14\n",
         "scenario.vpe:1: target= needs a form ID: not a form ID: 0x14,0x14"},
        {"form plugin A.esm kind=huge\n", "scenario.vpe:1: kind= needs full, small or medium, not huge"},
        {"form plugin Starfield.esm kind=medium\n",
         "scenario.vpe:1: plugin file Starfield.esm is loaded already, as a full file"},
        {"form loosemod 0x14 0\n", "scenario.vpe:1: form 0x14 is no object mod"},
        {"form add 0x98 0x98\nform loosemod 0x98 0x14\n", "scenario.vpe:2: form 0x14 is no misc item"},
        {"form workshop 0 0x14\n", "scenario.vpe:1: form 0x14 is no keyword"},
        {"form link 0x7 0 0\n", "scenario.vpe:1: form 0x7 is no reference"},
        {"form link 0x14 0x7 0\n", "scenario.vpe:1: form 0x7 is no keyword"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lines);
        // A new game for each row, so forms and plugins made by one row are gone in the next. Rows
        // that use 0x14 or 0x7 without making them count on forms a new game already has.
        HostSession host;
        const auto run = host.Run(row.lines);
        EXPECT_FALSE(run.done);
        // The whole error text is compared, so a second message or a stray line printed to stderr
        // fails the row as well.
        EXPECT_EQ(run.err, row.error + "\n");
    }
}

} // namespace

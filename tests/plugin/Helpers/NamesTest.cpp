/*
 * Checks the name, editor ID, keyword and plugin-file lookups against a simulated game world. A
 * test builds forms or references with the sim builders, hands the resulting pointers to the
 * helpers and compares the returned text, and in most cases then checks the captured log as well.
 * The log gates bLogging and bDebugLogging are globals that change what the helpers write, so the
 * tests that depend on a changed gate set it themselves and clear the log before their second
 * phase. Rows in local tables cover the cases where several sources compete for one name.
 */
#include "Helpers/Names.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Helpers/CodeBytes.h"
#include "Helpers/Logging.h"
#include "Helpers/Lookups.h"
#include "PluginFixture.h"
#include "RE/A/Actor.h"
#include "RE/B/BSReadWriteLock.h"
#include "RE/RTTI.h"
#include "RE/T/TESActorBaseData.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESNPC.h"
#include "RE/T/TESObjectREFR.h"
#include "RE/T/TESPackedFile.h"
#include "sim/Actors.h"
#include "sim/World.h"

namespace {

using vpe::test::PluginTest;
using Texts = std::vector<std::string>;

constexpr std::uint8_t kWeapon = static_cast<std::uint8_t>(RE::FormType::kWEAP);

class Names : public PluginTest
{
protected:
    // Bound to the world that sim::World::Get() returns, so forms added here are the ones the
    // lookups see.
    sim::World& world_ = sim::World::Get();
};

// The reference's own display name wins over the base form's name, but an empty one counts as
// absent. Row 0x200 gives "Lucky", while 0x201 carries an empty display name and falls through to
// the base form's "Pistol".
TEST_F(Names, ReferenceNamePrefersANonEmptyDisplayName)
{
    auto* base = world_.AddForm({.id = 0x100, .type = kWeapon, .fullName = "Pistol"});
    const struct
    {
        sim::ReferenceData data;
        const char* name;
    } rows[] = {
        {{.id = 0x200, .displayName = "Lucky"}, "Lucky"},
        {{.id = 0x201, .displayName = ""}, "Pistol"},
        {{.id = 0x202}, "Pistol"},
        {{.id = 0x203, .extraDataList = false}, "Pistol"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.data.id);
        auto* ref = world_.AddReference(base, row.data);
        EXPECT_EQ(GetReferenceName(ref), row.name);
        // Row 0x203 is built without an extra-data list, so there is no lock to inspect for it.
        if (ref->extraList) {
            EXPECT_EQ(ref->extraList->extraRWLock.lockCount, 0u) << "the lock is released after the lookup";
        }
    }
    // every lookup was made under the list's read lock
    const auto lookups = world_.ExtraDataLookupCount();
    // Four rows make three lookups, because the reference without a list has nothing to search and
    // goes straight to the base name. A total equal to the locked count means no search ran
    // outside the lock.
    EXPECT_EQ(lookups.total, 3u);
    EXPECT_EQ(lookups.underReadLock, 3u);
    EXPECT_TRUE(Lines().empty());
}

// Ties the builders to the memory layout the helpers read. A builder that placed a component
// wrongly would make the other tests here check the wrong bytes.
TEST_F(Names, HelpersReadFormsAndExtraDataFromTheBuilders)
{
    auto* keyword = world_.AddKeyword(0x110, "KwCrew");
    // an NPC carries its base-data component at 0xE8, then the full-name and keyword components
    RE::TESNPC* npc = sim::Actors::AddNPC({.form = {.id = 0x111,
                                                    .editorID = "CrewSam",
                                                    .fullName = "Sam",
                                                    .keywords = std::vector<RE::BGSKeyword*>{keyword}},
                                           .baseFlags = RE::TESActorBaseData::kFlag_Female});
    EXPECT_EQ(GetTESFullName(npc), "Sam");
    EXPECT_EQ(GetEditorID(npc), "CrewSam");
    EXPECT_TRUE(HasKeyword(npc, keyword));
    const auto* baseData = RE::starfield_cast<const RE::TESActorBaseData*>(npc);
    // Compared with the member's own address rather than just with null, so a cast that lands on
    // another component fails here. It is an assertion because the next check dereferences the
    // pointer.
    ASSERT_EQ(baseData, &npc->baseData);
    EXPECT_EQ(baseData->flags, RE::TESActorBaseData::kFlag_Female);
    EXPECT_EQ(npc->GetFormTypeCode(), 0x32);

    // Built before the actor, since the actor's extra data stores this pointer.
    RE::TESNPC* templateNPC = sim::Actors::AddNPC({.form = {.id = 0x112}});
    RE::Actor* actor = world_.AddActor(
        npc, {.id = 0x113, .displayName = "Captain Sam", .extra = {sim::extra::LeveledActor(templateNPC)}});
    EXPECT_EQ(GetReferenceName(actor), "Captain Sam");
    // Declared outside the block so that the pointer outlives the lock, which is held just for the
    // search.
    RE::BSExtraData* leveled = nullptr;
    {
        RE::BSAutoReadLock lock(actor->extraList->extraRWLock);
        leveled = actor->extraList->GetByType(RE::ExtraDataType::kLeveledActor);
    }
    ASSERT_NE(leveled, nullptr);
    // Reads the stored NPC pointer straight from byte 0x18 of the entry, which pins the place
    // where the builder puts it.
    EXPECT_EQ(*reinterpret_cast<RE::TESNPC**>(reinterpret_cast<std::byte*>(leveled) + 0x18), templateNPC);
    EXPECT_TRUE(Lines().empty());
}

// GetTESFullName takes the component's text when it is not empty and asks the game otherwise,
// while GetTESFullNameNative goes by the game's answer in all rows. The first row tells them
// apart: with "Pistol" in the component and "Game Pistol" from the game, they return one each.
// With neither source, both return empty text instead of failing.
TEST_F(Names, FullNameFallsBackToTheGameNameQuery)
{
    const struct
    {
        std::optional<std::string> fullName; // the component's text; nothing = no component
        std::optional<std::string> gameName;
        const char* fullNameWant;
        const char* nativeWant;
    } rows[] = {
        {"Pistol", "Game Pistol", "Pistol", "Game Pistol"},
        {"", "Game Pistol", "Game Pistol", "Game Pistol"},
        {std::nullopt, "Game Pistol", "Game Pistol", "Game Pistol"},
        {std::nullopt, std::nullopt, "", ""},
        {"", std::nullopt, "", ""},
    };
    // Counts up so that each row gets a form ID of its own in the shared world.
    std::uint32_t id = 0x300;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.fullNameWant);
        const auto* form =
            world_.AddForm({.id = id++, .type = kWeapon, .fullName = row.fullName, .gameName = row.gameName});
        EXPECT_EQ(GetTESFullName(form), row.fullNameWant);
        EXPECT_EQ(GetTESFullNameNative(form), row.nativeWant);
    }
    EXPECT_TRUE(Lines().empty());
}

// A null argument gives empty text or a null file, not a crash. Three of the seven routines also
// log an error, and the other four stay quiet.
TEST_F(Names, NullArgumentsLogOnlyFromTheNameRoutines)
{
    EXPECT_EQ(GetReferenceName(nullptr), "");
    EXPECT_EQ(GetTESFullName(nullptr), "");
    EXPECT_EQ(GetTESFullNameNative(nullptr), "");
    EXPECT_EQ(GetEditorID(nullptr), "");
    EXPECT_EQ(GetLastOverriderPluginName(nullptr), "");
    EXPECT_EQ(GetSourcePluginName(nullptr), "");
    EXPECT_EQ(GetTESFileByModIndex(nullptr, true), nullptr);
    // The whole log is compared, so this checks the order of the lines and also that the remaining
    // calls added none.
    EXPECT_EQ(Lines(), (Texts{"[GetReferenceName] theRef is nullptr", "[GetTESFullName] theForm is nullptr",
                              "[GetTESFullNameNative] theForm is nullptr"}));
    for (const auto& line : log_.Lines()) {
        EXPECT_EQ(line.level, spdlog::level::err) << line.text;
    }

    // Cleared first, so that the empty log below speaks for the calls made with the gate closed.
    // The return values must not depend on the gate.
    log_.Clear();
    bLogging = 0;
    EXPECT_EQ(GetReferenceName(nullptr), "");
    EXPECT_EQ(GetTESFullName(nullptr), "");
    EXPECT_TRUE(Lines().empty());
}

// A missing editor ID and an empty one look the same to the caller: both come back as empty text.
TEST_F(Names, EditorIDOrEmpty)
{
    const struct
    {
        std::optional<std::string> editorID;
        const char* want;
    } rows[] = {{std::nullopt, ""}, {"", ""}, {"WeapPistol", "WeapPistol"}};
    std::uint32_t id = 0x400;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.want);
        EXPECT_EQ(GetEditorID(world_.AddForm({.id = id++, .type = kWeapon, .editorID = row.editorID})),
                  row.want);
    }
}

// The file list is in load order for these helpers: the first entry is the source and the last is
// the final overrider. With three files the middle one is reported by neither, and with a single
// file both helpers name it.
TEST_F(Names, PluginFilesOfSourceAndLastOverrider)
{
    const struct
    {
        std::vector<std::string> files;
        const char* source;
        const char* lastOverrider;
    } rows[] = {
        {{"Starfield.esm", "Patch.esp"}, "Starfield.esm", "Patch.esp"},
        {{"Starfield.esm", "Patch.esp", "Late.esp"}, "Starfield.esm", "Late.esp"},
        {{"Mod.esp"}, "Mod.esp", "Mod.esp"},
        {{}, "", ""}, // made at run time: the game knows no file
    };
    std::uint32_t id = 0x500;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.source);
        const auto* form = world_.AddForm({.id = id++, .type = kWeapon, .files = row.files});
        EXPECT_EQ(GetSourcePluginName(form), row.source);
        EXPECT_EQ(GetLastOverriderPluginName(form), row.lastOverrider);
    }
    EXPECT_TRUE(Lines().empty());
}

TEST_F(Names, FileLookupTracesUnderDebugLogging)
{
    const auto* form = world_.AddForm({.id = 0x600, .type = kWeapon, .files = {"Mod.esp"}});
    // Without files the form gets index 65535, which the lookup resolves to no file.
    const auto* runtime = world_.AddForm({.id = 0x601, .type = kWeapon});
    bDebugLogging = 1;
    // The lookup takes the address of the form's index field, not the form itself.
    const RE::TESPackedFile* file = GetTESFileByModIndex(&form->fileIndex, true);
    ASSERT_NE(file, nullptr);
    EXPECT_STREQ(file->fileName, "Mod.esp");
    EXPECT_EQ(GetTESFileByModIndex(&runtime->fileIndex, false), nullptr);
    // The expected text is built from the live pointer and index, since neither is fixed by the
    // test. A null result prints as nothing, which leaves two spaces before the bar.
    EXPECT_EQ(Lines(), (Texts{"[GetTESFileByModIndex] result --> " + GetPointerAsHex(file) +
                                  " | params: modindex " + std::to_string(form->fileIndex),
                              "[GetTESFileByModIndex] result -->  | params: modindex 65535"}));

    log_.Clear();
    bDebugLogging = 0;
    EXPECT_EQ(GetSourcePluginName(form), "Mod.esp");
    EXPECT_TRUE(Lines().empty());
}

} // namespace

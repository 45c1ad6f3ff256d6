/*
 * Checks that the simulated game world answers calls and memory reads the way code working on the
 * real game's types expects. The tests build forms, references, actors, cells and files through
 * the `sim` classes, then read them back through the `RE` types, relocated functions or raw
 * offsets. The fixture starts a new game before each test body, and since `sim::World` is reached
 * through one shared accessor, that start is what clears what earlier tests left. Where the
 * simulation must stop on misuse, a death test runs the call in a child process and matches the
 * message.
 */
#include "sim/World.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "RE/A/AIProcess.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSKeyword.h"
#include "RE/B/BGSKeywordForm.h"
#include "RE/B/BSReadWriteLock.h"
#include "RE/E/ExtraDataList.h"
#include "RE/E/ExtraTextDisplayData.h"
#include "RE/F/FaceGenAnimationData.h"
#include "RE/F/FaceMorphData.h"
#include "RE/H/HighProcessData.h"
#include "RE/IDs.h"
#include "RE/M/MiddleHighProcessData.h"
#include "RE/N/NiPointer.h"
#include "RE/P/PlayerCamera.h"
#include "RE/P/ProcessFaceData.h"
#include "RE/P/ProcessLists.h"
#include "RE/RTTI.h"
#include "RE/T/TESCameraState.h"
#include "RE/T/TESDataHandler.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESFullName.h"
#include "RE/T/TESNPC.h"
#include "RE/T/TESObjectARMO.h"
#include "RE/T/TESObjectCELL.h"
#include "RE/T/TESObjectREFR.h"
#include "RE/T/TESPackedFile.h"
#include "RE/T/TESWorldSpace.h"
#include "REL/Relocation.h"
#include "sim/Actors.h"
#include "sim/Camera.h"
#include "sim/Cells.h"
#include "sim/DataHandler.h"
#include "sim/Game.h"
#include "sim/Strings.h"
#include "support/TempFolder.h"

namespace {

// Form-type codes of the forms made here.
constexpr std::uint8_t kArmor = static_cast<std::uint8_t>(RE::FormType::kARMO);
constexpr std::uint8_t kWeapon = static_cast<std::uint8_t>(RE::FormType::kWEAP);
constexpr std::uint8_t kNPC = static_cast<std::uint8_t>(RE::FormType::kNPC_);

using Counted = RE::NiPointer<RE::TESObjectREFR>;
using Keywords = std::vector<RE::BGSKeyword*>;

// Inside the tests the plain name `World` means this fixture, so the simulated world has to be
// written `sim::World`.
class World : public ::testing::Test
{
protected:
    void SetUp() override { StartGame(); }

    // Ends the running game, if there is one, and starts another with the given options. Tests
    // call it again midway to see what a new game resets; `world_` stays usable across the change,
    // but forms made before it must not be used afterwards.
    void StartGame(sim::GameOptions a_options = {})
    {
        // Without this reset, `make_unique` would build the new game while the old one still
        // existed, because the assignment destroys the old object last.
        game_.reset();
        // Replaces any folder the caller put in the options, so each game of a test runs under the
        // test's own temporary folder.
        a_options.folder = folder_.path() / "game";
        game_ = std::make_unique<sim::Game>(std::move(a_options));
    }

    // The game's handle lookup, as the plugin calls it.
    static void LookupByHandle(std::uint32_t a_handle, Counted& a_out)
    {
        using Fn = void (*)(const std::uint32_t&, Counted&);
        // The result comes back through `a_out`, which holds a count on the reference it found and
        // gives it back when destroyed.
        REL::Relocation<Fn>{RE::ID::TESObjectREFR::LookupByHandle}(a_handle, a_out);
    }

    // Steps in bytes, whatever the object's type, so that a test can compare addresses with a
    // known layout.
    static const std::byte* At(const void* a_object, std::size_t a_offset)
    {
        return static_cast<const std::byte*>(a_object) + a_offset;
    }

    sim::World& world_ = sim::World::Get();
    vpe::test::TempFolder folder_;
    // Declared after `folder_` and therefore destroyed before it: the game ends while its folder
    // object still exists.
    std::unique_ptr<sim::Game> game_;
};

TEST_F(World, CastFindsComponentsThroughTheTypeRecord)
{
    // An empty `Keywords` still gives the form a keyword component, while leaving the field out
    // gives none. The three forms thus have both components, keywords alone, and neither.
    auto* both = world_.AddForm({.id = 0x100, .type = kWeapon, .fullName = "Pistol", .keywords = Keywords{}});
    auto* keywordsOnly = world_.AddForm({.id = 0x101, .type = kWeapon, .keywords = Keywords{}});
    auto* bare = world_.AddForm({.id = 0x102, .type = kWeapon});

    const auto* name = RE::starfield_cast<const RE::TESFullName*>(both);
    ASSERT_NE(name, nullptr);
    // Components follow the `TESForm` part directly, the name before the keywords. The addresses
    // are compared as untyped pointers, so a cast that returned the form's own address would fail
    // here.
    EXPECT_EQ(static_cast<const void*>(name), At(both, sizeof(RE::TESForm)));
    EXPECT_STREQ(name->GetFullName(), "Pistol");
    const auto* keywords = RE::starfield_cast<const RE::BGSKeywordForm*>(both);
    EXPECT_EQ(static_cast<const void*>(keywords), At(both, sizeof(RE::TESForm) + sizeof(RE::TESFullName)));
    // a component leads back to its form
    EXPECT_EQ(RE::starfield_cast<const RE::TESForm*>(name), both);
    EXPECT_EQ(RE::starfield_cast<const RE::TESForm*>(keywords), both);

    // With no name component the keywords move up to the place right behind the form. The offset
    // therefore depends on the single form, and a cast using one fixed offset would fail on this
    // one.
    EXPECT_EQ(static_cast<const void*>(RE::starfield_cast<const RE::BGSKeywordForm*>(keywordsOnly)),
              At(keywordsOnly, sizeof(RE::TESForm)));
    EXPECT_EQ(RE::starfield_cast<const RE::TESFullName*>(keywordsOnly), nullptr);
    EXPECT_EQ(RE::starfield_cast<const RE::TESFullName*>(bare), nullptr);
    EXPECT_EQ(RE::starfield_cast<const RE::BGSKeywordForm*>(bare), nullptr);
    EXPECT_EQ(RE::starfield_cast<const RE::TESFullName*>(static_cast<const RE::TESForm*>(nullptr)), nullptr);

    RE::TESForm* actor = world_.Player();
    RE::TESForm* ref = world_.AddReference(bare, {.id = 0x103});
    // The static type is `TESForm` for both objects, so the answers must come from the objects
    // themselves: an actor is also a reference, but a plain reference is no actor.
    EXPECT_EQ(RE::starfield_cast<RE::Actor*>(actor), actor);
    EXPECT_EQ(RE::starfield_cast<RE::TESObjectREFR*>(actor), actor);
    EXPECT_EQ(RE::starfield_cast<RE::Actor*>(ref), nullptr);
    EXPECT_EQ(RE::starfield_cast<RE::TESObjectREFR*>(ref), ref);
    EXPECT_EQ(RE::starfield_cast<RE::TESFullName*>(ref), nullptr);
}

TEST_F(World, VirtualSlotsAnswerForEveryShape)
{
    auto* keyword = world_.AddKeyword(0x200, "KwA");
    auto* cell = world_.AddCell({.id = 0x201, .fullName = "Lodge"}, 2);
    auto* form = world_.AddForm({.id = 0x202, .type = kWeapon, .editorID = "Gun", .fullName = "Pistol"});
    auto* ref = world_.AddReference(form, {.id = 0x203, .kind = 41, .editorID = "GunRef"});
    auto* actor = world_.AddActor(form, {.id = 0x204, .type = 0x4C, .kind = 25});

    // A null `editorID` in a row means that the form must answer null, not an empty string.
    const struct
    {
        const RE::TESForm* form;
        std::uint8_t type;
        const char* editorID;
    } rows[] = {
        {keyword, 4, "KwA"},   {cell, 0x49, nullptr},  {form, 0x30, "Gun"},
        {ref, 0x4A, "GunRef"}, {actor, 0x4C, nullptr},
    };
    for (const auto& row : rows) {
        // Names the row in a failure message, since the checks in the loop share the same lines
        // for each form.
        SCOPED_TRACE(row.type);
        EXPECT_EQ(row.form->GetFormTypeCode(), row.type);
        if (row.editorID) {
            EXPECT_STREQ(row.form->GetFormEditorID(), row.editorID);
        } else {
            EXPECT_EQ(row.form->GetFormEditorID(), nullptr);
        }
    }
    // The kind given at creation, 41 here, selects the entry of `KindVtables` whose address the
    // object carries. For a cell the kind is the second argument of `AddCell`.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(ref->vtable),
              RE::ID::TESObjectREFR::KindVtables[41].address());
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(actor->vtable), RE::ID::Actor::KindVtables[25].address());
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(cell->vtable),
              RE::ID::TESObjectCELL::KindVtables[2].address());
    // cells carry their name for the game's name query only
    EXPECT_STREQ(cell->GetFormFullName(), "Lodge");
    EXPECT_EQ(RE::starfield_cast<const RE::TESFullName*>(cell), nullptr);
}

TEST_F(World, UnexpectedVirtualCallStopsTheGameNamingTheSlot)
{
    // In this style the child runs the test binary anew up to the death statement instead of
    // continuing from a bare fork, which is more robust when threads exist. Google Test restores
    // its flags after each test, so each test with a death check sets it itself.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto* form = world_.AddForm({.id = 0x300, .type = kWeapon});
    // The text is a regular expression, hence the escaped dot and question mark in front of the
    // class name.
    EXPECT_DEATH(REL::CallVirtual<void>(form, 5),
                 "unexpected virtual call: slot 5 of a \\.\\?AVTESForm@RE@@ object");
}

TEST_F(World, VirtualTablesAreSizedPerClass)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto* form = world_.AddForm({.id = 0x310, .type = kWeapon});
    auto* ref = world_.AddReference(form, {.id = 0x311});
    // an actor's table reaches beyond the faction-membership slot (373) to its last
    EXPECT_DEATH(REL::CallVirtual<void>(world_.Player(), 479), "slot 479 of a \\.\\?AVActor@RE@@ object");
    // Slots count from zero, so the calls to 479, 399 and 319 need tables of at least 480, 400 and
    // 320 entries. If the tables were shorter, such a call would read beyond them and not reach
    // the stop that names the slot.
    EXPECT_DEATH(REL::CallVirtual<void>(ref, 399), "slot 399 of a \\.\\?AVTESObjectREFR@RE@@ object");
    EXPECT_DEATH(REL::CallVirtual<void>(form, 319), "slot 319 of a \\.\\?AVTESForm@RE@@ object");
}

TEST_F(World, FormLookupFindsTheFirstLiveFormOfAnID)
{
    auto* first = world_.AddForm({.id = 0x1A2B3, .type = kWeapon});
    // Two forms may carry one ID; the second is a separate object and does not replace the first
    // in the lookup.
    auto* twin = world_.AddForm({.id = 0x1A2B3, .type = kWeapon});
    // A form with ID 0 can be made, but the lookup must still answer null for 0.
    auto* unlisted = world_.AddForm({.id = 0, .type = kWeapon});
    ASSERT_NE(first, twin);
    EXPECT_EQ(RE::TESForm::LookupByID(0x1A2B3), first);
    EXPECT_EQ(world_.LookupByID(0x1A2B3), first);
    EXPECT_EQ(RE::TESForm::LookupByID(0), nullptr);
    EXPECT_EQ(unlisted->formID, 0u);
    EXPECT_EQ(RE::TESForm::LookupByID(0xABCDEF), nullptr);

    RE::TESForm* player = RE::TESForm::LookupByID(0x14);
    EXPECT_EQ(player, world_.Player());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetFormTypeCode(), 0x4B);

    // Deleting the first form does not uncover the twin: the ID leads to nothing afterwards,
    // although the twin was not deleted.
    world_.Delete(first);
    EXPECT_EQ(RE::TESForm::LookupByID(0x1A2B3), nullptr);
}

TEST_F(World, HandleLookupAddsACountThatThePointerGivesBack)
{
    auto* base = world_.AddForm({.id = 0x400, .type = kWeapon});
    auto* ref = world_.AddReference(base, {.id = 0x401});
    const std::uint32_t handle = world_.HandleOf(ref);
    // Handles 0 and 1 are among those that must find nothing below, so a real handle has to lie
    // above them.
    EXPECT_GT(handle, 1u);
    EXPECT_EQ(world_.RefCount(ref), 1);
    {
        // The lookup raises the count from 1 to 2 and the move hands that count on without adding
        // another. At the closing brace `counted` is empty, so only `moved` gives one back and the
        // count returns to 1.
        Counted counted;
        LookupByHandle(handle, counted);
        EXPECT_EQ(counted.get(), ref);
        EXPECT_EQ(world_.RefCount(ref), 2);
        Counted moved = std::move(counted);
        EXPECT_EQ(world_.RefCount(ref), 2);
    }
    EXPECT_EQ(world_.RefCount(ref), 1);

    auto* stale = world_.AddReference(base, {.id = 0x402});
    const std::uint32_t staleHandle = world_.HandleOf(stale);
    world_.Delete(stale);
    // Two low values, the handle of a deleted reference and one that was not handed out must each
    // leave the pointer empty.
    for (const std::uint32_t none : {0u, 1u, staleHandle, 0xABCDEFu}) {
        SCOPED_TRACE(none);
        Counted counted;
        LookupByHandle(none, counted);
        EXPECT_FALSE(counted);
    }
    // The failed lookup through the stale handle must leave the count as it was. The count can
    // still be asked for after the deletion.
    EXPECT_EQ(world_.RefCount(stale), 1);
}

TEST_F(World, ExtraDataOfATypeWithoutAWriterStopsTheGame)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto* base = world_.AddForm({.id = 0x510, .type = kWeapon});
    const sim::ExtraData unknown{.type = static_cast<RE::ExtraDataType>(5)};
    EXPECT_DEATH(world_.AddReference(base, {.id = 0x511, .extra = {unknown}}),
                 "no writer for extra data of type 5");
    // One word is the most this type takes; a second must stop the game, because dropping it
    // quietly would hide a mistake in a test's setup.
    const sim::ExtraData tooLong{.type = RE::ExtraDataType::kLeveledActor, .words = {1, 2}};
    EXPECT_DEATH(world_.AddReference(base, {.id = 0x512, .extra = {tooLong}}),
                 "type 43: 2 words given, 1 taken");
}

TEST_F(World, CopiedExtraDataHoldsItsOwnReferenceToTheDisplayName)
{
    auto* base = world_.AddForm({.id = 0x520, .type = 0x30});
    auto* source = world_.AddReference(base, {.id = 0x521, .displayName = "Old name"});
    auto* destination = world_.AddReference(base, {.id = 0x522});
    REL::Relocation<void (*)(RE::ExtraDataList*, std::uint64_t, const RE::ExtraDataList*)> copy{
        RE::ID::ExtraDataList::CopyFrom};
    // The list to be filled comes first and the one to copy from last; swapping them would
    // overwrite the source.
    copy(destination->extraList, 0, source->extraList);
    // Taken after the copy, so that the differences checked below come from the renaming alone.
    const auto before = sim::Strings::Count();

    // the source lets go of its name; the copy still holds it
    REL::Relocation<void (*)(RE::ExtraDataList*, const char*)> setName{RE::ID::ExtraDataList::SetDisplayName};
    setName(source->extraList, "New name");
    // "New name" adds one text while "Old name" stays alive through the copy. Had the copy taken
    // no reference of its own, the old text would go as the new one came, and the count would not
    // change.
    EXPECT_EQ(sim::Strings::Count().texts, before.texts + 1);
    const auto* copied = static_cast<const RE::ExtraTextDisplayData*>(
        destination->extraList->GetByType(RE::ExtraTextDisplayData::kType));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->displayName.view(), "Old name");
    EXPECT_EQ(sim::Strings::Count().unknown, before.unknown);
}

TEST_F(World, TheGameChangesAnExtraDataListOnlyWhileNoReaderHoldsItsLock)
{
    auto* base = world_.AddForm({.id = 0x530, .type = 0x30});
    auto* ref = world_.AddReference(base, {.id = 0x531, .displayName = "Before"});
    REL::Relocation<void (*)(RE::ExtraDataList*, const char*)> setName{RE::ID::ExtraDataList::SetDisplayName};
    ref->extraList->extraRWLock.LockRead();
    // Atomic because this thread reads it while the writer may be setting it.
    std::atomic<bool> done{false};
    std::thread writer([&] {
        setName(ref->extraList, "After");
        done = true;
    });
    // Gives the writer time to reach the lock. If the thread starts late, the check below passes
    // without proving anything, but it cannot fail for that reason.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(done) << "the list changed while a reader held its lock";
    // Must come before the join: the writer waits for this lock, so joining first would hang the
    // test.
    ref->extraList->extraRWLock.UnlockRead();
    writer.join();
    EXPECT_TRUE(done);
}

TEST_F(World, ReleasingACountNobodyTookStopsTheGame)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto* ref = world_.AddReference(world_.AddForm({.id = 0x500, .type = kWeapon}), {.id = 0x501});
    using Fn = void (*)(void*);
    // A new reference already has a count of 1, but that one is not the caller's to give back.
    // Without an earlier lookup, even a single release is one too many.
    EXPECT_DEATH(REL::Relocation<Fn>{RE::ID::NiPointer::Release}(ref), "more counts released");
}

TEST_F(World, FileIndexNamesSourceAndLastOverrider)
{
    // The order of the files matters: the first is the form's source, the last the one that
    // overrides it.
    auto* overridden = world_.AddForm({.id = 0x600, .type = kWeapon, .files = {"Base.esm", "Patch.esp"}});
    auto* single = world_.AddForm({.id = 0x601, .type = kWeapon, .files = {"Base.esm"}});
    auto* runtime = world_.AddForm({.id = 0x602, .type = kWeapon});
    // A form made without files, as if created while the game runs, carries 0xFFFF and leads to no
    // file.
    EXPECT_EQ(runtime->fileIndex, 0xFFFF);
    // The index stands for the whole list of files, not for one file, and the same list given
    // again must yield the same index.
    EXPECT_EQ(world_.FileIndexOf({"Base.esm", "Patch.esp"}), overridden->fileIndex);

    // The flag picks the end of the list: true for the source, false for the last overrider. A
    // null file becomes "(none)", so it can be compared as text like the others.
    const auto name = [](const RE::TESForm* a_form, bool a_source) -> std::string {
        const auto* file = RE::TESPackedFile::LookupByFileIndex(&a_form->fileIndex, a_source);
        return file ? file->fileName : "(none)";
    };
    EXPECT_EQ(name(overridden, true), "Base.esm");
    EXPECT_EQ(name(overridden, false), "Patch.esp");
    // With a single file in the list, both ends are that file.
    EXPECT_EQ(name(single, true), "Base.esm");
    EXPECT_EQ(name(single, false), "Base.esm");
    EXPECT_EQ(name(runtime, true), "(none)");
    // A name that is already known gives back the existing file, so files can be compared by
    // pointer.
    EXPECT_EQ(world_.AddPluginFile("Base.esm"),
              RE::TESPackedFile::LookupByFileIndex(&single->fileIndex, true));
}

TEST_F(World, DataHandlerListsFormsByTypeAndFilesByKind)
{
    RE::TESDataHandler* handler = RE::TESDataHandler::GetSingleton();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler, sim::DataHandler::Get());
    constexpr std::uint8_t kTopic = static_cast<std::uint8_t>(RE::FormType::kDIAL);
    auto* first = world_.AddForm({.id = 0x800, .type = kTopic});
    auto* second = world_.AddForm({.id = 0x801, .type = kTopic});
    world_.AddReference(first, {.id = 0x802}); // references are not listed
    // the array of type t sits at 0x78 + 24 * t: count, then the pointer at +8
    const auto* raw = reinterpret_cast<const std::byte*>(handler) + 0x78 + 24 * kTopic;
    // Reads raw memory instead of the class's members, so a shifted layout shows even if the class
    // and the simulation agree with each other. For type 0x32, for example, the array would sit at
    // 0x78 + 24 * 50 = 0x528.
    ASSERT_EQ(*reinterpret_cast<const std::uint32_t*>(raw), 2u);
    const auto* entries = *reinterpret_cast<RE::TESForm* const* const*>(raw + 8);
    // Entries stand in the order in which the forms were made.
    EXPECT_EQ(entries[0], first);
    EXPECT_EQ(entries[1], second);
    // the player's NPC form is listed with the NPCs, Starfield.esm with the full files
    ASSERT_EQ(handler->GetFormArray(0x32).size(), 1u);
    EXPECT_EQ(handler->GetFormArray(0x32)[0], world_.LookupByID(0x7));
    ASSERT_EQ(handler->files.span().size(), 1u);
    EXPECT_STREQ(handler->files.span()[0]->fileName, "Starfield.esm");
    // made again: the same file in its list, with the author given written over
    auto* again = sim::DataHandler::AddFile("Starfield.esm", sim::DataHandler::FileKind::kSmall, "Studio");
    EXPECT_EQ(again, handler->files.span()[0]);
    EXPECT_STREQ(again->author, "Studio");
    // Leaving out the author keeps the one set before, here "Studio".
    EXPECT_EQ(sim::DataHandler::AddFile("Starfield.esm", sim::DataHandler::FileKind::kFull), again);
    EXPECT_STREQ(again->author, "Studio");
    // The call above asked for a small file, but this one was already listed as full and stays
    // there; a file does not change lists by being added again.
    EXPECT_EQ(handler->smallFiles.size, 0u);

    // Replaces the type's whole array and keeps the null entry, so that code walking the array can
    // be tried against gaps.
    sim::DataHandler::SetForms(kTopic, {second, nullptr});
    EXPECT_EQ(
        std::vector<RE::TESForm*>(handler->GetFormArray(kTopic).begin(), handler->GetFormArray(kTopic).end()),
        (std::vector<RE::TESForm*>{second, nullptr}));
    // An empty list leaves a null data pointer as well as a size of zero, so readers must not
    // touch the data before checking the size.
    sim::DataHandler::SetForms(kTopic, {});
    EXPECT_EQ(handler->formArrays[kTopic].forms.data, nullptr);
    EXPECT_EQ(handler->formArrays[kTopic].forms.size, 0u);

    auto* small = world_.AddPluginFile("Small.esm");
    auto* medium = world_.AddPluginFile("Medium.esm");
    sim::DataHandler::SetFiles(sim::DataHandler::FileKind::kSmall, {small, nullptr});
    sim::DataHandler::SetFiles(sim::DataHandler::FileKind::kMedium, {medium});
    ASSERT_EQ(handler->smallFiles.size, 2u);
    EXPECT_EQ(handler->smallFiles.data[0], small);
    EXPECT_EQ(handler->smallFiles.data[1], nullptr);
    ASSERT_EQ(handler->mediumFiles.size, 1u);
    EXPECT_EQ(handler->mediumFiles.data[0], medium);
    // The three are Starfield.esm, Small.esm and Medium.esm: setting the small and medium lists
    // does not take a file out of the full list.
    EXPECT_EQ(handler->files.size, 3u) << "every plugin file the world makes is a full file";

    // Makes the singleton answer null. The new game started below brings the handler back, with
    // the topic forms gone.
    sim::DataHandler::SetPresent(false);
    EXPECT_EQ(RE::TESDataHandler::GetSingleton(), nullptr);
    StartGame();
    EXPECT_NE(RE::TESDataHandler::GetSingleton(), nullptr);
    EXPECT_TRUE(RE::TESDataHandler::GetSingleton()->GetFormArray(kTopic).empty());
}

TEST_F(World, FormsOfTheNPCAndArmorTypesAreLaidOutAsTheirClass)
{
    RE::TESNPC* npc = sim::Actors::AddNPC({.form = {.id = 0x901}});
    // a form of the NPC type made as any form is laid out as an NPC form
    auto* plain = static_cast<RE::TESNPC*>(world_.AddForm({.id = 0x902, .type = kNPC}));
    // `baseData` is a part that a bare `TESForm` lacks, and the `static_cast` checks nothing. The
    // equal table shows that memory of the NPC's layout really lies there.
    EXPECT_EQ(plain->baseData.vtable, npc->baseData.vtable);
    EXPECT_EQ(plain->templateNPC, nullptr);
    EXPECT_EQ(plain->skinTone, 0);
    // a form of the armor type as an armor, with no addons unless given
    auto* armor = static_cast<RE::TESObjectARMO*>(world_.AddForm({.id = 0x903, .type = kArmor}));
    // An empty addon list is given here and none at all above; both must produce an armor of the
    // same class.
    const auto* given =
        world_.AddForm({.id = 0x904, .type = kArmor, .armorAddons = std::vector<RE::TESForm*>{}});
    EXPECT_EQ(armor->vtable, given->vtable);
    EXPECT_EQ(armor->addonCount, 0u);
    EXPECT_EQ(armor->addons, nullptr);
}

TEST_F(World, ActorProcessChainLeadsAsFarAsItIsBuilt)
{
    RE::TESNPC* templateNPC = sim::Actors::AddNPC({.form = {.id = 0x900}});
    RE::TESNPC* npc = sim::Actors::AddNPC({.form = {.id = 0x901}, .templateNPC = templateNPC});
    EXPECT_EQ(npc->templateNPC, templateNPC);
    EXPECT_EQ(npc->GetFormTypeCode(), 0x32);

    // each row: how many links of the chain exist, read the way the face-morph walk reads them
    std::uint32_t id = 0x910;
    // `links` counts how many pointers of the chain are set. With 2, `middleHigh` and `faceData`
    // exist while `animationData` and `morphData` are null.
    for (int links = 0; links <= 4; ++links) {
        SCOPED_TRACE(links);
        // Each row gets a new actor with its own ID, so no process from an earlier row is left on
        // it.
        RE::Actor* actor = world_.AddActor(npc, {.id = id++});
        EXPECT_EQ(actor->currentProcess, nullptr) << "an actor has no AI process until given one";
        RE::AIProcess* process = sim::Actors::GiveProcess(actor, {.faceChain = links});
        ASSERT_EQ(actor->currentProcess, process);
        // Each entry tests the links before it, because following a chain that ends early would
        // read through null.
        const void* reached[] = {
            process->middleHigh,
            process->middleHigh ? process->middleHigh->faceData : nullptr,
            process->middleHigh && process->middleHigh->faceData
                ? process->middleHigh->faceData->animationData
                : nullptr,
            process->middleHigh && process->middleHigh->faceData &&
                    process->middleHigh->faceData->animationData
                ? process->middleHigh->faceData->animationData->morphData
                : nullptr,
        };
        // Link numbers start at 0, so exactly those below `links` must be set: for 2, links 0 and
        // 1.
        for (int link = 0; link < 4; ++link) {
            EXPECT_EQ(reached[link] != nullptr, link < links) << "link " << link;
        }
    }

    RE::Actor* talker = world_.AddActor(npc, {.id = 0x920});
    const auto* high =
        sim::Actors::GiveProcess(talker, {.headTrackHandle = 0x1234, .lastSaid = "Hello."})->high;
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(high->headTrackHandle, 0x1234u);
    EXPECT_STREQ(high->lastSaidText.data(), "Hello.");
    RE::Actor* silent = world_.AddActor(npc, {.id = 0x921});
    // With no last line given, the text pointer is null and not an empty string.
    EXPECT_EQ(sim::Actors::GiveProcess(silent)->high->lastSaidText.data(), nullptr);
    // Giving a process again sets up the actor anew, this time without the `high` part.
    EXPECT_EQ(sim::Actors::GiveProcess(silent, {.high = false})->high, nullptr);

    // the player's base object is an NPC and the player has a whole process
    EXPECT_NE(RE::starfield_cast<RE::TESNPC*>(world_.Player()->GetBaseObject()), nullptr);
    ASSERT_NE(world_.Player()->currentProcess, nullptr);
    EXPECT_NE(world_.Player()->currentProcess->high, nullptr);
}

TEST_F(World, WorldSpaceOfAReferenceIsItsCellsWorldSpace)
{
    auto* interior = world_.AddCell({.id = 0xA00});
    auto* exterior = world_.AddCell({.id = 0xA01});
    RE::TESWorldSpace* space = sim::Cells::AddWorldSpace({.id = 0xA02, .fullName = "Akila"});
    // The world space is attached to the cell. References have none of their own, and
    // `GetWorldSpace` goes through the parent cell.
    sim::Cells::SetWorldSpace(exterior, space);
    EXPECT_STREQ(RE::starfield_cast<RE::TESFullName*>(space)->GetFullName(), "Akila");

    RE::Actor* player = world_.Player();
    // In a new game the player stands in no cell, and asking for the world space must then give
    // null, not fail.
    EXPECT_EQ(player->GetParentCell(), nullptr);
    EXPECT_EQ(player->GetWorldSpace(), nullptr);
    sim::Cells::MovePlayerTo(interior);
    EXPECT_EQ(player->GetParentCell(), interior);
    // Checks the cell pointer at its raw offset too, for code that reads the field without the
    // accessor.
    EXPECT_EQ(*reinterpret_cast<RE::TESObjectCELL* const*>(At(player, 0xB0)), interior);
    // This cell has no world space set, so the answer is null although the player does have a
    // parent cell.
    EXPECT_EQ(player->GetWorldSpace(), nullptr);
    sim::Cells::MovePlayerTo(exterior);
    EXPECT_EQ(player->GetWorldSpace(), space);

    auto* ref =
        world_.AddReference(world_.AddForm({.id = 0xA03, .type = kWeapon}), {.id = 0xA04, .cell = exterior});
    EXPECT_EQ(ref->GetWorldSpace(), space);
}

TEST_F(World, PlayerCameraAnswersItsCurrentState)
{
    RE::PlayerCamera* camera = RE::PlayerCamera::GetSingleton();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera, sim::Camera::Get());
    // a new game starts in first person
    EXPECT_TRUE(camera->QCameraState(0));
    EXPECT_FALSE(camera->QCameraState(17));

    // Replaces the current state, so only the new number is answered with true; states do not add
    // up.
    sim::Camera::SetState(17);
    EXPECT_TRUE(camera->QCameraState(17));
    EXPECT_FALSE(camera->QCameraState(0));
    ASSERT_NE(camera->currentState, nullptr);
    EXPECT_EQ(camera->currentState->id, 17);

    // The camera stays but has no current state. `QCameraState` must then answer false and not
    // read through the null pointer.
    sim::Camera::SetState(std::nullopt);
    EXPECT_EQ(camera->currentState, nullptr);
    EXPECT_FALSE(camera->QCameraState(17));

    // Unlike a missing state, this takes away the camera itself. Only the new game below brings it
    // back, in first person.
    sim::Camera::SetPresent(false);
    EXPECT_EQ(RE::PlayerCamera::GetSingleton(), nullptr);
    StartGame();
    ASSERT_NE(RE::PlayerCamera::GetSingleton(), nullptr);
    EXPECT_TRUE(RE::PlayerCamera::GetSingleton()->QCameraState(0));
}

TEST_F(World, ProcessListsHoldTheHighProcessHandles)
{
    RE::ProcessLists* lists = RE::ProcessLists::GetSingleton();
    ASSERT_NE(lists, nullptr);
    EXPECT_EQ(lists->numberHighActors, 0u);

    // The handles are stored exactly as given. The repeated 7 and the values 0 and 1, which no
    // lookup resolves, stay in, so a reader of the list has to cope with them.
    world_.SetHighProcessHandles({7, 0, 1, 7});
    ASSERT_EQ(lists->numberHighActors, 4u);
    EXPECT_EQ(std::vector<std::uint32_t>(lists->highActorHandles, lists->highActorHandles + 4),
              (std::vector<std::uint32_t>{7, 0, 1, 7}));

    // Hides the lists without discarding them: once present again, the accessor returns the same
    // object.
    world_.SetProcessListsPresent(false);
    EXPECT_EQ(RE::ProcessLists::GetSingleton(), nullptr);
    world_.SetProcessListsPresent(true);
    EXPECT_EQ(RE::ProcessLists::GetSingleton(), lists);
}

TEST_F(World, ReadLocksCountTheirReaders)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    RE::TESObjectREFR* player = world_.Player();
    ASSERT_NE(player->extraList, nullptr);
    RE::BSReadWriteLock& lock = player->extraList->extraRWLock;
    {
        // The same thread may take the read lock twice, and each holder counts. Both give theirs
        // back at the closing brace, so the count goes from 2 to 0.
        RE::BSAutoReadLock outer(lock);
        RE::BSAutoReadLock inner(lock);
        EXPECT_EQ(lock.lockCount, 2u);
    }
    EXPECT_EQ(lock.lockCount, 0u);
    // The count is already 0 here; one more release has to stop the game and not wrap the unsigned
    // count around.
    EXPECT_DEATH(lock.UnlockRead(), "released while nobody holds it");
}

TEST_F(World, ANewGameStartsAFreshWorld)
{
    world_.AddForm({.id = 0x700, .type = kWeapon});
    world_.SetProcessListsPresent(false);

    StartGame();
    // The same `world_` object serves both games, so this shows that its forms were cleared and
    // not merely that a new world was made.
    EXPECT_EQ(RE::TESForm::LookupByID(0x700), nullptr);
    ASSERT_NE(world_.Player(), nullptr);
    EXPECT_EQ(RE::TESForm::LookupByID(0x14), world_.Player());
    EXPECT_NE(RE::ProcessLists::GetSingleton(), nullptr);

    sim::GameOptions exhausted;
    // With no game heap the start still returns, but the player and the singletons checked below
    // are null. Code under test can thus be run against a game that lacks them.
    exhausted.faults.gameHeapExhausted = true;
    StartGame(std::move(exhausted));
    EXPECT_EQ(world_.Player(), nullptr);
    EXPECT_EQ(RE::ProcessLists::GetSingleton(), nullptr);
    EXPECT_EQ(RE::TESDataHandler::GetSingleton(), nullptr);
    EXPECT_EQ(RE::PlayerCamera::GetSingleton(), nullptr);
}

} // namespace

/*
 * Checks which objects count as persistence promoters and how the promoter list of a reference is
 * walked. CanBePersistentPromoter judges one address by its vtable, and GetPersistencePromoters
 * reads the storage named by a reference's extra data and returns the accepted entries in order.
 * The fixture makes references over one shared base form and can attach promoter storage to them,
 * including contents that no valid list would hold. Since a walk that stops early still returns
 * what it had gathered, many cases also check the log line that tells why it stopped.
 */
#include "Helpers/Persistence.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Helpers/CodeBytes.h"
#include "Helpers/Globals.h"
#include "Helpers/Logging.h"
#include "PluginFixture.h"
#include "RE/IDs.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESObjectREFR.h"
#include "REL/Relocation.h"
#include "sim/Persistence.h"
#include "sim/World.h"

namespace {

using vpe::test::PluginTest;
using Forms = std::vector<RE::TESForm*>;

constexpr std::uint8_t kMisc = 0x20;

class PersistencePromoters : public PluginTest
{
protected:
    // The parent's set-up runs before anything is added to the world. Ref() needs base_, so no
    // reference can be made before this has finished.
    void SetUp() override
    {
        PluginTest::SetUp();
        base_ = world_.AddForm({.id = 0x100, .type = kMisc});
    }
    RE::TESObjectREFR* Ref(std::uint32_t a_id, std::vector<sim::ExtraData> a_extra = {})
    {
        return world_.AddReference(base_, {.id = a_id, .extra = std::move(a_extra)});
    }
    // Makes a new reference on each call, with IDs counting up from 0x1000 to keep clear of the
    // hand-picked ones such as 0x200 and 0x300.
    RE::TESObjectREFR* WithPromoters(const std::vector<const void*>& a_forms)
    {
        return Ref(next_++, {sim::extra::Promoters(a_forms)});
    }
    // Needs the exact level and text but allows other lines around it, because a walk may log more
    // than the line under test.
    bool HasLine(spdlog::level::level_enum a_level, const std::string& a_text)
    {
        for (const auto& line : log_.Lines()) {
            if (line.level == a_level && line.text == a_text) {
                return true;
            }
        }
        return false;
    }

    sim::World& world_ = sim::World::Get();
    RE::TESForm* base_ = nullptr;
    std::uint32_t next_ = 0x1000;
};

TEST_F(PersistencePromoters, EveryListedClassCanBeAPromoterAndNoOtherTableCan)
{
    // Builds one object per listed vtable and expects it to be accepted. It returns the length of
    // the list, so that the sum below can be checked.
    const auto check = [](const auto& a_ids) {
        for (const REL::ID& id : a_ids) {
            SCOPED_TRACE(id.id());
            auto* object = sim::persistence::AddObjectWithVtable(id);
            EXPECT_TRUE(CanBePersistentPromoter(reinterpret_cast<std::uintptr_t>(object), false));
        }
        return a_ids.size();
    };
    const std::size_t supported =
        check(RE::ID::Persistence::PromoterVtables) + check(RE::ID::TESObjectREFR::KindVtables) +
        check(RE::ID::Actor::KindVtables) + check(RE::ID::TESObjectCELL::KindVtables);
    // Pins the size of the four lists together. An entry dropped from a list would otherwise go
    // unnoticed, as the loop would just run once less. Adding or removing a supported class means
    // changing this number.
    EXPECT_EQ(supported, 377u);

    // A real form of the wrong class, an alias and a zero address are all refused without a log
    // line, unlike the heap-floor address further down.
    auto* keyword = world_.AddKeyword(0x300);
    EXPECT_FALSE(CanBePersistentPromoter(reinterpret_cast<std::uintptr_t>(keyword), false));
    auto* alias = sim::persistence::AddObjectWithVtable(RE::ID::BGSRefAlias::Vtable);
    EXPECT_FALSE(CanBePersistentPromoter(reinterpret_cast<std::uintptr_t>(alias), false));
    EXPECT_FALSE(CanBePersistentPromoter(0, false));
    EXPECT_TRUE(Lines().empty());
    // an address that cannot hold an object is refused without being read
    EXPECT_FALSE(CanBePersistentPromoter(RE::ID::MemoryManager::kHeapFloor, false));
    // The floor value itself is already refused, so the lowest acceptable address lies above it.
    EXPECT_EQ(Lines(), std::vector<std::string>{"[CanBePersistentPromoter] PtrCheck exception"});
}

// An entry is dropped when it equals the one just before it, not when it appeared earlier. So A,
// A, B becomes A, B, while A, B, A keeps all three, and callers must be ready for duplicates.
TEST_F(PersistencePromoters, StorageOrderWithOnlyConsecutiveRepeatsLeftOut)
{
    auto* a = Ref(0x200);
    auto* b = Ref(0x201);
    // Made from a bare vtable instead of AddReference, to show that entries of other kinds are
    // returned as well.
    auto* quest = static_cast<RE::TESForm*>(
        sim::persistence::AddObjectWithVtable(RE::ID::Persistence::PromoterVtables.front(), 0x202));
    const struct
    {
        std::vector<const void*> storage;
        Forms expected;
    } rows[] = {
        {{a}, {a}}, {{a, a, b}, {a, b}}, {{a, b, a}, {a, b, a}}, {{quest, a}, {quest, a}}, {{}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.storage.size());
        EXPECT_EQ(GetPersistencePromoters(WithPromoters(row.storage)), row.expected);
    }
}

// The walk stops at a bad entry instead of skipping it, and keeps what came before. For A,
// keyword, A the result is just A.
TEST_F(PersistencePromoters, WalkEndsAtTheFirstImplausibleOrUnsupportedEntry)
{
    auto* a = Ref(0x200);
    auto* keyword = world_.AddKeyword(0x300);
    // Addresses inside the game module are not null and look like pointers, yet they are no heap
    // objects, so the range check has to refuse them.
    const auto base = static_cast<std::uintptr_t>(GameModuleHandle);
    const struct
    {
        const char* what;
        std::vector<const void*> storage;
        Forms expected;
        std::string line;
    } rows[] = {
        {"a non-pointer first entry",
         {reinterpret_cast<const void*>(0x1234)},
         {},
         "[GetPersistencePromoters] Form_address [1234] is out of range. Exiting loop..."},
        {"a pointer into the module",
         {a, reinterpret_cast<const void*>(base + 0x1000)},
         {a},
         "[GetPersistencePromoters] Form_address [" + GetAddressAsHex(base + 0x1000, false) +
             "] is out of range. Exiting loop..."},
        {"an unsupported class",
         {a, keyword, a},
         {a},
         "[GetPersistencePromoters] Form_Ptr points to an unsupported form: " + GetPointerAsHex(keyword)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Emptied for each row, so that a line left by an earlier row cannot satisfy this one.
        log_.Clear();
        EXPECT_EQ(GetPersistencePromoters(WithPromoters(row.storage)), row.expected);
        const auto lines = Lines();
        EXPECT_NE(std::ranges::find(lines, row.line), lines.end());
    }
    // an object whose first word lies outside the module's table window ends the walk too
    auto* stray = sim::persistence::AddObjectWithVtable(RE::ID::Persistence::PromoterVtables.front());
    // The address of a reference serves as the false vtable: it is readable memory, but on the
    // heap and not among the module's tables.
    const std::uintptr_t outside = reinterpret_cast<std::uintptr_t>(a);
    // Overwrites the first word, where the vtable pointer sits, and leaves the rest of the object
    // as built.
    std::memcpy(stray, &outside, sizeof(outside));
    EXPECT_EQ(GetPersistencePromoters(WithPromoters({a, stray})), Forms{a});
    EXPECT_TRUE(HasLine(spdlog::level::err, "[GetPersistencePromoters] Form_vTable is out of range: " +
                                                GetAddressAsHex(outside, false)));
}

// Two kinds of empty result are told apart. A promoter entry with an unusable storage address logs
// a warning, while a reference that has no such entry stays silent.
TEST_F(PersistencePromoters, ImplausibleStorageOrNoPromoterEntryGivesNothing)
{
    const auto floor = RE::ID::MemoryManager::kHeapFloor;
    // Zero, the heap floor itself and the module's base address must all fail the same range
    // check.
    for (const std::uintptr_t storage :
         {std::uintptr_t{0}, floor, static_cast<std::uintptr_t>(GameModuleHandle)}) {
        SCOPED_TRACE(storage);
        log_.Clear();
        EXPECT_TRUE(GetPersistencePromoters(Ref(next_++, {sim::extra::PromoterStorage(storage)})).empty());
        EXPECT_TRUE(HasLine(spdlog::level::warn, "[GetPersistencePromoters] promoterStorage address [" +
                                                     GetAddressAsHex(storage, false) + "] is out of range."));
    }
    // Null reference, list without a promoter entry, and no list at all: none of them reaches the
    // storage check.
    log_.Clear();
    EXPECT_TRUE(GetPersistencePromoters(nullptr).empty());
    EXPECT_TRUE(GetPersistencePromoters(Ref(0x210)).empty());
    EXPECT_TRUE(
        GetPersistencePromoters(world_.AddReference(base_, {.id = 0x211, .extraDataList = false})).empty());
    EXPECT_TRUE(Lines().empty()) << "no walk without promoter data";
}

TEST_F(PersistencePromoters, WalkStopsAfterFiveHundredEntries)
{
    auto* a = Ref(0x200);
    auto* b = Ref(0x201);
    std::vector<const void*> storage;
    // Gives 600 entries. The first 200 are all A, and from there A stands at even and B at odd
    // positions.
    for (int i = 0; i < 300; ++i) {
        storage.push_back(a);
        storage.push_back(i < 100 ? static_cast<const void*>(a) : b); // 100 skipped repeats count as passes
    }
    const Forms promoters = GetPersistencePromoters(WithPromoters(storage));
    // passes 0-199 give A once and skip its repeats, pass 200 skips A again, passes 201-499 alternate
    // B, A, ... B; the entries after the 500th are never read
    ASSERT_EQ(promoters.size(), 300u);
    EXPECT_EQ(promoters.back(), b);
    EXPECT_TRUE(
        HasLine(spdlog::level::info, "[GetPersistencePromoters] acquired (300) promoter Forms in total."));
}

// The log gates affect the output but not the result: the walk still stops at the bad second
// entry, which would otherwise be logged, and returns A.
TEST_F(PersistencePromoters, SilentWithBothGatesOff)
{
    auto* a = Ref(0x200);
    bLogging = 0;
    EXPECT_EQ(GetPersistencePromoters(WithPromoters({a, reinterpret_cast<const void*>(1)})), Forms{a});
    bLogging = 1;
    EXPECT_TRUE(Lines().empty());
    bDebugLogging = 1;
    // This reference has no promoter entry, so the line comes from the call itself, before any
    // walk. The form ID is printed as eight hex digits.
    GetPersistencePromoters(a);
    EXPECT_EQ(Lines().front(),
              "[GetPersistencePromoters] called for reference [00000200 | " + GetPointerAsHex(a) + "].");
}

} // namespace

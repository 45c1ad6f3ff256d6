/*
 * Checks how references are made persistent through promoters, and how the natives that do it
 * behave on missing data, bad text, failed memory writes and concurrent calls. Ref builds a
 * reference in a chosen state, a native or the ForcePersistent routine acts on it, and the outcome
 * is read back from the promoter data, the simulation's call counters, the log lines and the bytes
 * at the patched call site. Those counters, site bytes and logging gates are shared by the whole
 * process, so tests that expect exact counts need a freshly started game.
 */
#include "Papyrus/PersistenceNatives.h"

#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "Helpers/Logging.h"
#include "Helpers/Persistence.h"
#include "NativesFixture.h"
#include "RE/A/Actor.h"
#include "RE/IDs.h"
#include "RE/T/TESObjectREFR.h"
#include "sim/Persistence.h"

namespace {

namespace persistence = sim::persistence;
using sim::Value;

constexpr std::uint32_t kPersistentFlag = 0x400;
constexpr std::uint8_t kMisc = 0x20;

class Persistence : public vpe::test::NativesTest
{
protected:
    void SetUp() override
    {
        NativesTest::SetUp();
        MakeForms();
    }
    // Kept apart from SetUp so that a test which starts the game again with other options can
    // rebuild the forms. base_ has to come first, because holder_ is placed from it.
    void MakeForms()
    {
        base_ = World().AddForm({.id = 0x100, .type = kMisc});
        // a reference can hold another one persistent (a form the walk over promoters accepts)
        holder_ = World().AddReference(base_, {.id = 0x300});
    }

    // The defaults describe an ordinary reference: it has an extra data list, but neither the
    // persistent flag nor promoters. A row in a table names only what differs from that.
    struct RefSetup
    {
        bool list{true};
        bool persistentFlag{false};
        std::vector<const void*> promoters{};
        bool ownPromoter{false}; // the reference itself is its last promoter
    };
    RE::TESObjectREFR* Ref(const RefSetup& a_setup)
    {
        std::vector<sim::ExtraData> extra;
        // With no promoters the extra data stays empty, which gives a reference that has a list
        // but no promoter data on it.
        if (!a_setup.promoters.empty()) {
            extra.push_back(sim::extra::Promoters(a_setup.promoters));
        }
        RE::TESObjectREFR* ref = World().AddReference(
            base_, {.id = next_++, .extraDataList = a_setup.list, .extra = std::move(extra)});
        // The reference's address is known only once it has been added, so it cannot be passed in
        // promoters and is promoted afterwards.
        if (a_setup.ownPromoter) {
            persistence::Promote(ref, ref);
        }
        if (a_setup.persistentFlag) {
            // Sets the bit directly, without any promotion, and keeps the other form flags.
            ref->formFlags |= kPersistentFlag;
        }
        return ref;
    }

    // Tells whether the reference is among its own promoters, which is the mark that forcing
    // leaves and withdrawing removes. It compares addresses only.
    static bool Own(const RE::TESObjectREFR* a_ref)
    {
        const auto promoters = persistence::PromotersOf(a_ref);
        return std::ranges::find(promoters, a_ref) != promoters.end();
    }

    // Uppercase digits without prefix or padding, the form the text natives are given here: the
    // first reference, 0x1000, becomes "1000".
    static std::string Hex(const RE::TESForm* a_form) { return fmt::format("{:X}", a_form->formID); }

    // The result tells whether there was a change to ask the game for, not whether the game
    // accepted it: a refused call still gives true. Use Own or the call counters to see the
    // effect.
    bool Force(RE::TESObjectREFR* a_ref, bool a_persistent, bool a_patch)
    {
        return Call("ForcePersistent", {Value::Form(a_ref), Value::Bool(a_persistent), Value::Bool(a_patch)})
            .b;
    }

    RE::TESForm* base_{nullptr};
    RE::TESForm* holder_{nullptr};
    std::uint32_t next_{0x1000};
};

TEST_F(Persistence, PromoteDemoteAndMembershipOnAReferenceWithAList)
{
    RE::TESObjectREFR* ref = Ref({});
    // Asks again on each use, so the same question can be put before and after each change.
    const auto member = [&] {
        return Call("IsPersistencePromotedBy", {Value::Form(ref), Value::Form(holder_)}).b;
    };
    EXPECT_FALSE(member());
    EXPECT_FALSE(Call("IsPromotedPersistent", {Value::String(Hex(ref))}).b);

    EXPECT_TRUE(Call("PromoteReference", {Value::Form(ref), Value::Form(holder_)}).b);
    EXPECT_TRUE(member());
    EXPECT_EQ(persistence::PromotersOf(ref), std::vector<const void*>{holder_});
    EXPECT_EQ(GetPersistencePromoters(ref), std::vector<RE::TESForm*>{holder_})
        << "the walk reads what the game wrote";
    EXPECT_EQ(Call("IsPersistent", {Value::String(Hex(ref))}).i, 1);
    EXPECT_TRUE(Call("IsPromotedPersistent", {Value::String(Hex(ref))}).b);

    EXPECT_TRUE(Call("DemoteReference", {Value::Form(ref), Value::Form(holder_)}).b);
    EXPECT_FALSE(member());
    EXPECT_TRUE(persistence::PromotersOf(ref).empty());
    EXPECT_EQ(Call("IsPersistent", {Value::String(Hex(ref))}).i, 0);
    EXPECT_FALSE(Call("IsPromotedPersistent", {Value::String(Hex(ref))}).b);

    // Exactly one call each shows that the queries in between neither promoted nor demoted
    // anything.
    const auto calls = persistence::CallCounts();
    EXPECT_EQ(calls.promotes, 1u);
    EXPECT_EQ(calls.demotes, 1u);
}

TEST_F(Persistence, PromoterReadsWhileExtraDataIsCopiedOntoTheListFromAnotherThread)
{
    // one script thread copies extra data onto a reference's list while others test its promoters and
    // force it persistent; a fresh reference each round, since a copy adds only the kinds the list lacks
    RE::TESObjectREFR* named = World().AddReference(base_, {.id = next_++, .displayName = "Marked Crate"});
    constexpr int kRounds = 8;
    int found = 0;
    int forced = 0;
    for (int round = 0; round < kRounds; ++round) {
        RE::TESObjectREFR* ref = Ref({});
        std::thread copier([&] { Call("CopyReferenceExtraData", {Value::Form(named), Value::Form(ref)}); });
        std::thread tester(
            [&] { found += Call("IsPersistencePromotedBy", {Value::Form(ref), Value::Form(holder_)}).b; });
        // Each counter is written by one thread per round, and all three threads are joined before
        // the next round, so plain ints are enough. The joins also keep ref alive for the lambdas,
        // which capture it by reference.
        std::thread forcer([&] { forced += Force(ref, true, true); });
        copier.join();
        tester.join();
        forcer.join();
        EXPECT_TRUE(Own(ref));
    }
    // holder_ is never made a promoter, so the answer must be false however the three threads
    // interleave.
    EXPECT_EQ(found, 0);
    EXPECT_EQ(forced, kRounds);
    // One test per round, 8 in all: forcing does not go through the counted membership test.
    EXPECT_EQ(persistence::CallCounts().membershipTests, std::size_t{kRounds});
}

TEST_F(Persistence, WithoutAListTheCallsAreMadeAndNothingIsRecorded)
{
    RE::TESObjectREFR* ref = Ref({.list = false});
    // The two results differ without a list: promoting gives false although the game was called,
    // while demoting gives true although there was nothing to remove. The membership question is
    // answered without a game call.
    EXPECT_FALSE(Call("PromoteReference", {Value::Form(ref), Value::Form(holder_)}).b);
    EXPECT_TRUE(Call("DemoteReference", {Value::Form(ref), Value::Form(holder_)}).b);
    EXPECT_FALSE(Call("IsPersistencePromotedBy", {Value::Form(ref), Value::Form(holder_)}).b);
    const auto calls = persistence::CallCounts();
    EXPECT_EQ(calls.promotes, 1u);
    EXPECT_EQ(calls.demotes, 1u);
    EXPECT_EQ(calls.membershipTests, 0u);
}

TEST_F(Persistence, NoneArgumentsOrNoPromotionObjectGiveFalseWithoutAGameCall)
{
    RE::TESObjectREFR* ref = Ref({});
    const struct
    {
        const char* native;
        RE::TESForm* ref;
        RE::TESForm* promoter;
    } rows[] = {
        {"PromoteReference", nullptr, holder_},        {"PromoteReference", ref, nullptr},
        {"DemoteReference", nullptr, holder_},         {"DemoteReference", ref, nullptr},
        {"IsPersistencePromotedBy", nullptr, holder_}, {"IsPersistencePromotedBy", ref, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.native);
        EXPECT_FALSE(Call(row.native, {Value::Form(row.ref), Value::Form(row.promoter)}).b);
    }
    persistence::SetPromotionObjectPresent(false);
    // Both arguments are valid now, so only the absent promotion object can cause the refusal.
    EXPECT_FALSE(Call("PromoteReference", {Value::Form(ref), Value::Form(holder_)}).b);
    EXPECT_FALSE(Call("DemoteReference", {Value::Form(ref), Value::Form(holder_)}).b);

    const auto calls = persistence::CallCounts();
    EXPECT_EQ(calls.promotes + calls.demotes + calls.membershipTests, 0u);
    EXPECT_TRUE(persistence::PromotersOf(ref).empty());
}

TEST_F(Persistence, IsPersistentFindsOnlyReferencesByHexadecimalText)
{
    RE::TESObjectREFR* plain = Ref({});
    RE::TESObjectREFR* flagged = Ref({.persistentFlag = true});
    // IsPersistent has three answers: 1 for persistent, 0 for not persistent and -1 when the text
    // leads to no reference. The last row guards against truncation: 0x100000014 cut to 32 bits
    // would be 0x14, the player, and would wrongly give 1.
    const struct
    {
        std::string text;
        std::int32_t persistent;
        bool promoted;
    } rows[] = {
        {"14", 1, false},         // the player, always persistent
        {Hex(plain), 0, false},   //
        {Hex(flagged), 1, false}, // persistent, but without promoter data
        {"100", -1, false},       // a base object
        {"", -1, false},          //
        {"0", -1, false},         //
        {"zz", -1, false},        // garbage
        {"ABCDEF", -1, false},    // names no form
        {"100000014", -1, false}, // beyond 32 bits
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Call("IsPersistent", {Value::String(row.text)}).i, row.persistent);
        EXPECT_EQ(Call("IsPromotedPersistent", {Value::String(row.text)}).b, row.promoted);
    }
}

TEST_F(Persistence, IsPromotedPersistentNeedsThePersistentBitAndPromoterData)
{
    // Only the first row meets both conditions. The others drop the flag, the promoter data or the
    // whole list, and each of these alone is enough for false.
    const struct
    {
        const char* what;
        RefSetup setup;
        bool expected;
    } rows[] = {
        {"flag and promoters", {.persistentFlag = true, .promoters = {holder_}}, true},
        {"promoters, flag clear", {.promoters = {holder_}}, false},
        {"flag, no promoter data", {.persistentFlag = true}, false},
        {"flag, no list", {.list = false, .persistentFlag = true}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        RE::TESObjectREFR* ref = Ref(row.setup);
        EXPECT_EQ(Call("IsPromotedPersistent", {Value::String(Hex(ref))}).b, row.expected);
    }
}

TEST_F(Persistence, ForcingAndWithdrawingFollowOwnPromotionAndThePatch)
{
    // A true result goes with exactly one counted outcome, a false one with none. Forcing a
    // flagged reference unpatched gives true with forceRefused 1 and leaves it without its own
    // promotion; forcing one that is already its own promoter gives false and the game is not
    // called.
    const struct
    {
        const char* what;
        RefSetup setup;
        bool persistent;
        bool patch;
        bool result;
        persistence::Calls calls; // force-persistence outcomes only
        bool ownAfter;
    } rows[] = {
        {"force a reference without the flag", {}, true, false, true, {.forced = 1}, true},
        {"force a flagged reference: refused unpatched",
         {.persistentFlag = true},
         true,
         false,
         true,
         {.forceRefused = 1},
         false},
        {"force a flagged reference patched",
         {.persistentFlag = true},
         true,
         true,
         true,
         {.forced = 1},
         true},
        {"withdraw patched", {.ownPromoter = true}, false, true, true, {.withdrawn = 1}, false},
        {"withdraw unpatched: refused", {.ownPromoter = true}, false, false, true, {.forceRefused = 1}, true},
        {"force an own promoter", {.ownPromoter = true}, true, true, false, {}, true},
        {"withdraw from one that is not its own promoter",
         {.persistentFlag = true, .promoters = {holder_}},
         false,
         true,
         false,
         {},
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Starts over for each row, because the counters are compared exactly: several rows expect
        // forced to be 1, not a running total.
        SetUp();
        // Both gates are switched on so that the checks below can tell a restored gate from one
        // left off by the native.
        bLogging = 1;
        bDebugLogging = 1;
        RE::TESObjectREFR* ref = Ref(row.setup);

        EXPECT_EQ(Force(ref, row.persistent, row.patch), row.result);
        const auto calls = persistence::CallCounts();
        EXPECT_EQ(calls.forced, row.calls.forced);
        EXPECT_EQ(calls.withdrawn, row.calls.withdrawn);
        EXPECT_EQ(calls.forceRefused, row.calls.forceRefused);
        EXPECT_EQ(Own(ref), row.ownAfter);
        // Holds for refused and unpatched rows too: whatever the outcome, the call site must end
        // with its original bytes.
        EXPECT_EQ(persistence::SiteBytesNow(), persistence::ShippedSiteBytes());
        EXPECT_EQ(bLogging, 1);
        EXPECT_EQ(bDebugLogging, 1);
        EXPECT_TRUE(Lines().empty()) << "the native runs with both gates off";
    }
    bDebugLogging = 0;
}

TEST_F(Persistence, ForcingNoneOrThePlayer)
{
    for (const bool persistent : {true, false}) {
        for (const bool patch : {true, false}) {
            EXPECT_FALSE(Force(nullptr, persistent, patch));
        }
    }
    // None is turned away before the game is reached, in all four combinations of the two
    // switches.
    EXPECT_EQ(persistence::CallCounts().forced + persistence::CallCounts().forceRefused, 0u);

    RE::Actor* player = World().Player();
    EXPECT_TRUE(Force(player, true, true));
    EXPECT_TRUE(Own(player));
    EXPECT_TRUE(Call("IsPersistencePromotedBy", {Value::Form(player), Value::Form(player)}).b);
    // The order matters: this second force is refused only because the first one succeeded, and
    // the withdrawal below needs that same promotion.
    EXPECT_FALSE(Force(player, true, true)) << "already its own promoter";
    EXPECT_TRUE(Force(player, false, true));
    EXPECT_FALSE(Own(player));
    // Withdrawing removes the player's own promotion, but the player still counts as persistent.
    EXPECT_EQ(Call("IsPersistent", {Value::String("14")}).i, 1);
}

// The routine itself, with logging on: the patch around the game call and its failures.
class ForcePersistentRoutine : public Persistence
{
protected:
    // Starts the game again so that the chosen VirtualProtect calls fail, counted from 1. The
    // faults are part of the start options, so they cannot be added to a running game, and the
    // forms have to be made anew afterwards.
    void StartWithFailingProtection(std::set<unsigned> a_calls)
    {
        sim::GameOptions options;
        options.faults.failVirtualProtectCalls = std::move(a_calls);
        StartGame(std::move(options));
        MakeForms();
    }
    // 0x90 is the one-byte x86 no-operation. Five of them cover a whole near call, which is the
    // opcode 0xE8 followed by a four-byte offset.
    const persistence::SiteBytes kNoOperation{0x90, 0x90, 0x90, 0x90, 0x90};
};

TEST_F(ForcePersistentRoutine, PatchesOnlyForTheCall)
{
    EXPECT_EQ(persistence::ShippedSiteBytes()[0], 0xE8) << "the site holds a call";
    // The flag makes the game refuse an unpatched call, so success below proves that the patch was
    // in place during it.
    RE::TESObjectREFR* ref = Ref({.persistentFlag = true});
    // The second argument is not the native's choice between forcing and withdrawing: the
    // reference becomes its own promoter with false here and with true in later tests. The third
    // one asks for the patch.
    EXPECT_TRUE(ForcePersistent(ref, false, true));
    EXPECT_TRUE(Own(ref)) << "the patched call was not refused";
    EXPECT_EQ(persistence::SiteBytesNow(), persistence::ShippedSiteBytes());
    EXPECT_TRUE(Lines().empty());

    EXPECT_FALSE(ForcePersistent(nullptr, true, true));
    // Still 1 from the call above, so the null reference added nothing.
    EXPECT_EQ(persistence::CallCounts().forced, 1u);
}

TEST_F(ForcePersistentRoutine, AnUnreadableSiteIsLeftAloneAndTheGameCalledUnpatched)
{
    RE::TESObjectREFR* ref = Ref({.persistentFlag = true});
    persistence::SetCodeReadable(false);
    // True although the game refuses the change: an unreadable site costs the patch, not the call.
    EXPECT_TRUE(ForcePersistent(ref, true, true));
    // Only the routine runs with unreadable code; access is back before the site's bytes are
    // compared.
    persistence::SetCodeReadable(true);
    EXPECT_EQ(persistence::CallCounts().forceRefused, 1u);
    EXPECT_FALSE(Own(ref));
    EXPECT_EQ(persistence::SiteBytesNow(), persistence::ShippedSiteBytes());
    EXPECT_EQ(Lines(),
              (Texts{"[ReadBytes]    (TargetAddress) original Byte at (0) cannot be read.",
                     "[ForcePersistent] read bytes error (01)", "[ForcePersistent] read bytes error (02)"}));
}

TEST_F(ForcePersistentRoutine, FailedWritesAreLoggedAndTheRestoreIsStillTried)
{
    // each write changes the protection twice: the patch's are calls 1 and 2, the restore's 3 and 4
    const struct
    {
        // If call 1 fails, nothing is written, so the game runs unpatched and refuses, and the
        // site is intact. If call 2 fails, the no-operations are already in and the game runs
        // patched. If call 3 fails, the original bytes are not written back and the no-operations
        // stay. If call 4 fails, they are already back.
        unsigned failingCall;
        bool ranPatched;
        bool siteRestored;
        Texts lines;
    } rows[] = {
        {1,
         false,
         true,
         {"[WriteBytes] VirtualProtect error 01.", "[ForcePersistent] write bytes error (01)"}},
        {2,
         true,
         true,
         {"[WriteBytes] VirtualProtect error 02.", "[ForcePersistent] write bytes error (01)"}},
        {3,
         true,
         false,
         {"[WriteBytes] VirtualProtect error 01.", "[ForcePersistent] write bytes error (02)"}},
        {4,
         true,
         true,
         {"[WriteBytes] VirtualProtect error 02.", "[ForcePersistent] write bytes error (02)"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.failingCall);
        // A new start for each row also restarts the numbering of the protection calls, so call 3
        // always means the first one of the restore.
        StartWithFailingProtection({row.failingCall});
        RE::TESObjectREFR* ref = Ref({.persistentFlag = true});
        EXPECT_TRUE(ForcePersistent(ref, true, true));
        EXPECT_EQ(Own(ref), row.ranPatched);
        EXPECT_EQ(persistence::SiteBytesNow(),
                  row.siteRestored ? persistence::ShippedSiteBytes() : kNoOperation);
        EXPECT_EQ(Lines(), row.lines);
    }
}

TEST_F(ForcePersistentRoutine, WithoutThePatchFlagTheCodeIsNotTouched)
{
    // Every protection change would fail and the code cannot be read, so any attempt to patch
    // would leave a log line.
    StartWithFailingProtection({1, 2, 3, 4});
    persistence::SetCodeReadable(false);
    // Left unflagged, because the unpatched game accepts the change only then.
    RE::TESObjectREFR* ref = Ref({});
    EXPECT_TRUE(ForcePersistent(ref, true, false));
    persistence::SetCodeReadable(true);
    EXPECT_TRUE(Own(ref));
    EXPECT_TRUE(Lines().empty()) << "no read, no write";
}

TEST_F(Persistence, PatchedCallsFromSeveralThreadsAtOnceLeaveTheSiteAndTheGatesAsTheyWere)
{
    constexpr int kThreads = 6;
    constexpr int kRounds = 25;
    // flagged references, so the game refuses every change it is not patched for
    std::vector<RE::TESObjectREFR*> refs;
    for (int i = 0; i < kThreads; ++i) {
        // One reference per thread, so the threads compete only for the call site and the gates,
        // not for a promoter list.
        refs.push_back(Ref({.persistentFlag = true, .promoters = {holder_}}));
    }
    bLogging = 1;
    // The gates get different values, so restoring one with the other's value would show up at the
    // end.
    bDebugLogging = 0;
    std::vector<std::thread> threads;
    std::vector<int> failures(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        // t is copied because the loop goes on changing it while the threads run. Each thread
        // writes only its own element of failures, so no lock is needed.
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                failures[t] += Force(refs[t], true, true) ? 0 : 1;
                // Withdrawing undoes the force above, so every round starts from the same state.
                // Without it the next force would find the reference already its own promoter and
                // give false.
                failures[t] += Force(refs[t], false, true) ? 0 : 1;
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, std::vector<int>(kThreads, 0));
    const auto calls = persistence::CallCounts();
    // If one thread restored the site while another was still inside its game call, the game could
    // refuse that change and this count would rise.
    EXPECT_EQ(calls.forceRefused, 0u) << "every game call ran patched";
    // 6 threads times 25 rounds give 150 forced changes, and as many withdrawn ones.
    EXPECT_EQ(calls.forced, std::size_t{kThreads * kRounds});
    EXPECT_EQ(calls.withdrawn, std::size_t{kThreads * kRounds});
    EXPECT_EQ(persistence::SiteBytesNow(), persistence::ShippedSiteBytes());
    EXPECT_EQ(bLogging, 1);
    EXPECT_EQ(bDebugLogging, 0);
    for (RE::TESObjectREFR* ref : refs) {
        // Only the reference's own promotion came and went; the promoter it was built with must
        // survive all rounds.
        EXPECT_EQ(persistence::PromotersOf(ref), std::vector<const void*>{holder_});
    }
}

} // namespace

/*
 * Runs the placement script functions against a simulated game and compares what they return with
 * what the simulation recorded. The fixture builds a world with one base form and the player
 * standing in one cell; Create then calls the script function and notes the heap counters just
 * before it. Tests read the resulting requests, references, log lines and counters afterwards.
 * Steps that make the game misbehave, such as a refused allocation or an ignored mark, have to
 * come before Create. Tests that loop over cases call SetUp again, so each case starts from a new
 * world.
 */
#include "Papyrus/PlacementNatives.h"

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Helpers/FormText.h"
#include "Helpers/Logging.h"
#include "NativesFixture.h"
#include "RE/T/TESObjectCELL.h"
#include "RE/T/TESObjectREFR.h"
#include "RE/T/TESWorldSpace.h"
#include "sim/Actors.h"
#include "sim/Cells.h"
#include "sim/DataHandler.h"
#include "sim/GameHeap.h"
#include "sim/Persistence.h"
#include "sim/Placement.h"

namespace {

namespace placement = sim::placement;
using sim::Value;

constexpr std::uint8_t kMisc = 0x20;

class Placement : public vpe::test::NativesTest
{
protected:
    void SetUp() override
    {
        NativesTest::SetUp();
        MakeWorld();
    }
    // Kept apart from SetUp because a test that starts its own game needs the form and cell again
    // without the base setup. It refreshes form_ and cell_, so pointers taken from an earlier
    // world should not be used after it.
    void MakeWorld()
    {
        form_ = World().AddForm({.id = 0x100, .type = kMisc, .editorID = "Crate"});
        cell_ = World().AddCell({.id = 0x200});
        sim::Cells::MovePlayerTo(cell_);
    }

    // Named arguments for Create. A test writes just the fields it cares about, in declaration
    // order as designated initializers demand; the rest fall back to one reference at the origin,
    // no cell or worldspace, and all flags off.
    struct Args
    {
        RE::TESForm* form;
        std::int32_t count{1};
        sim::Point position{};
        sim::Point angles{};
        RE::TESObjectCELL* cell{nullptr};
        RE::TESWorldSpace* worldSpace{nullptr};
        bool forcePersist{false};
        bool requestFlag{false};
        bool deleteWhenAble{false};
    };
    std::vector<RE::TESObjectREFR*> Create(const Args& a_args)
    {
        // The counters are read before the call so that ExpectLedgersBalanced can work with
        // differences; forms and cells made during setup then do not count. A second Create
        // overwrites both values, so the check has to follow the placement it is about.
        allocationsBefore_ = sim::HeapLedger::Allocations();
        releasesBefore_ = sim::HeapLedger::Releases();
        const Value result =
            Call("CreateReferencesAtCoordinates",
                 {Value::Form(a_args.form), Value::Int(a_args.count), Value::Float(a_args.position.x),
                  Value::Float(a_args.position.y), Value::Float(a_args.position.z),
                  Value::Float(a_args.angles.x), Value::Float(a_args.angles.y), Value::Float(a_args.angles.z),
                  Value::Form(a_args.cell), Value::Form(a_args.worldSpace), Value::Bool(a_args.forcePersist),
                  Value::Bool(a_args.requestFlag), Value::Bool(a_args.deleteWhenAble)});
        std::vector<RE::TESObjectREFR*> refs;
        for (const Value& element : result.elements) {
            refs.push_back(static_cast<RE::TESObjectREFR*>(element.form));
        }
        return refs;
    }

    // Every request of the last placement freed, every count the lookups took given back.
    void ExpectLedgersBalanced(const std::vector<RE::TESObjectREFR*>& a_refs)
    {
        // One allocation and one release are expected for each request, including a request whose
        // creation failed. With the third of five creations failing, three requests were made, so
        // both differences must be 3.
        EXPECT_EQ(sim::HeapLedger::Allocations() - allocationsBefore_, placement::Requests().size());
        EXPECT_EQ(sim::HeapLedger::Releases() - releasesBefore_, placement::Requests().size());
        // A count of 1 is what a reference has when nothing but the world holds it; a lookup that
        // kept its count would leave 2 here.
        for (const RE::TESObjectREFR* ref : a_refs) {
            EXPECT_EQ(World().RefCount(ref), 1) << "a count held on " << ref;
        }
    }

    RE::TESForm* form_{nullptr};
    RE::TESObjectCELL* cell_{nullptr};
    std::size_t allocationsBefore_{0};
    std::size_t releasesBefore_{0};
};

TEST_F(Placement, PlacesInThePlayersCellWithAnglesInRadians)
{
    const auto refs = Create(
        {.form = form_, .count = 3, .position = {1.5f, -2.0f, 300.0f}, .angles = {180.0f, 90.0f, -45.0f}});
    // The returned array must hold the very references the game made, in creation order; the loop
    // below relies on this when it pairs refs[i] with requests[i].
    EXPECT_EQ(refs, placement::Created());
    ASSERT_EQ(refs.size(), 3u);
    const auto requests = placement::Requests();
    ASSERT_EQ(requests.size(), 3u);
    for (std::size_t i = 0; i < refs.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& request = requests[i];
        EXPECT_EQ(request.form, form_);
        EXPECT_EQ(request.position.x, 1.5f);
        EXPECT_EQ(request.position.y, -2.0f);
        EXPECT_EQ(request.position.z, 300.0f);
        // Scripts pass degrees and the request carries radians: 180 becomes 3.1415927, 90 about
        // 1.5708 and -45 about -0.7854. The comparison is exact, so the conversion has to be a
        // single-precision multiplication by this same factor.
        EXPECT_EQ(request.rotation.x, 3.1415927f);
        EXPECT_EQ(request.rotation.y, 90.0f * 0.017453292f);
        EXPECT_EQ(request.rotation.z, -45.0f * 0.017453292f);
        // No cell was passed, so this one can only have come from the player's position.
        EXPECT_EQ(request.cell, cell_);
        EXPECT_EQ(request.worldSpace, nullptr);
        EXPECT_EQ(request.requestFlag, 0);
        EXPECT_TRUE(request.onGameHeap);
        EXPECT_EQ(refs[i]->GetBaseObject(), form_);
        EXPECT_EQ(refs[i]->GetParentCell(), cell_);
        EXPECT_FALSE(Call("IsTemporaryReference", {Value::Form(refs[i])}).b);
    }
    ExpectLedgersBalanced(refs);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(Placement, InAWorldspaceTheRequestsCarryItAndTheArgumentsAreNotRead)
{
    RE::TESWorldSpace* space = sim::Cells::AddWorldSpace({.id = 0x400, .type = 0x47});
    RE::TESObjectCELL* persistentCell = World().AddCell({.id = 0x401});
    sim::Cells::SetPersistentCell(space, persistentCell);
    sim::Cells::SetWorldSpace(cell_, space);
    // These two are decoys: valid objects passed as arguments that differ from where the player
    // is. If the arguments were read, they would turn up in the requests below.
    RE::TESObjectCELL* otherCell = World().AddCell({.id = 0x402});
    RE::TESWorldSpace* otherSpace = sim::Cells::AddWorldSpace({.id = 0x403, .type = 0x47});

    const auto refs =
        Create({.form = form_, .count = 2, .cell = otherCell, .worldSpace = otherSpace, .requestFlag = true});
    ASSERT_EQ(refs.size(), 2u);
    for (const auto& request : placement::Requests()) {
        EXPECT_EQ(request.cell, nullptr);
        EXPECT_EQ(request.worldSpace, space);
        EXPECT_EQ(request.requestFlag, 1) << "the second flag sets byte 0x8E";
    }
    // The request named no cell, so the reference ends up in the worldspace's persistent cell and
    // not in the cell the player stands in.
    EXPECT_EQ(refs[0]->GetParentCell(), persistentCell);

    // With the player's cell taken out of its worldspace, the same function must switch to naming
    // the cell. otherSpace is still passed, to show that it does not fill the gap.
    sim::Cells::SetWorldSpace(cell_, nullptr);
    ASSERT_EQ(Create({.form = form_, .worldSpace = otherSpace}).size(), 1u);
    EXPECT_EQ(placement::Requests().back().cell, cell_);
    EXPECT_EQ(placement::Requests().back().worldSpace, nullptr);
}

TEST_F(Placement, NothingIsCreatedWithoutAFormACountOrWhereToPlaceIt)
{
    const struct
    {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture the fixture. They can change
        // just the simulation's static state, which is why the missing form is a separate flag.
        void (*prepare)();
        bool withForm;
        std::int32_t count;
    } rows[] = {
        {"count 0", [] {}, true, 0},
        {"count -1", [] {}, true, -1},
        {"no form", [] {}, false, 2},
        {"a player without a cell", [] { sim::Cells::MovePlayerTo(nullptr); }, true, 2},
        {"no player", [] { sim::Actors::SetPlayerPresent(false); }, true, 2},
        {"no data handler", [] { sim::DataHandler::SetPresent(false); }, true, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Starts the row from a new world; otherwise the player removed by one row could explain
        // the empty result of the next.
        SetUp();
        row.prepare();
        EXPECT_TRUE(Create({.form = row.withForm ? form_ : nullptr, .count = row.count}).empty());
        EXPECT_TRUE(placement::Requests().empty());
    }
}

TEST_F(Placement, ACreationFailingPartWayKeepsTheReferencesMadeBefore)
{
    for (const auto outcome : {placement::Outcome::kNoHandle, placement::Outcome::kStaleHandle}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        SetUp();
        // The third creation is the one that fails. Out of five asked for, two references exist
        // and three requests were sent, and the last two are not attempted.
        placement::SetOutcome(3, outcome);
        const auto refs = Create({.form = form_, .count = 5});
        const auto created = placement::Created();
        ASSERT_EQ(created.size(), 2u);
        EXPECT_EQ(refs, created);
        EXPECT_EQ(placement::Requests().size(), 3u) << "no creation is tried after the failing one";
        ExpectLedgersBalanced(refs);
    }
}

TEST_F(Placement, ARequestRecordTheHeapCannotHoldEndsThePlacement)
{
    // Refusing the first allocation leaves nothing placed; refusing the third leaves the two
    // references made before it.
    for (const std::size_t refused : {1u, 3u}) {
        SCOPED_TRACE(refused);
        SetUp();
        // Taken before the refusal is armed. The refused allocation itself is not counted, so for
        // 3 both differences come to 2.
        const std::size_t taken = sim::HeapLedger::Allocations();
        const std::size_t given = sim::HeapLedger::Releases();
        sim::HeapLedger::RefuseAllocation(refused);
        const auto refs = Create({.form = form_, .count = 5});
        EXPECT_EQ(refs.size(), refused - 1);
        EXPECT_EQ(placement::Requests().size(), refused - 1) << "no request without its record";
        EXPECT_EQ(sim::HeapLedger::Allocations() - taken, refused - 1);
        EXPECT_EQ(sim::HeapLedger::Releases() - given, refused - 1);
        EXPECT_TRUE(Lines().empty());
    }
}

TEST_F(Placement, ForcedPersistentThenTemporary)
{
    const auto refs = Create({.form = form_, .count = 2, .forcePersist = true, .deleteWhenAble = true});
    ASSERT_EQ(refs.size(), 2u);
    for (RE::TESObjectREFR* ref : refs) {
        const auto promoters = sim::persistence::PromotersOf(ref);
        // Each reference is expected to be kept persistent by itself, with no other promoter in
        // the list.
        EXPECT_EQ(promoters, std::vector<const void*>{ref}) << "its own promoter";
        EXPECT_TRUE(Call("IsTemporaryReference", {Value::Form(ref)}).b);
    }
    EXPECT_EQ(sim::persistence::CallCounts().forced, 2u);
    EXPECT_EQ(placement::SetTemporaryCalls(), 2u);
    // Forcing persistence changes code bytes for a while; after the placement they must read as
    // shipped again, and the logging setting checked next must still be on.
    EXPECT_EQ(sim::persistence::SiteBytesNow(), sim::persistence::ShippedSiteBytes());
    EXPECT_EQ(bLogging, 1);
    ExpectLedgersBalanced(refs);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(Placement, AMarkTheGameLeavesClearIsLoggedAndTheReferenceKept)
{
    // The game still receives the call but the mark stays clear, so the function can notice it
    // only by reading the mark back.
    placement::SetTemporaryIgnored(true);
    const auto refs = Create({.form = form_, .count = 2, .deleteWhenAble = true});
    ASSERT_EQ(refs.size(), 2u);
    Texts expected;
    for (RE::TESObjectREFR* ref : refs) {
        expected.push_back("[CreateReferencesAtCoordinates_Velmirante] CreatedRef " +
                           GetReferenceAsString(ref, true, true, true) +
                           " is not Temporary even though bDeleteWhenAble is true");
    }
    EXPECT_EQ(Lines(), expected);
}

TEST_F(Placement, PatchFailuresWhileForcingAreLoggedAndPlacementGoesOn)
{
    // The first memory protection change fails. The world is built again after StartGame, because
    // form_ and cell_ must belong to the game just started.
    sim::GameOptions options;
    options.faults.failVirtualProtectCalls = {1};
    StartGame(std::move(options));
    MakeWorld();
    const auto refs = Create({.form = form_, .count = 2, .forcePersist = true});
    EXPECT_EQ(refs.size(), 2u);
    // Two references are forced but one pair of lines is logged: only the first protection call
    // fails, and the second reference goes through without a message.
    EXPECT_EQ(Lines(),
              (Texts{"[WriteBytes] VirtualProtect error 01.", "[ForcePersistent] write bytes error (01)"}));
    EXPECT_EQ(sim::persistence::SiteBytesNow(), sim::persistence::ShippedSiteBytes());
}

TEST_F(Placement, SetAndReadTheTemporaryMark)
{
    RE::TESObjectREFR* ref = World().AddReference(form_, {.id = 0x300});
    // Debug logging is on for this one call, so exactly one line is expected and the read that
    // follows adds none.
    bDebugLogging = 1;
    Call("SetTemporaryReference", {Value::Form(ref), Value::Bool(true)});
    bDebugLogging = 0;
    EXPECT_TRUE(Call("IsTemporaryReference", {Value::Form(ref)}).b);
    EXPECT_EQ(Lines(), (Texts{"[SetTemporaryReference] result --> complete | params: theRef " +
                              GetFormAsString(ref)}));
    Call("SetTemporaryReference", {Value::Form(ref), Value::Bool(false)});
    EXPECT_FALSE(Call("IsTemporaryReference", {Value::Form(ref)}).b);

    Call("SetTemporaryReference", {Value::Form(nullptr), Value::Bool(true)});
    // Still 2, from setting and clearing the mark above: the call with none did not reach the
    // game.
    EXPECT_EQ(placement::SetTemporaryCalls(), 2u);
    EXPECT_FALSE(Call("IsTemporaryReference", {Value::Form(nullptr)}).b);
}

TEST_F(Placement, TemporaryMarksFromSeveralThreadsAtOnceOnOneReference)
{
    // script threads set, clear and read the one reference's mark at the same moment
    RE::TESObjectREFR* ref = World().AddReference(form_, {.id = 0x300});
    constexpr int kThreads = 4;
    constexpr int kRounds = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int round = 0; round < kRounds; ++round) {
                Call("SetTemporaryReference", {Value::Form(ref), Value::Bool(true)});
                // The result is left unchecked, since another thread may change the mark between
                // the set and this read.
                Call("IsTemporaryReference", {Value::Form(ref)});
                Call("SetTemporaryReference", {Value::Form(ref), Value::Bool(false)});
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // every thread cleared the mark last
    EXPECT_FALSE(Call("IsTemporaryReference", {Value::Form(ref)}).b);
    // 4 threads times 50 rounds times 2 set calls makes 400; the count would fall short if a call
    // were lost.
    EXPECT_EQ(placement::SetTemporaryCalls(), std::size_t{kThreads * kRounds * 2});
}

} // namespace

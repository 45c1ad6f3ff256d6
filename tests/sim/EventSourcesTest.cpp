/*
 * Raises simulated game events by row number or by name and checks what the registered sinks
 * receive and what is recorded of them. The fixture starts a game in a temporary folder, reaches a
 * row's source through the same relocated getter a plugin would call, and registers sinks on it.
 * Raise then lays the given fields into a record, passes it to the row's sinks in turn and returns
 * their answers or an error text. Sources, registrations and missing-source marks belong to the
 * running game, so a restart clears them. Rows count from 1, and row 0 stands for no known source.
 */
#include "sim/Events.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "RE/B/BSTEvent.h"
#include "RE/IDs/EventSources.h"
#include "RE/T/TESForm.h"
#include "REL/Relocation.h"
#include "sim/Game.h"
#include "sim/World.h"
#include "support/TempFolder.h"

namespace {

using RE::BSEventNotifyControl;

// What a sink sees of a record: its first bytes.
struct AnyRecord
{
    // A sink copies all 0x20 bytes whatever the row, so the memory behind a raised record has to
    // be readable that far. The highest field read below ends at 0x14.
    std::byte bytes[0x20];
};
using AnySource = RE::BSTEventSource<AnyRecord>;

// Keeps a copy of the latest record, since the reference it is handed need not outlive the call.
// Only calls is atomic; last and source are plain members, so this sink must not be notified from
// two threads at once.
class TestSink final : public RE::BSTEventSink<AnyRecord>
{
public:
    explicit TestSink(BSEventNotifyControl a_answer = BSEventNotifyControl::kContinue) : answer_(a_answer) {}

    BSEventNotifyControl ProcessEvent(const AnyRecord& a_event, AnySource* a_source) override
    {
        std::memcpy(last.bytes, a_event.bytes, sizeof(last.bytes));
        source = a_source;
        calls.fetch_add(1);
        return answer_;
    }

    template <class T> T At(std::size_t a_offset) const
    {
        // Copying the bytes reads a field of any type without alignment or aliasing trouble.
        // Nothing checks the range: a_offset + sizeof(T) must stay within 0x20.
        T value{};
        std::memcpy(&value, last.bytes + a_offset, sizeof(T));
        return value;
    }

    AnyRecord last{};
    AnySource* source{nullptr};
    std::atomic<int> calls{0};

private:
    BSEventNotifyControl answer_;
};

// Counts only, so that several threads may notify it at once.
class CountingSink final : public RE::BSTEventSink<AnyRecord>
{
public:
    BSEventNotifyControl ProcessEvent(const AnyRecord&, AnySource*) override
    {
        calls.fetch_add(1);
        return BSEventNotifyControl::kContinue;
    }

    std::atomic<int> calls{0};
};

class EventSources : public ::testing::Test
{
protected:
    void SetUp() override { Start(); }

    void Start()
    {
        // The old game has to end first, because only one may run at a time. Assigning straight
        // over game_ would construct the new game while the old one still lived.
        game_.reset();
        sim::GameOptions options;
        options.folder = folder_.path() / "game";
        game_ = std::make_unique<sim::Game>(std::move(options));
    }

    // The game's getter of the row's source, as the plugin calls it.
    static AnySource* Get(std::size_t a_row)
    {
        using Fn = AnySource* (*)();
        // Rows count from 1 and the table from 0, so row 7 reads entry 6. Row 0 would wrap the
        // index, so callers must pass 1 to kRowCount.
        return REL::Relocation<Fn>{RE::kEventSources[a_row - 1].getter}();
    }

    static void Attach(std::size_t a_row, RE::BSTEventSink<AnyRecord>& a_sink)
    {
        // Registration stores the sink's address and nothing here takes it back, so a sink must
        // live as long as its row may still be raised.
        Get(a_row)->RegisterSink(&a_sink);
    }

    // Declared before game_ so that the game is destroyed while its folder still exists.
    vpe::test::TempFolder folder_;
    std::unique_ptr<sim::Game> game_;
};

TEST_F(EventSources, EveryGetterAnswersItsOwnSourceOnTheGameHeap)
{
    std::set<AnySource*> seen;
    for (std::size_t row = 1; row <= sim::Events::kRowCount; ++row) {
        SCOPED_TRACE(row);
        // A source does not exist until its getter is first called, so this check must come before
        // Get. The second Get below has to find the same source and not make another.
        EXPECT_EQ(sim::Events::SourceOf(row), 0u);
        AnySource* source = Get(row);
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(Get(row), source);
        EXPECT_EQ(sim::Events::SourceOf(row), reinterpret_cast<std::uintptr_t>(source));
        EXPECT_GT(reinterpret_cast<std::uintptr_t>(source), 10'000'000'000u);
        seen.insert(source);
    }
    // The set drops repeated addresses, so it reaches the row count only if no two rows share a
    // source.
    EXPECT_EQ(seen.size(), sim::Events::kRowCount);
}

TEST_F(EventSources, NotifiesEverySinkInRegistrationOrderAsOftenAsItWasRegistered)
{
    TestSink first;
    TestSink second;
    Attach(7, first);
    Attach(7, second);
    // A second registration of the same sink is kept and not merged: row 7 now has three entries,
    // giving three answers, two of them from first. The registration on row 8 must stay silent,
    // which leaves second with one call.
    Attach(7, first);
    Attach(8, second);

    const auto result = sim::Events::Raise(7);

    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.answers.size(), 3u);
    EXPECT_EQ(first.calls.load(), 2);
    EXPECT_EQ(second.calls.load(), 1);
    EXPECT_EQ(first.source, Get(7));

    const auto registrations = sim::Events::Registrations();
    ASSERT_EQ(registrations.size(), 4u);
    // Registrations are listed in the order they were made, across rows and with the repeated sink
    // included.
    const std::size_t rows[] = {7, 7, 7, 8};
    const void* sinks[] = {&first, &second, &first, &second};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(registrations[i].row, rows[i]);
        EXPECT_EQ(registrations[i].sink, sinks[i]);
    }
}

TEST_F(EventSources, ASinkAnsweringStopEndsTheNotification)
{
    TestSink stopping(BSEventNotifyControl::kStop);
    TestSink later;
    Attach(1, stopping);
    Attach(1, later);

    const auto result = sim::Events::Raise(1);

    // The stopping answer itself is still recorded; the sinks after it are neither asked nor
    // listed.
    EXPECT_EQ(result.answers, std::vector<BSEventNotifyControl>{BSEventNotifyControl::kStop});
    EXPECT_EQ(later.calls.load(), 0);
}

TEST_F(EventSources, FindsRowsByEventNameOrTypeInAnyCase)
{
    // A row answers to its event name or to its scoped type name, with or without the leading
    // "Events::". The bare last part is not enough, so "ItemPlacedEvent" finds nothing although
    // row 36 has a type ending that way. Row 322 is listed under two different spellings; changing
    // either would change what is looked up.
    const struct
    {
        const char* text;
        std::optional<std::size_t> row;
    } rows[] = {
        {"TESLoadGameEvent", 1},
        {"workshop_itemplacedevent", 36},
        {"Workshop::ItemPlacedEvent", 36},
        {"Events::Workshop::ItemPlacedEvent", 36},
        {"events::bschargenapi::bidatautils::presetnpcchangedevent", 170},
        {"SpaceshipTakeDamageEvent", 322},
        {"Spaceship::TakeDamagEvent", 322},
        {"MonocleMenu_PhotoMode", 362},
        {"ItemPlacedEvent", std::nullopt},
        {"BSInputEvent", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(sim::Events::FindRow(row.text), row.row);
    }
}

TEST_F(EventSources, LaysTheFieldsIntoTheRecordAtTheirOffsets)
{
    auto& world = sim::World::Get();
    RE::TESForm* form = world.AddForm({.id = 0x0001A2B3, .type = 0x2A});

    TestSink equip;
    Attach(7, equip);
    auto result =
        sim::Events::Raise("TESEquipEvent", {{"actor", form}, {"baseObject", form}, {"equipped", true}});
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(equip.At<RE::TESForm*>(0x00), form);
    // The same form is laid down in two ways: actor takes the pointer itself, while baseObject is
    // a number field and takes the form's ID.
    EXPECT_EQ(equip.At<std::uint32_t>(0x08), 0x0001A2B3u);
    EXPECT_EQ(equip.At<std::uint8_t>(0x12), 1u);

    TestSink container;
    Attach(341, container);
    result = sim::Events::Raise(341, {{"from", 0x14u},
                                      {"to", static_cast<RE::TESForm*>(nullptr)},
                                      {"item", form},
                                      {"count", 3u},
                                      {"extra", 9u}});
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(container.At<std::uint32_t>(0x00), 0x14u);
    // A null form in a number field becomes ID 0, just as a plain number such as 0x14 goes in
    // unchanged.
    EXPECT_EQ(container.At<std::uint32_t>(0x04), 0u);
    EXPECT_EQ(container.At<std::uint32_t>(0x08), 0x0001A2B3u);
    EXPECT_EQ(container.At<std::uint32_t>(0x0C), 3u);
    EXPECT_EQ(container.At<std::uint32_t>(0x10), 9u);

    // fields not given are zero
    result = sim::Events::Raise(7);
    ASSERT_EQ(result.error, "");
    // The raise before this one left a pointer and a 1 at these offsets, so zeros here show that
    // each raise starts from a cleared record.
    EXPECT_EQ(equip.At<RE::TESForm*>(0x00), nullptr);
    EXPECT_EQ(equip.At<std::uint8_t>(0x12), 0u);
}

TEST_F(EventSources, RefusesUnknownEventsFieldsAndValuesOfTheWrongKind)
{
    TestSink sink;
    // Most rows below name the event this sink listens to, so a refused raise that still notified
    // anyone would show in its call count.
    Attach(7, sink);
    const struct
    {
        const char* event;
        std::vector<sim::Events::FieldSetting> fields;
        const char* error;
    } rows[] = {
        {"NoSuchEvent", {}, "no event is named 'NoSuchEvent'"},
        {"TESEquipEvent", {{"weapon", true}}, "TESEquipEvent has no field 'weapon'"},
        {"TESEquipEvent", {{"actor", 5u}}, "field 'actor' takes a form"},
        {"TESEquipEvent", {{"equipped", 1u}}, "field 'equipped' takes true or false"},
        {"TESEquipEvent", {{"baseObject", false}}, "field 'baseObject' takes a number"},
        {"TESLoadGameEvent", {{"actor", 1u}}, "TESLoadGameEvent has no field 'actor'"},
    };
    // Kinds are not converted into each other: 1 is no bool and false is no number. The one
    // crossing allowed is a form given to a number field, as in the test above. The error texts
    // are compared whole.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.error);
        const auto result = sim::Events::Raise(row.event, row.fields);
        EXPECT_EQ(result.error, row.error);
        EXPECT_TRUE(result.answers.empty());
    }
    // Row 362 is found by name above, so 0 and 363 lie just outside the two ends of the table.
    EXPECT_EQ(sim::Events::Raise(0).error, "no event type in row 0");
    EXPECT_EQ(sim::Events::Raise(363).error, "no event type in row 363");
    EXPECT_EQ(sink.calls.load(), 0);
}

TEST_F(EventSources, AMissingSourceIsNullAndANonSourceRegistrationIsRecordedAsSuch)
{
    sim::Events::SetSourceMissing(99);
    // The mark covers its own row only; the neighbouring row 98 still gets a source.
    EXPECT_EQ(Get(99), nullptr);
    EXPECT_NE(Get(98), nullptr);

    TestSink sink;
    int notASource = 0;
    // The address of an int is passed off as a source. The call is still recorded, but under row
    // 0, which no event type has.
    reinterpret_cast<AnySource*>(&notASource)->RegisterSink(&sink);
    const auto registrations = sim::Events::Registrations();
    ASSERT_EQ(registrations.size(), 1u);
    EXPECT_EQ(registrations[0].row, 0u);
}

TEST_F(EventSources, ANewGameStartsWithFreshSources)
{
    TestSink sink;
    Attach(5, sink);
    // Together with the registration on row 5 this leaves two kinds of state behind, and the
    // restart has to clear both.
    sim::Events::SetSourceMissing(6);
    Start();

    // Must stay ahead of any Get(5), since the getter would create the source.
    EXPECT_EQ(sim::Events::SourceOf(5), 0u);
    EXPECT_TRUE(sim::Events::Registrations().empty());
    EXPECT_TRUE(sim::Events::Raise(5).answers.empty());
    EXPECT_NE(Get(6), nullptr);
    EXPECT_EQ(sink.calls.load(), 0);
}

TEST_F(EventSources, RaisesFromSeveralThreadsAtOnce)
{
    // TestSink would not do here, because it writes plain members on every notification.
    CountingSink sink;
    Attach(12, sink);
    constexpr int kThreads = 4;
    constexpr int kRaises = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The lambda needs no capture: kRaises is a constant and only its value is read.
        threads.emplace_back([] {
            for (int i = 0; i < kRaises; ++i) {
                sim::Events::Raise(12);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Read after every join, so the count is final: 4 threads with 200 raises each give 800, and a
    // lost notification would lower it.
    EXPECT_EQ(sink.calls.load(), kThreads * kRaises);
}

} // namespace

/*
 * Simulates the game's event sources: one getter per row hands out a source made on demand, sinks
 * register on it, and Raise builds a record from named fields and passes it to the row's sinks in
 * order. The state's arrays are indexed from 0, while rows seen by callers count from 1, so each
 * entry point checks its row and subtracts one. One lock guards the state, but it is released
 * before sinks are notified. A sink can join only after the row's getter has made the source,
 * since registration looks the address up among those made.
 */
#include "Text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

#include <fmt/format.h>

#include "ModuleImage.h"
#include "Placers.h"
#include "RE/IDs.h"
#include "RE/T/TESForm.h"
#include "sim/Events.h"

namespace sim {
namespace {

using RE::BSTEventDetail::SinkBase;

// The game's source of one event type, on the game heap; the plugin only passes its address. Its sinks
// are kept beside it in the state, on the host's heap.
struct Source
{
    // Counts from 1 (the array index plus one), which leaves 0 free to mark a registration on an
    // unknown source.
    std::size_t row;
};

// One game's event sources and sinks; a new game replaces the value whole.
struct EventSourcesState
{
    std::array<Source*, Events::kRowCount> sources{};
    // The sinks are borrowed pointers: nothing here frees them, so a sink must outlive its last
    // notification.
    std::array<std::vector<SinkBase*>, Events::kRowCount> sinks{};
    std::array<bool, Events::kRowCount> missing{};
    std::vector<Events::SinkRegistration> registrations{};
};

// The lock stays out of the base because a reset replaces the base by assignment while the lock is
// held.
struct State : EventSourcesState
{
    std::mutex lock;
};

State& TheState()
{
    // sinks may still be notified while statics are destroyed
    static State* state = new State;
    return *state;
}

// The getter of the row's source: makes it on first use, on the game heap (none when the heap is
// exhausted or the game has no such source).
void* GetSource(std::size_t a_index)
{
    auto& state = TheState();
    std::lock_guard guard(state.lock);
    // Tested before the stored source, so a row marked missing answers null even when its source
    // was made earlier.
    if (state.missing[a_index]) {
        return nullptr;
    }
    if (!state.sources[a_index]) {
        void* memory = GameHeap::Allocate(sizeof(Source), alignof(Source));
        if (!memory) {
            return nullptr;
        }
        state.sources[a_index] = new (memory) Source{a_index + 1};
    }
    return state.sources[a_index];
}

// The game's getters take no arguments, so the row index has to be part of the function itself;
// each index yields a separate function with its own address.
template <std::size_t Index> void* GetSourceOfRow()
{
    return GetSource(Index);
}

template <std::size_t... Index>
constexpr std::array<void* (*)(), sizeof...(Index)> MakeGetters(std::index_sequence<Index...>)
{
    return {&GetSourceOfRow<Index>...};
}

constexpr auto kGetters = MakeGetters(std::make_index_sequence<Events::kRowCount>{});

// The game's sink registration: the sink joins the source's sinks, a repeat as often as it comes.
void RegisterSink(void* a_source, SinkBase* a_sink)
{
    auto& state = TheState();
    std::lock_guard guard(state.lock);
    const auto found = std::find(state.sources.begin(), state.sources.end(), a_source);
    // The null test matters even after a successful search: a null a_source would match the first
    // slot whose source is not made yet, and reading its row would dereference null.
    if (!a_source || found == state.sources.end()) {
        state.registrations.push_back({0, a_sink});
        return;
    }
    const std::size_t row = (*found)->row;
    state.registrations.push_back({row, a_sink});
    // A null sink is recorded among the registrations but never joins the list, so Raise has no
    // null to call.
    if (a_sink) {
        state.sinks[row - 1].push_back(a_sink);
    }
}

using Events::Field;
using Events::FieldKind;

struct RecordFields
{
    std::string_view event;
    std::vector<Field> fields;
};

// The records the richer sinks read, as the game lays them out.
const std::vector<RecordFields>& RecordTable()
{
    // The offsets are bytes from the start of the record. In TESEquipEvent the actor pointer fills
    // 0x00 to 0x07, the form ID 0x08 to 0x0B, and the flag is the single byte at 0x12.
    static const std::vector<RecordFields> table{
        {"TESEquipEvent",
         {{"actor", 0x00, FieldKind::kForm},
          {"baseObject", 0x08, FieldKind::kFormID},
          {"equipped", 0x12, FieldKind::kBool}}},
        {"ReferenceDetach", {{"reference", 0x00, FieldKind::kForm}}},
        {"ReferenceSet3d", {{"reference", 0x00, FieldKind::kForm}}},
        {"TESCombatEvent",
         {{"actor", 0x00, FieldKind::kForm},
          {"target", 0x08, FieldKind::kForm},
          {"state", 0x10, FieldKind::kUInt}}},
        {"Workshop_ItemGrabbedEvent",
         {{"workshop", 0x08, FieldKind::kForm}, {"item", 0x10, FieldKind::kForm}}},
        {"Workshop_ItemMovedEvent", {{"workshop", 0x00, FieldKind::kForm}, {"item", 0x08, FieldKind::kForm}}},
        {"Workshop_ItemPlacedEvent",
         {{"workshop", 0x08, FieldKind::kForm}, {"item", 0x10, FieldKind::kForm}}},
        {"ActorCellChangeEvent",
         {{"actor", 0x00, FieldKind::kForm},
          {"newCell", 0x08, FieldKind::kForm},
          {"oldCell", 0x10, FieldKind::kForm}}},
        {"TESActivateEvent", {{"target", 0x00, FieldKind::kForm}, {"activator", 0x08, FieldKind::kForm}}},
        {"BGSLocationLoadedEvent", {{"location", 0x00, FieldKind::kForm}}},
        {"TESCellFullyLoadedEvent", {{"cell", 0x00, FieldKind::kForm}}},
        {"TESContainerChangedEvent",
         {{"from", 0x00, FieldKind::kFormID},
          {"to", 0x04, FieldKind::kFormID},
          {"item", 0x08, FieldKind::kFormID},
          {"count", 0x0C, FieldKind::kUInt},
          {"extra", 0x10, FieldKind::kUInt}}},
        {"TESFormDeleteEvent", {{"formID", 0x00, FieldKind::kFormID}}},
        {"TESFormIDRemapEvent", {{"oldID", 0x00, FieldKind::kFormID}, {"newID", 0x04, FieldKind::kFormID}}},
        {"TESObjectLoadedEvent",
         {{"reference", 0x00, FieldKind::kFormID}, {"loaded", 0x04, FieldKind::kBool}}},
    };
    return table;
}

// Room for the largest record; game records are 8-byte aligned.
struct Record
{
    // Starts zeroed, so fields a caller leaves out read as null, 0 or false. Write does not check
    // bounds: the furthest field in the table is a pointer at 0x10, ending at 0x18, and any new
    // one must end by 0x20.
    alignas(8) std::byte bytes[0x20]{};
};

// Writes one field; the reason when the value does not fit it.
std::optional<std::string> Write(Record& a_record, const Field& a_field, const Events::FieldValue& a_value)
{
    std::byte* at = a_record.bytes + a_field.offset;
    switch (a_field.kind) {
    case FieldKind::kForm:
        if (const auto* form = std::get_if<RE::TESForm*>(&a_value)) {
            // Copies the pointer itself, not the form behind it, so a null form is stored as a
            // null pointer.
            std::memcpy(at, form, sizeof(*form));
            return std::nullopt;
        }
        return fmt::format("field '{}' takes a form", a_field.name);
    case FieldKind::kFormID:
        // A form ID field takes either a form, whose ID is written (0 for a null form), or a plain
        // number, which falls through to the case below.
        if (const auto* form = std::get_if<RE::TESForm*>(&a_value)) {
            const std::uint32_t id = *form ? (*form)->GetFormID() : 0;
            std::memcpy(at, &id, sizeof(id));
            return std::nullopt;
        }
        [[fallthrough]];
    case FieldKind::kUInt:
        if (const auto* value = std::get_if<std::uint32_t>(&a_value)) {
            std::memcpy(at, value, sizeof(*value));
            return std::nullopt;
        }
        return fmt::format("field '{}' takes a number", a_field.name);
    case FieldKind::kBool:
        if (const auto* value = std::get_if<bool>(&a_value)) {
            *at = std::byte{*value ? std::uint8_t{1} : std::uint8_t{0}};
            return std::nullopt;
        }
        return fmt::format("field '{}' takes true or false", a_field.name);
    }
    return fmt::format("field '{}' has no kind", a_field.name);
}

} // namespace

void PlaceEventSources(ModuleImage& a_image)
{
    for (std::size_t i = 0; i < Events::kRowCount; ++i) {
        // Getter i answers for entry i of the table, so the row numbers used here follow that
        // table's order.
        a_image.PlaceFunction(RE::kEventSources[i].getter, kGetters[i]);
    }
    a_image.PlaceFunction(RE::ID::BSTEventSource::RegisterSink, &RegisterSink);
}

void ResetEventSources(const GameOptions&)
{
    auto& state = TheState();
    std::lock_guard guard(state.lock);
    // The sources go back to the heap before the assignment below drops the only pointers to them.
    // The assignment also forgets sinks, registrations and missing marks, so sinks must register
    // again on a newly made source.
    for (auto* source : state.sources) {
        GameHeap::Deallocate(source);
    }
    static_cast<EventSourcesState&>(state) = EventSourcesState{};
}

namespace Events {

std::optional<std::size_t> FindRow(std::string_view a_nameOrType)
{
    constexpr std::string_view kNamespace = "Events::";
    // The prefix is cut off for the type comparison only; the name is compared with the whole
    // text. "events::Foo" is therefore tried as type "Foo" and as name "events::Foo". The second
    // substr runs only after the prefix matched, so its start is never past the end.
    const std::string_view type = EqualsNoCase(a_nameOrType.substr(0, kNamespace.size()), kNamespace)
                                      ? a_nameOrType.substr(kNamespace.size())
                                      : a_nameOrType;
    for (std::size_t i = 0; i < kRowCount; ++i) {
        if (EqualsNoCase(RE::kEventSources[i].name, a_nameOrType) ||
            EqualsNoCase(RE::kEventSources[i].type, type)) {
            return i + 1;
        }
    }
    return std::nullopt;
}

std::span<const Field> FieldsOf(std::size_t a_row)
{
    if (a_row == 0 || a_row > kRowCount) {
        return {};
    }
    for (const auto& record : RecordTable()) {
        // Compares with the row's name exactly, letter case included. A row without an entry has
        // no fields: raising it with any field fails, while raising it with none sends a zeroed
        // record.
        if (record.event == RE::kEventSources[a_row - 1].name) {
            return record.fields;
        }
    }
    return {};
}

RaiseResult Raise(std::size_t a_row, const std::vector<FieldSetting>& a_fields)
{
    if (a_row == 0 || a_row > kRowCount) {
        return {fmt::format("no event type in row {}", a_row), {}};
    }
    Record record;
    const auto fields = FieldsOf(a_row);
    // All settings are written before any sink is called, so an unknown field or a value of the
    // wrong type returns an error with nobody notified. When a field is named twice, the later
    // value stays.
    for (const auto& setting : a_fields) {
        const auto field = std::find_if(fields.begin(), fields.end(), [&](const Field& a_field) {
            return EqualsNoCase(a_field.name, setting.name);
        });
        if (field == fields.end()) {
            return {fmt::format("{} has no field '{}'", RE::kEventSources[a_row - 1].name, setting.name), {}};
        }
        if (auto error = Write(record, *field, setting.value)) {
            return {std::move(*error), {}};
        }
    }

    Source* source = nullptr;
    std::vector<SinkBase*> sinks;
    {
        auto& state = TheState();
        std::lock_guard guard(state.lock);
        source = state.sources[a_row - 1];
        // Works on a copy, so a sink registered during the notification is first called by the
        // next raise. The source may be null here if its getter never ran, but then the list is
        // empty too.
        sinks = state.sinks[a_row - 1];
    }
    RaiseResult result;
    // outside the locks: a sink may register sinks or raise events itself
    for (auto* sink : sinks) {
        const auto answer = RE::BSTEventDetail::NotifySink(sink, record.bytes, source);
        result.answers.push_back(answer);
        // The stopping answer is kept: if the second of three sinks returns kStop, the result
        // holds two answers and the third sink is not called.
        if (answer == RE::BSEventNotifyControl::kStop) {
            break;
        }
    }
    return result;
}

RaiseResult Raise(std::string_view a_nameOrType, const std::vector<FieldSetting>& a_fields)
{
    const auto row = FindRow(a_nameOrType);
    if (!row) {
        return {fmt::format("no event is named '{}'", a_nameOrType), {}};
    }
    return Raise(*row, a_fields);
}

std::vector<SinkRegistration> Registrations()
{
    auto& state = TheState();
    std::lock_guard guard(state.lock);
    return state.registrations;
}

std::uintptr_t SourceOf(std::size_t a_row)
{
    if (a_row == 0 || a_row > kRowCount) {
        return 0;
    }
    auto& state = TheState();
    std::lock_guard guard(state.lock);
    // Only reports and never makes the source: 0 until the getter has made it. A missing mark does
    // not change the answer.
    return reinterpret_cast<std::uintptr_t>(state.sources[a_row - 1]);
}

void SetSourceMissing(std::size_t a_row, bool a_missing)
{
    if (a_row == 0 || a_row > kRowCount) {
        return;
    }
    auto& state = TheState();
    std::lock_guard guard(state.lock);
    // Affects only what the getter returns. A source already made keeps its sinks, and Raise still
    // reaches them.
    state.missing[a_row - 1] = a_missing;
}

} // namespace Events
} // namespace sim

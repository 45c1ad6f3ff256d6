#pragma once

// The game's event sources: one per event type of the kit's table (RE::kEventSources), reached through
// the getter at the type's relocation ID; the sink registration the game offers at its own ID; and the
// raising of events, from tests and the host, on any thread. A new sim::Game starts with fresh sources.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "RE/B/BSTEvent.h"
#include "RE/IDs/EventSources.h"

namespace RE {
class TESForm;
}

namespace sim::Events {

// Rows count from 1, in the order of the kit's table.
inline constexpr std::size_t kRowCount = RE::kEventSourceCount;

// The row of an event, by the name scripts know it by ("Workshop_ItemPlacedEvent") or by its type
// ("Workshop::ItemPlacedEvent", also "Events::Workshop::ItemPlacedEvent"), letter case ignored.
std::optional<std::size_t> FindRow(std::string_view a_nameOrType);

// One field of an event record that the game fills.
enum class FieldKind
{
    kForm,   // 8-byte pointer to a form (of any class: the sinks test the kind)
    kFormID, // 32-bit form ID; given a form, the form's ID (0 for none)
    kUInt,   // unsigned 32-bit value
    kBool,   // 1 byte
};

struct Field
{
    std::string_view name;
    std::size_t offset;
    FieldKind kind;
};

// The fields of the row's record; empty for the events whose records no sink reads.
std::span<const Field> FieldsOf(std::size_t a_row);

using FieldValue = std::variant<RE::TESForm*, std::uint32_t, bool>;

struct FieldSetting
{
    std::string name;
    FieldValue value;
};

struct RaiseResult
{
    std::string error;                             // why nothing was raised; "" when raised
    std::vector<RE::BSEventNotifyControl> answers; // of each sink notified, in order
};

// Builds the row's record (fields not set are 0 or null) and has the row's source notify its sinks on
// the calling thread, in registration order, until one answers stop. A source nobody asked for yet has
// no sinks. An unknown row or field, or a value of the wrong kind, raises nothing.
RaiseResult Raise(std::size_t a_row, const std::vector<FieldSetting>& a_fields = {});
RaiseResult Raise(std::string_view a_nameOrType, const std::vector<FieldSetting>& a_fields = {});

// A sink registration the game received: the row of the source (0 for an address that is no source)
// and the sink.
struct SinkRegistration
{
    std::size_t row;
    const void* sink;
};

// Every registration since the game started, in order, repeats included.
std::vector<SinkRegistration> Registrations();

// The address of the row's source; 0 until its getter has made it.
std::uintptr_t SourceOf(std::size_t a_row);

// From now on the row's getter answers null (a game without that source), until the next game.
void SetSourceMissing(std::size_t a_row, bool a_missing = true);

} // namespace sim::Events

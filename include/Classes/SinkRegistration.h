#pragma once

// Connecting the sinks to the game: each event type's source, fetched through the ID of its getter,
// and the registration of every sink object with the source of its event type.

#include <cstdint>
#include <span>
#include <string_view>

#include "RE/B/BSTEvent.h"
#include "REL/Relocation.h"

// The game's source of the event type: the getter at the type's relocation ID, called anew each time.
// Null when the game has no source for it.
template <class E> RE::BSTEventSource<E>* GetEventSource()
{
    return static_cast<RE::BSTEventSource<E>*>(E::kSourceID());
}

// Registers the sink with its event type's source; false (nothing registered) when there is no source.
template <class E> bool AttachSink(RE::BSTEventSink<E>& a_sink)
{
    auto* source = GetEventSource<E>();
    if (!source) {
        return false;
    }
    source->RegisterSink(&a_sink);
    return true;
}

// One sink object and how to register it.
struct SinkRow
{
    std::string_view eventName; // the name its ProcessEvent sends
    bool (*attach)();           // AttachSink on the object
};

// The 362 sinks in row order: the order of the known event names.
std::span<const SinkRow> GetSinkRows();

// Registers every sink, in row order, with the source of its event type; a row without a source is
// skipped with an error line naming its event. Returns the number of known events: 365.
std::int32_t RegisterNativeEventSinks();

#pragma once

// The game's event plumbing: a source per event type notifies every sink registered with it.

#include <cstddef>
#include <cstdint>

#include "RE/IDs/Events.h"
#include "REL/Function.h"

namespace RE {

// A sink's answer: kStop ends the notification of the sinks registered after it.
enum class BSEventNotifyControl : std::uint32_t
{
    kContinue = 0,
    kStop = 1,
};

template <class E> class BSTEventSource;

namespace BSTEventDetail {

class SinkBase
{
public:
    SinkBase() = default;
    SinkBase(const SinkBase&) = delete;
    SinkBase& operator=(const SinkBase&) = delete;
    virtual ~SinkBase() = default;

    // Entry of ProcessEvent in a sink's virtual table as this host's compiler lays the table out: the
    // virtual destructor takes two entries (complete and deleting) before it.
    static constexpr REL::VirtualSlot<BSEventNotifyControl(SinkBase*, const void* event, void* source)>
        kSlot_ProcessEvent{0x2};
};

// How a source notifies one sink: the ProcessEvent entry of the sink's table, called with the event
// record and the source. The source knows the record only as bytes, so it calls by entry, as the game does.
inline BSEventNotifyControl NotifySink(SinkBase* a_sink, const void* a_event, void* a_source)
{
    return SinkBase::kSlot_ProcessEvent(a_sink, a_event, a_source);
}

} // namespace BSTEventDetail

template <class E> class BSTEventSink : public BSTEventDetail::SinkBase
{
public:
    using Event = E;

    // Called by the source on the thread that raises the event, once per occurrence.
    virtual BSEventNotifyControl ProcessEvent(const E& a_event, BSTEventSource<E>* a_source) = 0;
};

// The game's source of one event type. Its layout is the game's own: the kit only passes its address.
template <class E> class BSTEventSource
{
public:
    BSTEventSource() = delete;
    BSTEventSource(const BSTEventSource&) = delete;
    BSTEventSource& operator=(const BSTEventSource&) = delete;

    // The game's sink registration: the sink is notified of every event the source raises from now on.
    // A sink registered twice is notified twice. The source must not be null.
    void RegisterSink(BSTEventSink<E>* a_sink) { ID::BSTEventSource::RegisterSink(this, a_sink); }
};

} // namespace RE

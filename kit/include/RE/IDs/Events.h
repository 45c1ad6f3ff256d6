#pragma once

// Game events: the sources' sink registration. The getters of each event type's source are in
// RE/IDs/EventSources.h.

#include "REL/Function.h"

namespace RE::BSTEventDetail {
class SinkBase;
}

namespace RE::ID {

namespace BSTEventSource {
// Adds the sink to the source's sinks.
inline constexpr REL::FunctionID<void(void* source, RE::BSTEventDetail::SinkBase* sink)> RegisterSink{34452};
} // namespace BSTEventSource

} // namespace RE::ID

#pragma once

// What the rest of the simulated game needs of the event sources.

namespace sim::detail {

// Forgets every source with its sinks and every registration: a new game starts without them.
void ResetEventSources();

} // namespace sim::detail

#pragma once

// The simulator's records of the calls the game was asked to make (sounds played, notifications shown,
// packages re-evaluated, items equipped, ...), which tests read. The game itself keeps none of them, so
// each record holds the first kRecordedCalls since the game started and later calls only do what the
// game does: a long run of millions of calls keeps its memory flat.

#include <cstddef>
#include <utility>

namespace sim {

inline constexpr std::size_t kRecordedCalls = 4096;

// Appends the entry while the record holds fewer than kRecordedCalls.
template <class Records> void RecordCall(Records& a_records, typename Records::value_type a_entry)
{
    if (a_records.size() < kRecordedCalls) {
        a_records.push_back(std::move(a_entry));
    }
}

} // namespace sim

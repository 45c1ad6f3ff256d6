#pragma once

// The one reservation of the simulated process, split into the game heap (low), the loader's branch
// pool and the module image (high). The OS places it; it lies above 10,000,000,000.

#include <cstddef>
#include <span>
#include <string_view>

namespace sim::detail {

struct ProcessLayout
{
    std::span<std::byte> heap;       // committed read+write
    std::span<std::byte> branchPool; // reserved; the loader commits what it hands out
    std::span<std::byte> image;      // reserved; the module image commits its sections
};

// Reserved on first use; stops the process when the OS gives no fitting reservation.
const ProcessLayout& Layout();

// Hands the whole pages inside a_range (heap memory no one uses) back to the OS; they stay usable and
// read as zero when next touched.
void ReleasePages(std::span<std::byte> a_range);

// Stops the process with a message on stderr: a programming error of the simulated game.
[[noreturn]] void Fail(std::string_view a_message);

} // namespace sim::detail

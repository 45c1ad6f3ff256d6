#pragma once

// What a callback of the game's container walks answers: go on or stop.

#include <cstdint>

namespace RE::BSContainer {

enum class ForEachResult : std::uint32_t
{
    kStop = 0,
    kContinue = 1,
};

} // namespace RE::BSContainer

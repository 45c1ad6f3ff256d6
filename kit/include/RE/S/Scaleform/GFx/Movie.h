#pragma once

// An interface movie: the Scaleform movie a menu shows.

#include <cstddef>
#include <cstdint>

#include "RE/Layout.h"

namespace RE::Scaleform::GFx {

class ASMovieRootBase;

class Movie
{
public:
    // members
    std::uint8_t pad00[0x18];     // 00
    ASMovieRootBase* asMovieRoot; // 18: may be null
};
RE_ASSERT_OFFSET(Movie, asMovieRoot, 0x18);
static_assert(sizeof(Movie) == 0x20);

} // namespace RE::Scaleform::GFx

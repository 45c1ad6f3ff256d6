#pragma once

// Declarations the event types share with the game kit.

#include <cstdint>

#include "RE/N/NiPointer.h"

namespace RE {

class TESObjectREFR;

// Fills a_refrOut with the reference the handle names (adding a count), through the game's lookup; it
// stays empty for a handle that names none. Handle 0 or an already filled pointer is refused with the
// error line "function parameter error" and leaves a_refrOut as it is.
void LookupREFRByHandle(const std::uint32_t& a_handle, NiPointer<TESObjectREFR>& a_refrOut);

} // namespace RE

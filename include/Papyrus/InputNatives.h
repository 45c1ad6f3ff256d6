#pragma once

// Natives through which scripts ask about keys and controls: whether one is down, how long it has
// been held, and what a key code is called.

#include <cstdint>
#include <string>

#include "Papyrus/Callback.h"

namespace Velmirante {

bool IsKeyDown(VM&, std::uint32_t a_stackID, StaticTag, std::int32_t a_keyCode);
bool IsControlDown(VM&, std::uint32_t a_stackID, StaticTag, std::string a_controlName);
float GetHoldTimeByKeyCode(VM&, std::uint32_t a_stackID, StaticTag, std::int32_t a_keyCode);
float GetHoldTimeByControlName(VM&, std::uint32_t a_stackID, StaticTag, std::string a_controlName);
std::string GetControlNameByKeyCode_Velmirante(VM&, std::uint32_t a_stackID, StaticTag,
                                               std::int32_t a_keyCode, std::int32_t a_context);
std::string GetKeyNameByKeyCode_Velmirante(VM&, std::uint32_t a_stackID, StaticTag, std::int32_t a_keyCode);

} // namespace Velmirante

/*
 * The script and the event are both named by text, and that pair is what the register, query,
 * filter and unregister calls share. The two calls that cover all events take the script name
 * alone.
 */
#pragma once

// Natives through which scripts register for named events, narrow them to filter forms and ask
// about their registrations.

#include <cstdint>
#include <string>
#include <vector>

#include "Papyrus/Callback.h"

namespace RE {
// A forward declaration is enough because forms appear here only as pointers inside vectors; code
// that reads a form's members needs the full type.
class TESForm;
}

namespace Velmirante {

bool RegisterForNativeEvent_Velmirante(VM&, std::uint32_t, StaticTag, std::string a_scriptName,
                                       std::string a_eventName, std::vector<RE::TESForm*> a_forms);
bool UnregisterForNativeEvent_Velmirante(VM&, std::uint32_t, StaticTag, std::string a_scriptName,
                                         std::string a_eventName);
// Gives a 32-bit number, unlike its unregister counterpart, which gives a bool.
std::int32_t RegisterForAllNativeEvents_Velmirante(VM&, std::uint32_t, StaticTag, std::string a_scriptName);
bool IsRegisteredForNativeEvent_Velmirante(VM&, std::uint32_t, StaticTag, std::string a_scriptName,
                                           std::string a_eventName);
bool UnregisterForAllNativeEvents(VM&, std::uint32_t, StaticTag, std::string a_scriptName);
bool AddNativeEventFilter_Velmirante(VM&, std::uint32_t, StaticTag, std::string a_scriptName,
                                     std::string a_eventName, std::vector<RE::TESForm*> a_forms);
bool RemoveNativeEventFilter_Velmirante(VM&, std::uint32_t, StaticTag, std::string a_scriptName,
                                        std::string a_eventName, std::vector<RE::TESForm*> a_forms);
// The vector belongs to the caller, but its elements are pointers to the forms themselves, not
// copies.
std::vector<RE::TESForm*> GetNativeEventFilteredForms_Velmirante(VM&, std::uint32_t, StaticTag,
                                                                 std::string a_scriptName,
                                                                 std::string a_eventName);

} // namespace Velmirante

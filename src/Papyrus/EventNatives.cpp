/*
 * Checks script requests about native events and passes them to NativeEventManager, which holds
 * the registrations and form filters. Script names are lowercased before they reach the manager,
 * so a script registered in one letter case can be unregistered in another. Most natives that take
 * an event name begin with a shared macro that can return from the native early. Adding a filter
 * does its own checks, since it must also refuse known events that have no filter support.
 */
#include "Papyrus/EventNatives.h"

#include <array>
#include <string_view>

#include "Helpers/Logging.h"
#include "Helpers/Strings.h"
#include "PapyrusEventManager/VelmiranteEventManager.h"

namespace Velmirante {
namespace {

using VelmiranteEvents::NativeEventManager;

// Events whose sinks hand the filter test forms to compare.
constexpr std::array<std::string_view, 9> kFilteredEvents{
    "tesequipevent",        "referencedetach",         "referenceset3d",           "tescombatevent",
    "actorcellchangeevent", "tescellfullyloadedevent", "tescontainerchangedevent", "tesobjectloadedevent",
    "tesactivateevent",
};

} // namespace

// The common gate: empty names give the sentinel silently, unknown event names are refused.
#define VPE_EVENT_GATE(a_sentinel)                                                                           \
    if (a_scriptName.empty() || a_eventName.empty()) {                                                       \
        return a_sentinel;                                                                                   \
    }                                                                                                        \
    a_scriptName = ToLowerCopy(std::move(a_scriptName));                                                     \
    a_eventName = ToLowerCopy(std::move(a_eventName));                                                       \
    if (!NativeEventManager.IsKnownEventName(a_eventName)) {                                                 \
        VPE_ERROR("unknown event name '{}'", EscapeLogText(a_eventName));                                    \
        return a_sentinel;                                                                                   \
    }

bool RegisterForNativeEvent_Velmirante(VM&, std::uint32_t, StaticTag, std::string a_scriptName,
                                       std::string a_eventName, std::vector<RE::TESForm*> a_forms)
{
    // May return false from here. Past this line both names are lower case and the event is known:
    // "TESEquipEvent" goes on as "tesequipevent".
    VPE_EVENT_GATE(false)
    return NativeEventManager.Register(std::move(a_scriptName), std::move(a_eventName), std::move(a_forms));
}

bool UnregisterForNativeEvent_Velmirante(VM&, std::uint32_t, StaticTag, std::string a_scriptName,
                                         std::string a_eventName)
{
    VPE_EVENT_GATE(false)
    return NativeEventManager.Unregister(std::move(a_scriptName), std::move(a_eventName));
}

std::int32_t RegisterForAllNativeEvents_Velmirante(VM&, std::uint32_t, StaticTag, std::string a_scriptName)
{
    if (a_scriptName.empty()) {
        // -1 means nothing was attempted, while 0 means each registration was tried and refused.
        return -1;
    }
    // The macro does not fit here because there is no event name to check, so the script name is
    // lowercased by hand.
    a_scriptName = ToLowerCopy(std::move(a_scriptName));
    const auto names = NativeEventManager.GetAllEventNames();
    if (names.empty()) {
        VPE_ERROR("allEventNames.size == 0");
        return -1;
    }

    std::int32_t count = 0;
    for (const auto& name : names) {
        // The script name is copied, not moved, because later rounds and the log lines still need
        // it. The empty braces pass no filter forms.
        if (NativeEventManager.Register(a_scriptName, name, {})) {
            // Counts successes only: with 20 events and 3 refusals the script gets 17.
            ++count;
            VPE_INFO("script '{}' is now registered for event '{}'", EscapeLogText(a_scriptName), name);
        } else {
            // A refusal does not end the loop. The extra query tells a repeated registration apart
            // from other causes in the log.
            VPE_WARN("script '{}' couldn't be registered for event '{}' | is already registered ? {}",
                     EscapeLogText(a_scriptName), name,
                     NativeEventManager.IsRegistered(a_scriptName, name, true) ? 1 : 0);
        }
    }
    return count;
}

bool IsRegisteredForNativeEvent_Velmirante(VM&, std::uint32_t, StaticTag, std::string a_scriptName,
                                           std::string a_eventName)
{
    VPE_EVENT_GATE(false)
    return NativeEventManager.IsRegistered(std::move(a_scriptName), std::move(a_eventName), false);
}

bool UnregisterForAllNativeEvents(VM&, std::uint32_t, StaticTag, std::string a_scriptName)
{
    if (a_scriptName.empty()) {
        return false;
    }
    // One call covers the script's events, so the script name is the only input to check.
    return NativeEventManager.UnregisterForAll(ToLowerCopy(std::move(a_scriptName)));
}

bool AddNativeEventFilter_Velmirante(VM&, std::uint32_t, StaticTag, std::string a_scriptName,
                                     std::string a_eventName, std::vector<RE::TESForm*> a_forms)
{
    // An empty form list is refused without a log line, before the event name is looked at.
    if (a_scriptName.empty() || a_eventName.empty() || a_forms.empty()) {
        return false;
    }
    // Lowercasing must precede the loop, because the entries of kFilteredEvents are lower case and
    // the comparison is exact.
    a_eventName = ToLowerCopy(std::move(a_eventName));
    a_scriptName = ToLowerCopy(std::move(a_scriptName));
    for (const auto filtered : kFilteredEvents) {
        if (a_eventName == filtered) {
            // The strings are moved within a return, so neither the loop nor the log lines below
            // read them afterwards.
            return NativeEventManager.AddFilter(std::move(a_scriptName), std::move(a_eventName),
                                                std::move(a_forms));
        }
    }
    // Both branches lead to the same false; the split serves only to log whether the event is
    // unknown or merely has no filter.
    if (NativeEventManager.IsKnownEventName(a_eventName)) {
        VPE_ERROR("no filter is implemented for event '{}'", EscapeLogText(a_eventName));
    } else {
        VPE_ERROR("unknown event name '{}'", EscapeLogText(a_eventName));
    }
    return false;
}

bool RemoveNativeEventFilter_Velmirante(VM&, std::uint32_t, StaticTag, std::string a_scriptName,
                                        std::string a_eventName, std::vector<RE::TESForm*> a_forms)
{
    // Tested ahead of the macro, so an empty list gives false without an unknown-event error in
    // the log.
    if (a_forms.empty()) {
        return false;
    }
    VPE_EVENT_GATE(false)
    return NativeEventManager.RemoveFilter(std::move(a_scriptName), std::move(a_eventName),
                                           std::move(a_forms));
}

std::vector<RE::TESForm*> GetNativeEventFilteredForms_Velmirante(VM&, std::uint32_t, StaticTag,
                                                                 std::string a_scriptName,
                                                                 std::string a_eventName)
{
    // The sentinel {} becomes an empty array, so a refused name gives the script no forms.
    VPE_EVENT_GATE({})
    return NativeEventManager.GetFilter(std::move(a_scriptName), std::move(a_eventName));
}

#undef VPE_EVENT_GATE

} // namespace Velmirante

#pragma once

// The registry of scripts that asked for named events, and the table of known event names.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace RE {
class TESForm;
}

namespace VelmiranteEvents {

// One script's registration for one event; empty filterForms receives every occurrence.
struct NativeEventRegistration
{
    std::string scriptName;
    std::vector<RE::TESForm*> filterForms;
};

class VelmiranteEventManager
{
public:
    // Fills allEventNames with the known names, lower-cased, in their fixed order; returns the count.
    std::uint64_t BuildNativeEventNames();

    // True when the (lower-cased) name is one of allEventNames.
    bool IsKnownEventName(const std::string& a_name) const;

    // Lower-cased event name -> registrations in the order they were made.
    std::map<std::string, std::vector<NativeEventRegistration>> eventMap;
    std::vector<std::string> allEventNames;

    // Guards eventMap and allEventNames: natives, dispatch and the game's event threads reach them.
    mutable std::recursive_mutex lock;
};

// The one registry.
inline VelmiranteEventManager NativeEventManager;

}  // namespace VelmiranteEvents

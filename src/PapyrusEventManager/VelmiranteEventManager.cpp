#include "PapyrusEventManager/VelmiranteEventManager.h"

#include <algorithm>

#include "Helpers/Strings.h"
#include "PapyrusEventManager/NativeEventNames.h"

namespace VelmiranteEvents {

std::uint64_t VelmiranteEventManager::BuildNativeEventNames()
{
    std::lock_guard guard(lock);
    allEventNames.clear();
    allEventNames.reserve(kNativeEventNames.size());
    for (const auto name : kNativeEventNames) {
        allEventNames.push_back(ToLowerCopy(std::string(name)));
    }
    return allEventNames.size();
}

bool VelmiranteEventManager::IsKnownEventName(const std::string& a_name) const
{
    if (a_name.empty()) {
        return false;
    }
    std::lock_guard guard(lock);
    return std::find(allEventNames.begin(), allEventNames.end(), a_name) != allEventNames.end();
}

}  // namespace VelmiranteEvents

/*
 * Answers script questions about plugin files: which are active, what type each is, who wrote
 * them, and which plugin a form comes from or was last overridden by. The work is done by the
 * helpers, and the three master tests all compare one type lookup with the constants below.
 */
#include "Papyrus/PluginFileNatives.h"

#include <array>

#include "Helpers/Names.h"
#include "Helpers/PluginFiles.h"

namespace Velmirante {
namespace {

// These values are both passed to the name list and compared with the looked-up type, so they must
// match the helper's numbering.
constexpr std::int32_t kFull = 1;
constexpr std::int32_t kSmall = 2;
constexpr std::int32_t kMedium = 3;

} // namespace

std::int32_t GetActivePluginCount(VM&, std::uint32_t, StaticTag)
{
    return ::GetActivePluginCount();
}

std::vector<std::string> GetActivePlugins(VM&, std::uint32_t, StaticTag)
{
    // One call asks for all three kinds.
    constexpr std::array kinds{kFull, kSmall, kMedium};
    return GetActivePluginNames(kinds);
}

std::int32_t GetPluginType(VM&, std::uint32_t, StaticTag, std::string a_pluginName)
{
    return LookupPluginType(a_pluginName);
}

bool IsFullMaster(VM&, std::uint32_t, StaticTag, std::string a_pluginName)
{
    // A type that is none of the three constants makes this test and its two siblings false.
    return LookupPluginType(a_pluginName) == kFull;
}

bool IsSmallMaster(VM&, std::uint32_t, StaticTag, std::string a_pluginName)
{
    return LookupPluginType(a_pluginName) == kSmall;
}

bool IsMediumMaster(VM&, std::uint32_t, StaticTag, std::string a_pluginName)
{
    return LookupPluginType(a_pluginName) == kMedium;
}

std::string LookupLastOverriderPlugin(VM&, std::uint32_t, StaticTag, RE::TESForm* a_form)
{
    return GetLastOverriderPluginName(a_form);
}

std::string LookupSourcePlugin(VM&, std::uint32_t, StaticTag, RE::TESForm* a_form)
{
    return GetSourcePluginName(a_form);
}

std::string GetPluginFileAuthorName(VM&, std::uint32_t, StaticTag, std::string a_pluginName)
{
    return ::GetPluginFileAuthorName(a_pluginName);
}

} // namespace Velmirante

#pragma once

// Natives on the loaded plugin files: how many, their names and kinds, their authors, and the files a
// form comes from or is last overridden by.

#include <cstdint>
#include <string>
#include <vector>

#include "Papyrus/Callback.h"
#include "RE/T/TESForm.h"

namespace Velmirante {

std::int32_t GetActivePluginCount(VM&, std::uint32_t a_stackID, StaticTag);
std::vector<std::string> GetActivePlugins(VM&, std::uint32_t a_stackID, StaticTag);
std::int32_t GetPluginType(VM&, std::uint32_t a_stackID, StaticTag, std::string a_pluginName);
bool IsFullMaster(VM&, std::uint32_t a_stackID, StaticTag, std::string a_pluginName);
bool IsSmallMaster(VM&, std::uint32_t a_stackID, StaticTag, std::string a_pluginName);
bool IsMediumMaster(VM&, std::uint32_t a_stackID, StaticTag, std::string a_pluginName);
std::string LookupLastOverriderPlugin(VM&, std::uint32_t a_stackID, StaticTag, RE::TESForm* a_form);
std::string LookupSourcePlugin(VM&, std::uint32_t a_stackID, StaticTag, RE::TESForm* a_form);
std::string GetPluginFileAuthorName(VM&, std::uint32_t a_stackID, StaticTag, std::string a_pluginName);

} // namespace Velmirante

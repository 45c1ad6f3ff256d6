#pragma once

// Natives on the game's settings by name: writing game settings, reading INI settings (the INI
// preference settings when the INI settings have none), and the interface language's index.

#include <cstdint>
#include <string>

#include "Papyrus/Callback.h"

namespace Velmirante {

bool SetGameSettingFloat(VM&, std::uint32_t a_stackID, StaticTag, std::string a_name, float a_value);
bool SetGameSettingInt(VM&, std::uint32_t a_stackID, StaticTag, std::string a_name, std::int32_t a_value);
bool SetGameSettingBool(VM&, std::uint32_t a_stackID, StaticTag, std::string a_name, bool a_value);
bool SetGameSettingUInt(VM&, std::uint32_t a_stackID, StaticTag, std::string a_name, std::uint32_t a_value);
bool SetGameSettingString(VM&, std::uint32_t a_stackID, StaticTag, std::string a_name, std::string a_value);
float GetINISettingFloat(VM&, std::uint32_t a_stackID, StaticTag, std::string a_name);
std::int32_t GetINISettingInt(VM&, std::uint32_t a_stackID, StaticTag, std::string a_name);
bool GetINISettingBool(VM&, std::uint32_t a_stackID, StaticTag, std::string a_name);
std::uint32_t GetINISettingUInt(VM&, std::uint32_t a_stackID, StaticTag, std::string a_name);
std::string GetINISettingString(VM&, std::uint32_t a_stackID, StaticTag, std::string a_name);
std::int32_t GetInterfaceLanguageIndex_Velmirante(VM&, std::uint32_t a_stackID, StaticTag);

} // namespace Velmirante

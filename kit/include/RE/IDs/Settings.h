#pragma once

// Settings: the game settings, the INI and INI preference settings, and the interface language.

#include <cstdint>

#include "REL/Function.h"

namespace RE {
class GameSettingCollection;
class INISettingCollection;
class Setting;
} // namespace RE

namespace RE::ID {

namespace GameSettingCollection {
// Null until the game has made it.
inline constexpr REL::DataID<RE::GameSettingCollection*> Singleton{879099};
inline constexpr REL::FunctionID<RE::Setting*(const RE::GameSettingCollection* collection, const char* name)>
    GetSetting{88638};
} // namespace GameSettingCollection

namespace INISettingCollection {
inline constexpr REL::DataID<RE::INISettingCollection*> Singleton{885862};     // the INI settings
inline constexpr REL::DataID<RE::INISettingCollection*> PrefSingleton{885866}; // the INI preference settings
} // namespace INISettingCollection

namespace Language {
// The game's index of an interface language named in its INI.
inline constexpr REL::FunctionID<std::int32_t(const char* language)> GetIndex{211747};
} // namespace Language

} // namespace RE::ID

#pragma once

// The game's settings by name: writing a game setting from a value text, reading an INI or INI
// preference setting as a value text, and the index of the interface language.

#include <cstdint>
#include <string>
#include <string_view>

namespace RE {
class INISettingCollection;
class Setting;
} // namespace RE

// How a value crosses between a script and a setting; the code names the value field's kind.
enum SettingType : std::int32_t
{
    kSettingFloat = 1,
    kSettingInt = 2,
    kSettingBool = 3,
    kSettingUInt = 4,
    kSettingString = 5,
};

// The game's lookup of a game setting by name; null for a null name, no collection or no setting.
RE::Setting* LookupGameSetting(const char* a_name);

// The first setting of the collection whose name equals the name, letter case ignored; null for a
// null collection or no match.
RE::Setting* FindINISetting(const RE::INISettingCollection* a_collection, std::string_view a_name);

// Parses the value text into the named game setting's value field as the type says. Refuses (false)
// a text type on a numeric setting and a numeric type on a text setting; a setting whose name begins
// with "s" or "S" is a text setting. Logs only a failed conversion.
bool SetGameSetting(std::string a_setting, std::string a_value, std::int32_t a_settingType);

// The named INI setting's (INI preference setting's) value as text of the requested type; "" when
// there is none or the type does not fit the setting's kind.
std::string GetINISettingText(std::string a_name, std::int32_t a_requestedType);
std::string GetINIPrefSettingText(std::string a_name, std::int32_t a_requestedType);

// The game's index of the language that "sLanguage:General" names; -1 with an error line when the
// setting is missing or empty.
std::int32_t GetInterfaceLanguageIndex();

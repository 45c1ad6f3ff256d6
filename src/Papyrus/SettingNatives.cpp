/*
 * Writes game settings and reads INI settings for scripts, with text as the common form between
 * them. Each setter turns its value into text and passes it on with a type constant, and each
 * getter reads text of its type and parses it back. An empty name is refused before any helper is
 * called.
 */
#include "Papyrus/SettingNatives.h"

#include <fmt/format.h>

#include "Helpers/Settings.h"
#include "Helpers/Strings.h"

namespace Velmirante {
namespace {

// The setting's text from the INI settings, else from the INI preference settings.
std::string ReadSettingText(const std::string& a_name, std::int32_t a_type)
{
    std::string text = GetINISettingText(a_name, a_type);
    // Empty text counts as not found, so a setting whose value is empty also falls through to the
    // preferences.
    if (text.empty()) {
        text = GetINIPrefSettingText(a_name, a_type);
    }
    return text;
}

} // namespace

bool SetGameSettingFloat(VM&, std::uint32_t, StaticTag, std::string a_name, float a_value)
{
    if (a_name.empty()) {
        return false;
    }
    // Fixed notation with six decimals, never an exponent: 0.1 becomes 0.100000 and 0.0000001
    // becomes 0.000000.
    return SetGameSetting(a_name, fmt::format("{:f}", static_cast<double>(a_value)), kSettingFloat);
}

bool SetGameSettingInt(VM&, std::uint32_t, StaticTag, std::string a_name, std::int32_t a_value)
{
    if (a_name.empty()) {
        return false;
    }
    return SetGameSetting(a_name, std::to_string(a_value), kSettingInt);
}

bool SetGameSettingBool(VM&, std::uint32_t, StaticTag, std::string a_name, bool a_value)
{
    if (a_name.empty()) {
        return false;
    }
    // The same text form that GetINISettingBool compares against.
    return SetGameSetting(a_name, a_value ? "1" : "0", kSettingBool);
}

bool SetGameSettingUInt(VM&, std::uint32_t, StaticTag, std::string a_name, std::uint32_t a_value)
{
    if (a_name.empty()) {
        return false;
    }
    return SetGameSetting(a_name, std::to_string(a_value), kSettingUInt);
}

bool SetGameSettingString(VM&, std::uint32_t, StaticTag, std::string a_name, std::string a_value)
{
    if (a_name.empty()) {
        return false;
    }
    return SetGameSetting(a_name, a_value, kSettingString);
}

float GetINISettingFloat(VM&, std::uint32_t, StaticTag, std::string a_name)
{
    if (a_name.empty()) {
        return 0.0f;
    }
    // A missing setting, text that does not parse and a real zero all give 0, so scripts cannot
    // tell them apart.
    return ParseFloat(ReadSettingText(a_name, kSettingFloat)).value_or(0.0f);
}

std::int32_t GetINISettingInt(VM&, std::uint32_t, StaticTag, std::string a_name)
{
    if (a_name.empty()) {
        return 0;
    }
    return ParseDecimalInt32(ReadSettingText(a_name, kSettingInt)).value_or(0);
}

bool GetINISettingBool(VM&, std::uint32_t, StaticTag, std::string a_name)
{
    if (a_name.empty()) {
        return false;
    }
    // Only the exact text 1 is true; anything else, a missing setting included, is false.
    return ReadSettingText(a_name, kSettingBool) == "1";
}

std::uint32_t GetINISettingUInt(VM&, std::uint32_t, StaticTag, std::string a_name)
{
    if (a_name.empty()) {
        return 0;
    }
    // Needs the unsigned parser, because values from 2147483648 up do not fit the signed one.
    return ParseDecimalUInt32(ReadSettingText(a_name, kSettingUInt)).value_or(0);
}

std::string GetINISettingString(VM&, std::uint32_t, StaticTag, std::string a_name)
{
    if (a_name.empty()) {
        return {};
    }
    // Returned as read, so empty text can mean either a missing setting or an empty value.
    return ReadSettingText(a_name, kSettingString);
}

std::int32_t GetInterfaceLanguageIndex_Velmirante(VM&, std::uint32_t, StaticTag)
{
    return ::GetInterfaceLanguageIndex();
}

} // namespace Velmirante

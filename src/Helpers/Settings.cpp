/*
 * Reads and writes the game's settings as text. SetGameSetting finds a game setting, parses the
 * text for the requested type and stores it; the INI readers search one of two collections and
 * format the value they find. Both directions first check that the requested type fits the
 * setting's name, because that type selects the member through which the value is used. The
 * interface language is found through the same INI path.
 */
#include "Helpers/Settings.h"

#include <cstring>
#include <exception>
#include <new>
#include <optional>

#include <fmt/format.h>

#include "Helpers/Logging.h"
#include "Helpers/Strings.h"
#include "RE/G/GameSettingCollection.h"
#include "RE/I/INISettingCollection.h"
#include "RE/IDs.h"
#include "RE/S/Setting.h"
#include "REL/Relocation.h"

namespace {

constexpr const char* kLanguageSetting = "sLanguage:General";
constexpr std::int32_t kNoLanguage = -1;

// A conversion the text does not allow: the value field stays as it was.
struct ConversionError : std::exception
{
};

// The game names a text setting with a leading "s"; every other setting holds a number.
bool IsTextSetting(const RE::Setting& a_setting)
{
    const char first = a_setting.GetName()[0];
    return first == 's' || first == 'S';
}

// Separates text from numbers and no more: the caller must pick the right number type itself.
// Asking for text on a number is refused, since its bits would be used as a char pointer.
bool FitsKind(const RE::Setting& a_setting, std::int32_t a_type)
{
    return (a_type == kSettingString) == IsTextSetting(a_setting);
}

// Turns an empty parse result into an exception, so SetGameSetting leaves through its catch block
// before the assignment runs.
template <class T> T OrThrow(std::optional<T> a_value)
{
    if (!a_value) {
        throw ConversionError{};
    }
    return *a_value;
}

// The text of a text setting: the value's text, else the second text, else "".
std::string TextOf(const RE::Setting& a_setting)
{
    if (a_setting.value.s) {
        return a_setting.value.s;
    }
    return a_setting.altText ? a_setting.altText : "";
}

// An empty name, an unknown setting and a mismatched type all give an empty string, the same as a
// text setting that holds no text.
std::string SettingText(const RE::INISettingCollection* a_collection, const std::string& a_name,
                        std::int32_t a_requestedType)
{
    if (a_name.empty()) {
        return {};
    }
    const RE::Setting* setting = FindINISetting(a_collection, a_name);
    if (!setting || !FitsKind(*setting, a_requestedType)) {
        return {};
    }
    switch (a_requestedType) {
    case kSettingFloat:
        // Six decimals are written: 1.5 becomes "1.500000".
        return fmt::format("{:f}", static_cast<double>(setting->value.f));
    case kSettingInt:
        return std::to_string(setting->value.i);
    case kSettingBool:
        return std::to_string(static_cast<unsigned>(setting->value.b));
    case kSettingUInt:
        return std::to_string(setting->value.u);
    case kSettingString:
        return TextOf(*setting);
    default:
        return {};
    }
}

} // namespace

RE::Setting* LookupGameSetting(const char* a_name)
{
    if (!a_name) {
        return nullptr;
    }
    const auto* collection = RE::GameSettingCollection::GetSingleton();
    return collection ? collection->GetSetting(a_name) : nullptr;
}

// Walks a linked list whose first node sits inside the collection itself, so a null check on the
// collection is enough to start. The first match wins.
RE::Setting* FindINISetting(const RE::INISettingCollection* a_collection, std::string_view a_name)
{
    if (!a_collection) {
        return nullptr;
    }
    const std::string wanted = ToLowerCopy(std::string(a_name));
    for (const auto* node = &a_collection->settings; node; node = node->next) {
        if (node->setting && EqualsLowered(node->setting->GetName(), wanted)) {
            return node->setting;
        }
    }
    return nullptr;
}

bool SetGameSetting(std::string a_setting, std::string a_value, std::int32_t a_settingType)
{
    if (a_setting.empty()) {
        return false;
    }
    RE::Setting* setting = LookupGameSetting(a_setting.c_str());
    if (!setting || !FitsKind(*setting, a_settingType)) {
        return false;
    }
    try {
        switch (a_settingType) {
        case kSettingFloat: {
            const float value = OrThrow(ParseFloat(a_value));
            setting->value.f = value;
            // a NaN never equals itself
            return setting->value.f == value;
        }
        case kSettingInt:
            // The unsigned parser accepts a minus sign and wraps: "-5" becomes 4294967291, the
            // 32-bit pattern of -5.
            setting->value.u = OrThrow(ParseDecimalUInt32(a_value));
            return true;
        case kSettingBool:
            // Any non-zero number counts as true, so "2" stores 1, while the word "true" has no
            // digits and fails.
            setting->value.b = OrThrow(ParseDecimalUInt32(a_value)) != 0 ? 1 : 0;
            return true;
        case kSettingUInt:
            setting->value.u = OrThrow(ParseDecimalUInt32(a_value));
            return true;
        case kSettingString: {
            // the game keeps reading the old text where it took it: neither is freed
            char* copy = ::strdup(a_value.c_str());
            if (!copy) {
                throw std::bad_alloc{};
            }
            setting->value.s = copy;
            const std::string stored = TextOf(*setting);
            return stored.empty() || ToLowerCopy(a_value) == ToLowerCopy(stored);
        }
        default:
            return false;
        }
    } catch (...) {
        // Reached by a failed parse or a failed copy; the texts are escaped so that a line break
        // in them can't split the log line.
        VPE_ERROR("exception: sSetting [{}] sValue [{}] iSettingType [{}]", EscapeLogText(a_setting),
                  EscapeLogText(a_value), a_settingType);
        return false;
    }
}

std::string GetINISettingText(std::string a_name, std::int32_t a_requestedType)
{
    return SettingText(RE::INISettingCollection::GetSingleton(), a_name, a_requestedType);
}

std::string GetINIPrefSettingText(std::string a_name, std::int32_t a_requestedType)
{
    return SettingText(RE::INISettingCollection::GetPrefSingleton(), a_name, a_requestedType);
}

std::int32_t GetInterfaceLanguageIndex()
{
    const std::string language = GetINISettingText(kLanguageSetting, kSettingString);
    // Empty covers a missing collection, a missing setting and an empty value alike; all three end
    // in -1.
    if (language.empty()) {
        VPE_ERROR("sINILanguage is empty");
        return kNoLanguage;
    }
    return RE::ID::Language::GetIndex(language.c_str());
}

#pragma once

// The game's settings: the game-setting collection (searched by the game's lookup by name), the INI
// settings and the INI preference settings (linked lists in their collections), and the game's index
// of interface languages. Settings live on the game heap at the game's layout; tests and the host add
// them here and read back what the plugin wrote through the returned RE::Setting. A new sim::Game
// starts with empty collections except "sLanguage:General" = "en" among the INI settings.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace RE {
class Setting;
} // namespace RE

namespace sim {

enum class SettingCollection
{
    kGame,
    kINI,
    kINIPref,
};

// A setting's value; which one names the field's kind (the game's names begin with f, i, b, u or s).
using SettingValue = std::variant<float, std::int32_t, bool, std::uint32_t, std::string>;

struct SettingData
{
    std::string name;
    SettingValue value{0.0f};
    bool nullName{false};                 // the name pointer is null
    bool nullText{false};                 // a text setting whose value pointer is null
    std::optional<std::string> altText{}; // the second text pointer; nothing = null
};

// The interface languages the game knows, in the order of their index.
inline constexpr std::string_view kLanguages[] = {"en", "fr", "it", "de", "es", "ja", "pl", "ptbr", "zhhans"};

class Settings
{
public:
    static Settings& Get();

    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Empty collections, all present, "sLanguage:General" = "en" among the INI settings.
    void Reset();

    // Appends a setting to the collection; null when the game heap is exhausted.
    RE::Setting* Add(SettingCollection a_collection, const SettingData& a_data);
    // The first setting of the name, letter case ignored; null when there is none.
    RE::Setting* Find(SettingCollection a_collection, std::string_view a_name) const;
    // Takes every setting of the name out of the collection.
    void Remove(SettingCollection a_collection, std::string_view a_name);
    // false: the collection's variable holds null.
    void SetPresent(SettingCollection a_collection, bool a_present);

    // The game's language lookup: the index in kLanguages (letter case ignored), -1 for any other
    // text. Each text asked is recorded.
    std::int32_t LookUpLanguage(std::string_view a_language);
    // The texts the game's language lookup was asked for, in order (the first kRecordedCalls,
    // sim/CallRecords.h).
    std::vector<std::string> LanguageLookups() const;

    struct Impl;

private:
    Settings();
    ~Settings();

    Impl* impl_;
};

// "1.500000", "-5", "true", "7u", "\"text\"", "null": a setting's value read as its name's kind.
std::string SettingValueText(const RE::Setting& a_setting);

} // namespace sim

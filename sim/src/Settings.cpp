/*
 * Keeps the simulated game's settings in three collections, in game-heap memory laid out as the
 * game's own types. PlaceSettings puts two lookup functions and three collection variables into
 * the module image; a reset then makes the collection objects and points the variables at them.
 * Added settings go into a vector per collection, and the INI collections' linked lists are
 * rebuilt from it after a change. The placed functions answer through the same Settings object, so
 * game code and the simulation see the same data. The Impl methods take no lock themselves and
 * rely on their caller holding it.
 */
#include "sim/Settings.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

#include <fmt/format.h>

#include "ModuleImage.h"
#include "Placers.h"
#include "RE/G/GameSettingCollection.h"
#include "RE/I/INISettingCollection.h"
#include "RE/IDs.h"
#include "RE/S/Setting.h"
#include "Text.h"
#include "sim/CallRecords.h"

namespace sim {
namespace {

// SettingCollection values index the arrays of this size. Clear also reads the objects by
// position, so game, INI and INI preferences must stay 0, 1 and 2.
constexpr std::size_t kCollectionCount = 3;

// The game-setting collection is only handed to the lookup, which answers from the settings kept here.
struct GameSettingsObject
{
    std::uint8_t pad[0x40];
};

struct Placed
{
    RE::GameSettingCollection** gameVariable{nullptr};
    RE::INISettingCollection** iniVariable{nullptr};
    RE::INISettingCollection** prefVariable{nullptr};
};
Placed g_placed;

std::size_t IndexOf(SettingCollection a_collection)
{
    return static_cast<std::size_t>(a_collection);
}

// Returns null when the heap has no room. The zero fill is relied on: it ends the strings Text
// copies and leaves a new list node's next pointer null.
void* HeapBlock(std::size_t a_size)
{
    void* block = GameHeap::Allocate(a_size, 16);
    if (block) {
        std::memset(block, 0, a_size);
    }
    return block;
}

} // namespace

namespace {

// One game's settings; a new game replaces the value whole.
struct SettingsState
{
    std::vector<void*> blocks{}; // every game-heap block the settings own
    // Stays set while SetPresent hides a collection, so the same object can be put back.
    void* objects[kCollectionCount]{};
    std::vector<RE::Setting*> settings[kCollectionCount]{};
    std::vector<std::string> languageLookups{};
};

} // namespace

// The mutex sits outside SettingsState so that Clear can replace the whole state while the lock is
// held.
struct Settings::Impl : SettingsState
{
    mutable std::mutex lock;

    // Passes null through without listing it, so an allocation can be wrapped directly and tested
    // afterwards.
    void* Keep(void* a_block)
    {
        if (a_block) {
            blocks.push_back(a_block);
        }
        return a_block;
    }

    // The extra byte stays zero from HeapBlock and ends the string: "en" takes three bytes. Null
    // when the heap has no room.
    char* Text(std::string_view a_text)
    {
        auto* text = static_cast<char*>(Keep(HeapBlock(a_text.size() + 1)));
        if (text) {
            std::memcpy(text, a_text.data(), a_text.size());
        }
        return text;
    }

    void Clear()
    {
        ModuleImage::Get(); // places the collection variables
        // The blocks have to be freed before the state is replaced, because the list of them is
        // part of that state. Setting pointers handed out earlier are dangling from here on.
        for (void* block : blocks) {
            GameHeap::Deallocate(block);
        }
        static_cast<SettingsState&>(*this) = SettingsState{};
        // If an allocation fails, the object is null and so is its variable, which looks to
        // readers like an absent collection.
        objects[IndexOf(SettingCollection::kGame)] = Keep(HeapBlock(sizeof(GameSettingsObject)));
        objects[IndexOf(SettingCollection::kINI)] = Keep(HeapBlock(sizeof(RE::INISettingCollection)));
        objects[IndexOf(SettingCollection::kINIPref)] = Keep(HeapBlock(sizeof(RE::INISettingCollection)));
        *g_placed.gameVariable = static_cast<RE::GameSettingCollection*>(objects[0]);
        *g_placed.iniVariable = static_cast<RE::INISettingCollection*>(objects[1]);
        *g_placed.prefVariable = static_cast<RE::INISettingCollection*>(objects[2]);
    }

    // Lays the collection's list out again from its settings: the first node in the collection.
    void Relink(SettingCollection a_collection)
    {
        // The game collection has no list to lay out; its settings are reached through
        // GetGameSetting.
        if (a_collection == SettingCollection::kGame) {
            return;
        }
        auto* collection = static_cast<RE::INISettingCollection*>(objects[IndexOf(a_collection)]);
        if (!collection) {
            return;
        }
        const auto& list = settings[IndexOf(a_collection)];
        // Starts from an empty head, so a collection whose last setting was removed ends up with
        // no setting in it. Nodes from the previous layout stay in blocks until the next Clear.
        collection->settings = {};
        RE::INISettingCollection::Node* last = nullptr;
        for (RE::Setting* setting : list) {
            RE::INISettingCollection::Node* node = nullptr;
            // The head node is part of the collection object, so three settings need two nodes
            // from the heap.
            if (!last) {
                node = &collection->settings;
            } else {
                node = static_cast<RE::INISettingCollection::Node*>(Keep(HeapBlock(sizeof(*node))));
                // With the heap full the list just ends at the last linked node; the vector still
                // holds the remaining settings, and Find still reaches them.
                if (!node) {
                    return;
                }
                last->next = node;
            }
            node->setting = setting;
            last = node;
        }
    }

    // Returns the first match in the order of adding, so an earlier setting hides a later one of
    // the same name. Settings without a name are passed over.
    RE::Setting* Find(SettingCollection a_collection, std::string_view a_name) const
    {
        for (RE::Setting* setting : settings[IndexOf(a_collection)]) {
            if (setting->name && EqualsNoCase(setting->name, a_name)) {
                return setting;
            }
        }
        return nullptr;
    }
};

namespace {

RE::Setting* GetGameSetting(const RE::GameSettingCollection* a_collection, const char* a_name)
{
    // The caller must pass the collection the variable holds now. After SetPresent(kGame, false)
    // the variable is null, so even the earlier pointer finds nothing.
    if (!a_name || !a_collection || a_collection != *g_placed.gameVariable) {
        return nullptr;
    }
    return Settings::Get().Find(SettingCollection::kGame, a_name);
}

std::int32_t GetLanguageIndex(const char* a_language)
{
    // A null pointer becomes empty text here, because a string_view cannot be built from a null
    // char pointer.
    return Settings::Get().LookUpLanguage(a_language ? a_language : "");
}

} // namespace

Settings& Settings::Get()
{
    static Settings settings;
    return settings;
}

Settings::Settings() : impl_(new Impl) {}

Settings::~Settings()
{
    delete impl_;
}

void Settings::Reset()
{
    {
        // The lock ends with this block because Add takes it again, and std::mutex cannot be
        // locked twice by one thread.
        std::lock_guard guard(impl_->lock);
        impl_->Clear();
    }
    // Spelled as std::string so that the value is stored as text.
    Add(SettingCollection::kINI, {"sLanguage:General", std::string("en")});
}

// Does not look for duplicates. The returned setting lives until the next Reset, even if it is
// removed before then; null means the heap had no room for it.
RE::Setting* Settings::Add(SettingCollection a_collection, const SettingData& a_data)
{
    std::lock_guard guard(impl_->lock);
    auto* setting = static_cast<RE::Setting*>(impl_->Keep(HeapBlock(sizeof(RE::Setting))));
    if (!setting) {
        return nullptr;
    }
    // A setting made without a name is in the list, but neither Find nor Remove can match it.
    setting->name = a_data.nullName ? nullptr : impl_->Text(a_data.name);
    setting->altText = a_data.altText ? impl_->Text(*a_data.altText) : nullptr;
    // The field written follows the type held in a_data.value, whereas SettingValueText picks the
    // field by the first letter of the name. The two have to agree for the text to show the value
    // stored.
    std::visit(
        [&](const auto& a_value) {
            using T = std::decay_t<decltype(a_value)>;
            if constexpr (std::is_same_v<T, float>) {
                setting->value.f = a_value;
            } else if constexpr (std::is_same_v<T, std::int32_t>) {
                setting->value.i = a_value;
            } else if constexpr (std::is_same_v<T, bool>) {
                setting->value.b = a_value ? 1 : 0;
            } else if constexpr (std::is_same_v<T, std::uint32_t>) {
                setting->value.u = a_value;
            } else {
                setting->value.s = a_data.nullText ? nullptr : impl_->Text(a_value);
            }
        },
        a_data.value);
    impl_->settings[IndexOf(a_collection)].push_back(setting);
    impl_->Relink(a_collection);
    return setting;
}

RE::Setting* Settings::Find(SettingCollection a_collection, std::string_view a_name) const
{
    std::lock_guard guard(impl_->lock);
    return impl_->Find(a_collection, a_name);
}

// Takes out every setting of that name, not just the first. Their memory stays in blocks until the
// next Clear, so pointers already handed out can still be read.
void Settings::Remove(SettingCollection a_collection, std::string_view a_name)
{
    std::lock_guard guard(impl_->lock);
    auto& list = impl_->settings[IndexOf(a_collection)];
    std::erase_if(list, [&](const RE::Setting* a_setting) {
        return a_setting->name && EqualsNoCase(a_setting->name, a_name);
    });
    impl_->Relink(a_collection);
}

// Changes just the variable that game code reads. The settings stay, can still be added to or
// found through this class, and show again when the collection is made present.
void Settings::SetPresent(SettingCollection a_collection, bool a_present)
{
    std::lock_guard guard(impl_->lock);
    void* object = a_present ? impl_->objects[IndexOf(a_collection)] : nullptr;
    switch (a_collection) {
    case SettingCollection::kGame:
        *g_placed.gameVariable = static_cast<RE::GameSettingCollection*>(object);
        break;
    case SettingCollection::kINI:
        *g_placed.iniVariable = static_cast<RE::INISettingCollection*>(object);
        break;
    case SettingCollection::kINIPref:
        *g_placed.prefVariable = static_cast<RE::INISettingCollection*>(object);
        break;
    }
}

std::int32_t Settings::LookUpLanguage(std::string_view a_language)
{
    std::lock_guard guard(impl_->lock);
    // Recorded before the search, so languages that turn out to be unknown are listed too.
    RecordCall(impl_->languageLookups, std::string(a_language));
    const auto found =
        std::find_if(std::begin(kLanguages), std::end(kLanguages),
                     [&](std::string_view a_known) { return EqualsNoCase(a_known, a_language); });
    // The position in kLanguages, 0 for its first entry, or -1 when no entry matches.
    return found == std::end(kLanguages) ? -1 : static_cast<std::int32_t>(found - std::begin(kLanguages));
}

std::vector<std::string> Settings::LanguageLookups() const
{
    std::lock_guard guard(impl_->lock);
    return impl_->languageLookups;
}

std::string SettingValueText(const RE::Setting& a_setting)
{
    // The first letter of the name decides the type, in either case: "sLanguage:General" holding
    // en gives "en" in quotes, a float 1.5 gives 1.500000 and an unsigned 5 gives 5u. Other
    // letters are read as a signed integer.
    switch (LowerAscii(a_setting.GetName()[0])) {
    case 's':
        return a_setting.value.s ? fmt::format("\"{}\"", a_setting.value.s) : "null";
    case 'f':
        return fmt::format("{:f}", static_cast<double>(a_setting.value.f));
    case 'b':
        // A value other than 0 or 1 is shown as its number, so a stored 7 is not mistaken for
        // true.
        return a_setting.value.b == 0   ? "false"
               : a_setting.value.b == 1 ? "true"
                                        : std::to_string(a_setting.value.b);
    case 'u':
        return fmt::format("{}u", a_setting.value.u);
    default:
        return std::to_string(a_setting.value.i);
    }
}

// Makes room for the variables but leaves filling them to Clear, which is why Clear asks for the
// module image first.
void PlaceSettings(ModuleImage& a_image)
{
    a_image.PlaceFunction(RE::ID::GameSettingCollection::GetSetting, &GetGameSetting);
    a_image.PlaceFunction(RE::ID::Language::GetIndex, &GetLanguageIndex);
    g_placed.gameVariable = static_cast<RE::GameSettingCollection**>(
        a_image.PlaceGlobal(RE::ID::GameSettingCollection::Singleton, sizeof(void*), alignof(void*)));
    g_placed.iniVariable = static_cast<RE::INISettingCollection**>(
        a_image.PlaceGlobal(RE::ID::INISettingCollection::Singleton, sizeof(void*), alignof(void*)));
    g_placed.prefVariable = static_cast<RE::INISettingCollection**>(
        a_image.PlaceGlobal(RE::ID::INISettingCollection::PrefSingleton, sizeof(void*), alignof(void*)));
}

} // namespace sim

namespace sim {

void ResetSettings(const GameOptions&)
{
    Settings::Get().Reset();
}

} // namespace sim

// Forms: every form's fields, editor ID and name query, forms laid out from their components, keywords,
// and the game's form-type table.

#include <algorithm>
#include <cstring>
#include <new>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "Areas.h"
#include "ModuleImage.h"
#include "ProcessLayout.h"
#include "RE/B/BGSFacialExpressionData.h"
#include "RE/B/BGSKeyword.h"
#include "RE/B/BGSKeywordForm.h"
#include "RE/IDs.h"
#include "RE/T/TESBoundObject.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESFullName.h"
#include "RE/T/TESNPC.h"
#include "RE/T/TESObjectARMA.h"
#include "RE/T/TESObjectARMO.h"
#include "sim/Actors.h"
#include "sim/Faces.h"
#include "sim/Strings.h"
#include "sim/World.h"

namespace sim::ID::World {
inline constexpr REL::FunctionID<decltype(RE::TESForm::kSlot_GetFormEditorID)::Signature> FormGetEditorID{
    2001201};
inline constexpr REL::FunctionID<decltype(RE::TESForm::kSlot_GetDescription)::Signature> FormGetDescription{
    2001204};
} // namespace sim::ID::World

namespace sim::world {
namespace {

constexpr auto kReferenceType = static_cast<std::uint8_t>(RE::FormType::kREFR);
constexpr auto kActorType = static_cast<std::uint8_t>(RE::FormType::kACHR);
constexpr auto kKeywordType = static_cast<std::uint8_t>(RE::FormType::kKYWD);
constexpr auto kCellType = static_cast<std::uint8_t>(RE::FormType::kCELL);

// The names of the form-type table; every other code has an empty name.
struct FormTypeName
{
    std::uint8_t code;
    const char* name;
};
constexpr FormTypeName kFormTypeNames[] = {
    {0x04, "KYWD"}, {0x1C, "SPEL"}, {0x22, "ARMO"}, {0x28, "MISC"}, {0x2E, "FLOR"},
    {0x30, "WEAP"}, {0x32, "NPC_"}, {0x49, "CELL"}, {0x4A, "REFR"}, {0x4B, "ACHR"},
    {0x55, "FLST"}, {0x59, "DIAL"}, {0x5A, "INFO"}, {0x5B, "QUST"}, {0x67, "OTFT"},
    {0x74, "ARMA"}, {0x79, "DFOB"}, {0x98, "OMOD"}, {0xA0, "BIOM"}, {0xD9, "LAST"},
};
// The one record without a name pointer.
constexpr std::uint8_t kUnnamedFormType = 0xFF;
constexpr std::size_t kFormTypeCount = 256;
constexpr std::size_t kFormTypeNameSize = 8;

struct FormState
{
    const Layout* layout{nullptr};
    std::optional<std::string> editorID;
    std::optional<std::string> gameName;
    std::optional<std::string> fullName; // the full-name component's text
    std::optional<std::string> description;
};

State<FormState> g_forms;

// Writes the description as the game does: up to the buffer's size, terminated only when it is shorter.
void FormGetDescription(const RE::TESForm* a_form, char* a_buffer, std::uint32_t a_size)
{
    const FormState* state = g_forms.Find(a_form);
    if (!state || !state->description || !a_buffer) {
        return;
    }
    const std::string& text = *state->description;
    const std::size_t length = std::min<std::size_t>(text.size(), a_size);
    std::memcpy(a_buffer, text.data(), length);
    if (length < a_size) {
        a_buffer[length] = '\0';
    }
}

const char* FormGetEditorID(const RE::TESForm* a_form)
{
    NoteEditorIDQuery();
    const FormState* state = g_forms.Find(a_form);
    return state && state->editorID ? state->editorID->c_str() : nullptr;
}

const char* GetFormFullName(const RE::TESForm* a_form)
{
    const FormState* state = a_form ? g_forms.Find(a_form) : nullptr;
    return state && state->gameName ? state->gameName->c_str() : nullptr;
}

void PlaceFormTypeNames(ModuleImage& a_image)
{
    using Entry = RE::TESForm::FormTypeEntry;
    const std::size_t tableSize = kFormTypeCount * sizeof(Entry);
    auto* block = static_cast<std::byte*>(a_image.PlaceGlobal(
        RE::ID::TESForm::FormTypeNames, tableSize + (kFormTypeCount + 1) * kFormTypeNameSize, 16));
    auto* entries = reinterpret_cast<Entry*>(block);
    auto* names = reinterpret_cast<char*>(block + tableSize);
    // names[0..7] stays the empty text of every unnamed code
    char* next = names + kFormTypeNameSize;
    for (std::size_t code = 0; code < kFormTypeCount; ++code) {
        entries[code].name = names;
    }
    for (const auto& type : kFormTypeNames) {
        std::strncpy(next, type.name, kFormTypeNameSize - 1);
        entries[type.code].name = next;
        next += kFormTypeNameSize;
    }
    entries[kUnnamedFormType].name = nullptr;
}

} // namespace

void InitForm(Record& a_record, RE::TESForm& a_form, Class a_class, const Layout& a_layout,
              const FormCore& a_core)
{
    a_form.vtable = reinterpret_cast<void*>(a_layout.vtable);
    a_form.formID = a_core.id;
    a_form.formTypeCode = a_core.type;
    a_form.fileIndex = a_core.fileIndex;
    auto* object = reinterpret_cast<std::byte*>(&a_form);
    for (std::size_t i = 0; i < kComponentCount; ++i) {
        if (a_layout.offsets[i]) {
            // every component starts with its table
            *reinterpret_cast<std::uintptr_t*>(object + a_layout.offsets[i]) = a_layout.tables[i];
        }
    }
    a_record.object = &a_form;
    g_forms.Of(&a_form) = {&a_layout, a_core.editorID, a_core.gameName, std::nullopt, std::nullopt};
    ListForLookup(a_record, a_core.id);
    if (a_class != Class::kReference && a_class != Class::kActor) {
        ListForm(&a_form);
    }
}

const Layout& LayoutOfObject(const void* a_object)
{
    const FormState* state = g_forms.Find(a_object);
    if (!state) {
        detail::Fail(fmt::format("{} is not a form of the world", a_object));
    }
    return *state->layout;
}

void PlaceForms(ModuleImage& a_image)
{
    PlaceFormTypeNames(a_image);
    a_image.PlaceFunction(RE::ID::TESForm::GetFullName, &GetFormFullName);
    a_image.PlaceFunction(ID::World::FormGetEditorID, &FormGetEditorID);
    SetSlot(Class::kForm, RE::TESForm::kSlot_GetFormEditorID.index(),
            a_image.AddressOf(ID::World::FormGetEditorID));
    a_image.PlaceFunction(ID::World::FormGetDescription, &FormGetDescription);
    SetSlot(Class::kForm, RE::TESForm::kSlot_GetDescription.index(),
            a_image.AddressOf(ID::World::FormGetDescription));
}

// The components the data asks for, on a form of any class.
std::vector<Component> ComponentsOf(const FormData& a_data, bool a_named)
{
    std::vector<Component> components;
    if (a_named && (a_data.fullName || a_data.nullFullName)) {
        components.push_back(Component::kFullName);
    }
    if (a_data.keywords) {
        components.push_back(Component::kKeywords);
    }
    return components;
}

// Fills the components the data gives.
void FillComponents(Record& a_record, RE::TESForm* a_object, const FormData& a_data)
{
    const Layout& layout = LayoutOfObject(a_object);
    if (auto* name = ComponentOf<RE::TESFullName>(a_object, layout, Component::kFullName);
        name && a_data.fullName) {
        // the text stays in the form's state for the form's life, as the pool would keep it
        auto& text = g_forms.Of(a_object).fullName;
        text = a_data.fullName;
        Strings::Assign(name->fullName, *text);
    }
    if (a_data.description) {
        g_forms.Of(a_object).description = a_data.description;
    }
    auto* component = ComponentOf<RE::BGSKeywordForm>(a_object, layout, Component::kKeywords);
    if (component && a_data.keywords && !a_data.keywords->empty()) {
        const auto& keywords = *a_data.keywords;
        component->numKeywords = static_cast<std::uint32_t>(keywords.size());
        component->capacity = component->numKeywords;
        auto* array = static_cast<RE::BGSKeyword**>(AllocateFor(
            a_record, keywords.size() * sizeof(RE::BGSKeyword*), alignof(RE::BGSKeyword*), "keywords"));
        std::ranges::copy(keywords, array);
        component->keywords = array;
    }
}

void WriteAddons(Record& a_record, RE::TESObjectARMO& a_armor, const std::vector<RE::TESForm*>& a_addons)
{
    if (a_addons.empty()) {
        return;
    }
    using Addon = RE::TESObjectARMO::ArmorAddon;
    auto* array = static_cast<Addon*>(
        AllocateFor(a_record, a_addons.size() * sizeof(Addon), alignof(Addon), "armor addons"));
    for (std::size_t i = 0; i < a_addons.size(); ++i) {
        array[i].addon = static_cast<RE::TESObjectARMA*>(a_addons[i]);
    }
    a_armor.addonCount = static_cast<std::uint32_t>(a_addons.size());
    a_armor.addons = array;
}

FormCore CoreOf(World& a_world, const FormData& a_data, std::uint8_t a_type)
{
    return {a_data.id, a_type, a_world.FileIndexFor(a_data.files, a_data.fileIndex), a_data.editorID,
            a_data.gameName ? a_data.gameName : a_data.fullName};
}

} // namespace sim::world

namespace sim {

RE::TESForm* World::AddForm(const FormData& a_data)
{
    using namespace world;
    if (a_data.type == kCellType) {
        return reinterpret_cast<RE::TESForm*>(AddCell(a_data));
    }
    if (a_data.type == kReferenceType || a_data.type == kActorType) {
        detail::Fail(fmt::format("form {:08X}: references and actors are made with AddReference / AddActor",
                                 a_data.id));
    }
    if (a_data.type == static_cast<std::uint8_t>(RE::FormType::kFXPD)) {
        return Faces::AddExpression(a_data);
    }
    // the plugin reads an NPC's base data, template and skin tone beyond a plain form's end
    if (a_data.type == static_cast<std::uint8_t>(RE::FormType::kNPC_)) {
        return Actors::AddNPC({.form = a_data});
    }
    // an armor's addon array is read beyond a plain form's end, so every armor carries one
    const bool armor =
        a_data.armorAddons.has_value() || a_data.type == static_cast<std::uint8_t>(RE::FormType::kARMO);
    const bool bound = a_data.bounds.has_value();
    if (armor && bound) {
        detail::Fail(fmt::format("form {:08X}: an armor is not laid out as a bound object", a_data.id));
    }
    const Class cls = armor                         ? Class::kArmor
                      : bound                       ? Class::kBoundObject
                      : a_data.type == kKeywordType ? Class::kKeyword
                                                    : Class::kForm;
    const auto components = ComponentsOf(a_data);
    RE::TESForm* form = nullptr;
    Record* record = nullptr;
    if (armor) {
        RE::TESObjectARMO* armorForm = nullptr;
        std::tie(record, armorForm) =
            NewForm<RE::TESObjectARMO>(cls, components, 0, CoreOf(*this, a_data, a_data.type), "an armor");
        WriteAddons(*record, *armorForm, a_data.armorAddons.value_or(std::vector<RE::TESForm*>{}));
        form = armorForm;
    } else if (bound) {
        RE::TESBoundObject* boundForm = nullptr;
        std::tie(record, boundForm) = NewForm<RE::TESBoundObject>(
            cls, components, 0, CoreOf(*this, a_data, a_data.type), "a bound object");
        std::ranges::copy(*a_data.bounds, boundForm->bounds);
        form = boundForm;
    } else if (cls == Class::kKeyword) {
        std::tie(record, form) =
            NewForm<RE::BGSKeyword>(cls, components, 0, CoreOf(*this, a_data, a_data.type), "a keyword");
    } else {
        std::tie(record, form) =
            NewForm<RE::TESForm>(cls, components, 0, CoreOf(*this, a_data, a_data.type), "a form");
    }
    FillComponents(*record, form, a_data);
    return form;
}

RE::BGSKeyword* World::AddKeyword(std::uint32_t a_id, std::optional<std::string> a_editorID)
{
    return static_cast<RE::BGSKeyword*>(
        AddForm({.id = a_id, .type = world::kKeywordType, .editorID = std::move(a_editorID)}));
}

} // namespace sim

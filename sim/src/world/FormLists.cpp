// Form lists, outfits, default objects and the game's loose-mod lookup.

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "Areas.h"
#include "ModuleImage.h"
#include "RE/B/BGSDefaultObject.h"
#include "RE/B/BGSListForm.h"
#include "RE/B/BGSMod.h"
#include "RE/B/BGSOutfit.h"
#include "RE/IDs.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESObjectMISC.h"
#include "sim/FormLists.h"
#include "sim/World.h"

namespace sim::world {
namespace {

struct LooseMods
{
    std::unordered_map<const void*, RE::TESForm*> items{};
};
std::mutex g_lock; // over g_looseMods
LooseMods g_looseMods;

RE::TESObjectMISC* GetLooseMod(const RE::BGSMod::Attachment::Mod* a_mod)
{
    std::lock_guard guard(g_lock);
    const auto it = g_looseMods.items.find(a_mod);
    return it != g_looseMods.items.end() ? static_cast<RE::TESObjectMISC*>(it->second) : nullptr;
}

template <class T> T* Copy(Record& a_record, const std::vector<T>& a_entries, const char* a_what)
{
    if (a_entries.empty()) {
        return nullptr;
    }
    auto* block = static_cast<T*>(AllocateFor(a_record, a_entries.size() * sizeof(T), alignof(T), a_what));
    std::ranges::copy(a_entries, block);
    return block;
}

template <class T>
std::pair<Record*, T*> MakeForm(Class a_class, const FormData& a_data, RE::FormType a_type,
                                const char* a_what)
{
    FormData data = a_data;
    if (data.type == 0) {
        data.type = static_cast<std::uint8_t>(a_type);
    }
    auto& world = World::Get();
    auto made = NewForm<T>(a_class, ComponentsOf(data), 0, CoreOf(world, data, data.type), a_what);
    FillComponents(*made.first, made.second, data);
    return made;
}

} // namespace

void PlaceFormLists(ModuleImage& a_image)
{
    a_image.PlaceFunction(RE::ID::BGSMod::GetLooseMod, &GetLooseMod);
}

void ResetFormLists()
{
    std::lock_guard guard(g_lock);
    g_looseMods = LooseMods{};
}

} // namespace sim::world

namespace sim {

RE::BGSListForm* FormLists::AddFormList(const FormData& a_data, const std::vector<RE::TESForm*>& a_forms,
                                        std::optional<std::vector<std::uint32_t>> a_scriptAdded)
{
    using namespace world;
    auto [record, list] =
        MakeForm<RE::BGSListForm>(Class::kFormList, a_data, RE::FormType::kFLST, "a form list");
    list->numForms = static_cast<std::uint32_t>(a_forms.size());
    list->forms = Copy(*record, a_forms, "form-list entries");
    if (a_scriptAdded) {
        auto* added = static_cast<RE::BGSListForm::ScriptAddedIDs*>(
            AllocateFor(*record, sizeof(RE::BGSListForm::ScriptAddedIDs),
                        alignof(RE::BGSListForm::ScriptAddedIDs), "script-added IDs"));
        added->count = static_cast<std::uint32_t>(a_scriptAdded->size());
        added->ids = Copy(*record, *a_scriptAdded, "script-added IDs");
        list->scriptAddedIDs = added;
    }
    return list;
}

RE::BGSOutfit* FormLists::AddOutfit(const FormData& a_data, const std::vector<RE::TESForm*>& a_items)
{
    using namespace world;
    auto [record, outfit] = MakeForm<RE::BGSOutfit>(Class::kOutfit, a_data, RE::FormType::kOTFT, "an outfit");
    outfit->items.size = static_cast<std::uint32_t>(a_items.size());
    outfit->items.capacity = outfit->items.size;
    outfit->items.data = Copy(*record, a_items, "outfit items");
    return outfit;
}

RE::BGSDefaultObject* FormLists::AddDefaultObject(const FormData& a_data, RE::TESForm* a_target)
{
    using namespace world;
    auto [record, object] = MakeForm<RE::BGSDefaultObject>(Class::kDefaultObject, a_data, RE::FormType::kDFOB,
                                                           "a default object");
    object->form = a_target;
    return object;
}

void FormLists::SetLooseMod(const RE::TESForm* a_mod, RE::TESForm* a_misc)
{
    std::lock_guard guard(world::g_lock);
    world::g_looseMods.items[a_mod] = a_misc;
}

} // namespace sim

/*
 * Reads and changes properties of a single reference or form: its mods, pack-ins, persistent cell,
 * state flags, size and visibility. Queries take their answer from the base object, the attached
 * extra data or the reference itself, and check each link in that chain before using the next.
 * Calls that act on a reference return true once the request was passed on and false when
 * something they need is missing.
 */
#include "Papyrus/ReferencePropertyNatives.h"

#include <algorithm>
#include <functional>

#include "Helpers/Lookups.h"
#include "Helpers/References.h"
#include "RE/B/BGSMod.h"
#include "RE/B/BGSPackIn.h"
#include "RE/B/BSAnimationGraphManager.h"
#include "RE/E/ExtraAliasInstanceArray.h"
#include "RE/E/ExtraGroupedPackIn.h"
#include "RE/E/ExtraObjectInstance.h"
#include "RE/E/ExtraPackIn.h"
#include "RE/E/ExtraPersistentCell.h"
#include "RE/RTTI.h"
#include "RE/T/TESBoundObject.h"
#include "RE/T/TESObjectCELL.h"
#include "RE/T/TESObjectREFR.h"

namespace Velmirante {
namespace {

// The base-object types whose references carry object mods.
constexpr bool CarriesMods(RE::FormType a_type) noexcept
{
    // GetReferenceMods tests this before it looks for instance data, so references of other types
    // give an empty list.
    return a_type == RE::FormType::kWEAP || a_type == RE::FormType::kARMO;
}

// The form type of the base objects whose references can be harvested.
constexpr std::uint8_t kHarvestableType = static_cast<std::uint8_t>(RE::FormType::kFLOR);
// The form-flags bit that marks a reference harvested.
constexpr std::uint32_t kHarvestedFlag = 0x2000;

} // namespace

std::vector<RE::BGSMod::Attachment::Mod*>
GetReferenceMods(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref, bool a_excludeCollections)
{
    std::vector<RE::BGSMod::Attachment::Mod*> mods;
    const RE::TESForm* base = a_ref ? a_ref->GetBaseObject() : nullptr;
    if (!base || !CarriesMods(base->GetFormType())) {
        return mods;
    }
    const auto* instance = FindExtraData<RE::ExtraObjectInstance>(a_ref);
    // Instance data can exist without a mod array, and the loop below must not start on a null
    // one.
    if (!instance || !instance->mods) {
        return mods;
    }
    for (std::uint32_t i = 0; i < instance->modCount; ++i) {
        RE::BGSMod::Attachment::Mod* mod = instance->mods[i].mod;
        // Empty slots and forms of another type are left out, so scripts get only object mods.
        if (!mod || mod->GetFormType() != RE::FormType::kOMOD) {
            continue;
        }
        // Leaves out the collection itself; its members are not expanded here.
        if (a_excludeCollections && mod->IsCollection()) {
            continue;
        }
        mods.push_back(mod);
    }
    // unique removes only neighbouring repeats, so equal pointers must first be brought together.
    // Slots B, A, B become A, B, B and then A, B. The order is by address, not by slot, and
    // std::less gives a valid order for unrelated pointers.
    std::ranges::sort(mods, std::less<>());
    mods.erase(std::unique(mods.begin(), mods.end()), mods.end());
    return mods;
}

RE::BGSPackIn* GetSourcePackIn(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref)
{
    const auto* extra = FindExtraData<RE::ExtraPackIn>(a_ref);
    // No extra data and an extra with an empty pointer both give none.
    return extra ? extra->packIn : nullptr;
}

RE::BGSPackIn* GetGroupedPackIn(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref)
{
    const auto* extra = FindExtraData<RE::ExtraGroupedPackIn>(a_ref);
    return extra ? extra->groupedPackIn : nullptr;
}

RE::TESObjectCELL* GetPersistentCell(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref)
{
    const auto* extra = FindExtraData<RE::ExtraPersistentCell>(a_ref);
    RE::TESObjectCELL* cell = extra ? extra->persistentCell : nullptr;
    // scripts get a Cell only when it is one
    return cell && RE::TESObjectCELL::MatchesFormType(cell->GetFormTypeCode()) ? cell : nullptr;
}

bool IsAliasedRef(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref)
{
    const auto* extra = FindExtraData<RE::ExtraAliasInstanceArray>(a_ref);
    // The alias array can be present but empty, so its count decides.
    return extra && extra->aliasCount > 0;
}

bool IsHarvested(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref)
{
    const RE::TESForm* base = a_ref ? a_ref->GetBaseObject() : nullptr;
    // The flag counts only on references whose base is of the harvestable type; on others the
    // answer is false even if the bit is set.
    return base && base->formTypeCode == kHarvestableType && (a_ref->formFlags & kHarvestedFlag) != 0;
}

bool IsCrimeToActivate(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref)
{
    return a_ref && a_ref->IsCrimeToActivate();
}

bool IsCarryable(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref)
{
    const RE::TESForm* base = a_ref ? a_ref->GetBaseObject() : nullptr;
    // Decided by the type of the base object alone, not by the state of this reference.
    return base && RE::TESBoundObject::IsCarryableType(base->formTypeCode);
}

bool HasVehicleKeyword(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref)
{
    return a_ref && a_ref->HasVehicleKeyword();
}

bool HasVehicleSeatKeyword(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref)
{
    return a_ref && a_ref->HasVehicleSeatKeyword();
}

std::vector<float> GetReferenceBounds(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref)
{
    if (!a_ref) {
        return {};
    }
    // Scripts read these by position: width, length, height. No reference gives an empty list, not
    // zeros.
    return {a_ref->GetWidth(), a_ref->GetLength(), a_ref->GetHeight()};
}

std::vector<float> GetObjectBounds(VM&, std::uint32_t, StaticTag, RE::TESForm* a_form)
{
    // The form must be a bound object before its bounds can be read, and the checked cast then
    // finds that part of it.
    if (!a_form || !a_form->IsBoundObject()) {
        return {};
    }
    const auto* bound = RE::starfield_cast<const RE::TESBoundObject*>(a_form);
    if (!bound) {
        return {};
    }
    // Copies the whole bounds array in its stored order, each value converted to float.
    return {std::begin(bound->bounds), std::end(bound->bounds)};
}

bool SetModelVisible(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref, bool a_visible)
{
    RE::BSAnimationGraphManager* manager = a_ref ? a_ref->GetAnimationGraphManager() : nullptr;
    if (!manager) {
        return false;
    }
    // The manager takes hidden rather than visible, hence the negation.
    manager->SetModelHidden(!a_visible);
    return true;
}

bool HasAnimGraphManager(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref)
{
    // The 3D test comes first, so the manager is not asked for while the model is unloaded.
    return a_ref && Is3DLoaded(a_ref) && a_ref->GetAnimationGraphManager() != nullptr;
}

bool UpdateReference3D(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref)
{
    if (!a_ref) {
        return false;
    }
    a_ref->Update3D();
    // True means the update was requested; the helper call gives no result to pass on.
    return true;
}

bool InitHavok(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref, bool a_flag)
{
    if (!a_ref) {
        return false;
    }
    a_ref->InitHavok(a_flag);
    return true;
}

bool CopyReferenceExtraData(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_source,
                            RE::TESObjectREFR* a_destination)
{
    // a list copied onto itself would be read while the game writes it
    if (!a_source || !a_destination || a_source == a_destination || !a_source->extraList ||
        !a_destination->extraList) {
        // Both references need an extra list already, as none is created here.
        return false;
    }
    a_destination->extraList->CopyFrom(*a_source->extraList);
    return true;
}

} // namespace Velmirante

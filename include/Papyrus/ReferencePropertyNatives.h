#pragma once

// Natives on one reference's properties: the object mods of an item reference, the pack-ins and the
// persistent cell it belongs to, whether it is aliased, harvested, carryable or a crime to activate, its
// vehicle keywords and bounds (and a base object's bounds), showing or hiding its model, refreshing its
// 3D, setting up its physics and copying extra data between references.

#include <cstdint>
#include <vector>

#include "Papyrus/Callback.h"

namespace RE {
class BGSPackIn;
class TESForm;
class TESObjectCELL;
class TESObjectREFR;
namespace BGSMod::Attachment {
class Mod;
}
} // namespace RE

namespace Velmirante {

std::vector<RE::BGSMod::Attachment::Mod*> GetReferenceMods(VM&, std::uint32_t a_stackID, StaticTag,
                                                           RE::TESObjectREFR* a_ref,
                                                           bool a_excludeCollections);
RE::BGSPackIn* GetSourcePackIn(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref);
RE::BGSPackIn* GetGroupedPackIn(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref);
RE::TESObjectCELL* GetPersistentCell(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref);
bool IsAliasedRef(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref);
bool IsHarvested(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref);
bool IsCrimeToActivate(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref);
bool IsCarryable(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref);
bool HasVehicleKeyword(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref);
bool HasVehicleSeatKeyword(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref);
std::vector<float> GetReferenceBounds(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref);
std::vector<float> GetObjectBounds(VM&, std::uint32_t a_stackID, StaticTag, RE::TESForm* a_form);
bool SetModelVisible(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref, bool a_visible);
bool HasAnimGraphManager(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref);
bool UpdateReference3D(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref);
bool InitHavok(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref, bool a_flag);
bool CopyReferenceExtraData(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_source,
                            RE::TESObjectREFR* a_destination);

} // namespace Velmirante

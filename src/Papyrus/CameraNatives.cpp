#include "Papyrus/CameraNatives.h"

#include "Helpers/Lookups.h"
#include "Helpers/Menus.h"
#include "RE/A/Actor.h"
#include "RE/P/PhotoModeActorList.h"

namespace Velmirante {
namespace {

constexpr const char* kPhotoModeMenu = "PhotoModeMenu";

} // namespace

std::vector<RE::Actor*> GetPhotoModeActors(VM&, std::uint32_t, StaticTag)
{
    std::vector<RE::Actor*> actors;
    if (!IsMenuOpen(kPhotoModeMenu)) {
        return actors;
    }
    for (const auto& entry : RE::PhotoModeActorList::Get()->GetEntries()) {
        RE::TESObjectREFR* object = entry.object;
        // references that are no actors are left out, as a wrong class of an array's type
        if (object && IsReferenceKindObject(object) &&
            RE::Actor::MatchesFormType(object->GetFormTypeCode())) {
            actors.push_back(static_cast<RE::Actor*>(object));
        }
    }
    return actors;
}

} // namespace Velmirante

#include "Papyrus/ReferenceFilterNatives.h"

#include <algorithm>
#include <string_view>

#include "Helpers/Conditions.h"
#include "Helpers/Lookups.h"
#include "Helpers/Names.h"
#include "Helpers/Strings.h"
#include "RE/B/BGSConditionForm.h"
#include "RE/B/BGSKeyword.h"
#include "RE/IDs.h"
#include "RE/P/PlayerCharacter.h"
#include "RE/T/TESObjectREFR.h"

namespace Velmirante {
namespace {

constexpr std::uint32_t kDeletedFlag = 0x20;

// The references of the list that pass, sorted by address without repeats; none entries are skipped.
template <class Test> References Filter(const References& a_refs, Test a_passes)
{
    References kept;
    // the list's bounds read once (the kept list's writes might otherwise change them, as far as the
    // compiler can tell)
    RE::TESObjectREFR* const* const refs = a_refs.data();
    const std::size_t count = a_refs.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (RE::TESObjectREFR* ref = refs[i]; ref && a_passes(i, ref)) {
            kept.push_back(ref);
        }
    }
    std::ranges::sort(kept);
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    return kept;
}

// The name read in place against the lower-cased text: equal, or holding it at least once.
bool NameMatches(std::string_view a_name, std::string_view a_text, bool a_exact)
{
    return a_exact ? EqualsLowered(a_name, a_text) : ContainsLowered(a_name, a_text);
}

} // namespace

References SortReferencesByDeleted(VM&, std::uint32_t, StaticTag, const References& a_refs, bool a_notDeleted)
{
    // the flag as the mode wants it, so the walk makes one test per reference
    const std::uint32_t wanted = a_notDeleted ? 0 : kDeletedFlag;
    return Filter(a_refs, [&](std::size_t, const RE::TESObjectREFR* a_ref) {
        return (a_ref->formFlags & kDeletedFlag) == wanted;
    });
}

References SortReferencesByName(VM&, std::uint32_t, StaticTag, const References& a_refs, std::string a_name,
                                bool a_exact, bool a_invert)
{
    if (a_name.empty()) {
        return {};
    }
    const std::string text = ToLowerCopy(std::move(a_name));
    // a reference listed again right after itself (long arrays often repeat one element) gets the answer
    // it got just before: its name is the same, and the kept list holds each reference once
    const RE::TESObjectREFR* previous = nullptr;
    bool previousPasses = false;
    return Filter(a_refs, [&](std::size_t, RE::TESObjectREFR* a_ref) {
        if (a_ref != previous) {
            const std::string_view name = ::GetReferenceNameView(a_ref);
            // a reference without a name passes in no mode
            previousPasses = !name.empty() && NameMatches(name, text, a_exact) != a_invert;
            previous = a_ref;
        }
        return previousPasses;
    });
}

References SortReferencesByKeywords(VM&, std::uint32_t, StaticTag, const References& a_refs,
                                    const std::vector<RE::BGSKeyword*>& a_keywords, bool a_all)
{
    if (a_keywords.empty()) {
        return {};
    }
    return Filter(a_refs, [&](std::size_t, const RE::TESObjectREFR* a_ref) {
        // the count of matches is held against the whole array, none entries included; every keyword is
        // asked, also once the reference has passed
        std::uint32_t matches = 0;
        bool passes = false;
        for (const RE::BGSKeyword* keyword : a_keywords) {
            if (keyword && RE::ID::Call<RE::ID::TESObjectREFR::HasKeyword>(a_ref, keyword) &&
                (!a_all || ++matches == a_keywords.size())) {
                passes = true;
            }
        }
        return passes;
    });
}

References SortReferencesByConditions(VM&, std::uint32_t, StaticTag, const References& a_refs,
                                      const References& a_targets,
                                      const std::vector<RE::BGSConditionForm*>& a_conditions, bool a_all)
{
    if (a_conditions.empty() || (!a_targets.empty() && a_targets.size() != a_refs.size())) {
        return {};
    }
    return Filter(a_refs, [&](std::size_t a_index, const RE::TESObjectREFR* a_ref) {
        const RE::TESObjectREFR* target = a_targets.empty() ? nullptr : a_targets[a_index];
        // every condition is evaluated (each with its trace line), also once the reference has passed
        std::uint32_t matches = 0;
        bool passes = false;
        for (const RE::BGSConditionForm* condition : a_conditions) {
            if (condition && IsTrue(condition, a_ref, target) &&
                (!a_all || ++matches == a_conditions.size())) {
                passes = true;
            }
        }
        return passes;
    });
}

References SortReferencesByDistance(VM&, std::uint32_t, StaticTag, const References& a_refs, float a_distance,
                                    bool a_within)
{
    const RE::PlayerCharacter* player = RE::PlayerCharacter::GetSingleton();
    if (a_distance < 0.0f || !player) {
        return {};
    }
    return Filter(a_refs, [&](std::size_t, const RE::TESObjectREFR* a_ref) {
        const float distance = GetDistance(player, a_ref);
        // a reference at distance 0 (the player itself) is never kept
        return distance > 0.0f && (a_within ? distance <= a_distance : distance >= a_distance);
    });
}

} // namespace Velmirante

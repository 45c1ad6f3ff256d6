/*
 * Evaluates a condition form through the game's own function and turns its integer answer into a
 * bool.
 */
#include "Helpers/Conditions.h"

#include "Helpers/FormText.h"
#include "Helpers/Logging.h"
#include "RE/B/BGSConditionForm.h"
#include "RE/IDs.h"
#include "RE/T/TESObjectREFR.h"

bool IsTrue(const RE::BGSConditionForm* a_condition, const RE::TESObjectREFR* a_subject,
            const RE::TESObjectREFR* a_target)
{
    // The target is left out of this check on purpose of the call's contract here: a null target
    // is passed on as it is.
    if (!a_condition || !a_subject) {
        return false;
    }
    const std::int64_t result =
        RE::ID::Call<RE::ID::BGSConditionForm::IsTrue>(nullptr, 0u, a_condition, a_subject, a_target);
    VPE_TRACE("result --> [{}] | params: theConditionForm [{}], theSubjectRef [{}], theTargetRef [{}]",
              result, GetFormAsString(a_condition), GetFormAsString(a_subject), GetFormAsString(a_target));
    return result != 0;
}

#pragma once

// The game's evaluation of condition forms.

namespace RE {
class BGSConditionForm;
class TESObjectREFR;
} // namespace RE

// True when the game's evaluation of the condition form on the subject (and the target, which may be
// null) gives a non-zero value; false for a null form or subject.
bool IsTrue(const RE::BGSConditionForm* a_condition, const RE::TESObjectREFR* a_subject,
            const RE::TESObjectREFR* a_target);

#pragma once

// Condition forms (form type 0x9A) and the game's evaluation of one on a subject and a target. A form
// holds for the subjects it is given, with any target or with the one it names; the evaluation of any
// other pair gives 0. Every evaluation is kept for tests. A new sim::Game resets them.

#include <cstdint>
#include <vector>

namespace RE {
class BGSConditionForm;
class TESObjectREFR;
} // namespace RE

namespace sim {

struct Conditions
{
    struct Evaluation
    {
        const RE::BGSConditionForm* form{nullptr};
        const RE::TESObjectREFR* subject{nullptr};
        const RE::TESObjectREFR* target{nullptr};
    };

    static RE::BGSConditionForm* AddForm(std::uint32_t a_id);
    // The form holds for the subject (with the target only, when one is given); a_result is what the
    // evaluation returns then.
    static void HoldsFor(RE::BGSConditionForm* a_form, const RE::TESObjectREFR* a_subject,
                         const RE::TESObjectREFR* a_target = nullptr, std::int64_t a_result = 1);
    // The evaluations since the world's reset, in order; only the first 4,096 are kept.
    static std::vector<Evaluation> Evaluations();
};

} // namespace sim

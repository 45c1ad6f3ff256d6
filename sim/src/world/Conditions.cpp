// Condition forms and the game's evaluation of one on a subject and a target.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <vector>

#include "Areas.h"
#include "ModuleImage.h"
#include "RE/B/BGSConditionForm.h"
#include "RE/IDs.h"
#include "sim/Conditions.h"
#include "sim/World.h"

namespace sim::world {
namespace {

// One form that holds for a subject; kept with the subject, so an evaluation reads the subject's own few.
struct Holding
{
    const RE::BGSConditionForm* form{nullptr};
    const RE::TESObjectREFR* target{nullptr}; // null: any target
    std::int64_t result{1};
};

// The first evaluations since the reset are recorded in place, without a lock or an allocation; later
// ones are counted only.
constexpr std::size_t kRecordedEvaluations = 4096;

struct ConditionArea
{
    std::array<Conditions::Evaluation, kRecordedEvaluations> evaluations{};
    std::atomic<std::size_t> count{0};
};
ConditionArea g_area;
State<std::vector<Holding>> g_holdings;

std::int64_t EvaluateConditionForm(void*, std::uint32_t, const RE::BGSConditionForm* a_form,
                                   const RE::TESObjectREFR* a_subject, const RE::TESObjectREFR* a_target)
{
    if (const std::size_t at = g_area.count.fetch_add(1, std::memory_order_acq_rel);
        at < kRecordedEvaluations) {
        g_area.evaluations[at] = {a_form, a_subject, a_target};
    }
    const std::vector<Holding>* holdings = a_form && a_subject ? g_holdings.Find(a_subject) : nullptr;
    if (!holdings) {
        return 0;
    }
    for (const Holding& holding : *holdings) {
        if (holding.form == a_form && (!holding.target || holding.target == a_target)) {
            return holding.result;
        }
    }
    return 0;
}

} // namespace

void PlaceConditions(ModuleImage& a_image)
{
    a_image.PlaceFunction(RE::ID::BGSConditionForm::IsTrue, &EvaluateConditionForm);
}

void ResetConditions()
{
    g_area.count.store(0, std::memory_order_release);
}

} // namespace sim::world

namespace sim {

RE::BGSConditionForm* Conditions::AddForm(std::uint32_t a_id)
{
    return static_cast<RE::BGSConditionForm*>(
        World::Get().AddForm({.id = a_id, .type = static_cast<std::uint8_t>(RE::FormType::kCNDF)}));
}

void Conditions::HoldsFor(RE::BGSConditionForm* a_form, const RE::TESObjectREFR* a_subject,
                          const RE::TESObjectREFR* a_target, std::int64_t a_result)
{
    world::g_holdings.Of(a_subject).push_back({a_form, a_target, a_result});
}

std::vector<Conditions::Evaluation> Conditions::Evaluations()
{
    const auto& area = world::g_area;
    const std::size_t count =
        std::min(area.count.load(std::memory_order_acquire), world::kRecordedEvaluations);
    return {area.evaluations.begin(), area.evaluations.begin() + static_cast<std::ptrdiff_t>(count)};
}

} // namespace sim

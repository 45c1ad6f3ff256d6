// Condition forms and the game's evaluation of one on a subject and a target.

#include <mutex>
#include <vector>

#include "Areas.h"
#include "ModuleImage.h"
#include "RE/B/BGSConditionForm.h"
#include "RE/IDs.h"
#include "sim/Conditions.h"
#include "sim/World.h"

namespace sim::world {
namespace {

struct Holding
{
    const RE::TESObjectREFR* subject{nullptr};
    const RE::TESObjectREFR* target{nullptr}; // null: any target
    std::int64_t result{1};
};

struct ConditionArea
{
    std::mutex lock;
    std::vector<Conditions::Evaluation> evaluations;
};
ConditionArea g_area;
State<std::vector<Holding>> g_holdings;

std::int64_t EvaluateConditionForm(void*, std::uint32_t, const RE::BGSConditionForm* a_form,
                                   const RE::TESObjectREFR* a_subject, const RE::TESObjectREFR* a_target)
{
    {
        std::lock_guard guard(g_area.lock);
        g_area.evaluations.push_back({a_form, a_subject, a_target});
    }
    const std::vector<Holding>* holdings = a_form ? g_holdings.Find(a_form) : nullptr;
    if (!holdings) {
        return 0;
    }
    for (const Holding& holding : *holdings) {
        if (holding.subject == a_subject && (!holding.target || holding.target == a_target)) {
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
    std::lock_guard guard(g_area.lock);
    g_area.evaluations.clear();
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
    world::g_holdings.Of(a_form).push_back({a_subject, a_target, a_result});
}

std::vector<Conditions::Evaluation> Conditions::Evaluations()
{
    std::lock_guard guard(world::g_area.lock);
    return world::g_area.evaluations;
}

} // namespace sim

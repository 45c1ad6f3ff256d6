// Faces: face-morph blocks, facial-expression data forms and the game's appearance calls.

#include <algorithm>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "Areas.h"
#include "ModuleImage.h"
#include "ProcessLayout.h"
#include "RE/A/AIProcess.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSFacialExpressionData.h"
#include "RE/F/FaceGenAnimationData.h"
#include "RE/F/FaceMorphData.h"
#include "RE/IDs.h"
#include "RE/M/MiddleHighProcessData.h"
#include "RE/P/ProcessFaceData.h"
#include "RE/T/TESNPC.h"
#include "sim/CallRecords.h"
#include "sim/Faces.h"
#include "sim/Strings.h"
#include "sim/World.h"

namespace sim::world {
namespace {

// The fallback type AddExpression passes to CoreOf along with the caller's form data.
constexpr auto kExpressionType = static_cast<std::uint8_t>(RE::FormType::kFXPD);

// The recorded calls together with the mutex that guards them. Remember, ResetFaces and
// AppearanceCalls each take it for their whole access.
struct Calls
{
    std::mutex lock;
    std::vector<Faces::AppearanceCall> made;
};

Calls& TheCalls()
{
    // never destroyed: game functions may run while the process ends
    static Calls* calls = new Calls();
    return *calls;
}

void Remember(const Faces::AppearanceCall& a_call)
{
    auto& calls = TheCalls();
    std::lock_guard guard(calls.lock);
    RecordCall(calls.made, a_call);
}

// The archetype texts, kept as the pool would keep them.
State<std::deque<std::string>> g_archetypes;

// ---- the game's functions ----

void UpdateAppearanceCall(RE::Actor* a_actor, bool a_param02, std::uint32_t a_flags, bool a_race)
{
    // Recording is all this call does; the actor is neither read nor changed.
    Remember({.kind = Faces::AppearanceCall::Kind::kUpdate,
              .actor = a_actor,
              .param02 = a_param02,
              .flags = a_flags,
              .race = a_race});
}

void UpdateChargenAppearanceCall(RE::Actor* a_actor)
{
    Remember({.kind = Faces::AppearanceCall::Kind::kChargen, .actor = a_actor});
}

void SetSkinToneCall(RE::Actor* a_actor, std::uint8_t a_index)
{
    // Recorded first, so a call with a null actor or with a base that is not an NPC still shows
    // up.
    Remember({.kind = Faces::AppearanceCall::Kind::kSkinTone, .actor = a_actor, .index = a_index});
    RE::TESForm* base = a_actor ? a_actor->data_objectReference : nullptr;
    // The form type is checked before the downcast, since skinTone exists on the NPC class. The
    // tone is written to the base form, so whatever else uses that base sees it too.
    if (base && RE::TESNPC::MatchesFormType(base->formTypeCode)) {
        static_cast<RE::TESNPC*>(base)->skinTone = a_index;
    }
}

} // namespace

void PlaceFaces(ModuleImage& a_image)
{
    a_image.PlaceFunction(RE::ID::Actor::UpdateAppearance, &UpdateAppearanceCall);
    a_image.PlaceFunction(RE::ID::Actor::UpdateChargenAppearance, &UpdateChargenAppearanceCall);
    a_image.PlaceFunction(RE::ID::Actor::SetSkinTone, &SetSkinToneCall);
}

// Forgets the recorded calls only; the kept archetype texts are not touched here.
void ResetFaces()
{
    auto& calls = TheCalls();
    std::lock_guard guard(calls.lock);
    calls.made.clear();
}

} // namespace sim::world

namespace sim {

// Follows the chain from actor to process, middle-high data, face data, animation data and morph
// block. A null at any step, the actor included, makes the result null, so callers need one check
// only.
RE::FaceMorphData* Faces::MorphBlock(const RE::Actor* a_actor)
{
    const RE::AIProcess* process = a_actor ? a_actor->currentProcess : nullptr;
    const RE::MiddleHighProcessData* middleHigh = process ? process->middleHigh : nullptr;
    const RE::ProcessFaceData* face = middleHigh ? middleHigh->faceData : nullptr;
    const RE::FaceGenAnimationData* animation = face ? face->animationData : nullptr;
    return animation ? animation->morphData : nullptr;
}

void Faces::SetArchetype(RE::Actor* a_actor, std::optional<std::string> a_name)
{
    RE::FaceMorphData* block = MorphBlock(a_actor);
    // Callers that cannot be sure of a block test MorphBlock first, as the game's archetype call
    // does.
    if (!block) {
        detail::Fail("only an actor with a face-morph block has an archetype");
    }
    // No name clears the field, and nothing is added to the kept texts.
    if (!a_name) {
        Strings::Assign(block->archetypeName, {});
        return;
    }
    // Texts are kept per actor in a deque, whose elements stay in place as it grows, so earlier
    // names remain valid after later ones are added.
    auto& texts = world::g_archetypes.Of(a_actor);
    texts.push_back(std::move(*a_name));
    Strings::Assign(block->archetypeName, texts.back());
}

RE::BGSFacialExpressionData* Faces::AddExpression(const FormData& a_form, const std::vector<float>& a_weights)
{
    using namespace world;
    // Checked before the form is made, so too many weights leave no half-built expression behind.
    // Fewer are accepted.
    if (a_weights.size() > RE::FaceMorphData::kMorphCount) {
        detail::Fail("a facial expression has 101 weights");
    }
    const auto components = ComponentsOf(a_form);
    auto [record, expression] = NewForm<RE::BGSFacialExpressionData>(
        Class::kFacialExpression, components, 0, CoreOf(World::Get(), a_form, kExpressionType),
        "a facial expression");
    FillComponents(*record, expression, a_form);
    // Fills from the front: three weights set entries 0 to 2, and the rest keep the values the new
    // form came with.
    std::copy(a_weights.begin(), a_weights.end(), expression->weights.begin());
    return expression;
}

// Returns a copy taken under the lock, so later calls or a reset do not change what the caller
// holds.
std::vector<Faces::AppearanceCall> Faces::AppearanceCalls()
{
    ModuleImage::Get();
    auto& calls = world::TheCalls();
    std::lock_guard guard(calls.lock);
    return calls.made;
}

} // namespace sim

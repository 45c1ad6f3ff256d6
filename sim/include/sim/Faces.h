#pragma once

// Faces: the face-morph block at the end of an actor's process chain (sim/Actors.h builds the chain),
// facial-expression data forms, and the game's appearance rebuilds and skin-tone call, recorded.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/Forms.h"

namespace RE {
class Actor;
class BGSFacialExpressionData;
class FaceMorphData;
} // namespace RE

namespace sim {

struct Faces
{
    // The actor's face-morph block; null without an AI process or with a shorter face chain.
    static RE::FaceMorphData* MorphBlock(const RE::Actor* a_actor);
    // The archetype name of the actor's block (nothing: a fixed string that holds nothing); the actor
    // must have a block.
    static void SetArchetype(RE::Actor* a_actor, std::optional<std::string> a_name);
    // A facial-expression data form (type 0xD7, whatever form.type says) with the weights of slots 0
    // onwards (the rest 0.0).
    static RE::BGSFacialExpressionData* AddExpression(const FormData& a_form,
                                                      const std::vector<float>& a_weights = {});

    // One call of the game's appearance functions, in the order made.
    struct AppearanceCall
    {
        enum class Kind
        {
            kUpdate,   // flags, param02 and race as given
            kChargen,  // the actor only
            kSkinTone, // index as given; the NPC base's skin-tone byte is set to it
        };
        Kind kind;
        RE::Actor* actor;
        bool param02{false};
        std::uint32_t flags{0};
        bool race{false};
        std::uint8_t index{0};
    };
    static std::vector<AppearanceCall> AppearanceCalls();
};

} // namespace sim

#pragma once

// An NPC form: the base object of an actor (form type 0x32).

#include <cstddef>
#include <cstdint>

#include "RE/IDs/Core.h"
#include "RE/Layout.h"
#include "RE/T/TESActorBaseData.h"
#include "RE/T/TESForm.h"

namespace RE {

class TESNPC : public TESForm
{
public:
    static constexpr const char* kScriptClass = "ActorBase";
    static constexpr REL::ID kRTTI = ID::RTTI::TESNPC;

    static constexpr bool MatchesFormType(std::uint8_t a_code) noexcept
    {
        return a_code == static_cast<std::uint8_t>(FormType::kNPC_);
    }

    // members
    std::uint8_t pad38[0xB0];  // 38
    TESActorBaseData baseData; // E8
    std::uint8_t padF8[0x250]; // F8
    TESNPC* templateNPC;       // 348: null when the NPC has no template
    std::uint8_t pad350[0xB0]; // 350
    std::uint8_t skinTone;     // 400: the skin-tone index, 0 to 8
    std::uint8_t pad401[7];    // 401
};
RE_ASSERT_OFFSET(TESNPC, baseData, 0xE8);
RE_ASSERT_OFFSET(TESNPC, baseData.flags, 0xF0);
RE_ASSERT_OFFSET(TESNPC, templateNPC, 0x348);
RE_ASSERT_OFFSET(TESNPC, skinTone, 0x400);

} // namespace RE

#pragma once

#include <cstdint>

#include "RE/IDs/Core.h"
#include "RE/IDs/World.h"
#include "RE/T/TESForm.h"

namespace RE {

class BGSKeyword : public TESForm
{
public:
    static constexpr const char* kScriptClass = "Keyword";
    static constexpr REL::ID kRTTI = ID::RTTI::BGSKeyword;

    // The game's workshop keywords: the one a workshop item's link to its workshop goes through, and
    // the one a workshop carries. Null while the game holds none.
    static BGSKeyword* GetWorkshopItemKeyword() { return *ID::BGSKeyword::WorkshopItemKeyword.get(); }
    static BGSKeyword* GetWorkshopKeyword() { return *ID::BGSKeyword::WorkshopKeyword.get(); }

    static constexpr bool MatchesFormType(std::uint8_t a_code) noexcept
    {
        return a_code == static_cast<std::uint8_t>(FormType::kKYWD);
    }
};
static_assert(sizeof(BGSKeyword) == 0x38);

} // namespace RE

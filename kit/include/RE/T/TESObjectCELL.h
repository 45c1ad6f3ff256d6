#pragma once

#include <cstdint>

#include "RE/IDs.h"
#include "RE/T/TESForm.h"

namespace RE {

class TESObjectCELL : public TESForm
{
public:
    static constexpr const char* kScriptClass = "Cell";
    static constexpr REL::ID kRTTI = ID::RTTI::TESObjectCELL;

    static constexpr bool MatchesFormType(std::uint8_t a_code) noexcept
    {
        return a_code == static_cast<std::uint8_t>(FormType::kCELL);
    }
};
static_assert(sizeof(TESObjectCELL) == 0x38);

} // namespace RE

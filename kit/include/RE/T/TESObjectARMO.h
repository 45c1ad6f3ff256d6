#pragma once

// An armor: a wearable item with the addons that give it its models.

#include <cstddef>
#include <cstdint>

#include "RE/IDs/Core.h"
#include "RE/Layout.h"
#include "RE/T/TESForm.h"

namespace RE {

class TESObjectARMA;

class TESObjectARMO : public TESForm
{
public:
    static constexpr const char* kScriptClass = "Armor";
    static constexpr REL::ID kRTTI = ID::RTTI::TESObjectARMO;

    static constexpr bool MatchesFormType(std::uint8_t a_code) noexcept
    {
        return a_code == static_cast<std::uint8_t>(FormType::kARMO);
    }

    struct ArmorAddon
    {
        std::uint8_t pad00[8]; // 00
        TESObjectARMA* addon;  // 08: may be null
    };
    RE_ASSERT_OFFSET(ArmorAddon, addon, 0x08);
    static_assert(sizeof(ArmorAddon) == 0x10);

    // members
    std::uint8_t pad38[0x2D8]; // 38
    std::uint32_t addonCount;  // 310
    std::uint32_t pad314;      // 314
    ArmorAddon* addons;        // 318: addonCount elements; may be null
};
RE_ASSERT_OFFSET(TESObjectARMO, addonCount, 0x310);
RE_ASSERT_OFFSET(TESObjectARMO, addons, 0x318);
static_assert(sizeof(TESObjectARMO) == 0x320);

} // namespace RE

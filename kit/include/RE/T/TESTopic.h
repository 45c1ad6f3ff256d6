#pragma once

// A dialogue topic: its owner quest and its topic infos.

#include <cstddef>
#include <cstdint>
#include <span>

#include "RE/Layout.h"
#include "RE/T/TESForm.h"

namespace RE {

class TESQuest;
class TESTopicInfo;

class TESTopic : public TESForm
{
public:
    static constexpr const char* kScriptClass = "Topic";
    static constexpr bool MatchesFormType(std::uint8_t a_code) noexcept
    {
        return a_code == static_cast<std::uint8_t>(FormType::kDIAL);
    }

    // The topic infos in array order, as stored (entries may be null); empty when the count is 0 or the
    // array pointer is null.
    std::span<TESTopicInfo*> GetTopicInfos() const noexcept
    {
        return numTopicInfos && topicInfos ? std::span<TESTopicInfo*>(topicInfos, numTopicInfos)
                                           : std::span<TESTopicInfo*>();
    }

    // members
    std::uint8_t pad38[0x30];    // 38
    TESQuest* ownerQuest;        // 68: may be null
    std::uint8_t pad70[0x10];    // 70
    TESTopicInfo** topicInfos;   // 80: may be null
    std::uint8_t pad88[0x18];    // 88
    std::uint32_t numTopicInfos; // A0
    std::uint32_t padA4;         // A4
};
RE_ASSERT_OFFSET(TESTopic, ownerQuest, 0x68);
RE_ASSERT_OFFSET(TESTopic, topicInfos, 0x80);
RE_ASSERT_OFFSET(TESTopic, numTopicInfos, 0xA0);
static_assert(sizeof(TESTopic) == 0xA8);

} // namespace RE

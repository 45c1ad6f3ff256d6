#pragma once

// A topic info: one line of dialogue with its chain of responses.

#include <cstddef>
#include <cstdint>

#include "RE/B/BSFixedString.h"
#include "RE/Layout.h"
#include "RE/T/TESForm.h"

namespace RE {

class BGSKeyword;

class TESTopicInfo : public TESForm
{
public:
    static constexpr const char* kScriptClass = "TopicInfo";
    static constexpr bool MatchesFormType(std::uint8_t a_code) noexcept
    {
        return a_code == static_cast<std::uint8_t>(FormType::kINFO);
    }

    // One response of the info; the responses form a singly linked list.
    struct Response
    {
        BSFixedString text;        // 00: may hold nothing
        Response* next;            // 08: null at the end
        std::uint8_t pad10[8];     // 10
        BGSKeyword* faceArchetype; // 18: the face-animation archetype keyword; may be null
    };

    // members
    std::uint8_t pad38[0x38]; // 38
    Response* responses;      // 70: the first response, or null
};
RE_ASSERT_OFFSET(TESTopicInfo::Response, text, 0x00);
RE_ASSERT_OFFSET(TESTopicInfo::Response, next, 0x08);
RE_ASSERT_OFFSET(TESTopicInfo::Response, faceArchetype, 0x18);
static_assert(sizeof(TESTopicInfo::Response) == 0x20);
RE_ASSERT_OFFSET(TESTopicInfo, responses, 0x70);
static_assert(sizeof(TESTopicInfo) == 0x78);

} // namespace RE

#pragma once

// The keyword component of a form: the keywords the form carries. Reached through the run-time cast.

#include <cstddef>
#include <cstdint>

#include "RE/B/BSContainer.h"
#include "RE/IDs/Core.h"
#include "RE/Layout.h"
#include "REL/Relocation.h"

namespace RE {

class BGSKeyword;

class BGSKeywordForm
{
public:
    static constexpr REL::ID kRTTI = ID::RTTI::BGSKeywordForm;

    // Calls the callback with each non-null keyword in array order until it answers kStop.
    template <class F> void ForEachKeyword(F&& a_callback) const
    {
        if (!keywords) {
            return;
        }
        for (std::uint32_t i = 0; i < numKeywords; ++i) {
            if (keywords[i] && a_callback(keywords[i]) == BSContainer::ForEachResult::kStop) {
                return;
            }
        }
    }

    // members
    void* vtable;              // 00: the component's own virtual table
    std::uint8_t pad08[0x18];  // 08
    std::uint32_t numKeywords; // 20
    std::uint32_t capacity;    // 24: entries the storage holds
    BGSKeyword** keywords;     // 28: numKeywords entries, any of them may be null
};
RE_ASSERT_OFFSET(BGSKeywordForm, numKeywords, 0x20);
RE_ASSERT_OFFSET(BGSKeywordForm, capacity, 0x24);
RE_ASSERT_OFFSET(BGSKeywordForm, keywords, 0x28);
static_assert(sizeof(BGSKeywordForm) == 0x30);

} // namespace RE

#pragma once

// The references linked to a reference: one entry per link, by handle and link keyword.

#include <cstddef>
#include <cstdint>

#include "RE/B/BSExtraData.h"
#include "RE/Layout.h"

namespace RE {

class BGSKeyword;

class ExtraLinkedChildren : public BSExtraData
{
public:
    static constexpr ExtraDataType kType = ExtraDataType::kLinkedChildren;

    struct Entry
    {
        std::uint32_t handle; // 00
        std::uint32_t pad04;  // 04
        BGSKeyword* keyword;  // 08
    };
    static_assert(sizeof(Entry) == 0x10);

    // members
    std::uint32_t capacity;   // 18
    std::uint32_t pad1C;      // 1C
    std::uint32_t count;      // 20
    std::uint32_t pad24;      // 24
    Entry* entries;           // 28
    std::uint64_t entriesSet; // 30: 0 while the entries are not to be read
};
RE_ASSERT_OFFSET(ExtraLinkedChildren, capacity, 0x18);
RE_ASSERT_OFFSET(ExtraLinkedChildren, count, 0x20);
RE_ASSERT_OFFSET(ExtraLinkedChildren, entries, 0x28);
RE_ASSERT_OFFSET(ExtraLinkedChildren, entriesSet, 0x30);
static_assert(sizeof(ExtraLinkedChildren) == 0x38);

} // namespace RE

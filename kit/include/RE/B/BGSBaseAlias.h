#pragma once

// A quest alias: a named slot of a quest that the quest fills with a game object. Aliases are not
// forms; scripts see them as objects of the class Alias or one of its children, and the kit tells
// them apart from forms, and one alias class from another, by the object's virtual table.

#include <cstddef>
#include <cstdint>

#include "RE/B/BSFixedString.h"
#include "RE/IDs/World.h"
#include "RE/Layout.h"
#include "RE/RTTI.h"

namespace RE {

class BGSBaseAlias
{
public:
    static constexpr const char* kScriptClass = "Alias";
    // the virtual tables of every alias class
    static constexpr const auto& kKindVtables = ID::BGSBaseAlias::KindVtables;

    // True when the object is an alias of this class (null is not).
    static bool IsKindOf(const void* a_object) { return a_object && HasVtableIn<kKindVtables>(a_object); }

    const char* GetAliasName() const noexcept { return aliasName.c_str(); }
    std::uint32_t GetAliasID() const noexcept { return aliasID; }

    // members
    void* vtable;             // 00
    BSFixedString aliasName;  // 08
    std::uint8_t pad10[0x10]; // 10
    std::uint32_t aliasID;    // 20
    std::uint32_t pad24;      // 24
};
RE_ASSERT_OFFSET(BGSBaseAlias, aliasName, 0x08);
RE_ASSERT_OFFSET(BGSBaseAlias, aliasID, 0x20);

} // namespace RE

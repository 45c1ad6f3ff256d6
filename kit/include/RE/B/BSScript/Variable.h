#pragma once

#include <cstddef>
#include <cstdint>

#include "RE/B/BSScript/TypeInfo.h"
#include "RE/Layout.h"

namespace RE {
class BGSBaseAlias;
class TESForm;
} // namespace RE

namespace RE::BSScript {

class Array;

// A script value: its type tag and an 8-byte payload.
class Variable
{
public:
    union Value {
        std::int32_t i;
        std::uint32_t u;
        float f;
        bool b;
        const char* s;       // pooled text (BSFixedString data), null for ""
        TESForm* obj;        // the bound form, null for none
        BGSBaseAlias* alias; // the bound alias, null for none: an object is a form or an alias
        Array* arr;          // owned by the machine, null for none
        std::uint64_t raw;
    };

    Variable() noexcept { value.raw = 0; }

    static Variable None() noexcept { return {}; }
    static Variable Int(std::int32_t a_value) noexcept;
    static Variable Float(float a_value) noexcept;
    static Variable Bool(bool a_value) noexcept;
    static Variable PooledString(const char* a_pooled) noexcept;
    static Variable Object(TESForm* a_form) noexcept;
    static Variable Object(BGSBaseAlias* a_alias) noexcept;
    static Variable ArrayOf(TypeInfo a_arrayType, Array* a_array) noexcept;

    bool is_none() const noexcept { return type.raw() == TypeInfo::RawType::kNone; }

    TypeInfo type; // 00
    Value value;   // 08
};
RE_ASSERT_OFFSET(Variable, type, 0x0);
RE_ASSERT_OFFSET(Variable, value, 0x8);
static_assert(sizeof(Variable) == 0x10);

inline Variable Variable::Int(std::int32_t a_value) noexcept
{
    Variable v;
    v.type = TypeInfo::RawType::kInt;
    v.value.i = a_value;
    return v;
}

inline Variable Variable::Float(float a_value) noexcept
{
    Variable v;
    v.type = TypeInfo::RawType::kFloat;
    v.value.f = a_value;
    return v;
}

inline Variable Variable::Bool(bool a_value) noexcept
{
    Variable v;
    v.type = TypeInfo::RawType::kBool;
    v.value.b = a_value;
    return v;
}

inline Variable Variable::PooledString(const char* a_pooled) noexcept
{
    Variable v;
    v.type = TypeInfo::RawType::kString;
    v.value.s = a_pooled;
    return v;
}

inline Variable Variable::Object(TESForm* a_form) noexcept
{
    Variable v;
    v.type = TypeInfo::RawType::kObject;
    v.value.obj = a_form;
    return v;
}

inline Variable Variable::Object(BGSBaseAlias* a_alias) noexcept
{
    Variable v;
    v.type = TypeInfo::RawType::kObject;
    v.value.alias = a_alias;
    return v;
}

inline Variable Variable::ArrayOf(TypeInfo a_arrayType, Array* a_array) noexcept
{
    Variable v;
    v.type = a_arrayType.array_of();
    v.value.arr = a_array;
    return v;
}

// A script array, allocated and owned by the script machine.
class Array
{
public:
    TypeInfo elementType; // 00
    std::uint32_t size;   // 08
    std::uint32_t pad0C;  // 0C
    Variable* elements;   // 10
};
RE_ASSERT_OFFSET(Array, elementType, 0x00);
RE_ASSERT_OFFSET(Array, size, 0x08);
RE_ASSERT_OFFSET(Array, elements, 0x10);

} // namespace RE::BSScript

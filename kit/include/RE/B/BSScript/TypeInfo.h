/*
 * Holds a script type tag as an 8-byte value and converts between element and array tags by adding
 * or subtracting 10, so each array enumerator must stay exactly 10 above its element's.
 */
#pragma once

#include <cstdint>

namespace RE::BSScript {

// A script value's type tag; an array's tag is its element's tag + 10.
class TypeInfo
{
public:
    enum class RawType : std::uint64_t
    {
        kNone = 0,
        kObject = 1,
        kString = 2,
        kInt = 3,
        kFloat = 4,
        kBool = 5,
        kVar = 6,
        kStruct = 7,
        kArrayOffset = 10,
        kArrayObject = 11,
        kArrayString = 12,
        kArrayInt = 13,
        kArrayFloat = 14,
        kArrayBool = 15,
        kArrayVar = 16,
        kArrayStruct = 17,
    };

    constexpr TypeInfo() noexcept = default;
    constexpr TypeInfo(RawType a_type) noexcept : raw_(a_type) {}

    constexpr RawType raw() const noexcept { return raw_; }
    // Starts at 11, so kArrayOffset itself, which is kNone + 10, does not count as an array.
    constexpr bool is_array() const noexcept
    {
        return static_cast<std::uint64_t>(raw_) >= static_cast<std::uint64_t>(RawType::kArrayObject);
    }
    // kArrayInt (13) gives kInt (3); a non-array tag comes back unchanged, so the subtraction
    // cannot wrap.
    constexpr TypeInfo element() const noexcept
    {
        return is_array() ? TypeInfo(static_cast<RawType>(static_cast<std::uint64_t>(raw_) - 10)) : *this;
    }
    // Arrays do not nest: kInt (3) gives 13, and 13 stays 13, so Variable::ArrayOf accepts either
    // an element or an array type.
    constexpr TypeInfo array_of() const noexcept
    {
        return is_array() ? *this : TypeInfo(static_cast<RawType>(static_cast<std::uint64_t>(raw_) + 10));
    }

    friend constexpr bool operator==(TypeInfo, TypeInfo) noexcept = default;

private:
    RawType raw_{RawType::kNone}; // 00
};
// Variable relies on this size to place its payload at offset 8.
static_assert(sizeof(TypeInfo) == 0x8);

} // namespace RE::BSScript

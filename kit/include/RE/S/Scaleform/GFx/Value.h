#pragma once

// A value of the game's interface movies: the 48-byte holder the movie root fills and reads. A managed
// value holds a count on movie data that only the movie's object interface can give back, so the
// holder gives it back whenever its content is replaced and when it goes away.

#include <cstddef>
#include <cstdint>

#include "RE/Layout.h"
#include "REL/Function.h"

namespace RE::Scaleform::GFx {

class Value
{
public:
    // Type codes: the type word masked with kTypeMask.
    enum class ValueType : std::uint32_t
    {
        kUndefined = 0,
        kNull = 1,
        kBoolean = 2,
        kInt = 3,
        kUInt = 4,
        kNumber = 5,
        kString = 6,  // unmanaged: the characters; managed: a pointer to them
        kStringW = 7, // 16-bit characters
        kObject = 8,
        kArray = 9,
        kDisplayObject = 10,
    };
    static constexpr std::uint32_t kTypeMask = 0x8F;
    static constexpr std::uint32_t kManagedBit = 0x40;

    // The movie's side of managed values.
    class ObjectInterface
    {
    public:
        void ObjectAddRef(Value* a_value, void* a_data) { kSlot_ObjectAddRef(this, a_value, a_data); }
        void ObjectRelease(Value* a_value, void* a_data) { kSlot_ObjectRelease(this, a_value, a_data); }

        static constexpr REL::VirtualSlot<void(ObjectInterface*, Value* value, void* data)>
            kSlot_ObjectAddRef{0x1};
        static constexpr REL::VirtualSlot<void(ObjectInterface*, Value* value, void* data)>
            kSlot_ObjectRelease{0x2};

        // members
        void* vtable; // 00
    };

    union Data {
        std::uint8_t boolean; // 1 = true
        std::int32_t int32;
        std::uint32_t uint32;
        double number;
        const char* string;               // unmanaged string
        const char* const* managedString; // managed string
        const char16_t* wideString;
        void* object;
        std::uint64_t raw;
    };
    static_assert(sizeof(Data) == 8);

    // Zero-filled: undefined, nothing held.
    Value() noexcept = default;
    ~Value() { Clear(); }
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;

    std::uint32_t GetTypeCode() const noexcept { return type & kTypeMask; }
    bool IsManaged() const noexcept { return (type & kManagedBit) != 0; }
    bool Is(ValueType a_type) const noexcept { return GetTypeCode() == static_cast<std::uint32_t>(a_type); }

    // Gives back what a managed value holds; the holder is undefined afterwards.
    void Clear()
    {
        if (IsManaged() && objectInterface) {
            objectInterface->ObjectRelease(this, data.object);
        }
        objectInterface = nullptr;
        type = 0;
        data.raw = 0;
    }

    void SetInt(std::int32_t a_value)
    {
        Clear();
        type = static_cast<std::uint32_t>(ValueType::kInt);
        data.int32 = a_value;
    }
    void SetUInt(std::uint32_t a_value)
    {
        Clear();
        type = static_cast<std::uint32_t>(ValueType::kUInt);
        data.uint32 = a_value;
    }
    void SetNumber(double a_value)
    {
        Clear();
        type = static_cast<std::uint32_t>(ValueType::kNumber);
        data.number = a_value;
    }

    // members
    std::uint64_t pad00{0};                    // 00
    std::uint64_t pad08{0};                    // 08
    ObjectInterface* objectInterface{nullptr}; // 10: set while the value is managed
    std::uint32_t type{0};                     // 18: type code, kManagedBit
    std::uint32_t pad1C{0};                    // 1C
    Data data{.raw = 0};                       // 20
    std::uint64_t pad28{0};                    // 28
};
RE_ASSERT_OFFSET(Value, objectInterface, 0x10);
RE_ASSERT_OFFSET(Value, type, 0x18);
RE_ASSERT_OFFSET(Value, data, 0x20);
static_assert(sizeof(Value) == 0x30);

} // namespace RE::Scaleform::GFx

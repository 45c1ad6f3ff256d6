#pragma once

// How the simulated world lays out its game objects and their run-time type information.
//
// Type information follows the game's compiler. Every virtual table the world places is preceded by
// one word, vtable[-1], that points to the table's object locator:
//
//   object -> [vtable] -> slot 0, slot 1, ...
//             vtable[-1] -> ObjectLocator { signature, offset of this table's word in the complete
//                                           object, complete class, base classes }
//   base classes: { type descriptor, offset of that base in the complete object }, the complete class
//                 first (offset 0), then every base and component.
//
// The run-time cast (RE::ID::RTTI::DynamicCast) reads the locator through the object's first word,
// steps back to the complete object by the locator's offset and returns the complete object plus the
// offset of the wanted class, or null when the class is not among the bases. A form with a full-name or
// keyword component embeds it at the offset its shape gives, with a virtual table of its own whose
// locator carries that offset, so a cast from the component finds the form again.
//
// Type descriptors of the classes the kit casts between sit at their IDs (RE::ID::RTTI); the locators
// and base lists live in one data block. The image leaves the word before each table free; the world
// writes the locator's address there while the image is being laid out.
//
// Every object the world makes is a game-heap block that starts with an ObjectHeader, the object
// following it: the world's game functions find the object's record from the object in one step.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "REL/Relocation.h"

namespace sim::ID::World {

// Primary virtual tables of the world's own form shapes (references, actors and cells use the game's).
inline constexpr REL::ID FormVtable{2001100};
inline constexpr REL::ID NamedFormVtable{2001101};
inline constexpr REL::ID KeywordFormVtable{2001102};
inline constexpr REL::ID NamedKeywordFormVtable{2001103};
inline constexpr REL::ID KeywordVtable{2001104};
inline constexpr REL::ID ExtraTextDisplayDataVtable{2001105};
// Component tables: the full-name / keyword component inside each shape that has one.
inline constexpr REL::ID NamedFormFullNameVtable{2001110};
inline constexpr REL::ID KeywordFormKeywordsVtable{2001111};
inline constexpr REL::ID NamedKeywordFormFullNameVtable{2001112};
inline constexpr REL::ID NamedKeywordFormKeywordsVtable{2001113};

// Game functions behind the virtual slots.
inline constexpr REL::ID FormGetTypeCode{2001200};     // std::uint8_t (const TESForm*)
inline constexpr REL::ID FormGetEditorID{2001201};     // const char* (const TESForm*)
inline constexpr REL::ID FullNameGetFullName{2001202}; // const char* (const TESFullName*)
// One block of small entries, one per slot number: each names its slot and stops the game.
inline constexpr REL::ID UnexpectedSlots{2001203};

// The data block holding every locator and base list.
inline constexpr REL::ID TypeRecords{2001300};

} // namespace sim::ID::World

namespace sim::world {

inline constexpr std::size_t kFormSlots = 320;     // slots of every form's virtual table
inline constexpr std::size_t kComponentSlots = 32; // slots of a component's or extra data's table

struct TypeDescriptor
{
    std::uintptr_t typeInfoVtable; // 00: unused, 0
    std::uintptr_t spare;          // 08
    char name[48];                 // 10: ".?AVTESForm@RE@@"
};

struct BaseClass
{
    const TypeDescriptor* type; // 00
    std::int32_t offset;        // 08: of the base in the complete object
    std::uint32_t pad0C;        // 0C
};
static_assert(sizeof(BaseClass) == 0x10);

struct ObjectLocator
{
    static constexpr std::uint32_t kSignature = 0x4C505456; // "VTPL"

    std::uint32_t signature;    // 00
    std::int32_t offset;        // 04: of this table's word in the complete object
    const TypeDescriptor* type; // 08: the complete class
    std::uint32_t baseCount;    // 10
    std::uint32_t pad14;        // 14
    const BaseClass* bases;     // 18
};
static_assert(sizeof(ObjectLocator) == 0x20);

struct Record;

// The start of every heap block the world makes; the object follows it.
struct ObjectHeader
{
    static constexpr std::uint64_t kMagic = 0x646C726F57505600; // "\0VPWorld"

    std::uint64_t magic; // 00
    Record* record;      // 08
};
static_assert(sizeof(ObjectHeader) == 0x10);

// The record of a world object, or null for an object the world did not make.
Record* RecordOf(const void* a_object) noexcept;

// The classes the world makes objects of.
enum class Shape : std::uint8_t
{
    kForm,             // a form without components
    kNamedForm,        // with a full-name component at 0x38
    kKeywordForm,      // with a keyword component at 0x38
    kNamedKeywordForm, // with a full-name component at 0x38 and a keyword component at 0x48
    kKeyword,
    kCell,
    kReference,
    kActor,
    kExtraTextDisplayData,
    kCount,
};

struct ShapeInfo
{
    std::size_t size;           // of the complete object
    std::size_t fullNameOffset; // 0: no full-name component
    std::size_t keywordsOffset; // 0: no keyword component
};

const ShapeInfo& InfoOf(Shape a_shape) noexcept;

// The primary virtual table an object of the shape starts with; kind picks one of the game's tables
// for references, actors and cells (and must be in range: callers check it).
std::uintptr_t PrimaryVtable(Shape a_shape, std::size_t a_kind = 0) noexcept;
std::size_t PrimaryVtableCount(Shape a_shape) noexcept;
// The virtual table of the shape's full-name or keyword component.
std::uintptr_t FullNameVtable(Shape a_shape) noexcept;
std::uintptr_t KeywordsVtable(Shape a_shape) noexcept;

// The game's run-time cast (RE::ID::RTTI::DynamicCast).
void* DynamicCast(void* a_object, std::int32_t a_vfDelta, void* a_fromType, void* a_toType,
                  std::int32_t a_isReference);

} // namespace sim::world

namespace sim {

class ModuleImage;

// Places the type descriptors, locators, the virtual tables of every shape and the slot functions.
void PlaceWorldTypes(ModuleImage& a_image);

} // namespace sim

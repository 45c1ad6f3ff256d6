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
//                 first (offset 0), then its parent classes, then every component.
//
// The run-time cast (RE::ID::RTTI::DynamicCast) reads the locator through the object's first word,
// steps back to the complete object by the locator's offset and returns the complete object plus the
// offset of the wanted class, or null when the class is not among the bases.
//
// An object is laid out from its class and the components it carries: the class's own fields first
// (with the components the class holds at fixed offsets), then each further component in turn, each
// with a virtual table of its own whose locator carries the component's offset, so that a cast from the
// component finds the object again. Virtual tables are sized per class. The game's own classes
// (references, actors, cells) use the tables at the game's IDs; every other combination of a class and
// its components gets its tables on first use, in a pool of the image's data. Type descriptors of the
// classes the kit casts between sit at their IDs (RE::ID::RTTI).
//
// Every object the world makes is a game-heap block that starts with an ObjectHeader, the object
// following it: the world's game functions find the object's record from the object in one step.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "RE/M/MagicTarget.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESFullName.h"
#include "REL/Function.h"
#include "REL/Relocation.h"

namespace sim::ID::World {

// The pool of generated virtual tables, locators and base lists.
inline constexpr REL::ID ClassPool{2001100};
// Game functions behind the virtual slots.
inline constexpr REL::FunctionID<decltype(RE::TESForm::kSlot_GetFormType)::Signature> FormGetTypeCode{
    2001200};
inline constexpr REL::FunctionID<decltype(RE::TESFullName::kSlot_GetFullName)::Signature> FullNameGetFullName{
    2001202};
inline constexpr REL::FunctionID<decltype(RE::TESForm::kSlot_IsBoundObject)::Signature> FormIsBoundObject{
    2017001};
// Type descriptors of classes only the world's own casts name.
inline constexpr REL::ID FacialExpressionType{2016000};
inline constexpr REL::ID FormListType{2001110};
inline constexpr REL::ID OutfitType{2001111};
inline constexpr REL::ID DefaultObjectType{2001112};
inline constexpr REL::ID MagicItemType{2021110};
inline constexpr REL::ID MagicTargetType{2021111};
// The magic target's slot RE::MagicTarget::kSlot_GetActiveEffectList: what the actor's magic answers.
inline constexpr REL::FunctionID<decltype(RE::MagicTarget::kSlot_GetActiveEffectList)::Signature>
    MagicTargetGetActiveEffectList{2021201};
inline constexpr REL::ID QuestType{2007010};
inline constexpr REL::ID TopicType{2007011};
inline constexpr REL::ID TopicInfoType{2007012};
// One block of small entries, one per slot number: each names its slot and stops the game.
inline constexpr REL::ID UnexpectedSlots{2001203};

} // namespace sim::ID::World

namespace sim::world {

inline constexpr std::size_t kComponentSlots = 32; // slots of a component's or extra data's table

// The classes the world makes complete objects of.
enum class Class : std::uint8_t
{
    kForm,
    kKeyword,
    kNPC,
    kArmor,
    kFacialExpression,
    kWorldSpace,
    kFormList,
    kOutfit,
    kDefaultObject,
    kMagicItem, // a spell and its kin
    kBoundObject,
    kQuest,
    kTopic,
    kTopicInfo,
    kCell,
    kReference,
    kActor,
    kCount,
};

// The components a form may carry.
enum class Component : std::uint8_t
{
    kFullName,
    kKeywords,
    kActorBaseData,
    kMagicTarget, // an actor's, at 0xD8
    kCount,
};
inline constexpr std::size_t kComponentCount = static_cast<std::size_t>(Component::kCount);

// Where an object's parts are and which tables they start with.
struct Layout
{
    std::size_t size{0};                                  // of the complete object
    std::uintptr_t vtable{0};                             // the primary table
    std::array<std::size_t, kComponentCount> offsets{};   // 0: the object has no such component
    std::array<std::uintptr_t, kComponentCount> tables{}; // each component's table

    bool Has(Component a_component) const noexcept { return offsets[static_cast<std::size_t>(a_component)]; }
    std::size_t OffsetOf(Component a_component) const noexcept
    {
        return offsets[static_cast<std::size_t>(a_component)];
    }
    std::uintptr_t TableOf(Component a_component) const noexcept
    {
        return tables[static_cast<std::size_t>(a_component)];
    }
};

// The layout of an object of the class carrying the further components (in that order). kind picks one
// of the game's tables for a class that has them; such classes carry no further components. Stops the
// game for a kind out of range.
const Layout& LayoutOf(Class a_class, std::span<const Component> a_components = {}, std::size_t a_kind = 0);
// How many of the game's tables the class has; 1 for a class whose tables the world makes.
std::size_t KindCount(Class a_class) noexcept;
// The layout of an extra-data entry of the class with that type descriptor (a BSExtraData).
const Layout& EntryLayout(REL::ID a_type, std::size_t a_size);

// Puts a game function into one slot of the class's tables and of every class derived from it. Placers
// call it while the image is being laid out.
void SetSlot(Class a_class, std::size_t a_slot, std::uintptr_t a_function);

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

// The game's run-time cast (RE::ID::RTTI::DynamicCast).
void* DynamicCast(void* a_object, std::int32_t a_vfDelta, void* a_fromType, void* a_toType,
                  std::int32_t a_isReference);

} // namespace sim::world

namespace sim {

class ModuleImage;

// Places the type descriptors, the pool, the game's tables of its own classes and the slot functions.
void PlaceWorldTypes(ModuleImage& a_image);

} // namespace sim

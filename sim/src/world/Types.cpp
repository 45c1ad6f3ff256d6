/*
 * Builds the virtual tables and run-time type records of the world's objects, and answers casts on
 * them. PlaceWorldTypes must run first: it places the descriptors, the pool, the stub code and the
 * slot templates, then registers the layouts of the game's own classes. LayoutOf and EntryLayout
 * look a layout up by a text key and build it from the templates on the first request. In the
 * other direction, DynamicCast and some slot functions go from an object to its table, and from
 * the word before the table to the locator with the base list. The shared state is one Types
 * object, whose lock LayoutOf, EntryLayout and SetSlot take.
 */
#include "Types.h"

#include "Areas.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ModuleImage.h"
#include "ProcessLayout.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSDefaultObject.h"
#include "RE/B/BGSFacialExpressionData.h"
#include "RE/B/BGSKeyword.h"
#include "RE/B/BGSKeywordForm.h"
#include "RE/B/BGSListForm.h"
#include "RE/B/BGSOutfit.h"
#include "RE/IDs.h"
#include "RE/Layout.h"
#include "RE/M/MagicItem.h"
#include "RE/P/PlayerCharacter.h"
#include "RE/T/TESActorBaseData.h"
#include "RE/T/TESBoundObject.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESFullName.h"
#include "RE/T/TESNPC.h"
#include "RE/T/TESObjectARMO.h"
#include "RE/T/TESObjectCELL.h"
#include "RE/T/TESObjectREFR.h"
#include "RE/T/TESQuest.h"
#include "RE/T/TESTopic.h"
#include "RE/T/TESTopicInfo.h"
#include "RE/T/TESWorldSpace.h"

namespace sim::world {
namespace {

namespace RTTI = RE::ID::RTTI;

// The ID says where the descriptor goes in the image, and the name is copied into it.
struct Descriptor
{
    REL::ID id;
    const char* name;
};

// A row's index is also its index in Types::descriptors. A type used as a class, component or
// entry needs a row here, or DescriptorOf fails.
constexpr Descriptor kDescriptors[] = {
    {RTTI::TESForm, ".?AVTESForm@RE@@"},
    {RTTI::TESFullName, ".?AVTESFullName@RE@@"},
    {RTTI::BGSKeywordForm, ".?AVBGSKeywordForm@RE@@"},
    {RTTI::BGSKeyword, ".?AVBGSKeyword@RE@@"},
    {RTTI::TESObjectREFR, ".?AVTESObjectREFR@RE@@"},
    {RTTI::Actor, ".?AVActor@RE@@"},
    {RTTI::TESObjectCELL, ".?AVTESObjectCELL@RE@@"},
    {RTTI::BSExtraData, ".?AVBSExtraData@RE@@"},
    {RTTI::ExtraTextDisplayData, ".?AVExtraTextDisplayData@RE@@"},
    {RTTI::TESNPC, ".?AVTESNPC@RE@@"},
    {RTTI::TESActorBaseData, ".?AVTESActorBaseData@RE@@"},
    {RTTI::TESWorldSpace, ".?AVTESWorldSpace@RE@@"},
    {RTTI::TESObjectARMO, ".?AVTESObjectARMO@RE@@"},
    {ID::World::FacialExpressionType, ".?AVBGSFacialExpressionData@RE@@"},
    {ID::World::FormListType, ".?AVBGSListForm@RE@@"},
    {ID::World::OutfitType, ".?AVBGSOutfit@RE@@"},
    {ID::World::DefaultObjectType, ".?AVBGSDefaultObject@RE@@"},
    {ID::World::MagicItemType, ".?AVMagicItem@RE@@"},
    {ID::World::MagicTargetType, ".?AVMagicTarget@RE@@"},
    {RTTI::TESBoundObject, ".?AVTESBoundObject@RE@@"},
    {ID::World::QuestType, ".?AVTESQuest@RE@@"},
    {ID::World::TopicType, ".?AVTESTopic@RE@@"},
    {ID::World::TopicInfoType, ".?AVTESTopicInfo@RE@@"},
};

// A component a class holds at a fixed offset of its own fields.
struct FixedComponent
{
    Component component;
    // Counted in bytes from the start of the object. The component lies within the class's own
    // size, so PlanOf adds no room for it.
    std::size_t offset;
};

RE_OFFSET_CONSTANT(kNPCBaseDataOffset, RE::TESNPC, baseData);
RE_OFFSET_CONSTANT(kActorMagicTargetOffset, RE::Actor, magicTarget);
constexpr FixedComponent kNPCComponents[] = {{Component::kActorBaseData, kNPCBaseDataOffset}};
constexpr FixedComponent kActorComponents[] = {{Component::kMagicTarget, kActorMagicTargetOffset}};

// Ends the parent chain. It has no row in kClasses, so loops must test for it before calling
// DefOf.
constexpr auto kNone = Class::kCount;

// One class: its parent, type descriptor, size, virtual-table size, the game's tables when it has them,
// and the components it holds itself.
struct ClassDef
{
    Class id;
    Class parent;
    REL::ID type;
    std::size_t size;
    // Number of slots in the primary table, without the locator word in front of it.
    std::size_t slots;
    // One table ID per kind. When empty, the class has a single kind and LayoutOf makes its table
    // in the pool.
    std::span<const REL::ID> gameTables;
    std::span<const FixedComponent> components;
};

// Rows must stand in the order of the Class enum, because DefOf uses the enum value as the index.
constexpr ClassDef kClasses[] = {
    {Class::kForm, kNone, RTTI::TESForm, sizeof(RE::TESForm), 320, {}, {}},
    {Class::kKeyword, Class::kForm, RTTI::BGSKeyword, sizeof(RE::BGSKeyword), 320, {}, {}},
    {Class::kNPC, Class::kForm, RTTI::TESNPC, sizeof(RE::TESNPC), 320, {}, kNPCComponents},
    {Class::kArmor, Class::kForm, RTTI::TESObjectARMO, sizeof(RE::TESObjectARMO), 320, {}, {}},
    {Class::kFacialExpression,
     Class::kForm,
     ID::World::FacialExpressionType,
     sizeof(RE::BGSFacialExpressionData),
     320,
     {},
     {}},
    {Class::kWorldSpace, Class::kForm, RTTI::TESWorldSpace, sizeof(RE::TESWorldSpace), 320, {}, {}},
    {Class::kFormList, Class::kForm, ID::World::FormListType, sizeof(RE::BGSListForm), 320, {}, {}},
    {Class::kOutfit, Class::kForm, ID::World::OutfitType, sizeof(RE::BGSOutfit), 320, {}, {}},
    {Class::kDefaultObject,
     Class::kForm,
     ID::World::DefaultObjectType,
     sizeof(RE::BGSDefaultObject),
     320,
     {},
     {}},
    {Class::kMagicItem, Class::kForm, ID::World::MagicItemType, sizeof(RE::MagicItem), 320, {}, {}},
    {Class::kBoundObject, Class::kForm, RTTI::TESBoundObject, sizeof(RE::TESBoundObject), 320, {}, {}},
    {Class::kQuest, Class::kForm, ID::World::QuestType, sizeof(RE::TESQuest), 320, {}, {}},
    {Class::kTopic, Class::kForm, ID::World::TopicType, sizeof(RE::TESTopic), 320, {}, {}},
    {Class::kTopicInfo, Class::kForm, ID::World::TopicInfoType, sizeof(RE::TESTopicInfo), 320, {}, {}},
    {Class::kCell,
     Class::kForm,
     RTTI::TESObjectCELL,
     sizeof(RE::TESObjectCELL),
     320,
     RE::ID::TESObjectCELL::KindVtables,
     {}},
    {Class::kReference,
     Class::kForm,
     RTTI::TESObjectREFR,
     sizeof(RE::TESObjectREFR),
     400,
     RE::ID::TESObjectREFR::KindVtables,
     {}},
    // every actor is laid out as large as the player's class, so the player (an actor of the world like
    // any other) carries the player's own fields
    {Class::kActor, Class::kReference, RTTI::Actor, sizeof(RE::PlayerCharacter), 480,
     RE::ID::Actor::KindVtables, kActorComponents},
};
// Catches a missing or surplus row, but not two rows in the wrong order.
static_assert(std::size(kClasses) == static_cast<std::size_t>(Class::kCount));

struct ComponentDef
{
    Component id;
    REL::ID type;
    std::size_t size;
};

constexpr ComponentDef kComponents[] = {
    {Component::kFullName, RTTI::TESFullName, sizeof(RE::TESFullName)},
    {Component::kKeywords, RTTI::BGSKeywordForm, sizeof(RE::BGSKeywordForm)},
    {Component::kActorBaseData, RTTI::TESActorBaseData, sizeof(RE::TESActorBaseData)},
    {Component::kMagicTarget, ID::World::MagicTargetType, sizeof(RE::MagicTarget)},
};
// As with the classes, this checks the count only; the order must follow the Component enum.
static_assert(std::size(kComponents) == kComponentCount);

// One stub exists for each slot number below this. It must be at least the largest slot count in
// kClasses, now the actor's 480, or StubSlots would hand out addresses past the stub code.
constexpr std::size_t kMostSlots = 480;
constexpr std::size_t kPoolSize = 2 * 1024 * 1024;
// Bytes from one stub to the next. A stub takes 17 of them.
constexpr std::size_t kStubStride = 32;

const ClassDef& DefOf(Class a_class) noexcept
{
    return kClasses[static_cast<std::size_t>(a_class)];
}

const ComponentDef& DefOf(Component a_component) noexcept
{
    return kComponents[static_cast<std::size_t>(a_component)];
}

// Walks up the parents, starting with the class itself, so a class derives from itself. An actor
// passes kReference and then kForm, but never kCell.
bool DerivesFrom(Class a_class, Class a_base) noexcept
{
    for (Class at = a_class; at != kNone; at = DefOf(at).parent) {
        if (at == a_base) {
            return true;
        }
    }
    return false;
}

// Everything the world knows of its types once the image is laid out.
struct Types
{
    std::mutex lock;
    // Start of the memory for tables, locators and base lists. It lies in the image, because
    // LocatorOf rejects a locator outside it.
    std::byte* pool{nullptr};
    std::size_t poolUsed{0};
    std::uintptr_t stubs{0};
    std::array<const TypeDescriptor*, std::size(kDescriptors)> descriptors{};
    // slot templates: the primary table of each class, and each component's table
    std::array<std::vector<std::uintptr_t>, static_cast<std::size_t>(Class::kCount)> classSlots;
    std::array<std::vector<std::uintptr_t>, kComponentCount> componentSlots;
    // A single template serves every extra-data entry, whatever its type or size.
    std::vector<std::uintptr_t> entrySlots;
    // tables already placed, for slots set after them
    std::vector<std::pair<Class, std::uintptr_t>> placedTables;
    // Map nodes do not move when others are added and nothing here erases them, so a reference to
    // a layout stays usable after the lock is released.
    std::map<std::string, Layout> layouts;
};

Types& TheTypes()
{
    // Held by pointer and never destroyed, so layouts stay valid while the process ends.
    static Types* types = new Types();
    return *types;
}

const TypeDescriptor* DescriptorOf(Types& a_types, REL::ID a_id)
{
    for (std::size_t i = 0; i < std::size(kDescriptors); ++i) {
        if (kDescriptors[i].id.id() == a_id.id()) {
            return a_types.descriptors[i];
        }
    }
    detail::Fail(fmt::format("type descriptor {} is not one the world places", a_id.id()));
}

std::byte* TakeFromPool(Types& a_types, std::size_t a_size)
{
    // Rounds the start up to a multiple of 16: with 40 bytes used, a request for 24 starts at 48
    // and leaves 72 used. Nothing is ever given back.
    const std::size_t at = (a_types.poolUsed + 15) & ~std::size_t{15};
    // Checked before poolUsed moves, so a request that does not fit changes nothing.
    if (at + a_size > kPoolSize) {
        detail::Fail("the world's pool of virtual tables is full");
    }
    a_types.poolUsed = at + a_size;
    return a_types.pool + at;
}

// A locator in the pool over the base list.
const ObjectLocator* MakeLocator(Types& a_types, std::span<const BaseClass> a_bases, std::size_t a_offset)
{
    // The first base names the complete class, so the list must not be empty. The locator stores
    // only a pointer to the list, which therefore has to outlive it; MakeBases puts it in the
    // pool.
    auto* locator = reinterpret_cast<ObjectLocator*>(TakeFromPool(a_types, sizeof(ObjectLocator)));
    *locator = ObjectLocator{ObjectLocator::kSignature,
                             static_cast<std::int32_t>(a_offset),
                             a_bases.front().type,
                             static_cast<std::uint32_t>(a_bases.size()),
                             0,
                             a_bases.data()};
    return locator;
}

// Copies the list out of the caller's vector, which is gone long before the locators that point at
// it.
std::span<BaseClass> MakeBases(Types& a_types, const std::vector<BaseClass>& a_bases)
{
    auto* bases = reinterpret_cast<BaseClass*>(TakeFromPool(a_types, a_bases.size() * sizeof(BaseClass)));
    std::ranges::copy(a_bases, bases);
    return {bases, a_bases.size()};
}

// A table in the pool: its locator word, then the slots.
std::uintptr_t MakeTable(Types& a_types, std::span<const std::uintptr_t> a_slots,
                         const ObjectLocator* a_locator)
{
    // One word more than the slots: 320 slots take 321 words. The returned address is that of the
    // first slot, which is what an object stores, so the locator is found one word before it.
    auto* words = reinterpret_cast<std::uintptr_t*>(
        TakeFromPool(a_types, (a_slots.size() + 1) * sizeof(std::uintptr_t)));
    words[0] = reinterpret_cast<std::uintptr_t>(a_locator);
    std::ranges::copy(a_slots, words + 1);
    return reinterpret_cast<std::uintptr_t>(words + 1);
}

std::vector<BaseClass> ClassBases(Types& a_types, Class a_class)
{
    std::vector<BaseClass> bases;
    // Goes from the class up to the root, so an actor gives Actor, TESObjectREFR, TESForm.
    // MakeLocator relies on the class itself coming first. All have offset 0, as each parent
    // starts where its child does.
    for (Class at = a_class; at != kNone; at = DefOf(at).parent) {
        bases.push_back({DescriptorOf(a_types, DefOf(at).type), 0, 0});
    }
    return bases;
}

// The parts of a layout apart from its primary table: component offsets, the complete base list.
struct Plan
{
    Layout layout;
    std::vector<BaseClass> bases;
};

// Works out where each component sits and how large the whole object is. Components the class
// holds itself come first at their fixed offsets; the requested ones are appended behind the class
// in the order given.
Plan PlanOf(Types& a_types, Class a_class, std::span<const Component> a_components)
{
    const ClassDef& def = DefOf(a_class);
    Plan plan;
    plan.bases = ClassBases(a_types, a_class);
    std::size_t size = def.size;
    const auto add = [&](Component a_component, std::size_t a_offset) {
        const auto index = static_cast<std::size_t>(a_component);
        // An offset of 0 means the component is not carried, since that place belongs to the
        // primary table. The check covers fixed components too, so asking for kActorBaseData on an
        // NPC fails.
        if (plan.layout.offsets[index]) {
            detail::Fail(fmt::format("a form carries the component {} twice", index));
        }
        plan.layout.offsets[index] = a_offset;
        plan.bases.push_back(
            {DescriptorOf(a_types, DefOf(a_component).type), static_cast<std::int32_t>(a_offset), 0});
    };
    for (const auto& fixed : def.components) {
        add(fixed.component, fixed.offset);
    }
    for (const Component component : a_components) {
        // Each appended component starts on a multiple of 8. After a class of 52 bytes, a
        // component of 16 bytes lands at 56 and the size becomes 72.
        size = (size + 7) & ~std::size_t{7};
        add(component, size);
        size += DefOf(component).size;
    }
    plan.layout.size = size;
    return plan;
}

// Makes the component tables of the plan and its primary locator; the caller places the primary table.
const ObjectLocator* FinishPlan(Types& a_types, Plan& a_plan)
{
    // All locators of one layout share this list and differ only in their offset, so a cast can
    // start from any of the object's tables.
    const std::span<const BaseClass> bases = MakeBases(a_types, a_plan.bases);
    for (std::size_t i = 0; i < kComponentCount; ++i) {
        if (a_plan.layout.offsets[i]) {
            // The locator carries the component's offset, which DynamicCast subtracts to get back
            // to the start of the object.
            a_plan.layout.tables[i] = MakeTable(a_types, a_types.componentSlots[i],
                                                MakeLocator(a_types, bases, a_plan.layout.offsets[i]));
        }
    }
    return MakeLocator(a_types, bases, 0);
}

// Class, kind and one letter per component: class 2, kind 0 with components 0 and 1 gives
// "2:0:ab". The order counts, so the reverse gives "2:0:ba" and a layout of its own, as the
// offsets differ.
std::string KeyOf(Class a_class, std::span<const Component> a_components, std::size_t a_kind)
{
    std::string key = fmt::format("{}:{}:", static_cast<int>(a_class), a_kind);
    for (const Component component : a_components) {
        key += static_cast<char>('a' + static_cast<int>(component));
    }
    return key;
}

// Reads the object's first word as its table address, so the object must not be null. Returns null
// when what it finds is not a table with one of this world's locators.
const ObjectLocator* LocatorOf(const void* a_object)
{
    const auto& image = ModuleImage::Get();
    const auto vtable = *static_cast<const std::uintptr_t*>(a_object);
    // Both the table and the word before it must lie in the image before that word is read; an
    // object with some other first word would otherwise lead to a read from an arbitrary address.
    if (!image.Contains(vtable) || !image.Contains(vtable - sizeof(std::uintptr_t))) {
        return nullptr;
    }
    const auto* locator = *reinterpret_cast<const ObjectLocator* const*>(vtable - sizeof(std::uintptr_t));
    if (!locator || !image.Contains(reinterpret_cast<std::uintptr_t>(locator)) ||
        locator->signature != ObjectLocator::kSignature) {
        return nullptr;
    }
    return locator;
}

// --- slot functions ----------------------------------------------------------------------------------

std::uint8_t FormGetTypeCode(const RE::TESForm* a_form)
{
    return a_form->formTypeCode;
}

// True for an object whose classes include the bound object, as the run-time cast finds them.
bool FormIsBoundObject(const RE::TESForm* a_form)
{
    // Looks at the object's own first table, so a_form must be the start of the form and not one
    // of its components.
    const ObjectLocator* locator = LocatorOf(a_form);
    if (!locator) {
        return false;
    }
    const TypeDescriptor* bound = DescriptorOf(TheTypes(), RTTI::TESBoundObject);
    const std::span<const BaseClass> bases(locator->bases, locator->baseCount);
    return std::ranges::find(bases, bound, &BaseClass::type) != bases.end();
}

const char* FullNameGetFullName(const RE::TESFullName* a_component)
{
    return a_component->fullName.data();
}

RE::MagicTarget::EffectList* MagicTargetGetActiveEffectList(const RE::MagicTarget* a_target)
{
    return ActiveEffectListOf(a_target);
}

// Entered by a jump from a stub, with the object still in the first argument and the stub's slot
// number in the second. It names the object's class if a locator can be found, and the word "game"
// otherwise.
[[noreturn]] void UnexpectedVirtualCall(const void* a_object, std::uint32_t a_slot)
{
    const ObjectLocator* locator = a_object ? LocatorOf(a_object) : nullptr;
    detail::Fail(fmt::format("unexpected virtual call: slot {} of a {} object at {}", a_slot,
                             locator ? locator->type->name : "game", a_object));
}

// mov esi, slot; movabs rax, UnexpectedVirtualCall; jmp rax — the object stays in rdi.
std::uintptr_t PlaceUnexpectedStubs(ModuleImage& a_image)
{
    // The unused bytes behind each stub are breakpoint instructions, so execution that runs on
    // past a stub stops at once.
    std::vector<std::uint8_t> code(kMostSlots * kStubStride, 0xCC);
    const auto handler = reinterpret_cast<std::uint64_t>(&UnexpectedVirtualCall);
    for (std::size_t slot = 0; slot < kMostSlots; ++slot) {
        std::uint8_t* stub = code.data() + slot * kStubStride;
        const auto number = static_cast<std::uint32_t>(slot);
        // Five bytes for the slot number, ten for the handler's address and two for the jump. It
        // is a jump and not a call, so the return address on the stack is still that of the
        // virtual call.
        stub[0] = 0xBE;
        std::memcpy(stub + 1, &number, sizeof(number));
        stub[5] = 0x48;
        stub[6] = 0xB8;
        std::memcpy(stub + 7, &handler, sizeof(handler));
        stub[15] = 0xFF;
        stub[16] = 0xE0;
    }
    return a_image.PlaceCode(ID::World::UnexpectedSlots, code);
}

// A table of the size with every slot on its unexpected stub.
std::vector<std::uintptr_t> StubSlots(std::uintptr_t a_stubs, std::size_t a_count)
{
    std::vector<std::uintptr_t> slots(a_count);
    for (std::size_t i = 0; i < a_count; ++i) {
        // Slot 3 points 96 bytes into the stub code. The count may not exceed kMostSlots.
        slots[i] = a_stubs + i * kStubStride;
    }
    return slots;
}

} // namespace

// Returns the one layout for this class, component order and kind, building it on first use. The
// reference stays valid after the lock is released, and later calls with the same arguments return
// the same object.
const Layout& LayoutOf(Class a_class, std::span<const Component> a_components, std::size_t a_kind)
{
    const ClassDef& def = DefOf(a_class);
    if (a_kind >= KindCount(a_class)) {
        detail::Fail(fmt::format("kind {} is not one of the game's classes of that kind of object", a_kind));
    }
    // Layouts of these classes are registered by kind alone, with no components in their key.
    if (!def.gameTables.empty() && !a_components.empty()) {
        detail::Fail("the game's own classes carry no further components");
    }
    Types& types = TheTypes();
    std::lock_guard guard(types.lock);
    const std::string key = KeyOf(a_class, a_components, a_kind);
    if (const auto it = types.layouts.find(key); it != types.layouts.end()) {
        return it->second;
    }
    // PlaceWorldTypes registers every kind of these classes, so a miss means it has not got that
    // far; no table is made in the pool instead.
    if (!def.gameTables.empty()) {
        detail::Fail(fmt::format("the game's table {} was not placed", key));
    }
    Plan plan = PlanOf(types, a_class, a_components);
    // Must come before the layout is stored, because it fills in the component tables.
    const ObjectLocator* primary = FinishPlan(types, plan);
    plan.layout.vtable = MakeTable(types, types.classSlots[static_cast<std::size_t>(a_class)], primary);
    return types.layouts.emplace(key, plan.layout).first->second;
}

// Kinds run from 0 to this count less one. A class without game tables has just kind 0.
std::size_t KindCount(Class a_class) noexcept
{
    const auto& tables = DefOf(a_class).gameTables;
    return tables.empty() ? 1 : tables.size();
}

const Layout& EntryLayout(REL::ID a_type, std::size_t a_size)
{
    Types& types = TheTypes();
    std::lock_guard guard(types.lock);
    // entries of one type descriptor come in several sizes (one per entry type)
    const std::string key = fmt::format("entry:{}:{}", a_type.id(), a_size);
    if (const auto it = types.layouts.find(key); it != types.layouts.end()) {
        return it->second;
    }
    std::vector<BaseClass> bases{{DescriptorOf(types, a_type), 0, 0}};
    // The extra-data base itself is listed once; any other entry type gets it as a second base.
    // Both are at offset 0, so a cast between them keeps the address.
    if (a_type.id() != RTTI::BSExtraData.id()) {
        bases.push_back({DescriptorOf(types, RTTI::BSExtraData), 0, 0});
    }
    Layout layout;
    layout.size = a_size;
    layout.vtable = MakeTable(types, types.entrySlots, MakeLocator(types, MakeBases(types, bases), 0));
    return types.layouts.emplace(key, layout).first->second;
}

// Puts the function into the class and all classes that derive from it: a slot set for kReference
// reaches kActor too. This replaces what a derived class had in that slot, so set the base class's
// slot before the derived one's.
void SetSlot(Class a_class, std::size_t a_slot, std::uintptr_t a_function)
{
    Types& types = TheTypes();
    std::lock_guard guard(types.lock);
    for (const auto& def : kClasses) {
        if (DerivesFrom(def.id, a_class)) {
            auto& slots = types.classSlots[static_cast<std::size_t>(def.id)];
            // Also keeps the writes to placed tables below within bounds, as those have the size
            // of their class's template.
            if (a_slot >= slots.size()) {
                detail::Fail(fmt::format("slot {} is beyond the virtual table of its class", a_slot));
            }
            slots[a_slot] = a_function;
        }
    }
    // The game's tables were already placed from the templates, so they are changed here as well.
    for (const auto& [cls, table] : types.placedTables) {
        if (DerivesFrom(cls, a_class)) {
            reinterpret_cast<std::uintptr_t*>(table)[a_slot] = a_function;
        }
    }
}

void* DynamicCast(void* a_object, std::int32_t a_vfDelta, void* a_fromType, void* a_toType,
                  std::int32_t a_isReference)
{
    // Null stays null even for a reference cast, before anything is read from the object.
    if (!a_object) {
        return nullptr;
    }
    // the table word of the source object sits a_vfDelta bytes into it
    auto* withTable = static_cast<std::byte*>(a_object) + a_vfDelta;
    const ObjectLocator* locator = LocatorOf(withTable);
    void* result = nullptr;
    if (locator) {
        // Takes the pointer back to the start of the whole object. For an actor's magic target at
        // offset M the locator says M, so a cast to Actor, at offset 0, yields the address less M.
        std::byte* complete = withTable - locator->offset;
        const std::span<const BaseClass> bases(locator->bases, locator->baseCount);
        const auto find = [&](const void* a_type) {
            // Types match by descriptor address and not by name, so the caller has to pass the
            // descriptors placed in the image.
            return std::ranges::find(bases, static_cast<const TypeDescriptor*>(a_type), &BaseClass::type);
        };
        const auto target = find(a_toType);
        // The source type only has to be among the bases; a null source type skips that test. The
        // result comes from the target's offset alone.
        if ((!a_fromType || find(a_fromType) != bases.end()) && target != bases.end()) {
            result = complete + target->offset;
        }
    }
    if (!result && a_isReference) {
        detail::Fail("bad cast: a reference cast to a class the object does not have");
    }
    return result;
}

} // namespace sim::world

namespace sim {

// The order matters: descriptors and pool first, since locators need both; then the stubs and
// functions whose addresses fill the templates; last the game's tables, which are made from the
// finished templates.
void PlaceWorldTypes(ModuleImage& a_image)
{
    using namespace world;
    Types& types = TheTypes();

    for (std::size_t i = 0; i < std::size(kDescriptors); ++i) {
        auto* type =
            static_cast<TypeDescriptor*>(a_image.PlaceGlobal(kDescriptors[i].id, sizeof(TypeDescriptor)));
        // Copies at most one byte less than the field holds and leaves its last byte alone; a
        // longer name would be cut.
        std::strncpy(type->name, kDescriptors[i].name, sizeof(type->name) - 1);
        types.descriptors[i] = type;
    }
    // TakeFromPool rounds offsets and not addresses, so its blocks are aligned only if the pool
    // itself starts on a multiple of 16.
    types.pool = static_cast<std::byte*>(a_image.PlaceGlobal(ID::World::ClassPool, kPoolSize, 16));

    types.stubs = PlaceUnexpectedStubs(a_image);
    // These must be placed before AddressOf is asked for them below.
    a_image.PlaceFunction(ID::World::FormGetTypeCode, &FormGetTypeCode);
    a_image.PlaceFunction(ID::World::FullNameGetFullName, &FullNameGetFullName);
    a_image.PlaceFunction(ID::World::MagicTargetGetActiveEffectList, &MagicTargetGetActiveEffectList);
    a_image.PlaceFunction(ID::World::FormIsBoundObject, &FormIsBoundObject);

    for (const auto& def : kClasses) {
        types.classSlots[static_cast<std::size_t>(def.id)] = StubSlots(types.stubs, def.slots);
    }
    for (auto& slots : types.componentSlots) {
        slots = StubSlots(types.stubs, kComponentSlots);
    }
    // No entry slot gets a function here, so a virtual call on an entry ends in
    // UnexpectedVirtualCall.
    types.entrySlots = StubSlots(types.stubs, kComponentSlots);
    // Functions in a component's table receive the address of the component and not of the form
    // that carries it.
    types.componentSlots[static_cast<std::size_t>(Component::kFullName)]
                        [RE::TESFullName::kSlot_GetFullName.index()] =
        a_image.AddressOf(ID::World::FullNameGetFullName);
    types.componentSlots[static_cast<std::size_t>(Component::kMagicTarget)]
                        [RE::MagicTarget::kSlot_GetActiveEffectList.index()] =
        a_image.AddressOf(ID::World::MagicTargetGetActiveEffectList);
    // Every class gets these two, because each keeps a template of its own and nothing is
    // inherited between them.
    for (const auto& def : kClasses) {
        auto& slots = types.classSlots[static_cast<std::size_t>(def.id)];
        slots[RE::TESForm::kSlot_GetFormType.index()] = a_image.AddressOf(ID::World::FormGetTypeCode);
        slots[RE::TESForm::kSlot_IsBoundObject.index()] = a_image.AddressOf(ID::World::FormIsBoundObject);
    }

    // the game's own classes: their tables at the game's IDs, one locator for all kinds
    for (const auto& def : kClasses) {
        if (def.gameTables.empty()) {
            continue;
        }
        // No further components are asked for, but fixed ones still count: the actor's plan holds
        // its magic target.
        Plan plan = PlanOf(types, def.id, {});
        const ObjectLocator* primary = FinishPlan(types, plan);
        const auto& slots = types.classSlots[static_cast<std::size_t>(def.id)];
        for (std::size_t kind = 0; kind < def.gameTables.size(); ++kind) {
            const std::uintptr_t table = a_image.PlaceVtable(def.gameTables[kind], slots);
            *reinterpret_cast<const ObjectLocator**>(table - sizeof(std::uintptr_t)) = primary;
            types.placedTables.emplace_back(def.id, table);
            // Kinds share size, offsets and component tables, and differ only in the primary
            // table. The key is the one LayoutOf builds for the same class and kind without
            // components.
            Layout layout = plan.layout;
            layout.vtable = table;
            types.layouts.emplace(KeyOf(def.id, {}, kind), layout);
        }
    }
}

} // namespace sim

/*
 * Builds the run-time type information and virtual tables of the world's objects inside the module
 * image, and answers questions about them afterwards. PlaceWorldTypes walks kShapes once, writes
 * descriptors, base lists, locators and tables, and keeps the table addresses in g_tables. Table
 * lookups read g_tables, so they give 0 until that has run. Two paths lead back from an object
 * pointer: DynamicCast goes through the word before the virtual table, RecordOf through the header
 * before the object. Slots without a function of their own lead to a stub that reports the call
 * and stops.
 */
#include "WorldTypes.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <fmt/format.h>

#include "GameIDs.h"
#include "ModuleImage.h"
#include "ProcessLayout.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSKeyword.h"
#include "RE/B/BGSKeywordForm.h"
#include "RE/E/ExtraTextDisplayData.h"
#include "RE/IDs.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESFullName.h"
#include "RE/T/TESObjectCELL.h"
#include "RE/T/TESObjectREFR.h"
#include "WorldState.h"

namespace sim::world {
namespace {

struct Descriptor
{
    REL::ID id;
    const char* name;
};

// Needs an entry for each class that a base list in kShapes mentions, because the base lists are
// filled with the addresses of these placed descriptors. A name may have at most 47 characters;
// the last byte of TypeDescriptor::name is kept for the terminator.
constexpr Descriptor kDescriptors[] = {
    {RE::ID::RTTI::TESForm, ".?AVTESForm@RE@@"},
    {RE::ID::RTTI::TESFullName, ".?AVTESFullName@RE@@"},
    {RE::ID::RTTI::BGSKeywordForm, ".?AVBGSKeywordForm@RE@@"},
    {RE::ID::RTTI::BGSKeyword, ".?AVBGSKeyword@RE@@"},
    {RE::ID::RTTI::TESObjectREFR, ".?AVTESObjectREFR@RE@@"},
    {RE::ID::RTTI::Actor, ".?AVActor@RE@@"},
    {RE::ID::RTTI::TESObjectCELL, ".?AVTESObjectCELL@RE@@"},
    {RE::ID::RTTI::BSExtraData, ".?AVBSExtraData@RE@@"},
    {RE::ID::RTTI::ExtraTextDisplayData, ".?AVExtraTextDisplayData@RE@@"},
};

// The form of a BaseClass that can be written before the image exists: it holds the descriptor's
// ID, which PlaceWorldTypes turns into an address.
struct BaseDef
{
    REL::ID type;
    std::int32_t offset;
};

// The longest base lists, those of kNamedKeywordForm and kActor, have three entries. A shape with
// more needs a larger value here.
constexpr std::size_t kMaxBases = 3;

// One class the world makes objects of: its layout, bases and virtual tables.
struct ShapeDef
{
    Shape shape;
    ShapeInfo info;
    // How many entries of bases count. The rest are only padding of the array and are not copied
    // to the image.
    std::size_t baseCount;
    std::array<BaseDef, kMaxBases> bases; // the complete class first
    std::span<const REL::ID> primaryVtables;
    REL::ID fullNameVtable; // id 0: none
    REL::ID keywordsVtable;
};

// Components follow the form without a gap: the full name starts at 0x38 and takes 0x10 bytes, so
// a keyword component behind it starts at 0x48. Without a full name the keywords start at 0x38
// themselves.
constexpr std::size_t kNamedFullName = sizeof(RE::TESForm);
constexpr std::size_t kNamedSize = kNamedFullName + sizeof(RE::TESFullName);
constexpr std::size_t kKeywordsOnly = sizeof(RE::TESForm);
constexpr std::size_t kKeywordSize = kKeywordsOnly + sizeof(RE::BGSKeywordForm);
constexpr std::size_t kBothKeywords = kNamedSize;
constexpr std::size_t kBothSize = kBothKeywords + sizeof(RE::BGSKeywordForm);

constexpr std::int32_t Offset(std::size_t a_offset)
{
    return static_cast<std::int32_t>(a_offset);
}

// One-element arrays, because ShapeDef keeps a span: the IDs need static storage that outlives the
// table.
constexpr REL::ID kFormTables[] = {ID::World::FormVtable};
constexpr REL::ID kNamedTables[] = {ID::World::NamedFormVtable};
constexpr REL::ID kKeywordFormTables[] = {ID::World::KeywordFormVtable};
constexpr REL::ID kNamedKeywordTables[] = {ID::World::NamedKeywordFormVtable};
constexpr REL::ID kKeywordTables[] = {ID::World::KeywordVtable};
constexpr REL::ID kExtraTextTables[] = {ID::World::ExtraTextDisplayDataVtable};

namespace RTTI = RE::ID::RTTI;

// Rows must stand in the order of Shape: DefOf uses the enum value as the index, and the shape
// field is not compared. Classes that inherit in a single line share offset 0, so a cast from
// actor to reference or form returns the same address.
const std::array<ShapeDef, static_cast<std::size_t>(Shape::kCount)> kShapes{{
    {Shape::kForm, {sizeof(RE::TESForm), 0, 0}, 1, {{{RTTI::TESForm, 0}}}, kFormTables, REL::ID{}, REL::ID{}},
    {Shape::kNamedForm,
     {kNamedSize, kNamedFullName, 0},
     2,
     {{{RTTI::TESForm, 0}, {RTTI::TESFullName, Offset(kNamedFullName)}}},
     kNamedTables,
     ID::World::NamedFormFullNameVtable,
     REL::ID{}},
    {Shape::kKeywordForm,
     {kKeywordSize, 0, kKeywordsOnly},
     2,
     {{{RTTI::TESForm, 0}, {RTTI::BGSKeywordForm, Offset(kKeywordsOnly)}}},
     kKeywordFormTables,
     REL::ID{},
     ID::World::KeywordFormKeywordsVtable},
    {Shape::kNamedKeywordForm,
     {kBothSize, kNamedFullName, kBothKeywords},
     3,
     {{{RTTI::TESForm, 0},
       {RTTI::TESFullName, Offset(kNamedFullName)},
       {RTTI::BGSKeywordForm, Offset(kBothKeywords)}}},
     kNamedKeywordTables,
     ID::World::NamedKeywordFormFullNameVtable,
     ID::World::NamedKeywordFormKeywordsVtable},
    {Shape::kKeyword,
     {sizeof(RE::BGSKeyword), 0, 0},
     2,
     {{{RTTI::BGSKeyword, 0}, {RTTI::TESForm, 0}}},
     kKeywordTables,
     REL::ID{},
     REL::ID{}},
    {Shape::kCell,
     {sizeof(RE::TESObjectCELL), 0, 0},
     2,
     {{{RTTI::TESObjectCELL, 0}, {RTTI::TESForm, 0}}},
     RE::ID::TESObjectCELL::KindVtables,
     REL::ID{},
     REL::ID{}},
    {Shape::kReference,
     {sizeof(RE::TESObjectREFR), 0, 0},
     2,
     {{{RTTI::TESObjectREFR, 0}, {RTTI::TESForm, 0}}},
     RE::ID::TESObjectREFR::KindVtables,
     REL::ID{},
     REL::ID{}},
    {Shape::kActor,
     {sizeof(RE::Actor), 0, 0},
     3,
     {{{RTTI::Actor, 0}, {RTTI::TESObjectREFR, 0}, {RTTI::TESForm, 0}}},
     RE::ID::Actor::KindVtables,
     REL::ID{},
     REL::ID{}},
    {Shape::kExtraTextDisplayData,
     {sizeof(RE::ExtraTextDisplayData), 0, 0},
     2,
     {{{RTTI::ExtraTextDisplayData, 0}, {RTTI::BSExtraData, 0}}},
     kExtraTextTables,
     REL::ID{},
     REL::ID{}},
}};

// Row width of Tables::primary. No shape may list more primary tables than this, since the placing
// loop writes by kind without checking.
constexpr std::size_t kMostPrimaryTables = RE::ID::TESObjectREFR::KindVtables.size();

// Table addresses, known once the image is laid out.
struct Tables
{
    std::array<std::array<std::uintptr_t, kMostPrimaryTables>, static_cast<std::size_t>(Shape::kCount)>
        primary{};
    // Stays 0 for a shape without that component.
    std::array<std::uintptr_t, static_cast<std::size_t>(Shape::kCount)> fullName{};
    std::array<std::uintptr_t, static_cast<std::size_t>(Shape::kCount)> keywords{};
};
// Written by PlaceWorldTypes and read without a lock, so placing must be finished before other
// threads ask for tables.
Tables g_tables;

const ShapeDef& DefOf(Shape a_shape) noexcept
{
    return kShapes[static_cast<std::size_t>(a_shape)];
}

// Reads the first word of a_object as a table address, so the pointer must be readable. Returns
// null for a table that has no locator of this layout.
const ObjectLocator* LocatorOf(const void* a_object)
{
    const auto& image = ModuleImage::Get();
    const auto vtable = *static_cast<const std::uintptr_t*>(a_object);
    // Both the table and the word before it must lie in the image before that word is read; a
    // table at the very start of the image would pass the first test alone.
    if (!image.Contains(vtable) || !image.Contains(vtable - sizeof(std::uintptr_t))) {
        return nullptr;
    }
    const auto* locator = *reinterpret_cast<const ObjectLocator* const*>(vtable - sizeof(std::uintptr_t));
    // The word before a table not placed here can hold anything, so it is followed only if it
    // points into the image, and believed only if the signature matches.
    if (!locator || !image.Contains(reinterpret_cast<std::uintptr_t>(locator)) ||
        locator->signature != ObjectLocator::kSignature) {
        return nullptr;
    }
    return locator;
}

// --- slot functions ----------------------------------------------------------------------------------

std::uint8_t FormGetTypeCode(const RE::TESForm* a_form)
{
    // Taken from the object itself, so one function serves the tables of all form shapes.
    return a_form->formTypeCode;
}

// Null if the world did not make the form or it has no editor ID. The text belongs to the record,
// so the pointer lasts only as long as that string is unchanged.
const char* FormGetEditorID(const RE::TESForm* a_form)
{
    const Record* record = RecordOf(a_form);
    return record && record->editorID ? record->editorID->c_str() : nullptr;
}

// Receives the address of the component, not of the form, because it is called through the
// component's own table. RecordOf would not find a header from there.
const char* FullNameGetFullName(const RE::TESFullName* a_component)
{
    return a_component->fullName.data();
}

// Reached by a jump from a stub. The locator names the complete class, so a call through a
// component's table is still reported under its form's class.
[[noreturn]] void UnexpectedVirtualCall(const void* a_object, std::uint32_t a_slot)
{
    const ObjectLocator* locator = a_object ? LocatorOf(a_object) : nullptr;
    detail::Fail(fmt::format("unexpected virtual call: slot {} of a {} object at {}", a_slot,
                             locator ? locator->type->name : "game", a_object));
}

// mov esi, slot; movabs rax, UnexpectedVirtualCall; jmp rax — the object stays in rdi.
constexpr std::size_t kStubStride = 32;

// Stub n starts at n * 32, so slot 5 has its stub at byte 160. Tables with fewer slots share the
// first stubs of the same block.
std::uintptr_t PlaceUnexpectedStubs(ModuleImage& a_image)
{
    // Filled with breakpoint instructions: a stub uses 5 + 10 + 2 = 17 bytes, and straying into
    // the other 15 traps.
    std::vector<std::uint8_t> code(kFormSlots * kStubStride, 0xCC);
    // A full 64-bit address, since the handler lies in the host program and may be out of reach of
    // a relative jump from the image.
    const auto handler = reinterpret_cast<std::uint64_t>(&UnexpectedVirtualCall);
    for (std::size_t slot = 0; slot < kFormSlots; ++slot) {
        std::uint8_t* stub = code.data() + slot * kStubStride;
        const auto number = static_cast<std::uint32_t>(slot);
        // The slot number goes to esi, the second integer argument of the System V calling
        // convention. The first, rdi, still holds the object from the virtual call.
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
        // Holds only for a_count up to kFormSlots, the number of stubs placed.
        slots[i] = a_stubs + i * kStubStride;
    }
    return slots;
}

// Places the table and writes its locator into the word before it.
std::uintptr_t PlaceTable(ModuleImage& a_image, REL::ID a_id, std::span<const std::uintptr_t> a_slots,
                          const ObjectLocator* a_locator)
{
    // The address returned is that of slot 0, the value an object carries in its first word.
    const std::uintptr_t table = a_image.PlaceVtable(a_id, a_slots);
    *reinterpret_cast<const ObjectLocator**>(table - sizeof(std::uintptr_t)) = a_locator;
    return table;
}

} // namespace

// Works from the start of an object only. The address of a component inside it has object data
// where the header would be, so the magic does not match and the result is null.
Record* RecordOf(const void* a_object) noexcept
{
    const auto heap = ModuleImage::Get().HeapRegion();
    const auto address = reinterpret_cast<std::uintptr_t>(a_object);
    const auto begin = reinterpret_cast<std::uintptr_t>(heap.data());
    // The lower bound leaves room for a whole header before the object, and must be tested before
    // the subtraction, which would wrap for an address below the heap. Null fails here too.
    if (address % alignof(ObjectHeader) != 0 || address < begin + sizeof(ObjectHeader) ||
        address - begin >= heap.size()) {
        return nullptr;
    }
    const auto* header = reinterpret_cast<const ObjectHeader*>(address) - 1;
    return header->magic == ObjectHeader::kMagic ? header->record : nullptr;
}

const ShapeInfo& InfoOf(Shape a_shape) noexcept
{
    return DefOf(a_shape).info;
}

std::uintptr_t PrimaryVtable(Shape a_shape, std::size_t a_kind) noexcept
{
    return g_tables.primary[static_cast<std::size_t>(a_shape)][a_kind];
}

std::uintptr_t FullNameVtable(Shape a_shape) noexcept
{
    return g_tables.fullName[static_cast<std::size_t>(a_shape)];
}

std::uintptr_t KeywordsVtable(Shape a_shape) noexcept
{
    return g_tables.keywords[static_cast<std::size_t>(a_shape)];
}

std::size_t PrimaryVtableCount(Shape a_shape) noexcept
{
    return DefOf(a_shape).primaryVtables.size();
}

// Example: casting the full-name component of a kNamedKeywordForm to BGSKeywordForm starts at
// object + 0x38. Its locator's offset 0x38 leads back to the object, and the target's offset 0x48
// gives object + 0x48.
void* DynamicCast(void* a_object, std::int32_t a_vfDelta, void* a_fromType, void* a_toType,
                  std::int32_t a_isReference)
{
    // Comes before the reference test, so a null source gives null for either kind of cast.
    if (!a_object) {
        return nullptr;
    }
    // the table word of the source object sits a_vfDelta bytes into it
    auto* withTable = static_cast<std::byte*>(a_object) + a_vfDelta;
    const ObjectLocator* locator = LocatorOf(withTable);
    void* result = nullptr;
    if (locator) {
        std::byte* complete = withTable - locator->offset;
        const std::span<const BaseClass> bases(locator->bases, locator->baseCount);
        const auto find = [&](const void* a_type) {
            // Compares descriptor addresses, not names, so callers must pass the descriptors
            // placed in the image.
            return std::ranges::find(bases, static_cast<const TypeDescriptor*>(a_type), &BaseClass::type);
        };
        const auto target = find(a_toType);
        // A source type is optional, but one that is given must also be among the object's bases.
        if ((!a_fromType || find(a_fromType) != bases.end()) && target != bases.end()) {
            result = complete + target->offset;
        }
    }
    // Also reached when the object has no locator. A pointer cast returns null in these cases.
    if (!result && a_isReference) {
        detail::Fail("bad cast: a reference cast to a class the object does not have");
    }
    return result;
}

} // namespace sim::world

namespace sim {

// The order matters: descriptors come before the base lists that point to them, and stubs and slot
// functions before the tables that hold their addresses.
void PlaceWorldTypes(ModuleImage& a_image)
{
    using namespace world;

    for (const auto& descriptor : kDescriptors) {
        auto* type = static_cast<TypeDescriptor*>(a_image.PlaceGlobal(descriptor.id, sizeof(TypeDescriptor)));
        std::strncpy(type->name, descriptor.name, sizeof(type->name) - 1);
    }
    const auto descriptorOf = [&](REL::ID a_id) {
        return reinterpret_cast<const TypeDescriptor*>(a_image.AddressOf(a_id));
    };

    // one primary locator per shape, one per component table
    std::size_t locatorCount = 0;
    std::size_t baseCount = 0;
    for (const auto& def : kShapes) {
        // Must count exactly what the last loop makes. The nine shapes give 9 primary and 4
        // component locators and 19 bases: 13 * 32 + 19 * 16 = 720 bytes.
        locatorCount += 1 + (def.fullNameVtable.id() ? 1 : 0) + (def.keywordsVtable.id() ? 1 : 0);
        baseCount += def.baseCount;
    }
    auto* block = static_cast<std::byte*>(a_image.PlaceGlobal(
        ID::World::TypeRecords, locatorCount * sizeof(ObjectLocator) + baseCount * sizeof(BaseClass), 16));
    auto* locators = reinterpret_cast<ObjectLocator*>(block);
    // Base lists start right after the locators, at byte 416, which keeps them aligned.
    auto* bases = reinterpret_cast<BaseClass*>(block + locatorCount * sizeof(ObjectLocator));

    const std::uintptr_t stubs = PlaceUnexpectedStubs(a_image);
    a_image.PlaceFunction(ID::World::FormGetTypeCode, &FormGetTypeCode);
    a_image.PlaceFunction(ID::World::FormGetEditorID, &FormGetEditorID);
    a_image.PlaceFunction(ID::World::FullNameGetFullName, &FullNameGetFullName);

    auto formSlots = StubSlots(stubs, kFormSlots);
    formSlots[RE::TESForm::kSlot_GetFormType] = a_image.AddressOf(ID::World::FormGetTypeCode);
    formSlots[RE::TESForm::kSlot_GetFormEditorID] = a_image.AddressOf(ID::World::FormGetEditorID);
    // The list is shared by all form shapes, so these two inventory slots are filled in the tables
    // of plain forms and cells as well.
    formSlots[RE::TESObjectREFR::kSlot_AddObjectToContainer] =
        a_image.AddressOf(ID::Inventory::AddObjectToContainer);
    formSlots[RE::TESObjectREFR::kSlot_ResetInventory] = a_image.AddressOf(ID::Inventory::ResetInventory);
    auto fullNameSlots = StubSlots(stubs, kComponentSlots);
    fullNameSlots[RE::TESFullName::kSlot_GetFullName] = a_image.AddressOf(ID::World::FullNameGetFullName);
    // Serves keyword components and extra data, on which no virtual call is expected: each slot
    // stops with a report.
    const auto componentSlots = StubSlots(stubs, kComponentSlots);

    for (const auto& def : kShapes) {
        const auto index = static_cast<std::size_t>(def.shape);
        // Remembers the start of this shape's list before bases moves on; all locators of the
        // shape point to it.
        BaseClass* first = bases;
        for (std::size_t i = 0; i < def.baseCount; ++i) {
            *bases++ = BaseClass{descriptorOf(def.bases[i].type), def.bases[i].offset, 0};
        }
        const auto locator = [&](std::size_t a_offset) {
            ObjectLocator* made = locators++;
            *made = ObjectLocator{ObjectLocator::kSignature,
                                  static_cast<std::int32_t>(a_offset),
                                  first->type,
                                  static_cast<std::uint32_t>(def.baseCount),
                                  0,
                                  first};
            return made;
        };

        const bool isExtraData = def.shape == Shape::kExtraTextDisplayData;
        // One locator serves all kinds of the shape, because class, bases and offset 0 are the
        // same for each.
        const ObjectLocator* primary = locator(0);
        for (std::size_t kind = 0; kind < def.primaryVtables.size(); ++kind) {
            g_tables.primary[index][kind] = PlaceTable(a_image, def.primaryVtables[kind],
                                                       isExtraData ? componentSlots : formSlots, primary);
        }
        if (def.fullNameVtable.id()) {
            // The locator carries the component's offset, which DynamicCast subtracts to get back
            // to the form.
            g_tables.fullName[index] =
                PlaceTable(a_image, def.fullNameVtable, fullNameSlots, locator(def.info.fullNameOffset));
        }
        if (def.keywordsVtable.id()) {
            g_tables.keywords[index] =
                PlaceTable(a_image, def.keywordsVtable, componentSlots, locator(def.info.keywordsOffset));
        }
    }
}

} // namespace sim

/*
 * Overlays plain structs on records the game owns, so a sink can read an event's fields by name.
 * Each struct pairs that layout with a kSourceID constant naming the event's source, which lets
 * generic code get both from the one type. The static_asserts after each struct turn a shifted
 * field into a build error instead of a wrong read at run time. They check offsets but not sizes,
 * and fields may be left out, so sizeof here says nothing about how large the game's record is.
 */
#pragma once

// The records of the game events whose sinks pass forms and values to scripts, with the fields those
// sinks read at the offsets where the game puts them. Fields the sinks do not read are left out.

#include <cstddef>
#include <cstdint>

#include "RE/IDs/EventSources.h"
#include "REL/Relocation.h"

namespace RE {
// Forward declarations are enough because the records hold only pointers to these classes; code
// that follows a pointer needs the full definition.
class Actor;
class BGSLocation;
class TESObjectCELL;
class TESObjectREFR;
} // namespace RE

namespace Events {

struct TESEquipEvent
{
    // A static member takes no room in the object, so actor still starts at offset 0.
    static constexpr RE::ID::EventSource::Getter kSourceID = RE::ID::EventSource::TESEquipEvent;

    RE::Actor* actor;           // 00
    std::uint32_t baseObjectID; // 08
    // baseObjectID ends at 0x08 + 4 = 0x0C, and six bytes more reach 0x12. A bool needs no
    // alignment, so without this array the compiler would put equipped at 0x0C.
    std::uint8_t pad0C[6];      // 0C
    bool equipped;              // 12
};
static_assert(offsetof(TESEquipEvent, actor) == 0x00);
static_assert(offsetof(TESEquipEvent, baseObjectID) == 0x08);
static_assert(offsetof(TESEquipEvent, equipped) == 0x12);

namespace RuntimeComponentDBFactory {

struct ReferenceDetach
{
    static constexpr RE::ID::EventSource::Getter kSourceID =
        RE::ID::EventSource::RuntimeComponentDBFactory_ReferenceDetach;

    RE::TESObjectREFR* reference; // 00
};
static_assert(offsetof(ReferenceDetach, reference) == 0x00);

// Has the same layout as ReferenceDetach; only the type and its kSourceID tell the two apart.
struct ReferenceSet3d
{
    static constexpr RE::ID::EventSource::Getter kSourceID =
        RE::ID::EventSource::RuntimeComponentDBFactory_ReferenceSet3d;

    RE::TESObjectREFR* reference; // 00
};
static_assert(offsetof(ReferenceSet3d, reference) == 0x00);

} // namespace RuntimeComponentDBFactory

struct TESCombatEvent
{
    static constexpr RE::ID::EventSource::Getter kSourceID = RE::ID::EventSource::TESCombatEvent;

    RE::Actor* actor;          // 00
    RE::TESObjectREFR* target; // 08
    // Ends at 0x14, but the pointers' alignment of 8 rounds the struct up to 0x18 bytes.
    std::uint32_t state;       // 10
};
static_assert(offsetof(TESCombatEvent, actor) == 0x00);
static_assert(offsetof(TESCombatEvent, target) == 0x08);
static_assert(offsetof(TESCombatEvent, state) == 0x10);

namespace Workshop {

struct ItemGrabbedEvent
{
    static constexpr RE::ID::EventSource::Getter kSourceID = RE::ID::EventSource::Workshop_ItemGrabbedEvent;

    // Holds the place of eight unread bytes, which puts workshop at 08 and item at 10.
    std::uint8_t pad00[8];       // 00
    RE::TESObjectREFR* workshop; // 08
    RE::TESObjectREFR* item;     // 10
};
static_assert(offsetof(ItemGrabbedEvent, workshop) == 0x08);
static_assert(offsetof(ItemGrabbedEvent, item) == 0x10);

// Unlike the grabbed and placed records, this one has no leading eight bytes. Read through either
// of those layouts, offset 08 would give the item as the workshop.
struct ItemMovedEvent
{
    static constexpr RE::ID::EventSource::Getter kSourceID = RE::ID::EventSource::Workshop_ItemMovedEvent;

    RE::TESObjectREFR* workshop; // 00
    RE::TESObjectREFR* item;     // 08
};
static_assert(offsetof(ItemMovedEvent, workshop) == 0x00);
static_assert(offsetof(ItemMovedEvent, item) == 0x08);

struct ItemPlacedEvent
{
    static constexpr RE::ID::EventSource::Getter kSourceID = RE::ID::EventSource::Workshop_ItemPlacedEvent;

    std::uint8_t pad00[8];       // 00
    RE::TESObjectREFR* workshop; // 08
    RE::TESObjectREFR* item;     // 10
};
static_assert(offsetof(ItemPlacedEvent, workshop) == 0x08);
static_assert(offsetof(ItemPlacedEvent, item) == 0x10);

} // namespace Workshop

namespace ActorCellChangeEvent {

// The game fills the fields with objects of their kinds; the sink tests each kind before it uses it.
struct Event
{
    static constexpr RE::ID::EventSource::Getter kSourceID = RE::ID::EventSource::ActorCellChangeEvent_Event;

    RE::Actor* actor;           // 00
    // The new cell comes before the old one. Both have the same type, so the compiler accepts them
    // swapped where they are used.
    RE::TESObjectCELL* newCell; // 08
    RE::TESObjectCELL* oldCell; // 10
};
static_assert(offsetof(Event, actor) == 0x00);
static_assert(offsetof(Event, newCell) == 0x08);
static_assert(offsetof(Event, oldCell) == 0x10);

} // namespace ActorCellChangeEvent

struct TESActivateEvent
{
    static constexpr RE::ID::EventSource::Getter kSourceID = RE::ID::EventSource::TESActivateEvent;

    // The activated reference comes first and the one activating it second, again with one type
    // for both.
    RE::TESObjectREFR* target;    // 00
    RE::TESObjectREFR* activator; // 08
};
static_assert(offsetof(TESActivateEvent, target) == 0x00);
static_assert(offsetof(TESActivateEvent, activator) == 0x08);

struct BGSLocationLoadedEvent
{
    static constexpr RE::ID::EventSource::Getter kSourceID = RE::ID::EventSource::BGSLocationLoadedEvent;

    RE::BGSLocation* location; // 00
};
static_assert(offsetof(BGSLocationLoadedEvent, location) == 0x00);

struct TESCellFullyLoadedEvent
{
    static constexpr RE::ID::EventSource::Getter kSourceID = RE::ID::EventSource::TESCellFullyLoadedEvent;

    RE::TESObjectCELL* cell; // 00
};
static_assert(offsetof(TESCellFullyLoadedEvent, cell) == 0x00);

// Five four-byte fields follow each other without gaps, 0x14 bytes in all. The forms are given by
// ID, not by pointer, so a sink has to look them up before it can use them.
struct TESContainerChangedEvent
{
    static constexpr RE::ID::EventSource::Getter kSourceID = RE::ID::EventSource::TESContainerChangedEvent;

    std::uint32_t fromID; // 00: form ID of a reference
    std::uint32_t toID;   // 04: form ID of a reference
    std::uint32_t itemID; // 08: form ID of the item's form
    // Unsigned, so negating it or subtracting a larger number wraps around instead of going below
    // zero.
    std::uint32_t count;  // 0C
    std::uint32_t extra;  // 10
};
static_assert(offsetof(TESContainerChangedEvent, fromID) == 0x00);
static_assert(offsetof(TESContainerChangedEvent, toID) == 0x04);
static_assert(offsetof(TESContainerChangedEvent, itemID) == 0x08);
static_assert(offsetof(TESContainerChangedEvent, count) == 0x0C);
static_assert(offsetof(TESContainerChangedEvent, extra) == 0x10);

struct TESFormDeleteEvent
{
    static constexpr RE::ID::EventSource::Getter kSourceID = RE::ID::EventSource::TESFormDeleteEvent;

    // Only the number is given; the record has no pointer to the form.
    std::uint32_t formID; // 00
};
static_assert(offsetof(TESFormDeleteEvent, formID) == 0x00);

struct TESFormIDRemapEvent
{
    static constexpr RE::ID::EventSource::Getter kSourceID = RE::ID::EventSource::TESFormIDRemapEvent;

    std::uint32_t oldID; // 00
    std::uint32_t newID; // 04
};
static_assert(offsetof(TESFormIDRemapEvent, oldID) == 0x00);
static_assert(offsetof(TESFormIDRemapEvent, newID) == 0x04);

struct TESObjectLoadedEvent
{
    static constexpr RE::ID::EventSource::Getter kSourceID = RE::ID::EventSource::TESObjectLoadedEvent;

    std::uint32_t formID; // 00: form ID of a reference
    // One byte at 04, followed by three bytes of padding that carry no value.
    bool loaded;          // 04
};
static_assert(offsetof(TESObjectLoadedEvent, formID) == 0x00);
static_assert(offsetof(TESObjectLoadedEvent, loaded) == 0x04);

} // namespace Events

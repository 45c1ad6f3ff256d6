#pragma once

// References and actors placed from a base object, and their extra data.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RE/B/BSExtraData.h"

namespace RE {
class BGSKeyword;
class TESObjectCELL;
class TESObjectREFR;
} // namespace RE

namespace sim {

struct Point
{
    float x{0.0f};
    float y{0.0f};
    float z{0.0f};
};

// One entry of a reference's extra-data list. What the entry holds depends on its type: a text (the
// display name, type 150) or words written from 0x18 on (a pointer at 0x18 for a leveled actor, 43).
// Each type the world can write has one writer; another type stops the game.
struct ExtraData
{
    RE::ExtraDataType type{};
    std::string text{};
    std::vector<std::uintptr_t> words{};
};

namespace extra {
inline ExtraData DisplayName(std::string a_name)
{
    return {RE::ExtraDataType::kTextDisplayData, std::move(a_name), {}};
}
// An inventory stack's entry naming the item's own reference.
inline ExtraData ItemReferenceHandle(std::uint32_t a_handle)
{
    return {RE::ExtraDataType::kReferenceHandle, {}, {a_handle}};
}
// An inventory stack's own instance data (the word at 0x20).
inline ExtraData StackInstanceData(const void* a_instanceData)
{
    return {RE::ExtraDataType::kInstanceData, {}, {0, reinterpret_cast<std::uintptr_t>(a_instanceData)}};
}
inline ExtraData LeveledActor(const void* a_template)
{
    return {RE::ExtraDataType::kLeveledActor, {}, {reinterpret_cast<std::uintptr_t>(a_template)}};
}
// A map marker; with flags, its data record holds them (byte 0x18), without, the record is null.
inline ExtraData MapMarker(std::optional<std::uint8_t> a_flags)
{
    return {RE::ExtraDataType::kMapMarker,
            {},
            a_flags ? std::vector<std::uintptr_t>{*a_flags} : std::vector<std::uintptr_t>{}};
}
// One link of a reference to a child: the child's handle and the link keyword (may be null).
struct Link
{
    std::uint32_t handle{0};
    const void* keyword{nullptr};
};
// The references linked to a reference, in entry order. The two counts default to the number of links;
// entriesSet false leaves the word at 0x30 zero (the entries are then not to be read).
inline ExtraData LinkedChildren(const std::vector<Link>& a_links,
                                std::optional<std::uint32_t> a_capacity = {},
                                std::optional<std::uint32_t> a_count = {}, bool a_entriesSet = true)
{
    const auto size = static_cast<std::uint32_t>(a_links.size());
    std::vector<std::uintptr_t> words{a_capacity.value_or(size), a_count.value_or(size),
                                      a_entriesSet ? 1u : 0u};
    for (const Link& link : a_links) {
        words.push_back(link.handle);
        words.push_back(reinterpret_cast<std::uintptr_t>(link.keyword));
    }
    return {RE::ExtraDataType::kLinkedChildren, {}, std::move(words)};
}
// The forms that hold a reference persistent, in storage order (any words: a value that is no form's
// address is written as it is); or, raw, one value written in place of the storage's address.
inline constexpr std::uintptr_t kRawPromoterStorage = 1;
inline ExtraData Promoters(const std::vector<const void*>& a_forms)
{
    std::vector<std::uintptr_t> words{0};
    for (const void* form : a_forms) {
        words.push_back(reinterpret_cast<std::uintptr_t>(form));
    }
    return {RE::ExtraDataType::kPromoters, {}, std::move(words)};
}
inline ExtraData PromoterStorage(std::uintptr_t a_raw)
{
    return {RE::ExtraDataType::kPromoters, {}, {kRawPromoterStorage, a_raw}};
}
// The cell a persistent reference belongs to (0x18; any object, or null).
inline ExtraData PersistentCell(const void* a_cell)
{
    return {RE::ExtraDataType::kPersistentCell, {}, {reinterpret_cast<std::uintptr_t>(a_cell)}};
}
// The pack-in the reference was placed from (0x18), or the grouped pack-in it belongs to (0x40).
inline ExtraData PackIn(const void* a_packIn)
{
    return {RE::ExtraDataType::kPackIn, {}, {reinterpret_cast<std::uintptr_t>(a_packIn)}};
}
inline ExtraData GroupedPackIn(const void* a_packIn)
{
    return {RE::ExtraDataType::kGroupedPackIn, {}, {reinterpret_cast<std::uintptr_t>(a_packIn)}};
}
// The number of quest aliases that hold the reference (0x18), without entries (a null pointer).
inline ExtraData AliasInstances(std::uint32_t a_count)
{
    return {RE::ExtraDataType::kAliasInstances, {}, {a_count}};
}
// The object mods attached to an item reference, one 16-byte entry each in order (any words: nulls and
// forms of any type as given). The count defaults to the number of mods; without mods the entries'
// pointer is null.
inline ExtraData ObjectMods(const std::vector<const void*>& a_mods, std::optional<std::uint32_t> a_count = {})
{
    std::vector<std::uintptr_t> words{a_count.value_or(static_cast<std::uint32_t>(a_mods.size()))};
    for (const void* mod : a_mods) {
        words.push_back(reinterpret_cast<std::uintptr_t>(mod));
    }
    return {RE::ExtraDataType::kObjectInstance, {}, std::move(words)};
}
// The quest aliases holding a reference, in entry order: each the quest and the alias (either may be
// null, or any address). sim::Quests writes these entries itself as it fills reference aliases.
// The words: the count, then the pairs.
struct AliasInstance
{
    const void* quest{nullptr};
    const void* alias{nullptr};
};
inline ExtraData AliasInstances(const std::vector<AliasInstance>& a_entries)
{
    std::vector<std::uintptr_t> words{a_entries.size()};
    for (const AliasInstance& entry : a_entries) {
        words.push_back(reinterpret_cast<std::uintptr_t>(entry.quest));
        words.push_back(reinterpret_cast<std::uintptr_t>(entry.alias));
    }
    return {RE::ExtraDataType::kAliasInstances, {}, std::move(words)};
}
// A workshop named by the fixed string at 0x70 ("" holds nothing).
inline ExtraData Workshop(std::string a_name)
{
    return {RE::ExtraDataType::kWorkshop, std::move(a_name), {}};
}
} // namespace extra

// A reference or an actor, placed from a base object.
struct ReferenceData
{
    std::uint32_t id{0};
    std::optional<std::uint8_t> type{}; // the type code; default 0x4A (reference) or 0x4B (actor)
    std::size_t kind{0};                // which of the class's game virtual tables it uses
    std::optional<std::string> editorID{};
    std::optional<std::string> gameName{}; // the game's own name query on the reference
    std::vector<std::string> files{};
    std::optional<std::uint16_t> fileIndex{};
    bool extraDataList{true};                 // false: no extra-data list (null at 0xC8)
    std::optional<std::string> displayName{}; // display-name extra data; nothing = none
    std::vector<ExtraData> extra{};           // further entries, after the display name, in order
    Point position{};
    bool loaded3D{false};
    std::optional<std::string> mapMarkerName{};    // the game's map-marker name query; nothing = null
    std::vector<const RE::BGSKeyword*> keywords{}; // what the game's has-keyword call on the reference finds
    RE::TESObjectCELL* cell{nullptr};              // the cell the reference is in (0xB0)
    // The record the guarded member at 0xB8 points to holds this at 0x08; nothing = an empty member.
    std::optional<std::uintptr_t> guardedData{};
    // A raw value for the guarded member itself, in place of a record (a damaged member).
    std::optional<std::uintptr_t> guardedMember{};
    // What the game's tests on the reference answer: activating it is a crime, it has the vehicle
    // keyword, the vehicle-seat keyword.
    bool crimeToActivate{false};
    bool vehicle{false};
    bool vehicleSeat{false};
    // What the game's width, length and height functions answer.
    std::array<float, 3> bounds{};
    // The model has an animation-graph manager (the reference's virtual query yields one).
    bool animationGraph{false};
};

// How often the game's has-keyword test was asked about the reference since the world was reset.
std::size_t KeywordTests(const RE::TESObjectREFR* a_ref);

} // namespace sim

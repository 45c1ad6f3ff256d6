#pragma once

// References and actors placed from a base object, and their extra data.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RE/B/BSExtraData.h"

namespace RE {
class TESObjectCELL;
}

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
    RE::TESObjectCELL* cell{nullptr}; // the cell the reference is in (0xB0)
    // The record the guarded member at 0xB8 points to holds this at 0x08; nothing = an empty member.
    std::optional<std::uintptr_t> guardedData{};
    // A raw value for the guarded member itself, in place of a record (a damaged member).
    std::optional<std::uintptr_t> guardedMember{};
};

} // namespace sim

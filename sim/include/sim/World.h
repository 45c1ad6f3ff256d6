#pragma once

// The simulated game world: forms, references and actors on the game heap with their virtual tables
// and run-time type information in the module image, plugin files, reference handles with their counts,
// the process lists and the player. Tests build a world with it; the game functions the plugin calls
// by relocation ID answer from it. A new sim::Game resets it.
//
// World holds the object core (lookup, handles, counts) and the builders of forms, references, cells,
// files and process lists. The objects of further areas have their builders in their own headers:
// sim/Actors.h (NPC forms, AI processes), sim/Cells.h (worldspaces, the player's cell),
// sim/DataHandler.h, sim/Camera.h.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/Forms.h"
#include "sim/References.h"

namespace RE {
class Actor;
class BGSKeyword;
class TESFile;
class TESForm;
class TESObjectCELL;
class TESObjectREFR;
} // namespace RE

namespace sim {

class World
{
public:
    // The process's world; it lives as long as the process.
    static World& Get();

    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Forgets every object and makes the new game's standing ones again: the player (form ID 0x14, an
    // actor of the NPC form 0x7, with an AI process), empty process lists, the data handler and the
    // player camera. sim::Game calls it when it starts. When the game heap is exhausted the world stays
    // empty.
    void Reset();

    RE::TESForm* AddForm(const FormData& a_data);
    RE::BGSKeyword* AddKeyword(std::uint32_t a_id, std::optional<std::string> a_editorID = std::nullopt);
    // A cell using the game's cell virtual table of that kind (0 to 2). Cells carry no full-name
    // component: fullName only feeds the game's name query.
    RE::TESObjectCELL* AddCell(const FormData& a_data, std::size_t a_kind = 0);
    // kind: 0 to 41 for references, 0 to 25 for actors.
    RE::TESObjectREFR* AddReference(RE::TESForm* a_base, const ReferenceData& a_data);
    RE::Actor* AddActor(RE::TESForm* a_base, const ReferenceData& a_data);

    // The record of the plugin file with that name, made on first use.
    RE::TESFile* AddPluginFile(std::string_view a_name);
    // The file index that stands for the files (in load order), made on first use.
    std::uint16_t FileIndexOf(const std::vector<std::string>& a_files);

    // The form lookup by ID: the first live form made with the ID, or null.
    RE::TESForm* LookupByID(std::uint32_t a_id) const;
    RE::Actor* Player() const;

    // The live reference the handle names, or null.
    RE::TESObjectREFR* ReferenceByHandle(std::uint32_t a_handle) const;
    // The reference's handle; 0 for null or an object the world does not hold.
    std::uint32_t HandleOf(const RE::TESObjectREFR* a_ref) const;
    // Counts held on the reference, the world's own included (1 while nobody else holds one).
    std::int32_t RefCount(const RE::TESObjectREFR* a_ref) const;
    // Takes the form out of the ID lookup and makes its handle stale; the object stays readable.
    void Delete(RE::TESForm* a_form);

    // The handles of the high-process list, in order (any values, unchecked).
    void SetHighProcessHandles(const std::vector<std::uint32_t>& a_handles);
    // false: the game's process-lists variable holds null.
    void SetProcessListsPresent(bool a_present);

    // Extra-data lookups the game answered, and how many of them the caller made while holding the
    // list's lock for reading.
    struct ExtraDataLookups
    {
        std::size_t total{0};
        std::size_t underReadLock{0};
    };
    ExtraDataLookups ExtraDataLookupCount() const;
    // Calls of the game's set-display-name on an extra-data list.
    std::size_t DisplayNameSetCount() const;
    // Calls of the game's copy of one extra-data list into another.
    std::size_t ExtraDataCopyCount() const;

    struct Impl;

    // The raw index when given, else FileIndexOf the files.
    std::uint16_t FileIndexFor(const std::vector<std::string>& a_files, std::optional<std::uint16_t> a_raw);

private:
    World();
    ~World();
};

} // namespace sim

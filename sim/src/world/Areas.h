#pragma once

// The areas of the world (one source each under world/), as the world's area table places and resets
// them, and what the areas ask of each other.

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Core.h"
#include "Types.h"
#include "sim/DataHandler.h"

namespace RE {
class Actor;
class ExtraDataList;
class TESFile;
class TESForm;
class TESObjectREFR;
} // namespace RE

namespace sim {
class ModuleImage;
class World;
struct ExtraData;
struct FormData;
struct ReferenceData;
} // namespace sim

namespace sim::world {

void PlaceCore(ModuleImage& a_image);
void PlaceForms(ModuleImage& a_image);
void PlaceFiles(ModuleImage& a_image);
void ResetFiles();
void PlaceReferences(ModuleImage& a_image);
void PlaceExtraData(ModuleImage& a_image);
void ResetExtraData();
void PlaceReferenceProperties(ModuleImage& a_image);
void ResetReferenceProperties();
void PlaceCells(ModuleImage& a_image);
void ResetCells();
void PlaceConditions(ModuleImage& a_image);
void ResetConditions();
void PlaceProcessLists(ModuleImage& a_image);
void ResetProcessLists();
void PlaceDataHandler(ModuleImage& a_image);
void ResetDataHandler();
void PlaceCamera(ModuleImage& a_image);
void ResetCamera();
void PlaceActors(ModuleImage& a_image); // and the player
void PlaceActorLists(ModuleImage& a_image);
void ResetActorLists();
void PlaceActorState(ModuleImage& a_image);
void ResetActorState();
void PlaceAllForms(ModuleImage& a_image);
void ResetAllForms();
void PlaceFormLists(ModuleImage& a_image);
void ResetFormLists();
void PlaceKeywords(ModuleImage& a_image);
void ResetKeywords();

// The all-forms map: every form listed for the ID lookup, and how the map's lock is held.
void ListInAllForms(std::uint32_t a_id, RE::TESForm* a_form);
bool AllFormsLockHeld() noexcept;
void NoteEditorIDQuery() noexcept;
void ResetActors();
void PlaceSpaceTime(ModuleImage& a_image);
void ResetSpaceTime();
void PlaceFaces(ModuleImage& a_image);
void ResetFaces();
void PlaceQuests(ModuleImage& a_image);
void ResetQuests();
void PlaceInventories(ModuleImage& a_image);
void ResetInventories();
void PlacePersistence(ModuleImage& a_image);
void ResetPersistence();
void PlaceActorMagic(ModuleImage& a_image);
void ResetActorMagic();
void PlaceEyeTracking(ModuleImage& a_image);
void ResetEyeTracking();

// Actor magic: what an actor's magic target answers for its active effects (null until set).
RE::MagicTarget::EffectList* ActiveEffectListOf(const RE::MagicTarget* a_target);
// The game's 3D update on an actor, which applies the template its leveled-template calculation worked out.
void NoteActor3DUpdate(const RE::Actor* a_actor);
void PlaceShip(ModuleImage& a_image);
void ResetShip();
void PlacePlacement(ModuleImage& a_image);
void ResetPlacement();

// Forms: what every form has.
struct FormCore
{
    std::uint32_t id{0};
    std::uint8_t type{0};
    std::uint16_t fileIndex{0xFFFF};
    std::optional<std::string> editorID{};
    std::optional<std::string> gameName{};
};

// Sets up a new form of the layout: its fields, the tables of its components (their other fields stay
// zero), its editor ID and name query; lists it for the ID lookup and (unless a reference) in the data
// handler.
void InitForm(Record& a_record, RE::TESForm& a_form, Class a_class, const Layout& a_layout,
              const FormCore& a_core);

// A new form of the class carrying the components (kind: which of the game's tables).
template <class T>
std::pair<Record*, T*> NewForm(Class a_class, std::span<const Component> a_components, std::size_t a_kind,
                               const FormCore& a_core, const char* a_what)
{
    const Layout& layout = LayoutOf(a_class, a_components, a_kind);
    auto [record, object] = MakeObject(layout.size, a_what);
    T* form = ::new (object) T{};
    InitForm(*record, *form, a_class, layout, a_core);
    return {record, form};
}
const Layout& LayoutOfObject(const void* a_object);

// The components the data asks for (the full-name component only when named), their fields as the data
// gives them, and the fields every form has.
std::vector<Component> ComponentsOf(const FormData& a_data, bool a_named = true);
void FillComponents(Record& a_record, RE::TESForm* a_form, const FormData& a_data);
FormCore CoreOf(World& a_world, const FormData& a_data, std::uint8_t a_type);

template <class T> T* ComponentOf(void* a_object, const Layout& a_layout, Component a_component)
{
    return a_layout.Has(a_component)
               ? reinterpret_cast<T*>(static_cast<std::byte*>(a_object) + a_layout.OffsetOf(a_component))
               : nullptr;
}

// References: the parts a reference and an actor share.
void InitReference(Record& a_record, RE::TESObjectREFR& a_ref, RE::TESForm* a_base,
                   const ReferenceData& a_data);
FormCore CoreOf(World& a_world, const ReferenceData& a_data, std::uint8_t a_type);
// Reference properties: what the game's tests and bounds functions answer for the reference.
void InitReferenceProperties(Record& a_record, const RE::TESObjectREFR& a_ref, const ReferenceData& a_data);

// Extra data: writes the entries into the reference's list.
void WriteExtraData(Record& a_record, RE::TESObjectREFR& a_ref, const ReferenceData& a_data);
// Appends the entries to a list; the owner's record owns them (an inventory stack's list: its container's).
void WriteExtraEntries(Record& a_owner, RE::ExtraDataList& a_list, const std::vector<ExtraData>& a_entries);
// The record owning a reference's extra-data list, or null for a list the world did not make.
Record* OwnerOfList(const RE::ExtraDataList* a_list);

// Holds an extra-data list's lock for writing while the game changes the list: readers that take the
// lock wait meanwhile, and the writer waits for the readers that hold it.
class ListWriteLock
{
public:
    explicit ListWriteLock(RE::ExtraDataList* a_list);
    ~ListWriteLock();
    ListWriteLock(const ListWriteLock&) = delete;
    ListWriteLock& operator=(const ListWriteLock&) = delete;

private:
    RE::BSReadWriteLock* lock_;
};

// Holds an extra-data list's lock for reading while the game reads the list: it waits for a writer to
// finish, and a writer waits for it.
class ListReadLock
{
public:
    explicit ListReadLock(const RE::ExtraDataList* a_list);
    ~ListReadLock();
    ListReadLock(const ListReadLock&) = delete;
    ListReadLock& operator=(const ListReadLock&) = delete;

private:
    RE::BSReadWriteLock* lock_;
};

// Data handler: lists what the world makes.
void ListForm(RE::TESForm* a_form);
void ListFile(RE::TESFile* a_file, DataHandler::FileKind a_kind = DataHandler::FileKind::kFull);

// Actors: the player.
RE::Actor* ThePlayer() noexcept;

} // namespace sim::world

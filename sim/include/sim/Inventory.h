#pragma once

// The inventories of the simulated world: a reference's entries and stacks on the game heap at the
// game's layout, with their extra-data lists (display name, the item's own reference, instance data,
// quest-item marks), counted instance data, the actor equip manager, and the game calls that change
// inventories (equip, unequip, remove and drop, the reference's add and reset). Tests and the host fill
// inventories here and read back what the game calls did. A new sim::Game starts with none.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace RE {
class Actor;
class BGSInventoryList;
class BGSKeyword;
class ExtraDataList;
class TBO_InstanceData;
class TESForm;
class TESObjectREFR;
} // namespace RE

namespace sim {

// Instance data: counted, with a keyword list when keywords is given.
struct InstanceData
{
    std::optional<std::vector<RE::BGSKeyword*>> keywords{}; // nothing: the keyword query answers null
};

struct StackData
{
    std::uint32_t count{1};
    bool extraDataList{true};                  // false: the stack has no list (null)
    std::optional<std::string> displayName{};  // display-name extra data and the list's name
    std::optional<std::uint32_t> itemHandle{}; // extra data naming the item's own reference
    std::optional<InstanceData> instance{};    // the stack's own instance data
    bool questItem{false};                     // the game's quest-item test answers true
};

struct EntryData
{
    RE::TESForm* object{nullptr};
    std::optional<InstanceData> instance{}; // the entry's instance data; nothing = null
    std::vector<StackData> stacks{};
    std::uint8_t flags{0};      // state byte: bits 0-2 equipped, bit 3 equip state locked
    bool nullStackArray{false}; // the stack pointer is null (the count stays as given)
};

class Inventories
{
public:
    static Inventories& Get();

    Inventories(const Inventories&) = delete;
    Inventories& operator=(const Inventories&) = delete;

    // Gives the reference an inventory with the entries, in order (replacing any it had). With no
    // entries it has an empty list.
    RE::BGSInventoryList* Fill(RE::TESObjectREFR* a_ref, const std::vector<EntryData>& a_entries);
    // Adds one entry at the end of the reference's inventory, making the inventory when it has none.
    void Append(RE::TESObjectREFR* a_ref, const EntryData& a_entry);
    // Takes the inventory away (a null list pointer).
    void Clear(RE::TESObjectREFR* a_ref);

    // false: the equip manager's variable holds null.
    void SetEquipManagerPresent(bool a_present);

    // What the equip and unequip calls were given.
    struct EquipCall
    {
        bool equip{true};
        RE::Actor* actor{nullptr};
        RE::TESForm* object{nullptr};
        RE::TBO_InstanceData* instanceData{nullptr};
        const void* slot{nullptr};
        std::vector<std::uint8_t> flags; // five for equip, four for unequip
        const void* last{nullptr};       // unequip's last argument
    };
    std::vector<EquipCall> EquipCalls() const;

    // What the remove call was given: the record's fields, copied.
    struct RemoveCall
    {
        RE::TESObjectREFR* ref{nullptr};
        RE::TESForm* object{nullptr};
        RE::TBO_InstanceData* instanceData{nullptr};
        std::int32_t instanceCountDuringCall{0}; // the instance data's count while the call ran
        std::uint32_t index{0};
        std::uint32_t count{0};
        std::uint32_t reason{0};
        RE::TESObjectREFR* destination{nullptr};
        bool zeroFilled{true}; // the record's unused fields were 0
    };
    std::vector<RemoveCall> RemoveCalls() const;

    // What the reference's add call was given.
    struct AddCall
    {
        RE::TESObjectREFR* ref{nullptr};
        RE::TESForm* object{nullptr};
        RE::ExtraDataList* extra{nullptr};
        std::uint32_t count{0};
        RE::TESObjectREFR* oldContainer{nullptr};
        std::uint32_t reason{0};
    };
    std::vector<AddCall> AddCalls() const;

    struct ResetCall
    {
        RE::TESObjectREFR* ref{nullptr};
        std::array<bool, 3> flags{};
    };
    std::vector<ResetCall> ResetCalls() const;

    // Game calls that changed an inventory while its lock was held for reading (never wanted).
    std::size_t ChangesUnderReadLock() const;
    // Object instances the game's constructor filled.
    std::size_t ObjectInstancesMade() const;

    // The value the game's remove-index lookup answers for the object in the owner's inventory: the
    // index of its first entry, or 0xFFFFFFFF.
    static constexpr std::uint32_t kNotFound = 0xFFFFFFFF;

    // Reading back.
    static std::int32_t RefCount(const RE::TBO_InstanceData* a_data);
    static std::int32_t RefCount(const RE::ExtraDataList* a_list);
    // The items of the object in the reference's inventory, over every entry and stack.
    static std::uint32_t ItemCount(const RE::TESObjectREFR* a_ref, const RE::TESForm* a_object);

    struct Impl;

private:
    Inventories() = default;
    ~Inventories() = default;
};

} // namespace sim

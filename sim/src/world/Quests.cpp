#include "sim/Quests.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "ModuleImage.h"
#include "Placers.h"
#include "ProcessLayout.h"
#include "RE/B/BGSBaseAlias.h"
#include "RE/B/BGSRefAlias.h"
#include "RE/B/BSFixedString.h"
#include "RE/IDs.h"

namespace sim {
namespace {

namespace ID {
// Every slot of the alias tables until an alias's virtual functions are needed: stops the game.
inline constexpr REL::FunctionID<void(const void* object)> UnexpectedAliasSlot{2007100};
} // namespace ID

constexpr std::size_t kAliasSlots = 16;

[[noreturn]] void UnexpectedAliasCall(const void* a_alias)
{
    detail::Fail("unexpected virtual call on the alias at " +
                 std::to_string(reinterpret_cast<std::uintptr_t>(a_alias)));
}

struct AliasRecord
{
    RE::BGSBaseAlias* object;
    std::uint32_t quest;
    std::string name;                 // the fixed string points at it
    RE::TESObjectREFR* held{nullptr}; // what a reference alias holds
};

std::uintptr_t VtableOf(AliasKind a_kind)
{
    return ModuleImage::Get().AddressOf(
        RE::ID::BGSBaseAlias::KindVtables.at(static_cast<std::size_t>(a_kind)));
}

} // namespace

struct Quests::Impl
{
    mutable std::mutex lock;
    std::deque<AliasRecord> aliases; // records stay in place: fixed strings point at their names
};

Quests::Quests() : impl_(std::make_unique<Impl>()) {}
Quests::~Quests() = default;

Quests& Quests::Get()
{
    static auto* quests = new Quests(); // game objects point into it until the process ends
    return *quests;
}

void Quests::Reset()
{
    std::deque<AliasRecord> aliases;
    {
        std::lock_guard lock(impl_->lock);
        aliases.swap(impl_->aliases);
    }
    for (const auto& alias : aliases) {
        GameHeap::Deallocate(alias.object);
    }
}

RE::BGSBaseAlias* Quests::AddAlias(const AliasData& a_data)
{
    // a reference alias has the larger class; every alias block is made that size
    void* memory = GameHeap::Allocate(sizeof(RE::BGSRefAlias), alignof(RE::BGSRefAlias));
    if (!memory) {
        return nullptr;
    }
    std::memset(memory, 0, sizeof(RE::BGSRefAlias));
    auto* alias = static_cast<RE::BGSBaseAlias*>(memory);
    alias->vtable = reinterpret_cast<void*>(VtableOf(a_data.kind));
    alias->aliasID = a_data.id;

    std::lock_guard lock(impl_->lock);
    const auto& record = impl_->aliases.emplace_back(AliasRecord{alias, a_data.quest, a_data.name});
    alias->aliasName = RE::BSFixedString::from_pooled(record.name.empty() ? nullptr : record.name.c_str());
    return alias;
}

RE::BGSRefAlias* Quests::AddReferenceAlias(AliasData a_data)
{
    a_data.kind = AliasKind::kReference;
    return static_cast<RE::BGSRefAlias*>(AddAlias(a_data));
}

RE::BGSBaseAlias* Quests::FindAlias(std::uint32_t a_quest, std::uint32_t a_id) const
{
    std::lock_guard lock(impl_->lock);
    for (const auto& record : impl_->aliases) {
        if (record.quest == a_quest && record.object->aliasID == a_id) {
            return record.object;
        }
    }
    return nullptr;
}

void Quests::SetAliasReference(const RE::BGSRefAlias* a_alias, RE::TESObjectREFR* a_ref)
{
    std::lock_guard lock(impl_->lock);
    for (auto& record : impl_->aliases) {
        if (record.object == a_alias) {
            record.held = a_ref;
        }
    }
}

RE::TESObjectREFR* Quests::AliasReference(const RE::BGSRefAlias* a_alias) const
{
    std::lock_guard lock(impl_->lock);
    for (const auto& record : impl_->aliases) {
        if (record.object == a_alias) {
            return record.held;
        }
    }
    return nullptr;
}

std::optional<std::uint32_t> Quests::QuestOf(const RE::BGSBaseAlias* a_alias) const
{
    std::lock_guard lock(impl_->lock);
    for (const auto& record : impl_->aliases) {
        if (record.object == a_alias) {
            return record.quest;
        }
    }
    return std::nullopt;
}

bool Quests::IsAlias(const void* a_object)
{
    const auto heap = ModuleImage::Get().HeapRegion();
    const auto address = reinterpret_cast<std::uintptr_t>(a_object);
    const auto low = reinterpret_cast<std::uintptr_t>(heap.data());
    if (address % alignof(void*) != 0 || address < low || address - low + sizeof(void*) > heap.size()) {
        return false;
    }
    const auto vtable = *static_cast<const std::uintptr_t*>(a_object);
    return std::ranges::any_of(RE::ID::BGSBaseAlias::KindVtables, [&](const REL::ID& a_id) {
        return vtable == ModuleImage::Get().AddressOf(a_id);
    });
}

namespace {

RE::TESObjectREFR* GetAliasReference(void*, std::uint32_t, const RE::BGSRefAlias* a_alias)
{
    return Quests::Get().AliasReference(a_alias);
}

} // namespace

void PlaceQuests(ModuleImage& a_image)
{
    a_image.PlaceFunction(RE::ID::BGSBaseAlias::GetReference, &GetAliasReference);
    a_image.PlaceFunction(ID::UnexpectedAliasSlot, &UnexpectedAliasCall);
    const std::vector<std::uintptr_t> slots(kAliasSlots, a_image.AddressOf(ID::UnexpectedAliasSlot));
    for (const auto& vtable : RE::ID::BGSBaseAlias::KindVtables) {
        a_image.PlaceVtable(vtable, slots);
    }
}

} // namespace sim

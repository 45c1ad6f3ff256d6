#pragma once

// The game module image of the simulated process: code (read+execute), read-only data and data,
// with every game function, virtual table and global at the offset its relocation ID names.
// The image, the game heap and the loader's branch pool share one reservation that the OS places.

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "REL/Function.h"
#include "REL/IDDatabase.h"
#include "REL/Relocation.h"

namespace sim {

class ModuleImage
{
public:
    // The process's image, laid out on first use by the placers of Placers.h, then sealed.
    static ModuleImage& Get();

    std::uintptr_t Base() const noexcept;
    std::size_t Size() const noexcept;
    bool Contains(std::uintptr_t a_address) const noexcept;

    // A callable entry at the ID's offset (code section) that jumps to the host function, which has the
    // signature the ID declares.
    template <class Signature>
    void PlaceFunction(const REL::FunctionID<Signature>& a_id,
                       typename REL::FunctionID<Signature>::Pointer a_fn)
    {
        PlaceEntry(a_id, reinterpret_cast<const void*>(a_fn), REL::FunctionID<Signature>::kVariadic);
    }
    // An ID without a signature takes no host function: declare the ID as a REL::FunctionID.
    template <class F>
    requires std::is_function_v<F>
    void PlaceFunction(REL::ID a_id, F* a_fn) = delete;

    // Places the host function at the ID, like PlaceFunction, and writes its address into the slot of a
    // virtual table being built; the function has the slot's signature.
    template <class Signature>
    void PlaceSlot(std::span<std::uintptr_t> a_table, const REL::VirtualSlot<Signature>& a_slot, REL::ID a_id,
                   typename REL::VirtualSlot<Signature>::Pointer a_fn)
    {
        PlaceEntry(a_id, reinterpret_cast<const void*>(a_fn));
        FillSlot(a_table, a_slot.index(), a_id);
    }
    // Writes the address of a function placed at a typed ID into the slot; the ID has the slot's signature.
    template <class Signature>
    void SetSlot(std::span<std::uintptr_t> a_table, const REL::VirtualSlot<Signature>& a_slot,
                 const REL::FunctionID<Signature>& a_placed) const
    {
        FillSlot(a_table, a_slot.index(), a_placed);
    }

    // Machine code at the ID's offset (code section), at an address of the alignment (a power of two, 16
    // or more). Returns its address.
    std::uintptr_t PlaceCode(REL::ID a_id, std::span<const std::uint8_t> a_code,
                             std::size_t a_alignment = 16);

    // A function that does nothing but call each target at its offset with the arguments it received
    // (a real "E8 rel32" at each site), then returns what the last call returned.
    // Targets are IDs placed with PlaceFunction.
    struct CallSite
    {
        std::ptrdiff_t offset;
        REL::ID target;
    };
    std::uintptr_t PlaceCallThrough(REL::ID a_id, std::span<const CallSite> a_sites);

    // Writes bytes over placed code of the sealed image, as the game's own loader would before the code
    // runs (the pages stay read+execute); for tests that put a site back as the game shipped it.
    void WriteCode(std::uintptr_t a_address, std::span<const std::uint8_t> a_bytes);

    // A virtual table at the ID's offset (read-only data); each slot holds a code address. The word
    // before the table is left for its run-time type record: 0 unless a placer writes it.
    std::uintptr_t PlaceVtable(REL::ID a_id, std::span<const std::uintptr_t> a_slots);

    // A zero-filled global at the ID's offset (data section).
    void* PlaceGlobal(REL::ID a_id, std::size_t a_size, std::size_t a_alignment = 16);
    // The global of the type the ID declares.
    template <class T> T* PlaceGlobal(const REL::DataID<T>& a_id)
    {
        return static_cast<T*>(PlaceGlobal(a_id, sizeof(T), alignof(T)));
    }

    // Address of a placed ID; 0 when the ID was not placed.
    std::uintptr_t AddressOf(REL::ID a_id) const noexcept;

    // Every placed ID with its offset, sorted by ID.
    std::vector<REL::Mapping> Mappings() const;

    // The loader's branch pool lies within +-2 GiB of the image.
    std::span<std::byte> BranchPoolRegion() const noexcept;
    // The game heap lies below the image, above 10,000,000,000.
    std::span<std::byte> HeapRegion() const noexcept;

    struct Impl;

private:
    ModuleImage();
    // a_variadic: the entry keeps al (the vector-register count of a variable argument list) as the caller
    // set it.
    void PlaceEntry(REL::ID a_id, const void* a_hostFunction, bool a_variadic = false);
    void FillSlot(std::span<std::uintptr_t> a_table, std::size_t a_index, REL::ID a_placed) const;
    Impl* impl_;
};

// Writes the address-library database in format 2 with compressed entries: across the file every ID
// code, every offset code and the scaled offsets appear when the entries allow them; the entries
// are not in ID order (readers sort them).
std::vector<std::byte> WriteDatabase(const REL::Version& a_version, std::string_view a_moduleName,
                                     std::span<const REL::Mapping> a_entries);

// The game heap: a standard allocator over the heap region. Thread-safe.
namespace GameHeap {
void* Allocate(std::size_t a_size, std::size_t a_alignment);
void Deallocate(void* a_memory);
// Makes every allocation fail (a heap exhausted); for tests.
void SetExhausted(bool a_exhausted);
// The game's own allocation entries (the ones placed at the heap's IDs): the same, but every block is
// written in the ledger (sim/GameHeap.h).
void* GameAllocate(std::size_t a_size, std::size_t a_alignment);
void GameDeallocate(void* a_memory);
void ResetLedger();
} // namespace GameHeap

} // namespace sim

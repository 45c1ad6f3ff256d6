#pragma once

// The game module image of the simulated process: code (read+execute), read-only data and data,
// with every game function, virtual table and global at the offset its relocation ID names.
// The image, the game heap and the loader's branch pool share one reservation that the OS places.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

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

    // A callable entry at the ID's offset (code section) that jumps to the host function.
    void PlaceFunction(REL::ID a_id, const void* a_hostFunction);
    template <class R, class... Args> void PlaceFunction(REL::ID a_id, R (*a_fn)(Args...))
    {
        PlaceFunction(a_id, reinterpret_cast<const void*>(a_fn));
    }

    // Machine code at the ID's offset (code section). Returns its address.
    std::uintptr_t PlaceCode(REL::ID a_id, std::span<const std::uint8_t> a_code);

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
} // namespace GameHeap

} // namespace sim

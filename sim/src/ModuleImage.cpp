/*
 * Reserves one block of address space, divides it into game heap, branch pool and module image,
 * and fills the image with function entries, call-through functions, virtual tables and globals
 * found by relocation ID. The first ModuleImage::Get() triggers the build: the constructor opens
 * the sections for writing, runs PlaceAll, then applies the final protections and closes the image
 * to placements. A placement goes through Claim (ID check), Take (space from a section) and Record
 * (offset under the ID). AddressOf and Mappings read those offsets, and WriteDatabase encodes such
 * pairs as address-library bytes. Broken rules end in detail::Fail, which aborts the process.
 */
#include "ModuleImage.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "Placers.h"
#include "ProcessLayout.h"
#include "RE/IDs/Core.h"

namespace sim {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;
constexpr std::size_t kReservationSize = 1024 * kMiB;
constexpr std::size_t kBranchPoolSize = 32 * kMiB;
// Windows places modules on 64 KiB boundaries.
constexpr std::size_t kImageAlignment = 0x10000;
// One 4 KiB page, so the header can have its own protection; mprotect works on whole pages, and
// every section size here is a multiple of this.
constexpr std::size_t kHeaderSize = 0x1000;
constexpr std::size_t kCodeSize = 16 * kMiB;
constexpr std::size_t kReadOnlyDataSize = 8 * kMiB;
constexpr std::size_t kDataSize = 8 * kMiB;
// 0x1000 + 16 MiB + 8 MiB + 8 MiB = 0x2001000 bytes.
constexpr std::size_t kImageSize = kHeaderSize + kCodeSize + kReadOnlyDataSize + kDataSize;
// Game objects live above this address (the plugin's pointer checks rely on it).
constexpr std::uintptr_t kLowestAddress = RE::ID::MemoryManager::kHeapFloor;

// Fills the unused tail of placed code, so execution that runs past the end traps at once.
constexpr std::uint8_t kInt3 = 0xCC;
// Fills gaps that execution does pass through, between an argument restore and its call.
constexpr std::uint8_t kNop = 0x90;

// push rbp; mov rbp, rsp; push rdi; push rsi; push rdx; push rcx; push r8; push r9
// Six pushes after rbp keep rsp 16-byte aligned at every call.
constexpr std::array<std::uint8_t, 12> kSaveArguments{0x55, 0x48, 0x89, 0xE5, 0x57, 0x56,
                                                      0x52, 0x51, 0x41, 0x50, 0x41, 0x51};
// mov rdi, [rbp-8]; mov rsi, [rbp-16]; mov rdx, [rbp-24]; mov rcx, [rbp-32]; mov r8, [rbp-40]; mov r9,
// [rbp-48]
constexpr std::array<std::uint8_t, 24> kRestoreArguments{0x48, 0x8B, 0x7D, 0xF8, 0x48, 0x8B, 0x75, 0xF0,
                                                         0x48, 0x8B, 0x55, 0xE8, 0x48, 0x8B, 0x4D, 0xE0,
                                                         0x4C, 0x8B, 0x45, 0xD8, 0x4C, 0x8B, 0x4D, 0xD0};
// leave; ret
constexpr std::array<std::uint8_t, 2> kReturn{0xC9, 0xC3};
// Opcode 0xE8 plus a four-byte displacement.
constexpr std::size_t kCallSize = 5;

// The mask works only for a power of two: AlignUp(13, 16) is (13 + 15) & ~15 = 16, and an aligned
// value comes back unchanged.
std::uintptr_t AlignUp(std::uintptr_t a_value, std::size_t a_alignment)
{
    return (a_value + a_alignment - 1) & ~(static_cast<std::uintptr_t>(a_alignment) - 1);
}

// Clearing the lowest set bit leaves 0 only when one bit was set: 16 & 15 is 0, but 24 & 23 is 16.
// Zero needs its own test, as the mask alone would accept it.
bool IsPowerOfTwo(std::size_t a_value)
{
    return a_value != 0 && (a_value & (a_value - 1)) == 0;
}

// a_begin must lie on a page boundary, or mprotect refuses it.
void Protect(std::uintptr_t a_begin, std::size_t a_size, int a_protection, const char* a_what)
{
    if (::mprotect(reinterpret_cast<void*>(a_begin), a_size, a_protection) != 0) {
        detail::Fail(fmt::format("cannot set the protection of the {} at 0x{:X}", a_what, a_begin));
    }
}

// Lays out the block from low to high as heap, branch pool, image. The pool ends where the image
// begins, so any two bytes of the pair are about 64 MiB apart at most, within reach of a rel32
// branch. The pool is left PROT_NONE here and needs its protection changed before use.
detail::ProcessLayout Reserve()
{
    void* memory =
        ::mmap(nullptr, kReservationSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (memory == MAP_FAILED) {
        detail::Fail("the OS refused the game's address reservation");
    }
    const auto begin = reinterpret_cast<std::uintptr_t>(memory);
    if (begin < kLowestAddress) {
        detail::Fail(
            fmt::format("the OS placed the game's address reservation at 0x{:X}, below 10,000,000,000; the "
                        "game heap and module image must lie above it",
                        begin));
    }
    const std::uintptr_t end = begin + kReservationSize;
    // Rounding down keeps the whole image inside the block. With a block that starts on a 64 KiB
    // boundary, the image starts 0x2010000 bytes before the end, leaving 0xF000 bytes unused
    // behind it, and the heap gets 0x3BFF0000 bytes.
    const std::uintptr_t image = (end - kImageSize) & ~(static_cast<std::uintptr_t>(kImageAlignment) - 1);
    const std::uintptr_t branchPool = image - kBranchPoolSize;
    auto* bytes = static_cast<std::byte*>(memory);

    detail::ProcessLayout layout;
    layout.heap = {bytes, branchPool - begin};
    layout.branchPool = {bytes + (branchPool - begin), kBranchPoolSize};
    layout.image = {bytes + (image - begin), kImageSize};
    // MAP_NORESERVE: committing the heap costs nothing until its pages are touched
    Protect(begin, layout.heap.size(), PROT_READ | PROT_WRITE, "game heap");
    return layout;
}

// A part of the image filled from its start upwards. Nothing is ever given back.
struct Section
{
    const char* name;
    std::uintptr_t begin;
    std::size_t size;
    // Applied once all placements are done; until then the section is readable and writable.
    int sealedProtection;
    // Bytes taken from begin, alignment gaps included, so the next placement starts at or after
    // begin + used.
    std::size_t used{0};
};

// Set while the image is being laid out, so that a placer asking for the image fails clearly.
thread_local bool t_layingOut = false;

} // namespace

namespace detail {

const ProcessLayout& Layout()
{
    // Initialised on the first call, so the heap, pool and image spans come from one reservation
    // for the life of the process.
    static const ProcessLayout layout = Reserve();
    return layout;
}

// Rounds inwards so that bytes outside the range, on pages it only partly covers, are kept. With 4
// KiB pages, 0x1800 to 0x4800 releases 0x2000 to 0x4000.
void ReleasePages(std::span<std::byte> a_range)
{
    static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = AlignUp(reinterpret_cast<std::uintptr_t>(a_range.data()), page);
    const std::uintptr_t end =
        (reinterpret_cast<std::uintptr_t>(a_range.data()) + a_range.size()) & ~(page - 1);
    // A range that covers no whole page gives begin >= end: 0x1100 to 0x1200 rounds to 0x2000 and
    // 0x1000. Without this test the length would wrap to a huge value.
    if (begin < end) {
        // only advice: pages the OS keeps stay resident and keep their bytes
        static_cast<void>(::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED));
    }
}

// Does not return, and the checks in this file rely on that: they carry on without an else branch.
void Fail(std::string_view a_message)
{
    // A string_view need not end in a zero byte, so the length is passed explicitly.
    std::fprintf(stderr, "simulated game: %.*s\n", static_cast<int>(a_message.size()), a_message.data());
    std::fflush(stderr);
    std::abort();
}

} // namespace detail

struct ModuleImage::Impl
{
    // Set in the constructor before any placement, because Record subtracts it.
    std::uintptr_t base{0};
    Section header{"module header", 0, kHeaderSize, PROT_READ};
    Section code{"code section", 0, kCodeSize, PROT_READ | PROT_EXEC};
    Section readOnlyData{"read-only data section", 0, kReadOnlyDataSize, PROT_READ};
    Section data{"data section", 0, kDataSize, PROT_READ | PROT_WRITE};
    std::map<std::uint64_t, std::uint64_t> offsets; // ID -> offset
    // Stops placements only; WriteCode still works afterwards.
    bool sealed{false};

    // In address order: the constructor gives each section the address where the previous one
    // ends.
    std::array<Section*, 4> Sections() { return {&header, &code, &readOnlyData, &data}; }

    // Checks that the ID may be placed; the image must still be open.
    void Claim(REL::ID a_id) const
    {
        if (sealed) {
            detail::Fail(fmt::format("ID {} placed after the module image was sealed", a_id.id()));
        }
        if (offsets.contains(a_id.id())) {
            detail::Fail(fmt::format("ID {} placed twice in the module image", a_id.id()));
        }
    }

    // Shared allocator of the sections. Returns the aligned address and moves the fill mark past
    // the new bytes.
    std::uintptr_t Take(Section& a_section, std::size_t a_size, std::size_t a_alignment)
    {
        if (!IsPowerOfTwo(a_alignment)) {
            detail::Fail(
                fmt::format("alignment {} in the {} is not a power of two", a_alignment, a_section.name));
        }
        const std::uintptr_t at = AlignUp(a_section.begin + a_section.used, a_alignment);
        const std::uintptr_t end = a_section.begin + a_section.size;
        // Testing at > end first keeps end - at from wrapping, and comparing sizes avoids an
        // overflow in at + a_size.
        if (at > end || a_size > end - at) {
            detail::Fail(fmt::format("the {} of the module image is full", a_section.name));
        }
        a_section.used = at + a_size - a_section.begin;
        return at;
    }

    // emplace would silently keep an older entry, so callers run Claim first. Storing offsets
    // rather than addresses gives Mappings the form a database needs.
    void Record(REL::ID a_id, std::uintptr_t a_address) { offsets.emplace(a_id.id(), a_address - base); }

    // Bounded by the used part, so the unfilled rest of the section does not count. The first
    // comparison also keeps the subtraction from wrapping, which makes address 0 of an unplaced ID
    // fail here.
    bool InCode(std::uintptr_t a_address) const
    {
        return a_address >= code.begin && a_address - code.begin < code.used;
    }
};

ModuleImage& ModuleImage::Get()
{
    // Must come before the static below: entering its initialiser again from the same thread is
    // undefined. The flag is per thread, so another thread passes this test and waits at the
    // static until the image is complete.
    if (t_layingOut) {
        detail::Fail(
            "ModuleImage::Get() called while the image is being laid out; placers use the image given to "
            "them");
    }
    static ModuleImage image;
    return image;
}

ModuleImage::ModuleImage() : impl_(new Impl())
{
    auto& impl = *impl_;
    const auto region = detail::Layout().image;
    impl.base = reinterpret_cast<std::uintptr_t>(region.data());
    std::uintptr_t next = impl.base;
    for (Section* section : impl.Sections()) {
        section->begin = next;
        next += section->size;
        // The placers write through plain pointers, so every section starts writable and none is
        // executable yet.
        Protect(section->begin, section->size, PROT_READ | PROT_WRITE, section->name);
    }
    // the module starts with its executable header
    std::memcpy(reinterpret_cast<void*>(impl.header.begin), "MZ", 2);
    // Marks the header as full, so no placement could be taken from it.
    impl.header.used = impl.header.size;

    t_layingOut = true;
    PlaceAll(*this);
    t_layingOut = false;

    // Has to follow PlaceAll: the header, code and read-only data lose write access here, while
    // the data section stays writable.
    for (Section* section : impl.Sections()) {
        Protect(section->begin, section->size, section->sealedProtection, section->name);
    }
    impl.sealed = true;
}

std::uintptr_t ModuleImage::Base() const noexcept
{
    return impl_->base;
}

std::size_t ModuleImage::Size() const noexcept
{
    return kImageSize;
}

bool ModuleImage::Contains(std::uintptr_t a_address) const noexcept
{
    return a_address >= impl_->base && a_address - impl_->base < kImageSize;
}

// Places a jump to a host function. It is a jump, not a call, so arguments and stack stay as the
// caller left them and the host function returns straight to that caller. An absolute 64-bit
// target is used because host code may lie beyond rel32 reach.
void ModuleImage::PlaceEntry(REL::ID a_id, const void* a_hostFunction, bool a_variadic)
{
    if (!a_hostFunction) {
        detail::Fail(fmt::format("ID {} placed as a function without a host function", a_id.id()));
    }
    const auto target = reinterpret_cast<std::uint64_t>(a_hostFunction);
    // In the System V x86-64 convention al carries the number of vector registers used by a
    // variadic call, so rax must survive the jump. r11 is a scratch register that carries no
    // argument.
    if (a_variadic) {
        // movabs r11, imm64; jmp r11
        std::array<std::uint8_t, 13> entry{0x49, 0xBB, 0, 0, 0, 0, 0, 0, 0, 0, 0x41, 0xFF, 0xE3};
        // The address goes after the two opcode bytes of movabs, in the eight zero bytes kept for
        // it.
        std::memcpy(entry.data() + 2, &target, sizeof(target));
        PlaceCode(a_id, entry);
        return;
    }
    // movabs rax, imm64; jmp rax
    std::array<std::uint8_t, 12> entry{0x48, 0xB8, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xE0};
    std::memcpy(entry.data() + 2, &target, sizeof(target));
    PlaceCode(a_id, entry);
}

// The function must be placed before its slot is filled: for an unknown ID, AddressOf gives 0 and
// the slot would hold a null pointer.
void ModuleImage::FillSlot(std::span<std::uintptr_t> a_table, std::size_t a_index, REL::ID a_placed) const
{
    if (a_index >= a_table.size()) {
        detail::Fail(fmt::format("slot {} is beyond the {} slots of the table for ID {}", a_index,
                                 a_table.size(), a_placed.id()));
    }
    a_table[a_index] = AddressOf(a_placed);
}

std::uintptr_t ModuleImage::PlaceCode(REL::ID a_id, std::span<const std::uint8_t> a_code,
                                      std::size_t a_alignment)
{
    impl_->Claim(a_id);
    if (a_code.empty()) {
        detail::Fail(fmt::format("ID {} placed as empty code", a_id.id()));
    }
    // Sizes are rounded to 16 as well, so every function starts on a 16-byte boundary.
    if (!IsPowerOfTwo(a_alignment) || a_alignment < 16) {
        detail::Fail(fmt::format("ID {} placed as code at an alignment of {}", a_id.id(), a_alignment));
    }
    const std::size_t size = AlignUp(a_code.size(), 16);
    const std::uintptr_t at = impl_->Take(impl_->code, size, a_alignment);
    auto* bytes = reinterpret_cast<std::uint8_t*>(at);
    // The whole block is filled before the copy, so only the tail keeps the traps: a 13-byte
    // variadic entry takes 16 bytes and ends in three int3.
    std::memset(bytes, kInt3, size);
    std::memcpy(bytes, a_code.data(), a_code.size());
    impl_->Record(a_id, at);
    return at;
}

// Builds a function that calls each target at an exact offset, passing its own six integer
// arguments to every one. They are reloaded from the stack before each call, since a callee may
// overwrite those registers. The closing leave and ret do not touch rax, so the last target's
// result is returned. Sites must come in ascending order, and their targets must already be
// placed.
std::uintptr_t ModuleImage::PlaceCallThrough(REL::ID a_id, std::span<const CallSite> a_sites)
{
    impl_->Claim(a_id);
    if (a_sites.empty()) {
        detail::Fail(fmt::format("call-through function {} has no call sites", a_id.id()));
    }
    // each site needs room for the argument restore before it
    std::ptrdiff_t earliest = static_cast<std::ptrdiff_t>(kSaveArguments.size() + kRestoreArguments.size());
    std::vector<std::uintptr_t> targets;
    for (const auto& site : a_sites) {
        // Also keeps site - at from wrapping in the nop fill below. The first site can be no lower
        // than 12 + 24 = 36.
        if (site.offset < earliest) {
            detail::Fail(fmt::format("call site +0x{:X} of function {} leaves no room for the code before it",
                                     site.offset, a_id.id()));
        }
        const std::uintptr_t target = AddressOf(site.target);
        if (!impl_->InCode(target)) {
            detail::Fail(
                fmt::format("call site +0x{:X} of function {} targets ID {}, which is no placed code",
                            site.offset, a_id.id(), site.target.id()));
        }
        targets.push_back(target);
        // A site at 0x40 ends at 0x45, and the next restore takes 24 bytes, so the next site may
        // start at 0x5D.
        earliest = site.offset + static_cast<std::ptrdiff_t>(kCallSize + kRestoreArguments.size());
    }

    // The last site decides the length. One site at 0x40 needs 0x40 + 5 + 2 = 71 bytes, which
    // rounds up to 80 and leaves nine int3 at the end.
    const std::size_t size = static_cast<std::size_t>(a_sites.back().offset) + kCallSize + kReturn.size();
    const std::uintptr_t entry = impl_->Take(impl_->code, AlignUp(size, 16), 16);
    auto* code = reinterpret_cast<std::uint8_t*>(entry);
    std::memset(code, kInt3, AlignUp(size, 16));

    std::size_t at = 0;
    const auto emit = [&](std::span<const std::uint8_t> a_bytes) {
        std::memcpy(code + at, a_bytes.data(), a_bytes.size());
        at += a_bytes.size();
    };
    emit(kSaveArguments);
    for (std::size_t i = 0; i < a_sites.size(); ++i) {
        emit(kRestoreArguments);
        const auto site = static_cast<std::size_t>(a_sites[i].offset);
        // Pads up to the required offset: for a first site at 0x40, the code so far ends at 36 and
        // 28 nops follow.
        std::memset(code + at, kNop, site - at);
        at = site;
        // call rel32: the target lies in the same 16 MiB code section
        const auto rel = static_cast<std::int32_t>(static_cast<std::int64_t>(targets[i]) -
                                                   static_cast<std::int64_t>(entry + site + kCallSize));
        // The other four bytes start as zero and are overwritten with the displacement after the
        // emit.
        const std::uint8_t call[kCallSize]{0xE8};
        emit(call);
        // The displacement counts from the end of the call. An entry at 0x2000 with a site at 0x40
        // and a target at 0x1000 gives 0x1000 - 0x2045 = -0x1045. It is negative in practice, as
        // targets were placed earlier and so lie lower.
        std::memcpy(code + site + 1, &rel, sizeof(rel));
    }
    emit(kReturn);
    impl_->Record(a_id, entry);
    return entry;
}

// Overwrites code that is already placed, and is meant for the sealed image: it leaves the pages
// read-execute, while PlaceCode needs them writable.
void ModuleImage::WriteCode(std::uintptr_t a_address, std::span<const std::uint8_t> a_bytes)
{
    // Both the first and the last byte must lie in placed code, so a write cannot run into the
    // unfilled part.
    if (!impl_->InCode(a_address) || !impl_->InCode(a_address + a_bytes.size() - 1)) {
        detail::Fail(fmt::format("0x{:X} is no placed code to write", a_address));
    }
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = a_address & ~(page - 1);
    // Measured from the page start, so a write across a boundary opens both pages: five bytes at
    // 0x1FFE give begin 0x1000 and span 0x1003.
    const std::size_t span = a_address + a_bytes.size() - begin;
    auto* memory = reinterpret_cast<void*>(begin);
    // Execute permission stays on during the write, because other functions on the same pages may
    // be running.
    if (::mprotect(memory, span, PROT_READ | PROT_WRITE | PROT_EXEC) != 0) {
        detail::Fail(fmt::format("cannot unprotect the code at 0x{:X}", a_address));
    }
    std::memcpy(reinterpret_cast<void*>(a_address), a_bytes.data(), a_bytes.size());
    if (::mprotect(memory, span, PROT_READ | PROT_EXEC) != 0) {
        detail::Fail(fmt::format("cannot protect the code at 0x{:X}", a_address));
    }
}

// The ID and the returned address name the first slot, not the word before it, since that is where
// an object's table pointer points.
std::uintptr_t ModuleImage::PlaceVtable(REL::ID a_id, std::span<const std::uintptr_t> a_slots)
{
    impl_->Claim(a_id);
    if (a_slots.empty()) {
        detail::Fail(fmt::format("virtual table {} has no slots", a_id.id()));
    }
    // the word before a table is where the game's compiler keeps its run-time type record; it stays
    // 0 unless a placer writes it while the image is open
    constexpr std::size_t kWord = sizeof(std::uintptr_t);
    // Eight slots take 72 bytes. The block is 16-byte aligned, so the table itself starts 8 bytes
    // past such a boundary.
    const std::uintptr_t at = impl_->Take(impl_->readOnlyData, kWord * (a_slots.size() + 1), 16) + kWord;
    std::memcpy(reinterpret_cast<void*>(at), a_slots.data(), a_slots.size_bytes());
    impl_->Record(a_id, at);
    return at;
}

// The storage starts as zero bytes, being fresh anonymous memory, and stays writable after
// sealing. A size of 0 still takes one byte, so two globals cannot share an address.
void* ModuleImage::PlaceGlobal(REL::ID a_id, std::size_t a_size, std::size_t a_alignment)
{
    impl_->Claim(a_id);
    const std::uintptr_t at = impl_->Take(impl_->data, std::max<std::size_t>(a_size, 1), a_alignment);
    impl_->Record(a_id, at);
    return reinterpret_cast<void*>(at);
}

// Returns 0 for an ID that was not placed. No placed item can have that address, so callers can
// use it as a test.
std::uintptr_t ModuleImage::AddressOf(REL::ID a_id) const noexcept
{
    const auto it = impl_->offsets.find(a_id.id());
    return it == impl_->offsets.end() ? 0 : impl_->base + it->second;
}

// The map is ordered, so the result ascends by ID.
std::vector<REL::Mapping> ModuleImage::Mappings() const
{
    std::vector<REL::Mapping> mappings;
    mappings.reserve(impl_->offsets.size());
    for (const auto& [id, offset] : impl_->offsets) {
        mappings.push_back({id, offset});
    }
    return mappings;
}

std::span<std::byte> ModuleImage::BranchPoolRegion() const noexcept
{
    return detail::Layout().branchPool;
}

std::span<std::byte> ModuleImage::HeapRegion() const noexcept
{
    return detail::Layout().heap;
}

namespace {

// How a value follows from the previous one in an address-library entry: its code and payload.
struct Step
{
    // From 0 to 7, small enough for its half of an entry's leading byte.
    unsigned code;
    std::uint64_t payload;
    unsigned size; // payload bytes
};

// Every code that gives a_value from a_previous.
std::vector<Step> Steps(std::uint64_t a_previous, std::uint64_t a_value)
{
    // Code 0 holds the full value and fits in every case, so the list is never empty, which Best
    // relies on. From 100 to 101 the choices are codes 0, 1, 2, 4, 6 and 7.
    std::vector<Step> steps{{0, a_value, 8}};
    if (a_value == a_previous + 1) {
        steps.push_back({1, 0, 0});
    }
    // Equal values pass this test and the downward one, giving steps with payload 0 both ways.
    if (a_value >= a_previous) {
        const std::uint64_t up = a_value - a_previous;
        if (up <= 0xFF) {
            steps.push_back({2, up, 1});
        }
        if (up <= 0xFFFF) {
            steps.push_back({4, up, 2});
        }
    }
    if (a_value <= a_previous) {
        const std::uint64_t down = a_previous - a_value;
        if (down <= 0xFF) {
            steps.push_back({3, down, 1});
        }
        if (down <= 0xFFFF) {
            steps.push_back({5, down, 2});
        }
    }
    if (a_value <= 0xFFFF) {
        steps.push_back({6, a_value, 2});
    }
    if (a_value <= 0xFFFFFFFF) {
        steps.push_back({7, a_value, 4});
    }
    return steps;
}

// Codes the writer has not used yet go first, those that need the rarest relation between two values
// before the others, so every code appears in a file of enough entries; then the shortest payload.
constexpr unsigned kCodeRank[8] = {7, 1, 4, 2, 5, 3, 0, 6}; // by code: 6 first, then 1, 3, 5, 2, 4, 7, 0

struct Choice
{
    Step step;
    // The step counts pointer-sized units instead of bytes; used for offsets only.
    bool scaled;
};

// Needs a non-empty list. On equal keys the earliest choice wins, so the same input gives the same
// bytes.
template <class Key> Choice Best(const std::vector<Choice>& a_choices, Key a_key)
{
    return *std::min_element(
        a_choices.begin(), a_choices.end(),
        [&](const Choice& a_left, const Choice& a_right) { return a_key(a_left) < a_key(a_right); });
}

} // namespace

// Writes a header, then one code byte and up to two payloads per entry. Each value is encoded
// relative to the entry before it, so entry order affects the bytes but not the decoded pairs. The
// order and the choice of codes aim at variety, not at the smallest result.
std::vector<std::byte> WriteDatabase(const REL::Version& a_version, std::string_view a_moduleName,
                                     std::span<const REL::Mapping> a_entries)
{
    std::vector<std::byte> out;
    const auto put = [&out](const auto& a_value) {
        const auto* bytes = reinterpret_cast<const std::byte*>(&a_value);
        // GCC 12 at -O3 sees the first insert's move of the empty old buffer as a write past a
        // zero-sized region (-Wstringop-overflow, a false positive inside libstdc++'s vector)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
        out.insert(out.end(), bytes, bytes + sizeof(a_value));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    };
    const auto putPayload = [&out](const Step& a_step) {
        // Lowest byte first, so a payload of 0x2000 in two bytes is written as 00 20.
        for (unsigned i = 0; i < a_step.size; ++i) {
            out.push_back(static_cast<std::byte>((a_step.payload >> (8 * i)) & 0xFF));
        }
    };
    // The count is stored as a signed 32-bit number below.
    if (a_entries.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        detail::Fail("too many entries for an address-library database");
    }
    constexpr std::uint64_t kPointerSize = sizeof(void*);
    put(std::int32_t{2});
    for (std::size_t part = 0; part < 4; ++part) {
        put(static_cast<std::uint32_t>(a_version[part]));
    }
    // The length goes first because the name is written without a terminating zero.
    put(static_cast<std::uint32_t>(a_moduleName.size()));
    const auto* name = reinterpret_cast<const std::byte*>(a_moduleName.data());
    out.insert(out.end(), name, name + a_moduleName.size());
    put(static_cast<std::int32_t>(kPointerSize));
    put(static_cast<std::int32_t>(a_entries.size()));

    // First two entries whose offsets lie one pointer apart (for the step of one scaled unit), then the
    // others by ID in runs of eight, every other run backwards so that values also step down.
    std::vector<REL::Mapping> order(a_entries.begin(), a_entries.end());
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a_left, const auto& a_right) { return a_left.offset < a_right.offset; });
    std::vector<REL::Mapping> front;
    // Written as i + 1 < size so that an empty list does not wrap around.
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        // The lower offset must be a multiple of 8, as only such offsets can be scaled. 0x2000 and
        // 0x2008 become units 0x400 and 0x401, a step of exactly one.
        if (order[i].offset % kPointerSize == 0 && order[i + 1].offset == order[i].offset + kPointerSize) {
            front = {order[i], order[i + 1]};
            order.erase(order.begin() + static_cast<std::ptrdiff_t>(i),
                        order.begin() + static_cast<std::ptrdiff_t>(i + 2));
            break;
        }
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a_left, const auto& a_right) { return a_left.id < a_right.id; });
    constexpr std::size_t kRun = 8;
    // With 20 entries, positions 8 to 15 are reversed and 16 to 19 stay ascending; with 12, the
    // short run 8 to 11 is reversed, which is why the end is clamped.
    for (std::size_t at = kRun; at < order.size(); at += 2 * kRun) {
        std::reverse(order.begin() + static_cast<std::ptrdiff_t>(at),
                     order.begin() + static_cast<std::ptrdiff_t>(std::min(at + kRun, order.size())));
    }
    // Added after the sorting so that the pair stays together; without a pair this inserts
    // nothing.
    order.insert(order.begin(), front.begin(), front.end());

    bool idUsed[8]{};
    bool offsetUsed[8]{};
    bool scaledUsed[2]{};
    // Both predecessors start at 0, so a reader must start there too.
    std::uint64_t previousID = 0;
    std::uint64_t previousOffset = 0;
    for (const auto& entry : order) {
        std::vector<Choice> ids;
        for (const auto& step : Steps(previousID, entry.id)) {
            ids.push_back({step, false});
        }
        // false sorts before true, so an unused code wins by rank. Once a code is used, its
        // payload size takes the place of the rank.
        const Choice id = Best(ids, [&](const Choice& a_choice) {
            const unsigned code = a_choice.step.code;
            return std::pair{idUsed[code], idUsed[code] ? a_choice.step.size : kCodeRank[code]};
        });

        std::vector<Choice> offsets;
        for (const auto& step : Steps(previousOffset, entry.offset)) {
            offsets.push_back({step, false});
        }
        // Scaling drops the remainder, so an offset that is not a multiple of 8 could not be
        // restored.
        if (entry.offset % kPointerSize == 0) {
            // The previous offset may be unaligned, as it is divided the same way: from 0x1003 to
            // 0x1010 is unit 0x200 to 0x202, a step of 2.
            for (const auto& step : Steps(previousOffset / kPointerSize, entry.offset / kPointerSize)) {
                offsets.push_back({step, true});
            }
        }
        const Choice offset = Best(offsets, [&](const Choice& a_choice) {
            const unsigned code = a_choice.step.code;
            return std::tuple{offsetUsed[code], offsetUsed[code] ? a_choice.step.size : kCodeRank[code],
                              scaledUsed[a_choice.scaled], a_choice.step.size};
        });

        idUsed[id.step.code] = true;
        offsetUsed[offset.step.code] = true;
        scaledUsed[offset.scaled] = true;
        // Low bits hold the ID code, the next three the offset code, and the top bit marks
        // scaling. If the first entries are (100, 0x2000) and (101, 0x2008), the first is 0x66
        // with payloads 64 00 and 00 20, and the second is just 0x91.
        put(static_cast<std::uint8_t>(id.step.code | (offset.step.code << 4) | (offset.scaled ? 0x80u : 0u)));
        // The ID payload comes before the offset payload; a reader finds their lengths only from
        // the codes.
        putPayload(id.step);
        putPayload(offset.step);
        // Keeps the plain values, not the steps, so the next entry can use any code whatever was
        // chosen here.
        previousID = entry.id;
        previousOffset = entry.offset;
    }
    return out;
}

} // namespace sim

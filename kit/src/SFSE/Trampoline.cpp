/*
 * Redirects call and jump instructions by overwriting them in place and routing them through slots
 * in a block of memory close to the patched code. The block comes from set_trampoline or create,
 * which must run before the first slot is needed. write_5 and write_6 read the old target, obtain
 * a slot for the new one, write the instruction and return the old target. Slots are handed out
 * front to back under lock_ and never given back singly; failures end in stl::report_and_fail.
 */
#include "SFSE/Trampoline.h"

#include <array>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "OS/OS.h"
#include "REL/Relocation.h"
#include "SFSE/API.h"
#include "SFSE/Log.h"

namespace SFSE {
namespace {

constexpr std::size_t kSlot14 = 14;
constexpr std::size_t kSlot8 = 8;

// Copies bytes instead of dereferencing a T pointer, because an operand inside an instruction can
// sit at an unaligned address.
template <class T> T Load(std::uintptr_t a_address)
{
    T value;
    std::memcpy(&value, reinterpret_cast<const void*>(a_address), sizeof(T));
    return value;
}

// The rel32 or disp32 from the end of an instruction to a target, when it fits.
std::optional<std::int32_t> Displacement(std::uintptr_t a_instructionEnd, std::uintptr_t a_target)
{
    // The unsigned subtraction wraps for a target below the instruction, and the cast turns that
    // into a negative distance: end 0x1005 and target 0x1000 give -5.
    const auto distance = static_cast<std::int64_t>(a_target - a_instructionEnd);
    if (distance < std::numeric_limits<std::int32_t>::min() ||
        distance > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(distance);
}

[[noreturn]] void FailUnreachable(std::uintptr_t a_src, std::uintptr_t a_slot)
{
    stl::report_and_fail(
        fmt::format("Trampoline slot 0x{:X} is out of rel32 reach of the patch site 0x{:X}: the "
                    "trampoline must lie within 2 GiB of the code it patches",
                    a_slot, a_src));
}

void Patch(std::uintptr_t a_src, const void* a_bytes, std::size_t a_size)
{
    if (!REL::safe_write(a_src, a_bytes, a_size)) {
        stl::report_and_fail(fmt::format(
            "Failed to patch the code at 0x{:X}: its page protection could not be changed", a_src));
    }
}

// Any kit function serves as the anchor when the game module has no base to offer.
void Anchor() {}

} // namespace

// Starts over with a new block. The previous block is not freed here, and instructions already
// patched still lead into it. The slot maps must be emptied, or later lookups would return
// addresses in the old block. Null memory sets the capacity to 0, so every slot request then
// fails.
void Trampoline::set_trampoline(void* a_memory, std::size_t a_size)
{
    std::lock_guard lock(lock_);
    data_ = static_cast<std::byte*>(a_memory);
    capacity_ = a_memory ? a_size : 0;
    size_ = 0;
    slots14_.clear();
    slots8_.clear();
}

void Trampoline::create(std::size_t a_size)
{
    auto anchor = REL::Module::get().base();
    if (anchor == 0) {
        anchor = reinterpret_cast<std::uintptr_t>(&Anchor);
    }
    void* memory = OS::VirtualAllocNear(anchor, a_size);
    if (!memory) {
        stl::report_and_fail(fmt::format(
            "Failed to allocate a trampoline of {} bytes within reach of the game module", a_size));
    }
    set_trampoline(memory, a_size);
}

void* Trampoline::allocate(std::size_t a_size)
{
    std::byte* result = nullptr;
    {
        std::lock_guard lock(lock_);
        // size_ never exceeds capacity_, so the subtraction cannot wrap, whereas size_ + a_size
        // could for a huge request. With capacity 14 and 14 bytes used, a request for 1 byte
        // fails.
        if (a_size <= capacity_ - size_) {
            result = data_ + size_;
            size_ += a_size;
        }
    }
    if (!result) {
        stl::report_and_fail("Failed to handle allocation request");
    }
    return result;
}

// Returns a jump stub that reaches any 64-bit address. Each destination gets one stub per block,
// so ten sites patched to the same function use 14 bytes in total.
std::uintptr_t Trampoline::slot_14(std::uintptr_t a_dst)
{
    {
        std::lock_guard lock(lock_);
        if (const auto it = slots14_.find(a_dst); it != slots14_.end()) {
            return it->second;
        }
        if (kSlot14 <= capacity_ - size_) {
            auto* slot = reinterpret_cast<std::uint8_t*>(data_ + size_);
            size_ += kSlot14;
            // jmp qword ptr [rip + 0], followed by the target
            constexpr std::array<std::uint8_t, 6> kJump{0xFF, 0x25, 0x00, 0x00, 0x00, 0x00};
            std::memcpy(slot, kJump.data(), kJump.size());
            // A displacement of 0 counts from the end of the 6-byte jump, so the processor reads
            // the target from the 8 bytes right behind it.
            std::memcpy(slot + kJump.size(), &a_dst, sizeof(a_dst));
            const auto address = reinterpret_cast<std::uintptr_t>(slot);
            slots14_.emplace(a_dst, address);
            return address;
        }
    }
    stl::report_and_fail("Failed to handle allocation request");
}

// Stores only the destination address, without code: the 6-byte instruction reads its target from
// this slot, so it must never be used as a jump destination itself.
std::uintptr_t Trampoline::slot_8(std::uintptr_t a_dst)
{
    {
        std::lock_guard lock(lock_);
        if (const auto it = slots8_.find(a_dst); it != slots8_.end()) {
            return it->second;
        }
        if (kSlot8 <= capacity_ - size_) {
            auto* slot = data_ + size_;
            size_ += kSlot8;
            std::memcpy(slot, &a_dst, sizeof(a_dst));
            const auto address = reinterpret_cast<std::uintptr_t>(slot);
            slots8_.emplace(a_dst, address);
            return address;
        }
    }
    stl::report_and_fail("Failed to handle allocation request");
}

// Returns 0 when the site held neither a relative call (0xE8) nor a relative jump (0xE9).
std::uintptr_t Trampoline::write_5(std::uintptr_t a_src, std::uintptr_t a_dst, std::uint8_t a_opcode)
{
    constexpr std::size_t kSize = 5;
    if (!OS::IsReadable(a_src, kSize)) {
        stl::report_and_fail(
            fmt::format("Failed to patch the code at 0x{:X}: the address is not mapped", a_src));
    }

    // the site's previous target, so that a hook can call the original
    std::uintptr_t previous = 0;
    if (const auto opcode = Load<std::uint8_t>(a_src); opcode == 0xE8 || opcode == 0xE9) {
        // Has to be read before Patch overwrites the operand. The signed casts extend a negative
        // displacement to 64 bits. A site at 0x1000 with displacement 0x20 led to 0x1000 + 5 +
        // 0x20 = 0x1025.
        previous = a_src + kSize +
                   static_cast<std::uintptr_t>(static_cast<std::intptr_t>(Load<std::int32_t>(a_src + 1)));
    }

    const auto slot = slot_14(a_dst);
    const auto rel = Displacement(a_src + kSize, slot);
    if (!rel) {
        FailUnreachable(a_src, slot);
    }

    std::array<std::uint8_t, kSize> bytes{a_opcode};
    std::memcpy(bytes.data() + 1, &*rel, sizeof(*rel));
    Patch(a_src, bytes.data(), bytes.size());
    return previous;
}

// Differs from write_5 in that the instruction goes through a pointer in memory, so an 8-byte
// address slot is enough. Returns 0 if the site held no such instruction or its pointer is
// unreadable.
std::uintptr_t Trampoline::write_6(std::uintptr_t a_src, std::uintptr_t a_dst, std::uint8_t a_modrm)
{
    constexpr std::size_t kSize = 6;
    if (!OS::IsReadable(a_src, kSize)) {
        stl::report_and_fail(
            fmt::format("Failed to patch the code at 0x{:X}: the address is not mapped", a_src));
    }

    // an indirect call or jump through [rip + disp32]: the previous target is the pointer it reads
    std::uintptr_t previous = 0;
    if (const auto modrm = Load<std::uint8_t>(a_src + 1);
        Load<std::uint8_t>(a_src) == 0xFF && (modrm == 0x15 || modrm == 0x25)) {
        const auto pointer =
            a_src + kSize +
            static_cast<std::uintptr_t>(static_cast<std::intptr_t>(Load<std::int32_t>(a_src + 2)));
        if (OS::IsReadable(pointer, sizeof(std::uintptr_t))) {
            previous = Load<std::uintptr_t>(pointer);
        }
    }

    const auto slot = slot_8(a_dst);
    // The processor counts the displacement from the end of the instruction, hence a_src + 6.
    const auto disp = Displacement(a_src + kSize, slot);
    if (!disp) {
        FailUnreachable(a_src, slot);
    }

    std::array<std::uint8_t, kSize> bytes{0xFF, a_modrm};
    std::memcpy(bytes.data() + 2, &*disp, sizeof(*disp));
    Patch(a_src, bytes.data(), bytes.size());
    return previous;
}

Trampoline& GetTrampoline()
{
    static Trampoline instance;
    return instance;
}

// Prefers memory from the branch pool and allocates near the game module only when there is no
// interface or it returns null. Either way the shared trampoline gets a new block, so a_size has
// to cover all slots requested afterwards: two distinct 5-byte targets and one 6-byte target need
// 14 + 14 + 8 = 36 bytes.
void AllocTrampoline(std::size_t a_size)
{
    auto& trampoline = GetTrampoline();
    if (const auto* pool = GetTrampolineInterface()) {
        if (void* memory = pool->AllocateFromBranchPool(a_size)) {
            trampoline.set_trampoline(memory, a_size);
            return;
        }
    }
    trampoline.create(a_size);
}

} // namespace SFSE

/*
 * Resolves IDs to addresses in the running game and patches memory there. ID::address() adds the
 * module base to the offset from IDDatabase, while Module holds the runtime version that decides
 * which database is loaded. write_vfunc replaces one table entry through safe_write, which lifts
 * the page protection for the copy and then puts it back.
 */
#include "REL/Relocation.h"

#include <cstring>

#include "OS/OS.h"
#include "REL/IDDatabase.h"

namespace REL {

Module& Module::get()
{
    static Module instance;
    return instance;
}

std::uintptr_t Module::base() const noexcept
{
    // asked each time: the game may not have a handle to give yet
    return OS::GetModuleHandle();
}

Version Module::version() const noexcept
{
    // Zero means no version has been set yet, and the default stands in until then.
    return runtime_ != 0 ? Version::unpack(runtime_) : kRuntime_1_14_70;
}

void Module::set_runtime_version(std::uint32_t a_packed) noexcept
{
    runtime_ = a_packed;
}

std::uintptr_t ID::address() const
{
    return Module::get().base() + offset();
}

std::size_t ID::offset() const
{
    return static_cast<std::size_t>(IDDatabase::get().id2offset(id_));
}

bool safe_write(std::uintptr_t a_dst, const void* a_src, std::size_t a_count)
{
    if (a_count == 0) {
        return true;
    }
    if (!a_src) {
        return false;
    }
    auto* target = reinterpret_cast<void*>(a_dst);
    std::uint32_t previous = 0;
    if (!OS::VirtualProtect(target, a_count, OS::kExecuteReadWrite, &previous)) {
        return false;
    }
    std::memcpy(target, a_src, a_count);
    auto* first = static_cast<char*>(target);
    // The patched bytes may be code, so stale instructions must not stay in the cache.
    __builtin___clear_cache(first, first + a_count);
    std::uint32_t ignored = 0;
    // Puts back the protection saved above. The bytes are already written by now, even if this
    // call fails.
    return OS::VirtualProtect(target, a_count, previous, &ignored);
}

// Returns the old entry, or 0 if the slot is out of range or unreadable. The old entry comes back
// even when the write fails, so a_written is what tells success.
std::uintptr_t write_vfunc(std::uintptr_t a_vtable, std::size_t a_index, std::uintptr_t a_value,
                           bool* a_written)
{
    if (a_written) {
        *a_written = false;
    }
    constexpr std::size_t kEntry = sizeof(std::uintptr_t);
    // Keeps the address computation below from wrapping around. With 8-byte entries, table 0x1000
    // and index 3 give 0x1018.
    if (a_index > (UINTPTR_MAX - a_vtable) / kEntry) {
        return 0;
    }
    const std::uintptr_t entry = a_vtable + kEntry * a_index;
    if (!OS::IsReadable(entry, kEntry)) {
        return 0;
    }
    std::uintptr_t previous = 0;
    std::memcpy(&previous, reinterpret_cast<const void*>(entry), kEntry);
    const bool written = safe_write(entry, &a_value, kEntry);
    if (a_written) {
        *a_written = written;
    }
    return previous;
}

} // namespace REL

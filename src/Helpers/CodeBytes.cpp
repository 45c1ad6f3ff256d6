/*
 * Reads, compares and overwrites raw bytes of the running process at plain integer addresses, and
 * renders bytes, addresses and pointers as hex text. Reading, comparing and writing each turn down
 * a null address, an empty request or one above their size limit before memory is touched. The
 * write does not look at what it replaces beyond logging it, so a caller that needs certain bytes
 * there compares first and writes second. The hex helpers supply the values in the log lines and
 * can be called on their own.
 */
#include "Helpers/CodeBytes.h"

#include <iterator>

#include <fmt/format.h>

#include "Helpers/Globals.h"
#include "Helpers/Logging.h"
#include "OS/OS.h"

std::vector<std::uint8_t> ReadBytes(std::uintptr_t a_address, std::int32_t a_count)
{
    std::vector<std::uint8_t> bytes;
    if (a_address == 0) {
        VPE_ERROR("TargetAddressBytePtr is nullptr");
        return bytes;
    }
    if (a_count <= 0) {
        return bytes;
    }
    // The count is known to be positive here, so the cast cannot turn a negative number into a
    // huge size.
    if (static_cast<std::size_t>(a_count) > kMaxCodeBytes) {
        VPE_ERROR("count [{}] is more than {} bytes", a_count, kMaxCodeBytes);
        return bytes;
    }

    // bytes that cannot be read end the copy (a fault-free stand-in for a failed read): the caller gets
    // fewer bytes than it asked for
    const bool readable = OS::IsReadable(a_address, static_cast<std::size_t>(a_count));
    // One probe covers the whole range. Only when it fails is each byte probed by itself, so a
    // request for 8 bytes of which the first 3 are readable returns those 3.
    for (std::size_t i = 0; i < static_cast<std::size_t>(a_count); ++i) {
        VPE_TRACE("   (TargetAddress) Looping at ({})", i);
        const std::uintptr_t at = a_address + i;
        // The start is not zero, so a zero here means that the addition wrapped past the top of
        // the address space.
        if (at == 0) {
            VPE_ERROR("   (TargetAddress) original Byte ptr at ({}) is nullptr.", i);
            break;
        }
        if (!readable && !OS::IsReadable(at, 1)) {
            VPE_ERROR("   (TargetAddress) original Byte at ({}) cannot be read.", i);
            break;
        }
        bytes.push_back(*reinterpret_cast<const std::uint8_t*>(at));
    }
    return bytes;
}

// Lifts the page protection, copies the bytes one by one and puts the former protection back. True
// means that all three steps went through.
bool WriteBytes(std::vector<std::uint8_t> a_bytes, std::uintptr_t a_address)
{
    if (a_address == 0) {
        VPE_ERROR("TargetAddressBytePtr is nullptr");
        return false;
    }
    if (a_bytes.empty()) {
        VPE_ERROR("BytesToWrite.size == 0");
        return false;
    }
    // The protection is changed for exactly this span from the target on, so a longer write would
    // reach bytes that the change was not asked to cover.
    if (a_bytes.size() > kProtectedSpan) {
        VPE_ERROR("BytesToWrite.size [{}] is more than {} bytes", a_bytes.size(), kProtectedSpan);
        return false;
    }

    auto* const target = reinterpret_cast<std::uint8_t*>(a_address);
    VPE_TRACE("sizeof(BytesToWrite) is: {}", a_bytes.size());
    VPE_TRACE("(TargetAddress) bytePtr starting value is [{}]. Proceeding...", GetByteAsHex(*target));

    VPE_TRACE("VirtualProtect init 01.");
    // Filled by the first protection call and handed back to the second, so the memory returns to
    // what it was rather than to an assumed setting.
    std::uint32_t previous = 0;
    if (!OS::VirtualProtect(target, kProtectedSpan, OS::kExecuteReadWrite, &previous)) {
        VPE_ERROR("VirtualProtect error 01.");
        return false;
    }
    VPE_TRACE("VirtualProtect complete 01. Proceeding...");

    for (std::size_t i = 0; i < a_bytes.size(); ++i) {
        VPE_TRACE("   (TargetAddress) Looping at ({})", i);
        if (a_address + i == 0) {
            VPE_ERROR("   (TargetAddress) original Byte ptr at ({}) is nullptr.", i);
            return false;
        }
        // Taken before the store, because the trace line below shows both the old and the new
        // value.
        const std::uint8_t old = target[i];
        target[i] = a_bytes[i];
        VPE_TRACE("   (TargetAddress) original Byte value at ({}) changed from [{}] to new Byte value [{}]",
                  i, GetByteAsHex(old), GetByteAsHex(a_bytes[i]));
    }

    VPE_TRACE("VirtualProtect init 02.");
    // Windows fails the call when it gets no place for the replaced protection, so one is passed
    // although its value is not used.
    std::uint32_t ignored = 0;
    if (!OS::VirtualProtect(target, kProtectedSpan, previous, &ignored)) {
        VPE_ERROR("VirtualProtect error 02.");
        return false;
    }
    VPE_TRACE("VirtualProtect complete 02. Proceeding...");
    VPE_TRACE("patching done.");
    return true;
}

// Goes through all the bytes even after a difference, so the log lists each one that differs and
// not just the first. The quiet flag only moves those lines from error to trace level; the result
// is the same.
bool ReadCompareBytes(std::vector<std::uint8_t> a_bytes, std::uintptr_t a_address, bool a_quiet)
{
    VPE_TRACE("scanning bytes starting at address [{}]", GetAddressAsHex(a_address, true));
    if (a_address == 0) {
        VPE_ERROR("TargetAddressBytePtr is nullptr");
        return false;
    }
    if (a_bytes.empty()) {
        VPE_ERROR("BytesToCompareWith.size == 0");
        return false;
    }
    if (a_bytes.size() > kMaxCodeBytes) {
        VPE_ERROR("BytesToCompareWith.size [{}] is more than {} bytes", a_bytes.size(), kMaxCodeBytes);
        return false;
    }
    VPE_TRACE("sizeof(BytesToCompareWith) is: {}", a_bytes.size());

    const auto* const target = reinterpret_cast<const std::uint8_t*>(a_address);
    bool mismatch = false;
    for (std::size_t i = 0; i < a_bytes.size(); ++i) {
        VPE_TRACE("   (TargetAddress) Looping at ({})", i);
        if (a_address + i == 0) {
            VPE_ERROR("   (TargetAddress) original Byte ptr at ({}) is nullptr.", i);
            return false;
        }
        const std::uint8_t found = target[i];
        if (found == a_bytes[i]) {
            VPE_TRACE(
                "   (TargetAddress) original Byte value at ({}) [{}] is equal to byte to compare with [{}]",
                i, GetByteAsHex(found), GetByteAsHex(a_bytes[i]));
            continue;
        }
        mismatch = true;
        if (a_quiet) {
            VPE_TRACE("   (TargetAddress) original Byte value at ({}) [{}] is not equal to byte to compare "
                      "with [{}]",
                      i, GetByteAsHex(found), GetByteAsHex(a_bytes[i]));
        } else {
            VPE_ERROR("   (TargetAddress) original Byte value at ({}) [{}] is not equal to byte to compare "
                      "with [{}]",
                      i, GetByteAsHex(found), GetByteAsHex(a_bytes[i]));
        }
    }
    return !mismatch;
}

// Writes no leading zero: 10 becomes "A" and 255 becomes "FF".
std::string GetByteAsHex(std::uint8_t a_byte)
{
    std::string text = fmt::format("{:X}", a_byte);
    return text.empty() ? "!!!ERROR!!!" : text;
}

std::string GetAddressAsHex(std::uintptr_t a_address, bool a_relative)
{
    if (a_address == 0) {
        return {};
    }
    if (a_relative) {
        // Strictly above the base, so the unsigned subtraction cannot wrap. With a base of
        // 0x140000000, the address 0x140001000 gives "Starfield.exe + 0x1000".
        if (a_address > GameModuleHandle) {
            return fmt::format("Starfield.exe + 0x{:X}", a_address - GameModuleHandle);
        }
        // the module base itself, or an address below it: no positive offset to show
        const auto offset = static_cast<std::int64_t>(a_address - GameModuleHandle);
        // The signed cast makes the wrapped difference readable: an address 0x10 below the base is
        // logged as -16. Control then falls through to the absolute form.
        VPE_ERROR("calculated offset <= 0 --> [{}]", offset);
    }
    return fmt::format("{:X}", a_address);
}

// Adds to the caller's string in place, and leaves it unchanged for a null pointer.
void AppendPointerAsHex(std::string& a_out, const void* a_pointer)
{
    if (a_pointer) {
        fmt::format_to(std::back_inserter(a_out), "{:X}", reinterpret_cast<std::uintptr_t>(a_pointer));
    }
}

// The text is the absolute address, never an offset from the module; null gives an empty string.
std::string GetPointerAsHex(const void* a_pointer)
{
    return a_pointer ? GetAddressAsHex(reinterpret_cast<std::uintptr_t>(a_pointer), false) : std::string();
}

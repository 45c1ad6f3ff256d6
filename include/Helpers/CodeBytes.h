#pragma once

// Reading, writing and comparing raw bytes of the game's code, and hexadecimal texts of bytes and
// addresses for log lines. Every patch of game code goes through these, so each write is preceded
// by a check of what the site holds and every step can be traced.

#include <cstdint>
#include <string>
#include <vector>

// One call handles at most this many bytes; WriteBytes unprotects a fixed span.
inline constexpr std::size_t kMaxCodeBytes = 255;
inline constexpr std::size_t kProtectedSpan = 200;

// The count bytes at address, address + 1, ...; empty for address 0 or a count outside 1..255. The copy
// stops at the first byte that cannot be read.
std::vector<std::uint8_t> ReadBytes(std::uintptr_t a_address, std::int32_t a_count);

// Writes the bytes at address under changed protection; true when every byte was written and the
// protection was restored (a failed restore returns false with the bytes written).
bool WriteBytes(std::vector<std::uint8_t> a_bytes, std::uintptr_t a_address);

// True when every byte at address equals the vector's byte at the same position. Every position is
// compared and logged; mismatches are error lines unless quiet.
bool ReadCompareBytes(std::vector<std::uint8_t> a_bytes, std::uintptr_t a_address, bool a_quiet);

// Upper-case hexadecimal without padding: 0x0A gives "A".
std::string GetByteAsHex(std::uint8_t a_byte);

// Upper-case hexadecimal without prefix or padding, or, relative, "Starfield.exe + 0x" and the offset
// from the game module's base. Address 0 gives "".
std::string GetAddressAsHex(std::uintptr_t a_address, bool a_relative);

// "" for null, else GetAddressAsHex(pointer, false).
std::string GetPointerAsHex(const void* a_pointer);
// The same, appended to a_out.
void AppendPointerAsHex(std::string& a_out, const void* a_pointer);

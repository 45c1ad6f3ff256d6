#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// Bytewise lower-casing in the "C" locale: only "A" to "Z" change.
constexpr char ToLowerAscii(char a_c) noexcept
{
    return a_c >= 'A' && a_c <= 'Z' ? static_cast<char>(a_c - 'A' + 'a') : a_c;
}
std::string ToLowerCopy(std::string a_text);

// Name compares in place: the text (a name as the game keeps it) is lower-cased as it is read and compared
// with a needle already lower-cased by ToLowerCopy, once per call. Nothing is copied.
namespace strings_detail {

// Eight bytes read as one word; the caller keeps all eight inside the text.
inline std::uint64_t LoadWord(const char* a_bytes) noexcept
{
    std::uint64_t word;
    std::memcpy(&word, a_bytes, sizeof(word));
    return word;
}

// The word with each byte "A" to "Z" lower-cased and every other byte (those from 0x80 up included) as it
// was. Each byte is tested on its low seven bits, whose sums stay below 0x100, so no byte carries into the
// next; a byte with its high bit set is then left out.
constexpr std::uint64_t ToLowerAsciiWord(std::uint64_t a_word) noexcept
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHigh = kOnes * 0x80;
    const std::uint64_t low7 = a_word & ~kHigh;
    const std::uint64_t fromA = low7 + kOnes * (0x80 - 'A');
    const std::uint64_t pastZ = low7 + kOnes * (0x80 - 'Z' - 1);
    const std::uint64_t upper = fromA & ~pastZ & ~a_word & kHigh;
    return a_word | (upper >> 2);
}

// The word's bytes equal to zero, each marked by its high bit (exact: no byte carries into the next).
constexpr std::uint64_t ZeroBytes(std::uint64_t a_word) noexcept
{
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    return ~(((a_word & kLow7) + kLow7) | a_word | kLow7);
}

// The offset in the word of the first byte of the text that a marked high bit stands for.
inline std::size_t MarkedByte(std::uint64_t a_marks) noexcept
{
    if constexpr (std::endian::native == std::endian::little) {
        return static_cast<std::size_t>(std::countr_zero(a_marks)) / 8;
    } else {
        return static_cast<std::size_t>(std::countl_zero(a_marks)) / 8;
    }
}

} // namespace strings_detail

// True when the a_size bytes of the text, lower-cased, equal the first a_size bytes of the needle. Eight
// bytes at a time while eight remain, then byte by byte: nothing outside the a_size bytes of either is read.
constexpr bool EqualsLoweredBytes(const char* a_text, const char* a_lowered, std::size_t a_size) noexcept
{
    std::size_t i = 0;
    if (!std::is_constant_evaluated()) {
        for (; a_size - i >= 8; i += 8) {
            if (strings_detail::ToLowerAsciiWord(strings_detail::LoadWord(a_text + i)) !=
                strings_detail::LoadWord(a_lowered + i)) {
                return false;
            }
        }
    }
    for (; i < a_size; ++i) {
        if (ToLowerAscii(a_text[i]) != a_lowered[i]) {
            return false;
        }
    }
    return true;
}

// The length of a zero-terminated text, counted no further than a_limit bytes.
constexpr std::size_t BoundedLength(const char* a_text, std::size_t a_limit) noexcept
{
    if (std::is_constant_evaluated()) {
        std::size_t length = 0;
        while (length < a_limit && a_text[length] != '\0') {
            ++length;
        }
        return length;
    }
    return ::strnlen(a_text, a_limit);
}

// True when the lower-cased text equals the needle: the lengths first, then the bytes.
constexpr bool EqualsLowered(std::string_view a_text, std::string_view a_lowered) noexcept
{
    return a_text.size() == a_lowered.size() &&
           EqualsLoweredBytes(a_text.data(), a_lowered.data(), a_lowered.size());
}
// The same for a zero-terminated text (a game string); a null text is empty. The text is measured no
// further than one byte past the needle's length, so a text of another length reads at most that far and
// a needle holding a zero byte never matches.
constexpr bool EqualsLowered(const char* a_text, std::string_view a_lowered) noexcept
{
    if (!a_text) {
        return a_lowered.empty();
    }
    return BoundedLength(a_text, a_lowered.size() + 1) == a_lowered.size() &&
           EqualsLoweredBytes(a_text, a_lowered.data(), a_lowered.size());
}
// The same for a name in a fixed field of a_bound bytes, zero-terminated when it is shorter: it is
// measured no further than the field's end or one byte past the needle's length.
constexpr bool EqualsLowered(const char* a_text, std::size_t a_bound, std::string_view a_lowered) noexcept
{
    if (!a_text || a_lowered.size() > a_bound) {
        return !a_text && a_lowered.empty();
    }
    const std::size_t limit = a_lowered.size() < a_bound ? a_lowered.size() + 1 : a_bound;
    return BoundedLength(a_text, limit) == a_lowered.size() &&
           EqualsLoweredBytes(a_text, a_lowered.data(), a_lowered.size());
}

// True when the needle occurs in the lower-cased text (an empty needle occurs in every text). The text is
// scanned eight bytes at a time for the needle's first byte, lower-cased in the word, and the rest is
// compared only where it occurs. Only the positions where the whole needle fits are scanned, so nothing
// past the text is read.
constexpr bool ContainsLowered(std::string_view a_text, std::string_view a_lowered) noexcept
{
    if (a_lowered.size() > a_text.size()) {
        return false;
    }
    if (a_lowered.empty()) {
        return true;
    }
    const char first = a_lowered.front();
    const char* text = a_text.data();
    const char* rest = a_lowered.data() + 1;
    const std::size_t restSize = a_lowered.size() - 1;
    const std::size_t end = a_text.size() - restSize; // one past the last position the needle fits at
    std::size_t at = 0;
    if (!std::is_constant_evaluated()) {
        const std::uint64_t firsts = 0x0101010101010101ull * static_cast<unsigned char>(first);
        for (; end - at >= 8; at += 8) {
            std::uint64_t marks = strings_detail::ZeroBytes(
                strings_detail::ToLowerAsciiWord(strings_detail::LoadWord(text + at)) ^ firsts);
            for (; marks != 0; marks &= marks - 1) {
                const std::size_t candidate = at + strings_detail::MarkedByte(marks);
                if (EqualsLoweredBytes(text + candidate + 1, rest, restSize)) {
                    return true;
                }
            }
        }
    }
    for (; at < end; ++at) {
        if (ToLowerAscii(text[at]) == first && EqualsLoweredBytes(text + at + 1, rest, restSize)) {
            return true;
        }
    }
    return false;
}

// Reads the text the way std::stoul(text, nullptr, 16) does where unsigned long has 32 bits: leading
// blanks, an optional sign (a "-" negates), an optional "0x", then hexadecimal digits up to the first
// other character. Nothing when no digit is found or the value does not fit in 32 bits.
std::optional<std::uint32_t> ParseHexUInt32(std::string_view a_text);

// The same rules in base 10 (no prefix), as std::stoul(text) reads where unsigned long has 32 bits:
// "-5" gives 0xFFFFFFFB, magnitudes above 4294967295 give nothing.
std::optional<std::uint32_t> ParseDecimalUInt32(std::string_view a_text);

// The text read as std::stoi reads it: leading blanks, an optional sign, decimal digits up to the
// first other character; nothing when no digit is found or the value is outside 32 bits.
std::optional<std::int32_t> ParseDecimalInt32(std::string_view a_text);

// The text read as std::stof reads it (leading blanks, a decimal or hexadecimal number, inf, nan;
// the rest ignored); nothing when no number starts or the value is out of float range.
std::optional<float> ParseFloat(const std::string& a_text);

// The text as one log line: CR, LF and NUL become the two characters \r, \n and \0. Text without
// them comes back unchanged.
std::string EscapeLogText(std::string_view a_text);
// The same, appended to a_out (for lines built in one reused buffer).
void AppendEscapedLogText(std::string& a_out, std::string_view a_text);

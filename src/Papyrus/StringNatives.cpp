/*
 * Implements string and bit operations as free functions that keep no state between calls; the
 * leading VM, number and tag parameters are unused. Positions and lengths count bytes, and a
 * position outside the text gives an empty string instead of an exception. Searching, splitting
 * and replacing work on lower-cased copies, so matching ignores case and the split or replaced
 * text comes back in lower case. The bit operations convert to unsigned, compute there and convert
 * back, which keeps shifts and complements clear of signed arithmetic.
 */
#include "Papyrus/StringNatives.h"

#include <algorithm>

#include "Helpers/Strings.h"

namespace Velmirante {
namespace {

constexpr std::int32_t kNotFound = -1;
constexpr std::uint32_t kShiftMask = 31;

// A position that names a byte of a non-empty text.
bool IsInside(const std::string& a_text, std::int32_t a_position)
{
    // For a text of 3 bytes, positions 0 to 2 pass while -1 and 3 fail. The sign is tested before
    // the cast, because a negative value would turn into a huge unsigned one.
    return !a_text.empty() && a_position >= 0 && static_cast<std::size_t>(a_position) < a_text.size();
}

bool IsBlank(char a_byte)
{
    // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
    // Comparing bytes directly keeps the result independent of the locale.
    return a_byte == ' ' || (a_byte >= '\t' && a_byte <= '\r');
}

std::uint32_t Bits(std::int32_t a_value)
{
    // The conversion is modulo 2^32, so the bit pattern survives: -1 becomes 0xFFFFFFFF.
    return static_cast<std::uint32_t>(a_value);
}

std::int32_t FromBits(std::uint32_t a_bits)
{
    return static_cast<std::int32_t>(a_bits);
}

} // namespace

std::string GetCharAt(VM&, std::uint32_t, StaticTag, std::string a_text, std::int32_t a_position)
{
    if (!IsInside(a_text, a_position)) {
        return {};
    }
    // One byte is returned, so a multi-byte UTF-8 character yields just the piece at that
    // position.
    return a_text.substr(static_cast<std::size_t>(a_position), 1);
}

std::string SubStr(VM&, std::uint32_t, StaticTag, std::string a_text, std::int32_t a_position,
                   std::int32_t a_length)
{
    if (a_length < 0 || !IsInside(a_text, a_position)) {
        return {};
    }
    const auto length = static_cast<std::size_t>(a_length);
    if (length >= a_text.size()) {
        return a_text;
    }
    return a_text.substr(static_cast<std::size_t>(a_position), length);
}

std::string EraseStr(VM&, std::uint32_t, StaticTag, std::string a_text, std::int32_t a_position,
                     std::int32_t a_count)
{
    if (a_count < 0 || !IsInside(a_text, a_position)) {
        return {};
    }
    const auto position = static_cast<std::size_t>(a_position);
    auto count = static_cast<std::size_t>(a_count);
    if (count >= a_text.size()) {
        count = a_text.size() - 1;
    }
    count = std::min(count, a_text.size() - position);
    return a_text.erase(position, count);
}

std::int32_t FindStr(VM&, std::uint32_t, StaticTag, std::string a_text, std::string a_sought)
{
    if (a_text.empty() || a_sought.empty()) {
        return kNotFound;
    }
    // An absent text gives npos, which has to be mapped to -1 because it does not fit the signed
    // result.
    const auto at = ToLowerCopy(std::move(a_text)).find(ToLowerCopy(std::move(a_sought)));
    return at == std::string::npos ? kNotFound : static_cast<std::int32_t>(at);
}

std::string MergeStr(VM&, std::uint32_t, StaticTag, std::vector<std::string> a_texts)
{
    std::string merged;
    for (const auto& text : a_texts) {
        merged += text;
    }
    return merged;
}

std::vector<std::string> SplitStr(VM&, std::uint32_t, StaticTag, std::string a_text, std::string a_delimiter)
{
    // An empty delimiter would match at every offset without advancing, and the loop below would
    // never end.
    if (a_text.empty() || a_delimiter.empty()) {
        return {};
    }
    const std::string text = ToLowerCopy(std::move(a_text));
    const std::string delimiter = ToLowerCopy(std::move(a_delimiter));
    std::vector<std::string> parts;
    std::size_t offset = 0;
    for (auto at = text.find(delimiter); at != std::string::npos; at = text.find(delimiter, offset)) {
        parts.push_back(text.substr(offset, at - offset));
        offset = at + delimiter.size();
    }
    // The rest after the last delimiter is added even when empty, so "a,,b," split at "," gives
    // "a", "", "b" and "". A text without the delimiter comes back as a single part.
    parts.push_back(text.substr(offset));
    return parts;
}

std::string ReplaceStr(VM&, std::uint32_t, StaticTag, std::string a_text, std::string a_sought,
                       std::string a_replacement)
{
    if (a_text.empty()) {
        return {};
    }
    // This return comes before the lower-casing, so with nothing to search for the text keeps its
    // case.
    if (a_sought.empty()) {
        return a_text;
    }
    const std::string text = ToLowerCopy(std::move(a_text));
    const std::string sought = ToLowerCopy(std::move(a_sought));
    const std::string replacement = ToLowerCopy(std::move(a_replacement));
    if (replacement.empty()) {
        // only the first occurrence goes
        std::string result = text;
        if (const auto at = result.find(sought); at != std::string::npos) {
            result.erase(at, sought.size());
        }
        return result;
    }
    // One pass over the text: a replacement never takes part in a later search.
    std::string result;
    result.reserve(text.size());
    std::size_t offset = 0;
    for (auto at = text.find(sought); at != std::string::npos; at = text.find(sought, offset)) {
        result.append(text, offset, at - offset);
        result += replacement;
        // The search resumes behind the match in the source text: replacing "a" by "aa" in "aba"
        // gives "aabaa" and ends.
        offset = at + sought.size();
    }
    result.append(text, offset);
    return result;
}

std::int32_t HexToInt(VM&, std::uint32_t, StaticTag, std::string a_text)
{
    if (a_text.empty()) {
        return 0;
    }
    // Blanks go from the whole text, inner ones included, so "1 F" is parsed as "1F".
    std::erase_if(a_text, IsBlank);
    // Text that does not parse gives 0, the same as a parsed zero. A parsed 0xFFFFFFFF comes back
    // as -1.
    return FromBits(ParseHexUInt32(a_text).value_or(0));
}

std::int32_t SetBit(VM&, std::uint32_t, StaticTag, std::int32_t a_value, std::int32_t a_mask)
{
    return FromBits(Bits(a_value) | Bits(a_mask));
}

std::int32_t UnsetBit(VM&, std::uint32_t, StaticTag, std::int32_t a_value, std::int32_t a_mask)
{
    // Clears the bits that are set in the mask and keeps the others: 7 with mask 2 gives 5.
    return FromBits(Bits(a_value) & ~Bits(a_mask));
}

std::int32_t BitwiseAnd(VM&, std::uint32_t, StaticTag, std::int32_t a_value1, std::int32_t a_value2)
{
    return FromBits(Bits(a_value1) & Bits(a_value2));
}

std::int32_t BitwiseXor(VM&, std::uint32_t, StaticTag, std::int32_t a_value1, std::int32_t a_value2)
{
    return FromBits(Bits(a_value1) ^ Bits(a_value2));
}

std::int32_t BitwiseNot(VM&, std::uint32_t, StaticTag, std::int32_t a_value)
{
    return FromBits(~Bits(a_value));
}

std::int32_t BitwiseLeftShift(VM&, std::uint32_t, StaticTag, std::int32_t a_value, std::int32_t a_count)
{
    // Shifting a 32-bit value by 32 or more is undefined in C++, so just the low five bits of the
    // count are used: 33 shifts by 1 and -1 shifts by 31.
    return FromBits(Bits(a_value) << (Bits(a_count) & kShiftMask));
}

std::int32_t BitwiseRightShift(VM&, std::uint32_t, StaticTag, std::int32_t a_value, std::int32_t a_count)
{
    // arithmetic: the sign bit is copied into the bits that come in
    const std::uint32_t count = Bits(a_count) & kShiftMask;
    const std::uint32_t shifted = Bits(a_value) >> count;
    // For -8 shifted by 1, the bits 0xFFFFFFF8 become 0x7FFFFFFC, the sign part is 0x80000000, and
    // together they make 0xFFFFFFFC, which is -4.
    const std::uint32_t sign = a_value < 0 && count > 0 ? ~(0xFFFFFFFFu >> count) : 0u;
    return FromBits(shifted | sign);
}

} // namespace Velmirante

#pragma once

// Natives on texts (character access, substrings, erasing, finding, joining, splitting, replacing,
// hexadecimal parsing) and on the bits of 32-bit integers. Positions, lengths and counts are byte
// counts; they keep no state and write no log lines.

#include <cstdint>
#include <string>
#include <vector>

#include "Papyrus/Callback.h"

namespace Velmirante {

std::string GetCharAt(VM&, std::uint32_t a_stackID, StaticTag, std::string a_text, std::int32_t a_position);
std::string SubStr(VM&, std::uint32_t a_stackID, StaticTag, std::string a_text, std::int32_t a_position,
                   std::int32_t a_length);
std::string EraseStr(VM&, std::uint32_t a_stackID, StaticTag, std::string a_text, std::int32_t a_position,
                     std::int32_t a_count);
std::int32_t FindStr(VM&, std::uint32_t a_stackID, StaticTag, std::string a_text, std::string a_sought);
std::string MergeStr(VM&, std::uint32_t a_stackID, StaticTag, std::vector<std::string> a_texts);
std::vector<std::string> SplitStr(VM&, std::uint32_t a_stackID, StaticTag, std::string a_text,
                                  std::string a_delimiter);
std::string ReplaceStr(VM&, std::uint32_t a_stackID, StaticTag, std::string a_text, std::string a_sought,
                       std::string a_replacement);
std::int32_t HexToInt(VM&, std::uint32_t a_stackID, StaticTag, std::string a_text);

// Bound both as SetBit and as BitwiseOr.
std::int32_t SetBit(VM&, std::uint32_t a_stackID, StaticTag, std::int32_t a_value, std::int32_t a_mask);
std::int32_t UnsetBit(VM&, std::uint32_t a_stackID, StaticTag, std::int32_t a_value, std::int32_t a_mask);
std::int32_t BitwiseAnd(VM&, std::uint32_t a_stackID, StaticTag, std::int32_t a_value1,
                        std::int32_t a_value2);
std::int32_t BitwiseXor(VM&, std::uint32_t a_stackID, StaticTag, std::int32_t a_value1,
                        std::int32_t a_value2);
std::int32_t BitwiseNot(VM&, std::uint32_t a_stackID, StaticTag, std::int32_t a_value);
std::int32_t BitwiseLeftShift(VM&, std::uint32_t a_stackID, StaticTag, std::int32_t a_value,
                              std::int32_t a_count);
std::int32_t BitwiseRightShift(VM&, std::uint32_t a_stackID, StaticTag, std::int32_t a_value,
                               std::int32_t a_count);

} // namespace Velmirante

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "REL/Version.h"

// "major.minor.build.sub" in decimal.
std::string GetVersionText(const REL::Version& a_version);

// The digits of the text read as one signed 32-bit decimal number ("1.14.70.0" gives 114700); -1 when
// there are no digits or the number does not fit.
std::int32_t GetVersionDigitsAsInt(std::string_view a_text);

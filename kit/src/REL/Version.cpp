/*
 * Joins the parts with the separator only between them: 1, 14, 70, 0 and '-' give 1-14-70-0.
 */
#include "REL/Version.h"

namespace REL {

std::string Version::string(char a_separator) const
{
    std::string result;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (i != 0) {
            result += a_separator;
        }
        result += std::to_string(parts_[i]);
    }
    return result;
}

} // namespace REL

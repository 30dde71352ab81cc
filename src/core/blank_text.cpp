/*
 * Trims the given blank characters from both ends of a text and returns a view into it.
 */
#include "core/blank_text.h"

namespace vz {

std::string_view TrimBlanks(std::string_view text, std::string_view blanks) {
    const std::size_t begin = text.find_first_not_of(blanks);
    // Empty or all-blank text gives an empty view.
    if (begin == std::string_view::npos) return {};
    const std::size_t end = text.find_last_not_of(blanks);
    return text.substr(begin, end - begin + 1);
}

}  // namespace vz

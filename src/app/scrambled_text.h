#pragma once
// Texts kept scrambled in the program (the web addresses, so that they do not stand in the program
// file as plain text): comma-separated decimal numbers, one per character, each the character's
// code combined by exclusive-or with 21. Plain C++, no Qt.

#include <optional>
#include <string>
#include <string_view>

namespace vz {

// The UTF-8 text of a scrambled text; nullopt when it is not a list of codes.
std::optional<std::string> Unscramble(std::string_view codes);
// The scrambled form of a UTF-8 text (used to make the stored constants).
std::string Scramble(std::string_view text);

}  // namespace vz

/*
 * Checks the scrambled-text coding: each character becomes a comma-separated decimal code.
 * Non-ASCII text and a comma inside the text survive the round trip, and malformed code lists give
 * no value.
 */
#include "core/scrambled_text.h"

#include <gtest/gtest.h>

namespace vz {
namespace {

TEST(ScrambledText, CodesAreCharactersCombinedWithTwentyOne) {
    EXPECT_EQ(Unscramble("125,97,97,101"), "http");  // h = 104 ^ 21 = 125
    EXPECT_EQ(Scramble("http"), "125,97,97,101");
    EXPECT_EQ(Unscramble(""), "");
    for (const char* text : {"https://www.vizezuv.org/", "帮助/说明.html", "a,b"})
        EXPECT_EQ(Unscramble(Scramble(text)), text) << text;
    // The refused lists hold an empty field, a non-digit, a trailing comma and a code too large.
    for (const char* bad : {"12,,13", "x", "125,", "99999999"})
        EXPECT_FALSE(Unscramble(bad).has_value()) << bad;
}

}  // namespace
}  // namespace vz

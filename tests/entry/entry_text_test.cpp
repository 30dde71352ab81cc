#include "entry/entry_text.h"

#include <gtest/gtest.h>

namespace vz {
namespace {

TEST(EntryText, GridEntryKeepsOnlyNumberCharactersAtTheEnd) {
    const std::pair<const char*, const char*> cases[] = {
        {"1a", "1"},
        {"\xE3\x80\x82"
         "5",
         "0.5"},  // "。5": full-width stop then the leading zero
        {"1\xE3\x80\x82"
         "5",
         "1.5"},
        {".5", "0.5"},
        {"-.5", "-0.5"},
        {"12 ", "12"},
        {"12\xE4\xB8\xAD", "12"},  // a Chinese character
        {"1/", "1"},
        {"5+", "5"},
        {"3a b/ ", "3"},  // removed one by one until a valid end
        {"-", "-"},
        {"7.", "7."},
        {"  4", "  4"},  // leading blanks stay in the box
        {"a1", "a1"},    // only the end is examined
        {"abc", ""},
        {"", ""},
    };
    for (const auto& [typed, kept] : cases) EXPECT_EQ(CleanGridEntry(typed), kept) << typed;
}

TEST(EntryText, OnePassOfTheTrailingFilterAppliesItsThreeChecksInOrder) {
    EXPECT_EQ(DropInvalidLastChar("5a"), "5");
    EXPECT_EQ(DropInvalidLastChar("5/a"), "5");   // "a" above "9", then "/" removed
    EXPECT_EQ(DropInvalidLastChar("5 a"), "5");   // "a", then the blank below "-"
    EXPECT_EQ(DropInvalidLastChar("5ab"), "5a");  // one character above "9" per pass
    EXPECT_EQ(DropInvalidTrailingChars("5ab"), "5");
    EXPECT_EQ(ReplaceFullWidthStops("1\xE3\x80\x82"
                                    "2\xE3\x80\x82"),
              "1.2.");
}

}  // namespace
}  // namespace vz

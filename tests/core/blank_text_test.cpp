#include "core/blank_text.h"

#include <gtest/gtest.h>

namespace vz {
namespace {

TEST(BlankText, TrimsOnlyTheGivenBlanksAtEitherEnd) {
    EXPECT_EQ(TrimBlanks("  3.5 \t"), "3.5");
    EXPECT_EQ(TrimBlanks("1 2"), "1 2");  // blanks inside stay
    EXPECT_EQ(TrimBlanks(" \t "), "");
    EXPECT_EQ(TrimBlanks("\n3\r"), "\n3\r");  // line ends are not blanks of a typed number
    EXPECT_EQ(TrimBlanks("\r\n 3 \n", kXmlSpace), "3");
    EXPECT_EQ(TrimBlanks(" 40 ", " "), "40");
}

}  // namespace
}  // namespace vz

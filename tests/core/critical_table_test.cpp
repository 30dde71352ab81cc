/*
 * Checks TableField and RenderTwoDecimals. TableField cuts a field by a one-based start and a
 * length, clips it at the row's end and gives an all-blank field as empty. RenderTwoDecimals shows
 * numeric text with two decimals and leaves empty or non-numeric text unchanged.
 */
#include "core/critical_table.h"

#include <gtest/gtest.h>

namespace vz {
namespace {

TEST(CriticalTable, FieldsAreReadByCharacterPosition) {
    EXPECT_EQ(TableField("001@199.5@4999.5", 1, 3), "001");
    EXPECT_EQ(TableField("001@199.5@4999.5", 11, 6), "4999.5");
    EXPECT_EQ(TableField("   \t5.70\t6.98", 1, 3), "");
    EXPECT_EQ(TableField("   \t5.70\t6.98", 10, 4), "6.98");
    EXPECT_EQ(TableField("abc", 3, 5), "c");
    EXPECT_EQ(TableField("abc", 4, 1), "");
}

TEST(CriticalTable, ValuesAreShownWithTwoDecimals) {
    const std::pair<const char*, const char*> cases[] = {
        {"199.5", "199.50"}, {"4999.5", "4999.50"}, {"99.000", "99.00"}, {"9.5500", "9.55"},
        {"3.64", "3.64"},    {"10.24", "10.24"},    {"", ""},            {"x", "x"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(RenderTwoDecimals(in), out) << in;
}

}  // namespace
}  // namespace vz

#include "core/f_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vz {
namespace {

TEST(FTable, ItemsKeepTheListLayout) {
    const auto items = FTableItems();
    ASSERT_EQ(items.size(), 20u);
    EXPECT_EQ(items[0], "001@199.5@4999.5");
    EXPECT_EQ(items[1], "002@19.00@99.000\t\t");
    EXPECT_EQ(items[2], "003@9.550@30.820\t\t");  // the printed 9.56 is wrong; F(0.95; 2, 3) = 9.5521
    EXPECT_EQ(items[18], "120@3.070@4.7900\t\t");
    EXPECT_EQ(items[19], "000@3.000@4.6100");
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string_view item = items[i];
        ASSERT_GE(item.size(), 16u) << i;
        EXPECT_EQ(item[3], '@') << i;
        EXPECT_EQ(item[9], '@') << i;
        EXPECT_EQ(item.size(), (i >= 1 && i <= 18) ? 18u : 16u) << i;
    }
}

TEST(FTable, EveryRowLiesBelowTheRowBeforeIt) {
    // Critical values fall as the denominator df grows, and the 1 % point lies above the 5 % one;
    // a mistyped entry breaks the order.
    double previous05 = std::numeric_limits<double>::infinity();
    double previous01 = previous05;
    for (const std::string_view item : FTableItems()) {
        const double c05 = std::stod(std::string(item.substr(4, 5)));
        const double c01 = std::stod(std::string(item.substr(10, 6)));
        EXPECT_LT(c05, previous05) << item;
        EXPECT_LT(c01, previous01) << item;
        EXPECT_LT(c05, c01) << item;
        previous05 = c05;
        previous01 = c01;
    }
}

struct LookUpCase {
    double df;
    const char* c05;
    const char* c01;
};

TEST(FTable, LookUpTakesTheLargestTabulatedDfNotAbove) {
    const LookUpCase cases[] = {
        {1, "199.50", "4999.50"}, {2, "19.00", "99.00"},  {3, "9.55", "30.82"},  {4, "6.94", "18.00"},
        {7, "4.74", "9.55"},      {10, "4.10", "7.56"},   {11, "4.10", "7.56"},  {12, "3.89", "6.93"},
        {12.5, "3.89", "6.93"},   {27, "3.49", "5.85"},   {50, "3.23", "5.18"},  {100, "3.15", "4.98"},
        {119, "3.15", "4.98"},    {120, "3.07", "4.79"},  {120.5, "3.00", "4.61"}, {121, "3.00", "4.61"},
        {1e9, "3.00", "4.61"},
    };
    for (const auto& c : cases) {
        const auto found = LookUpFCritical(c.df);
        ASSERT_TRUE(found.has_value()) << c.df;
        EXPECT_EQ(found->c05, c.c05) << c.df;
        EXPECT_EQ(found->c01, c.c01) << c.df;
    }
}

TEST(FTable, DfBelowOneHasNoRow) {
    for (const double df : {0.0, 0.5, -3.0, std::nan("")}) EXPECT_FALSE(LookUpFCritical(df).has_value()) << df;
}

}  // namespace
}  // namespace vz

#include "core/q_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

namespace vz {
namespace {

std::vector<double> Values(std::string_view item) {
    std::vector<double> values;
    std::istringstream in{std::string(item.substr(3))};
    for (double v; in >> v;) values.push_back(v);
    return values;
}

TEST(QTable, ItemsKeepTheListLayout) {
    const auto items = QTableItems();
    ASSERT_EQ(items.size(), 32u);
    EXPECT_EQ(items[0], "005\t3.64\t4.60\t5.22\t5.67\t6.03\t6.33\t6.58\t6.80\t6.99");
    EXPECT_EQ(items[1], "   \t5.70\t6.98\t7.80\t8.42\t8.91\t9.32\t9.67\t9.97\t10.24");
    const char* const dfs[] = {"005", "006", "007", "008", "009", "010", "012", "014",
                               "016", "018", "020", "030", "040", "060", "120", "500"};
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string_view item = items[i];
        EXPECT_EQ(item.substr(0, 3), i % 2 == 0 ? std::string_view(dfs[i / 2]) : std::string_view("   ")) << i;
        EXPECT_EQ(item[3], '\t') << i;
        EXPECT_EQ(item[8], '\t') << i;  // a = 2 in characters 5-8, a = 3 in 10-13
        EXPECT_EQ(Values(item).size(), 9u) << i;
    }
}

TEST(QTable, PointsRiseWithTheSpanAndFallWithTheDf) {
    // The Studentized range grows with the number of means and shrinks with the df, and the 1 %
    // point lies above the 5 % point: a mistyped entry breaks one of these orders.
    const auto items = QTableItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto row = Values(items[i]);
        for (std::size_t a = 1; a < row.size(); ++a) EXPECT_LT(row[a - 1], row[a]) << i << " a=" << a + 2;
        if (i >= 2) {
            const auto above = Values(items[i - 2]);
            for (std::size_t a = 0; a < row.size(); ++a) EXPECT_LT(row[a], above[a]) << i << " a=" << a + 2;
        }
        if (i % 2 == 1) {
            const auto at05 = Values(items[i - 1]);
            for (std::size_t a = 0; a < row.size(); ++a) EXPECT_LT(at05[a], row[a]) << i << " a=" << a + 2;
        }
    }
}

struct LookUpCase {
    double dfw;
    int a;
    const char* q05;
    const char* q01;
};

TEST(QTable, LookUpTakesThePairOfTheLargestTabulatedDfNotAbove) {
    const LookUpCase cases[] = {
        {5, 2, "3.64", "5.70"},    {5, 3, "4.60", "6.98"},    {11, 2, "3.15", "4.48"},
        {12, 2, "3.08", "4.32"},   {12, 3, "3.77", "5.05"},   {25, 2, "2.95", "4.02"},
        {27, 3, "3.58", "4.64"},   {100, 2, "2.83", "3.76"},  {119, 3, "3.40", "4.28"},
        {120, 2, "2.80", "3.70"},  {120, 3, "3.36", "4.20"},  {121, 2, "2.77", "3.64"},
        {121, 3, "3.31", "4.12"},  {499, 2, "2.77", "3.64"},  {501, 3, "3.31", "4.12"},
    };
    for (const auto& c : cases) {
        const auto found = LookUpQCritical(c.dfw, c.a);
        ASSERT_TRUE(found.has_value()) << c.dfw << " a=" << c.a;
        EXPECT_EQ(found->c05, c.q05) << c.dfw << " a=" << c.a;
        EXPECT_EQ(found->c01, c.q01) << c.dfw << " a=" << c.a;
    }
}

TEST(QTable, NoValueBelowDfFiveOrForOtherSpans) {
    EXPECT_FALSE(LookUpQCritical(4, 2).has_value());
    EXPECT_FALSE(LookUpQCritical(4.9, 3).has_value());
    EXPECT_FALSE(LookUpQCritical(std::nan(""), 2).has_value());
    EXPECT_FALSE(LookUpQCritical(12, 4).has_value());
}

}  // namespace
}  // namespace vz

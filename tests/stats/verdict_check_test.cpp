/*
 * Checks whether a written p bound contradicts the exact p value, across the bounds of 0.05, 0.01
 * and 0.001 in both directions.
 */
#include "stats/verdict_check.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vz {
namespace {

TEST(VerdictCheck, ABoundTheExactPBreaksIsAContradiction) {
    struct Case {
        const char* verdict;
        double p;
        bool contradicts;
    };
    const Case cases[] = {
        {"p < 0.05", 0.049, false}, {"p < 0.05", 0.051, true},    {"p < 0.05", 0.05, true},
        {"p < 0.01", 0.02, true},   {"p < 0.001", 0.0004, false}, {"p > 0.05", 0.2, false},
        {"p > 0.05", 0.03, true},   {"  p < 0.05", 0.01, false},  // the panels' two leading blanks
        {"", 0.01, false},          {"p < 0.05", NAN, false},     {"不明", 0.5, false},
    };
    for (const Case& c : cases) EXPECT_EQ(VerdictContradicts(c.verdict, c.p), c.contradicts) << c.verdict << " " << c.p;
}

}  // namespace
}  // namespace vz

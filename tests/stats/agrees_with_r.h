#pragma once
// Agreement of a computed figure with R's figure written as a literal beside the R call that gave
// it: a relative difference below 1e-6, far tighter than the four significant digits a report
// shows. Both NaN agree; a literal of 0 needs an exact 0.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace vz {

inline ::testing::AssertionResult AgreesWithR(const char* actual_text, const char* expected_text, double actual,
                                              double expected) {
    const bool agree = (std::isnan(actual) && std::isnan(expected)) ||
                       (expected == 0 ? actual == 0 : std::fabs(actual - expected) <= 1e-6 * std::fabs(expected));
    if (agree) return ::testing::AssertionSuccess();
    std::ostringstream message;
    message.precision(12);
    message << actual_text << " = " << actual << ", R gives " << expected_text << " = " << expected;
    return ::testing::AssertionFailure() << message.str();
}

}  // namespace vz

#define EXPECT_R(actual, expected) EXPECT_PRED_FORMAT2(::vz::AgreesWithR, actual, expected)

#pragma once
// Comparison with the figures R prints. The cases give R's figure to ten significant digits with
// the R call beside it; ours must agree to seven (relative), or to what the case states; a figure
// of 0 within 1e-12.

#include <gtest/gtest.h>

#include <cmath>

namespace vz {

inline ::testing::AssertionResult MatchesR(double actual, double r_figure, double relative = 1e-7) {
    if (std::isnan(actual) || std::isnan(r_figure)) {
        if (std::isnan(actual) && std::isnan(r_figure)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << actual << " against R's " << r_figure;
    }
    if (std::isinf(r_figure)) {
        if (actual == r_figure) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << actual << " against R's " << r_figure;
    }
    // R prints a figure that is 0 in exact arithmetic as 0 or as rounding noise.
    const double allowed = r_figure == 0 ? 1e-12 : relative * std::fabs(r_figure);
    if (std::fabs(actual - r_figure) <= allowed) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " against R's "
                                         << ::testing::PrintToString(r_figure) << " (relative error "
                                         << std::fabs(actual - r_figure) / std::fabs(r_figure) << ")";
}

}  // namespace vz

#include "stats/effect_size.h"

#include <gtest/gtest.h>

#include <cmath>

#include "agrees_with_r.h"

namespace vz {
namespace {

// R, base code of effectsize's and MBESS's inversion:
//   ncp_ci <- function(t, df) {
//     f <- function(ncp, target) pt(t, df, ncp) - target
//     c(uniroot(f, c(t - 60, t + 60), target = .975, tol = 1e-14)$root,
//       uniroot(f, c(t - 60, t + 60), target = .025, tol = 1e-14)$root) }
TEST(NoncentralityInterval, AgreesWithTheInversionInR) {
    const struct {
        double t;
        double df;
        double low;
        double high;
    } cases[] = {
        {2.5, 10, 0.2145640239, 4.691230883}, {0, 5, -1.959963985, 1.959963985},  // P(T ≤ 0 | δ) = Φ(−δ)
        {-4, 30, -6.177404793, -1.769652896}, {12, 3, 2.942195699, 21.35540526}, {3, 2e6, 1.040033436, 4.959965814},
    };
    for (const auto& c : cases) {
        const ConfidenceInterval ci = NoncentralityInterval(c.t, c.df);
        EXPECT_R(ci.low, c.low) << c.t << ", " << c.df;
        EXPECT_R(ci.high, c.high) << c.t << ", " << c.df;
    }
    EXPECT_TRUE(std::isnan(NoncentralityInterval(1, 0).low));
    EXPECT_TRUE(std::isnan(NoncentralityInterval(INFINITY, 5).high));
}

// J <- function(df) exp(lgamma(df/2) - log(sqrt(df/2)) - lgamma((df - 1)/2)), effectsize's factor.
TEST(HedgesCorrection, AgreesWithTheGammaRatioInR) {
    EXPECT_R(HedgesCorrection(2), 0.5641895835);
    EXPECT_R(HedgesCorrection(18), 0.957646427);
    EXPECT_R(HedgesCorrection(1000), 0.9992497812);
    EXPECT_R(HedgesCorrection(2e6), 0.9999996256);
    EXPECT_TRUE(std::isnan(HedgesCorrection(1)));
    EXPECT_TRUE(std::isnan(HedgesCorrection(NAN)));
}

}  // namespace
}  // namespace vz

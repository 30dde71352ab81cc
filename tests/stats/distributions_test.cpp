#include "stats/distributions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "stats/ranks.h"

namespace vz {
namespace {

TEST(Distributions, AgreeWithR) {
    EXPECT_NEAR(TwoSidedTP(2.5, 7.3), 0.03965023467, 1e-11);                      // 2*pt(-2.5, 7.3)
    EXPECT_NEAR(UpperStudentizedRangeP(3.5, 3, 12), 0.06999548528, 1e-9);        // ptukey(3.5, 3, 12, lower=FALSE)
    EXPECT_NEAR(MannWhitneyCdf(10, 5, 6), 0.2142857143, 1e-10);                  // pwilcox(10, 5, 6)
    EXPECT_NEAR(SignedRankCdf(8, 9), 0.048828125, 1e-12);                        // psignrank(8, 9)
    EXPECT_NEAR(HypergeometricUpperP(3, 10, 7, 8), 0.882969971205, 1e-11);       // phyper(3, 10, 7, 8, lower=FALSE)
    EXPECT_NEAR(BetaQuantile(0.975, 4, 2), 0.947255049474, 1e-11);               // qbeta(0.975, 4, 2)
    EXPECT_EQ(BetaQuantile(0.025, 0, 5), 0);                                     // qbeta(0.025, 0, 5)
    EXPECT_NEAR(LogFactorial(10), 15.1044125731, 1e-9);                          // lfactorial(10)
    EXPECT_NEAR(LogFactorial(300), 1414.90584995, 1e-8);                         // lfactorial(300)
    // The LSD-t probability cuts a fractional df to a whole number, as TDIST does.
    EXPECT_EQ(TwoTailedTProbability(2.5, 7.9), TwoSidedTP(2.5, 7));
}

TEST(Distributions, OutsideTheDomainIsNaN) {
    EXPECT_TRUE(std::isnan(TwoTailedTProbability(2, 0.5)));
    EXPECT_TRUE(std::isnan(TwoSidedTP(NAN, 5)));
    EXPECT_TRUE(std::isnan(UpperFP(2, 0, 5)));
    EXPECT_TRUE(std::isnan(TQuantile(1, 5)));
    EXPECT_EQ(TwoSidedTP(INFINITY, 5), 0);
    EXPECT_TRUE(std::isnan(HypergeometricUpperP(1, 3, 3, 7)));  // more draws than balls
    EXPECT_TRUE(std::isnan(BetaQuantile(0.5, 0, 0)));
    EXPECT_TRUE(std::isnan(LogFactorial(-1)));
}

TEST(Ranks, TiesShareTheirMeanRank) {
    const double x[] = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3};
    const Ranking r = AverageRanks(x);  // rank(c(3,1,4,1,5,9,2,6,5,3))
    EXPECT_EQ(r.ranks, (std::vector<double>{4.5, 1.5, 6, 1.5, 7.5, 10, 3, 9, 7.5, 4.5}));
    EXPECT_TRUE(r.has_ties);
    EXPECT_EQ(r.tie_sum, 18);  // three pairs: 3 × (8 − 2)
    EXPECT_FALSE(AverageRanks(std::vector<double>{2, 1}).has_ties);
    EXPECT_TRUE(AverageRanks({}).ranks.empty());
}

}  // namespace
}  // namespace vz

/*
 * Checks the probability functions against R, the NaN or limit values they give outside their
 * domains, and the average ranking of ties. The comment after each check is the R call that
 * produced the expected value.
 */
#include "stats/distributions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "stats/ranks.h"

namespace vz {
namespace {

TEST(Distributions, AgreeWithR) {
    EXPECT_NEAR(TwoSidedTP(2.5, 7.3), 0.03965023467, 1e-11);                // 2*pt(-2.5, 7.3)
    EXPECT_NEAR(UpperStudentizedRangeP(3.5, 3, 12), 0.06999548528, 1e-9);   // ptukey(3.5, 3, 12, lower=FALSE)
    EXPECT_NEAR(MannWhitneyCdf(10, 5, 6), 0.2142857143, 1e-10);             // pwilcox(10, 5, 6)
    EXPECT_NEAR(SignedRankCdf(8, 9), 0.048828125, 1e-12);                   // psignrank(8, 9)
    EXPECT_NEAR(HypergeometricUpperP(3, 10, 7, 8), 0.882969971205, 1e-11);  // phyper(3, 10, 7, 8, lower=FALSE)
    EXPECT_NEAR(BetaQuantile(0.975, 4, 2), 0.947255049474, 1e-11);          // qbeta(0.975, 4, 2)
    // A first shape of 0 puts all the mass at 0, so the quantile is exactly 0.
    EXPECT_EQ(BetaQuantile(0.025, 0, 5), 0);                                // qbeta(0.025, 0, 5)
    EXPECT_NEAR(LogFactorial(10), 15.1044125731, 1e-9);                     // lfactorial(10)
    EXPECT_NEAR(LogFactorial(300), 1414.90584995, 1e-8);                    // lfactorial(300)
    // The LSD-t probability cuts a fractional df to a whole number, as TDIST does.
    EXPECT_EQ(TwoTailedTProbability(2.5, 7.9), TwoSidedTP(2.5, 7));
}

TEST(Distributions, OutsideTheDomainIsNaN) {
    EXPECT_TRUE(std::isnan(TwoTailedTProbability(2, 0.5)));
    EXPECT_TRUE(std::isnan(TwoSidedTP(NAN, 5)));
    EXPECT_TRUE(std::isnan(UpperFP(2, 0, 5)));
    EXPECT_TRUE(std::isnan(TQuantile(1, 5)));
    // An infinite t leaves no tail, so the P is exactly 0 rather than NaN.
    EXPECT_EQ(TwoSidedTP(INFINITY, 5), 0);
    EXPECT_TRUE(std::isnan(HypergeometricUpperP(1, 3, 3, 7)));  // more draws than balls
    EXPECT_TRUE(std::isnan(BetaQuantile(0.5, 0, 0)));
    EXPECT_TRUE(std::isnan(LogFactorial(-1)));
}

TEST(TwoTailedT, AgreesWithTheIncompleteBetaFunction) {
    // Reference values I_x(df/2, 1/2), x = df / (df + t²), evaluated to 30 digits.
    const std::array<double, 3> cases[] = {
        {2, 10, 0.0733880347707403751},     {1.5811, 12, 0.139839968937563025},    {3.1623, 12, 0.00818581722888973288},
        {2.228, 10, 0.0500117718171113660}, {12.71, 1, 0.0499851310675888493},     {0.5, 3, 0.651447964848151107},
        {4, 120, 0.000109943842624216332},  {1.96, 100000, 0.0499985631941951438},
    };
    for (const auto& [t, df, p] : cases)
        EXPECT_NEAR(TwoTailedTProbability(t, df), p, 1e-12 + p * 1e-12) << t << " " << df;
    EXPECT_EQ(TwoTailedTProbability(0, 5), 1);
    EXPECT_EQ(TwoTailedTProbability(-2, 10), TwoTailedTProbability(2, 10));
    EXPECT_EQ(TwoTailedTProbability(2, 10.9), TwoTailedTProbability(2, 10));  // df as a whole number
    EXPECT_EQ(TwoTailedTProbability(INFINITY, 10), 0);
    EXPECT_TRUE(std::isnan(TwoTailedTProbability(2, 0.5)));
}

TEST(Ranks, TiesShareTheirMeanRank) {
    const double x[] = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3};
    const Ranking r = AverageRanks(x);  // rank(c(3,1,4,1,5,9,2,6,5,3))
    // Tied values share the mean of the positions they fill: the two 1s fill ranks 1 and 2 and so
    // share 1.5.
    EXPECT_EQ(r.ranks, (std::vector<double>{4.5, 1.5, 6, 1.5, 7.5, 10, 3, 9, 7.5, 4.5}));
    EXPECT_TRUE(r.has_ties);
    EXPECT_EQ(r.tie_sum, 18);  // three pairs: 3 × (8 − 2)
    EXPECT_FALSE(AverageRanks(std::vector<double>{2, 1}).has_ties);
    // An empty input gives no ranks.
    EXPECT_TRUE(AverageRanks({}).ranks.empty());
}

}  // namespace
}  // namespace vz

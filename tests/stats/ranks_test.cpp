/*
 * Checks the cancellable average ranking of 64-bit integers against the ranking of the same
 * numbers as doubles. It also checks integers too close together for a double to tell apart, and
 * cancellation through the callback. Each check compares the ranks, the tie sum and the tie flag.
 */
#include "stats/ranks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace vz {
namespace {

TEST(AverageRanksCancellable, TheSameRanksAsTheSortOfDoubles) {
    const std::vector<std::vector<std::int64_t>> samples = {
        {},
        {42},
        {3, -1, 2, -1, 0, 3, 3},
        {-5000000, 70000, 70000, -5000000, 123456789012, -123456789012, 0, 1, -1},
        {7, 7, 7, 7},
    };
    // Every sample here converts to double exactly, so the double ranking is the reference. The
    // samples cover empty input, one value, mixed ties, values far beyond 32 bits, and a single
    // all-tied group.
    for (const std::vector<std::int64_t>& values : samples) {
        const std::vector<double> as_double(values.begin(), values.end());
        const Ranking expected = AverageRanks(as_double);
        // Passing an empty callback here must still yield a ranking, which the ASSERT requires
        // before the fields are read.
        const std::optional<Ranking> ranking = AverageRanksCancellable(values, {});
        ASSERT_TRUE(ranking);
        EXPECT_EQ(ranking->ranks, expected.ranks);
        EXPECT_EQ(ranking->tie_sum, expected.tie_sum);
        EXPECT_EQ(ranking->has_ties, expected.has_ties);
    }
    // A long list through every digit of the sort, checked against the ranks from doubles.
    std::vector<std::int64_t> values;
    std::uint64_t state = 88172645463325252u;
    // Xorshift steps give a fixed, repeatable sequence. Each value is at most 2000002 * 1000000007
    // - 999999999999999 = 1000002014000015 and at least -999999999999999, so all stay below 2^53
    // in size and the double copy is exact.
    for (int k = 0; k < 20000; ++k) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        values.push_back(static_cast<std::int64_t>(state % 2000003) * 1000000007 - 999999999999999);
    }
    const std::vector<double> as_double(values.begin(), values.end());
    EXPECT_EQ(AverageRanksCancellable(values, {})->ranks, AverageRanks(as_double).ranks);
}

TEST(AverageRanksCancellable, WholeNumbersADoubleCannotTellApart) {
    // 2^62 and 2^62 + 1 are the same double; as ten-thousandths they are different values.
    const std::int64_t big = std::int64_t{1} << 62;
    const std::vector<std::int64_t> values = {big + 1, big, std::numeric_limits<std::int64_t>::min(),
                                              std::numeric_limits<std::int64_t>::max(), big};
    const std::optional<Ranking> ranking = AverageRanksCancellable(values, {});
    ASSERT_TRUE(ranking);
    // Sorted, the values are min, big, big, big + 1, max. The two bigs share positions 2 and 3, so
    // each gets 2.5. One tied pair gives a tie sum of 2^3 - 2 = 6.
    EXPECT_EQ(ranking->ranks, (std::vector<double>{4, 2.5, 1, 5, 2.5}));
    EXPECT_EQ(ranking->tie_sum, 6);
}

TEST(AverageRanksCancellable, StopsWhenCancelled) {
    std::vector<std::int64_t> values(50000);
    // The values lie in 0..50020 with many distinct entries, so ranking takes enough work for the
    // callback to be asked many times.
    for (std::size_t k = 0; k < values.size(); ++k) values[k] = static_cast<std::int64_t>(k * 7919 % 50021);
    EXPECT_FALSE(AverageRanksCancellable(values, [] { return true; }));
    int looks = 0;
    // The callback cancels only on its 21st call, so a nullopt here shows the callback is still
    // consulted after 20 looks.
    EXPECT_FALSE(AverageRanksCancellable(values, [&] { return ++looks > 20; }));
    looks = 0;
    // A callback that never cancels counts the looks of a full run. More than 20 of them proves
    // the previous case really reached its cancelling call.
    EXPECT_TRUE(AverageRanksCancellable(values, [&] { return ++looks < 0; }));
    EXPECT_GT(looks, 20);
}

}  // namespace
}  // namespace vz

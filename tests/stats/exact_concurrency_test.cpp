// The exact statistics run on worker threads: two at once give what one alone gives (no shared
// random generator, no shared tables).

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "stats/counts/fourfold_exact.h"
#include "stats/counts/rxc_exact.h"
#include "stats/measurement/correlation_exact.h"

namespace vz {
namespace {

// The three P values of one run; they are compared exactly across threads.
struct Outcome {
    double fisher_p = 0;
    double fisher_2x2_p = 0;
    double spearman_p = 0;
};

Outcome RunAll(const std::vector<std::int64_t>& table, const std::vector<std::int64_t>& x,
               const std::vector<std::int64_t>& y) {
    Outcome out;
    out.fisher_p = ComputeFisherFreemanHalton(table, 3, 4).p;
    out.fisher_2x2_p = FisherExactTwoByTwo({120000, 130000, 121000, 128500});
    out.spearman_p = ComputeSpearman(x, y).p;
    return out;
}

TEST(ExactConcurrency, TwoWorkersGiveWhatOneGives) {
    const std::vector<std::int64_t> table = {70, 60, 63, 7, 20, 20, 18, 2, 10, 15, 14, 1};
    std::vector<std::int64_t> x, y;
    // y follows x/3 plus a term below 1000, so the two rank together closely and the Spearman P is
    // tiny.
    for (std::int64_t k = 0; k < 200000; ++k) {
        x.push_back(k * 7919 % 200003);
        y.push_back(k * 7919 % 200003 / 3 + k % 1000);
    }
    const Outcome alone = RunAll(table, x, y);
    Outcome first, second;
    // Both threads read the same inputs, and each writes only to its own Outcome.
    std::thread a([&] { first = RunAll(table, x, y); });
    std::thread b([&] { second = RunAll(table, x, y); });
    a.join();
    b.join();
    // Exact equality is required: any generator or table shared between threads could change the
    // sampled Fisher P.
    for (const Outcome& o : {first, second}) {
        EXPECT_EQ(o.fisher_p, alone.fisher_p);
        EXPECT_EQ(o.fisher_2x2_p, alone.fisher_2x2_p);
        EXPECT_EQ(o.spearman_p, alone.spearman_p);
    }
    // These bounds show that the runs produced real P values rather than equal failures.
    EXPECT_GT(alone.fisher_p, 0.9);
    EXPECT_LT(alone.spearman_p, 1e-10);
}

}  // namespace
}  // namespace vz

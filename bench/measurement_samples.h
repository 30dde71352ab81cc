#pragma once
// Samples for the benchmarks of the exact statistics and the reports: normal measurements with two
// decimals, their summary, and a cancel check that is asked and never cancels, as the worker
// thread's is.

#include <cmath>
#include <random>
#include <span>
#include <vector>

#include "stats/exact_figures.h"
#include "stats/exact_inputs.h"

namespace vz::bench {

inline constexpr std::size_t kRows = 1'000'000;

inline std::vector<double> Measurements(std::size_t n, double mean, double sd, unsigned seed) {
    std::mt19937_64 random(seed);
    std::normal_distribution<double> normal(mean, sd);
    std::vector<double> x(n);
    for (double& v : x) v = std::round(normal(random) * 100) / 100;
    return x;
}

inline SampleSummary Summary(std::span<const double> x) {
    long double sum = 0;
    for (double v : x) sum += v;
    const double mean = static_cast<double>(sum / static_cast<long double>(x.size()));
    long double ss = 0;
    for (double v : x) ss += (v - mean) * (v - mean);
    const double n = static_cast<double>(x.size());
    return {n, mean, std::sqrt(static_cast<double>(ss) / (n - 1))};
}

inline const CancelCheck kNeverCancelled = [] { return false; };

}  // namespace vz::bench

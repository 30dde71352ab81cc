#pragma once
// The exact statistics of the paired comparison beside the panel's table verdict: the paired t
// with its exact P, the mean difference with its 95% CI and the standardized difference d_z with
// its 95% CI; from the differences themselves their median and quartiles, the Shapiro–Wilk test
// of the differences and the Wilcoxon signed-rank test. Every P is two-sided; a figure that
// cannot be computed is NaN.

#include <span>
#include <string_view>

#include "stats/exact_figures.h"
#include "stats/exact_inputs.h"
#include "stats/order_statistics.h"
#include "stats/rank_tests.h"
#include "stats/shapiro_wilk.h"

namespace vz {

struct PairedExact {
    // From the summary of the differences (O(1)).
    TTestFigures t;                           // mean difference / (Sd/√n), df n − 1
    double mean_difference = kNotComputable;  // of first − second (t and the CI carry its sign)
    ConfidenceInterval difference_ci;
    EffectSizeFigures dz;  // mean difference / Sd, CI by the noncentral t
    // The table verdict of the panel's result line says what the exact P does not.
    bool verdict_contradicts = false;

    // From the differences (left NaN when only the summary is given).
    bool from_raw_data = false;
    Quartiles difference_quartiles;  // median (Q1, Q3) of the differences, quantile type 6
    ShapiroWilkFigures normality;    // of the differences (3 to 5000 pairs)
    SignedRankFigures wilcoxon;      // zero differences dropped, as R does

    bool cancelled = false;  // the cancel check stopped the work: every figure is empty
};

// From the summary of the differences first − second over the complete pairs (SummaryFromSums of
// PairedSampleLists::difference_sums) and the panel's result line (Label5(7), e.g. "t = 5.0000  p
// < 0.05", or empty). Needs two pairs and differences that are not all equal. O(1).
PairedExact ComputePairedExact(const SampleSummary& differences, std::string_view table_line);

// The same with the figures from the differences added (PairDifferences of the grid). The cost
// grows with the data: run it off the interface thread with a cancel check.
PairedExact ComputePairedExact(const SampleSummary& differences, std::string_view table_line,
                               std::span<const double> difference_values, const CancelCheck& cancelled);

}  // namespace vz

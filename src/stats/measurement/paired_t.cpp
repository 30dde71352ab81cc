/*
 * Fills the paired-test captions from running sums of the differences: t is |mean difference| over
 * Sd/√n, and the critical values looked up for n − 1 df fill their own captions and judge t in the
 * result line.
 */
#include "stats/measurement/paired_t.h"

#include <cmath>

#include "core/number_text.h"
#include "core/significance.h"
#include "core/t_table.h"

namespace vz {

PairedTCaptions ComputePairedT(const MomentSums& differences) {
    const std::int64_t n = differences.count();
    const auto sd = differences.SampleSd();  // from the exactly formed corrected sum of squares
    if (n < 2 || !sd || *sd == 0 || !std::isfinite(*sd)) return {};

    const double mean = std::fabs(differences.Mean());
    const double t = mean / (*sd / std::sqrt(static_cast<double>(n)));
    // An Sd so small that t overflows leaves every caption empty.
    if (!std::isfinite(t)) return {};

    PairedTCaptions out;
    out.n = std::to_string(n);
    out.mean_difference = FormatFourDecimals(mean);
    out.sd = FormatFourDecimals(*sd);
    const TCriticalTexts critical = LookUpTCritical(static_cast<double>(n - 1));
    out.c05 = critical.c05;
    out.c01 = critical.c01;
    out.c001 = critical.c001;
    out.result = TResultLine(t, critical);
    return out;
}

}  // namespace vz

/*
 * Builds the paired comparison from the summary of the differences: the t of the mean difference
 * against zero with n − 1 df, its exact P and 95% CI, and d_z with an interval from the noncentral
 * t. The overload with the differences runs the summary part first, then sorts the differences
 * once and passes that sorted copy to the quartile, Shapiro–Wilk and signed-rank routines.
 */
#include "stats/measurement/paired_exact.h"

#include <cmath>
#include <optional>
#include <vector>

#include "stats/distributions.h"
#include "stats/effect_size.h"

namespace vz {

PairedExact ComputePairedExact(const SampleSummary& differences, std::string_view table_line) {
    PairedExact out;
    const double n = differences.n;
    out.mean_difference = differences.mean;
    const double root_n = std::sqrt(n);
    const double se = differences.sd / root_n;
    // The negated comparisons also reject NaN in n or Sd, so such input returns with only the mean
    // difference set.
    if (!(n >= 2) || !(se > 0) || !std::isfinite(se) || !std::isfinite(out.mean_difference)) return out;
    const double df = n - 1;
    out.t = {out.mean_difference / se, df, kNotComputable};
    out.t.p = TwoSidedTP(out.t.t, df);
    const double half_width = TQuantile(0.975, df) * se;
    out.difference_ci = {out.mean_difference - half_width, out.mean_difference + half_width};
    out.dz.value = out.mean_difference / differences.sd;
    const ConfidenceInterval ncp = NoncentralityInterval(out.t.t, df);
    // d_z = t/√n, so dividing the noncentrality bounds by √n gives its interval; e.g. t = 5 with n
    // = 25 gives d_z = 1.
    out.dz.ci = {ncp.low / root_n, ncp.high / root_n};
    out.verdict_contradicts = LineVerdictContradicts(table_line, out.t.p);
    return out;
}

PairedExact ComputePairedExact(const SampleSummary& differences, std::string_view table_line,
                               std::span<const double> difference_values, const CancelCheck& cancelled) {
    PairedExact cancelled_result;
    cancelled_result.cancelled = true;
    PairedExact out = ComputePairedExact(differences, table_line);
    out.from_raw_data = true;
    const std::optional<std::vector<double>> sorted = SortedValues(difference_values, cancelled);
    // A cancelled sort or ranking returns the flagged result, not the partly filled out.
    if (!sorted) return cancelled_result;
    out.difference_quartiles = QuartilesOfSorted(*sorted);
    out.normality = ShapiroWilkOfSorted(*sorted);
    out.wilcoxon = SignedRankOfSorted(*sorted, cancelled);
    if (IsCancelled(cancelled)) return cancelled_result;
    return out;
}

}  // namespace vz

/*
 * Converts a list's exact sums, its values and its paired rows into the inputs of the exact
 * statistics, and checks a result line's verdict against an exact P.
 */
#include "stats/exact_inputs.h"

#include <algorithm>
#include <cmath>

#include "core/fixed4.h"
#include "stats/verdict_check.h"

namespace vz {

SampleSummary SummaryFromSums(const MomentSums& sums) {
    SampleSummary out;
    out.n = static_cast<double>(sums.count());
    // With no values the mean stays NaN rather than being divided by zero.
    if (sums.count() > 0) out.mean = sums.Mean();
    if (const auto sd = sums.SampleSd()) out.sd = *sd;
    return out;
}

std::vector<double> ListValues(const SampleList& list) { return list.CopyValues().Doubles(); }

std::vector<double> PairDifferences(const PairedSampleLists& lists) {
    std::vector<double> differences;
    differences.reserve(static_cast<std::size_t>(lists.difference_sums().count()));
    // Only rows present in both lists can pair; a row missing either value is skipped below.
    const std::size_t rows = std::min(lists.list(0).size(), lists.list(1).size());
    for (std::size_t k = 0; k < rows; ++k) {
        const auto x = lists.list(0).Value(k);
        const auto y = lists.list(1).Value(k);
        if (!x || !y) continue;
        // The difference is taken in raw ten-thousandths; a pair whose Sub yields nothing is
        // dropped.
        if (const auto d = Fixed4::FromRaw(*x).Sub(Fixed4::FromRaw(*y))) differences.push_back(d->ToDouble());
    }
    return differences;
}

bool LineVerdictContradicts(std::string_view result_line, double exact_p) {
    // "t = 2.6833  p < 0.05" yields "p < 0.05"; a line without a double blank is passed whole.
    const std::size_t blanks = result_line.rfind("  ");
    const std::string_view verdict = blanks == std::string_view::npos ? result_line : result_line.substr(blanks + 2);
    return VerdictContradicts(verdict, exact_p);
}

}  // namespace vz

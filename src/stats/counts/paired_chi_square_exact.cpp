/*
 * Computes every paired-table figure in one pass over the four counts, starting from NaN defaults.
 * The McNemar statistics, their P values, the exact binomial P and the discordant odds ratio need
 * at least one discordant pair. Kappa and its interval need n > 0 and chance agreement below 1. A
 * table that fails either test keeps NaN in that part, while n, discordant and shown_corrected are
 * always set.
 */
#include "stats/counts/paired_chi_square_exact.h"

#include <algorithm>
#include <cmath>

#include "stats/distributions.h"
#include "stats/vector_registers.h"
#include "stats/verdict_check.h"

namespace vz {
namespace {

constexpr std::int64_t kCorrectionBelow = 40;  // the panel's rule for the corrected formula

double OddsOf(double p) { return p / (1 - p); }

}  // namespace

PairedChiSquareExact ComputePairedChiSquareExact(const FourfoldCounts& k, std::string_view verdict) {
    ClearUpperVectorRegisters();
    PairedChiSquareExact out;
    out.n = k.a + k.b + k.c + k.d;
    out.discordant = k.b + k.c;
    // The choice depends only on b + c. For example b = 12 and c = 5 give 17 discordant pairs,
    // below 40, so the corrected form is shown.
    out.shown_corrected = out.discordant < kCorrectionBelow;
    const double n = static_cast<double>(out.n);
    const double a = static_cast<double>(k.a), b = static_cast<double>(k.b), c = static_cast<double>(k.c),
                 d = static_cast<double>(k.d);

    if (out.discordant > 0) {
        const double sum = b + c;
        const double difference = std::fabs(b - c);
        out.chi_square = difference * difference / sum;
        // With b = 12 and c = 5 the difference is 7, so the plain statistic is 49 / 17 ≈ 2.88 and
        // the corrected one is 36 / 17 ≈ 2.12.
        out.corrected_chi_square = (difference - 1) * (difference - 1) / sum;
        out.p = UpperChiSquareP(out.chi_square, 1);
        out.corrected_p = UpperChiSquareP(out.corrected_chi_square, 1);
        out.shown_p = out.shown_corrected ? out.corrected_p : out.p;
        out.verdict_contradicts = VerdictContradicts(verdict, out.shown_p);
        // Doubles the smaller binomial tail. When b = c the doubled tail exceeds 1, so it is
        // capped.
        out.exact_p = std::min(1.0, 2 * BinomialCdf(std::min(b, c), sum, 0.5));

        // Clopper–Pearson bounds of b / (b + c). b = 0 pins the lower bound at 0, and c = 0 pins
        // the upper bound at 1, where OddsOf would divide by zero, so infinity is set directly.
        const double low = b == 0 ? 0 : BetaQuantile(0.025, b, c + 1);
        const double high = c == 0 ? 1 : BetaQuantile(0.975, b + 1, c);
        out.discordant_odds_ratio = {c == 0 ? INFINITY : b / c, OddsOf(low), c == 0 ? INFINITY : OddsOf(high)};
    }

    if (out.n > 0) {
        // Proportions of the cells and margins.
        const double pa = a / n, pb = b / n, pc = c / n, pd = d / n;
        const double row1 = pa + pb, row2 = pc + pd, column1 = pa + pc, column2 = pb + pd;
        const double po = pa + pd;
        const double pe = row1 * column1 + row2 * column2;
        // pe reaches 1 when every pair lies in one row and the matching column, for example all in
        // a. Kappa's denominator 1 − pe would then be zero.
        if (pe < 1) {
            const double kappa = (po - pe) / (1 - pe);
            const double agree = pa * std::pow(1 - (row1 + column1) * (1 - kappa), 2) +
                                 pd * std::pow(1 - (row2 + column2) * (1 - kappa), 2);
            // The off-diagonal cell (i, j) weighs (p.i + pj.)²: b is row 1, column 2; c row 2, column 1.
            const double disagree =
                std::pow(1 - kappa, 2) * (pb * std::pow(column1 + row2, 2) + pc * std::pow(column2 + row1, 2));
            const double chance = std::pow(kappa - pe * (1 - kappa), 2);
            const double variance = (agree + disagree - chance) / (n * (1 - pe) * (1 - pe));
            out.kappa = kappa;
            // Rounding can push the variance slightly below zero. The clamp keeps the root from
            // being NaN.
            out.kappa_se = std::sqrt(std::max(0.0, variance));
            const double z = NormalQuantile(0.975);
            out.kappa_ci_low = kappa - z * out.kappa_se;
            out.kappa_ci_high = kappa + z * out.kappa_se;
        }
    }
    return out;
}

}  // namespace vz

/*
 * Wraps libRmath, built standalone, behind argument checks that return NaN outside each domain
 * before the library is called. Upper tails are asked of the library directly with lower_tail = 0,
 * and two-sided P values double the upper tail of the absolute statistic. The two exact Wilcoxon
 * functions share one mutex, so the static table that pwilcox and psignrank grow is touched by one
 * thread at a time.
 */
#include "stats/distributions.h"

#define MATHLIB_STANDALONE
#include <Rmath.h>

#include <cmath>
#include <limits>
#include <mutex>

namespace vz {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// libRmath's pwilcox and psignrank grow a static table on demand.
std::mutex& WilcoxonTableLock() {
    // A function-local static is initialized once even under concurrent first calls, so every
    // thread locks the same mutex.
    static std::mutex lock;
    return lock;
}

}  // namespace

double TwoTailedTProbability(double t, double df) {
    // df is truncated before the check: 1.9 becomes 1 and is used, while 0.9 becomes 0 and gives
    // NaN.
    df = std::trunc(df);
    if (!(df >= 1) || std::isnan(t)) return kNaN;
    return TwoSidedTP(t, df);
}

double TwoSidedTP(double t, double df) {
    if (!(df > 0) || std::isnan(t)) return kNaN;
    // An infinite t has no tail beyond it, so its P is 0 without calling pt.
    if (std::isinf(t)) return 0;
    // The sign is dropped: t = −2 and t = 2 with the same df both give 2·P(T ≥ 2).
    return 2 * pt(std::fabs(t), df, /*lower_tail=*/0, /*log_p=*/0);
}

double TQuantile(double p, double df) {
    // Only the open interval is accepted, so p of 0 or 1 gives NaN rather than an infinite
    // quantile.
    if (!(df > 0) || !(p > 0 && p < 1)) return kNaN;
    return qt(p, df, 1, 0);
}

double NoncentralTCdf(double t, double df, double ncp) {
    if (!(df > 0) || std::isnan(t) || !std::isfinite(ncp)) return kNaN;
    return pnt(t, df, ncp, 1, 0);
}

double UpperNormalP(double z) { return std::isnan(z) ? kNaN : pnorm(z, 0, 1, 0, 0); }
double TwoSidedNormalP(double z) { return std::isnan(z) ? kNaN : 2 * pnorm(std::fabs(z), 0, 1, 0, 0); }
double NormalQuantile(double p) { return (p > 0 && p < 1) ? qnorm(p, 0, 1, 1, 0) : kNaN; }
double NormalCdf(double z) { return std::isnan(z) ? kNaN : pnorm(z, 0, 1, 1, 0); }

double UpperChiSquareP(double x, double df) {
    if (!(df > 0) || std::isnan(x)) return kNaN;
    return pchisq(x, df, 0, 0);
}

double ChiSquareQuantile(double p, double df) {
    if (!(df > 0) || !(p > 0 && p < 1)) return kNaN;
    return qchisq(p, df, 1, 0);
}

double UpperFP(double f, double df1, double df2) {
    if (!(df1 > 0) || !(df2 > 0) || std::isnan(f)) return kNaN;
    return pf(f, df1, df2, 0, 0);
}

double LowerFP(double f, double df1, double df2) {
    if (!(df1 > 0) || !(df2 > 0) || std::isnan(f)) return kNaN;
    return pf(f, df1, df2, 1, 0);
}

double FQuantile(double p, double df1, double df2) {
    if (!(df1 > 0) || !(df2 > 0) || !(p > 0 && p < 1)) return kNaN;
    return qf(p, df1, df2, 1, 0);
}

double UpperStudentizedRangeP(double q, double means, double df) {
    // Both the number of means and the df must be at least 2, otherwise NaN.
    if (!(means >= 2) || !(df >= 2) || std::isnan(q)) return kNaN;
    return ptukey(q, 1, means, df, 0, 0);
}

double StudentizedRangeQuantile(double p, double means, double df) {
    if (!(means >= 2) || !(df >= 2) || !(p > 0 && p < 1)) return kNaN;
    return qtukey(p, 1, means, df, 1, 0);
}

double MannWhitneyCdf(double w, double m, double n) {
    if (!(m >= 1) || !(n >= 1) || std::isnan(w)) return kNaN;
    // The lock is held across the whole pwilcox call because the call itself may grow the shared
    // table.
    const std::lock_guard guard(WilcoxonTableLock());
    return pwilcox(w, m, n, 1, 0);
}

double SignedRankCdf(double v, double n) {
    if (!(n >= 1) || std::isnan(v)) return kNaN;
    const std::lock_guard guard(WilcoxonTableLock());
    return psignrank(v, n, 1, 0);
}

double BinomialCdf(double x, double n, double p) {
    if (!(n >= 0) || !(p >= 0 && p <= 1) || std::isnan(x)) return kNaN;
    return pbinom(x, n, p, 1, 0);
}

double BinomialPmf(double x, double n, double p) {
    if (!(n >= 0) || !(p >= 0 && p <= 1) || std::isnan(x)) return kNaN;
    return dbinom(x, n, p, 0);
}

double HypergeometricPmf(double x, double m, double n, double k, bool log_p) {
    if (!(m >= 0) || !(n >= 0) || !(k >= 0) || k > m + n || std::isnan(x)) return kNaN;
    return dhyper(x, m, n, k, log_p ? 1 : 0);
}

double HypergeometricCdf(double x, double m, double n, double k) {
    if (!(m >= 0) || !(n >= 0) || !(k >= 0) || k > m + n || std::isnan(x)) return kNaN;
    return phyper(x, m, n, k, 1, 0);
}

double HypergeometricUpperP(double x, double m, double n, double k) {
    if (!(m >= 0) || !(n >= 0) || !(k >= 0) || k > m + n || std::isnan(x)) return kNaN;
    return phyper(x, m, n, k, 0, 0);
}

double BetaQuantile(double p, double a, double b) {
    // Either shape may be 0 but not both; p may equal 0 or 1.
    if (!(a >= 0) || !(b >= 0) || (a == 0 && b == 0) || !(p >= 0 && p <= 1)) return kNaN;
    return qbeta(p, a, b, 1, 0);
}

// Computes log(x!) through lgammafn(x + 1): x = 3 gives log Γ(4) = log 6. A negative or NaN x
// gives NaN.
double LogFactorial(double x) { return x >= 0 ? lgammafn(x + 1) : kNaN; }

}  // namespace vz

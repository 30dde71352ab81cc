/*
 * Keeps the count, Σx, Σx² and Σxy of fixed-point inputs as wrapping 128-bit sums that Add and
 * Remove update in any order. ExactDifference forms each corrected sum as n·A − B·C in units of
 * 10^-8, and that result is then divided once by n and by 10^8. When the tracked magnitudes say
 * the exact terms might overflow, a long-double formula is used instead.
 */
#include "core/exact_sums.h"

#include <cmath>
#include <limits>

#include "core/fixed4.h"

namespace vz {
namespace {

constexpr double kScale = 1e4;
constexpr long double kScaleSquared = 1e8L;

// n·A − B·C exactly when every term is comfortably inside 128 bits.
std::optional<Int128> ExactDifference(std::int64_t n, const ExactSum& a, long double a_scale, const ExactSum& b,
                                      const ExactSum& c) {
    const double n_d = static_cast<double>(n);
    // Each product is bounded through the magnitudes (Σ|v|), so under 1e37 both fit the signed
    // 128-bit range (about 1.7e38) with room for the subtraction.
    if (a.magnitude() * n_d * static_cast<double>(a_scale) < 1e37 && b.magnitude() * c.magnitude() < 1e37)
        return static_cast<Int128>(n) * a.value() * static_cast<Int128>(a_scale) - b.value() * c.value();
    return std::nullopt;
}

}  // namespace

void MomentSums::Add(std::int64_t x) {
    ++count_;
    sum_.Add(x);
    sum_sq_.Add(static_cast<Int128>(x) * x);
}

void MomentSums::Remove(std::int64_t x) {
    --count_;
    sum_.Remove(x);
    sum_sq_.Remove(static_cast<Int128>(x) * x);
}

double MomentSums::Sum() const { return static_cast<double>(static_cast<long double>(sum_.value()) / kScale); }

double MomentSums::Mean() const {
    if (count_ == 0) return std::numeric_limits<double>::quiet_NaN();
    return static_cast<double>(static_cast<long double>(sum_.value()) / kScale / static_cast<long double>(count_));
}

std::optional<double> MomentSums::CorrectedSumOfSquares() const {
    if (count_ == 0) return std::nullopt;
    const auto n = static_cast<long double>(count_);
    // The scale is 1 because Σx² is already in 10^-8. Example: 1.0 and 3.0 are raw 10000 and
    // 30000; 2·10^9 − 40000² = 4·10^8, and dividing by 2 and by 10^8 gives 2.
    if (const auto exact = ExactDifference(count_, sum_sq_, 1, sum_, sum_)) {
        return static_cast<double>(static_cast<long double>(*exact) / n / kScaleSquared);
    }
    // Astronomic magnitudes: the exact sums may have wrapped; use the two-pass-free form in long
    // double from the magnitudes, which are exact sums of squares here (all terms non-negative).
    const long double sum = static_cast<long double>(sum_.value()) / kScale;
    const long double sum_sq = static_cast<long double>(sum_sq_.magnitude()) / kScaleSquared;
    const long double ss = sum_sq - sum * sum / n;
    // Rounding can push the difference slightly below zero, so it is clamped.
    return static_cast<double>(ss < 0 ? 0 : ss);
}

std::optional<double> MomentSums::SampleSd() const {
    if (count_ < 2) return std::nullopt;
    const auto ss = CorrectedSumOfSquares();
    if (!ss) return std::nullopt;
    return std::sqrt(*ss / static_cast<double>(count_ - 1));
}

void CoMomentSums::Add(std::int64_t x, std::int64_t y) {
    x_.Add(x);
    y_.Add(y);
    // Each product, in 10^-8, is rounded half to even to 10^-4. For example, 0.0001·0.5 gives raw
    // 5000, which rounds to 0.
    sum_xy_.Add(DivideRoundHalfEven(static_cast<Int128>(x) * y, Fixed4::kScale));
}

void CoMomentSums::Remove(std::int64_t x, std::int64_t y) {
    x_.Remove(x);
    y_.Remove(y);
    sum_xy_.Remove(DivideRoundHalfEven(static_cast<Int128>(x) * y, Fixed4::kScale));
}

std::optional<double> CoMomentSums::CorrectedSumOfProducts() const {
    const std::int64_t n = count();
    if (n == 0) return std::nullopt;
    // Σxy is held in ten-thousandths, Σx and Σy in ten-thousandths: n·Σxy·10^4 − Σx·Σy is in 10^-8.
    ExactSum sx;
    ExactSum sy;
    // Fresh sums carry only the current totals, so their magnitudes are those totals' sizes
    // instead of the sum of every value added and removed.
    sx.Add(x_.RawSum());
    sy.Add(y_.RawSum());
    if (const auto exact = ExactDifference(n, sum_xy_, kScale, sx, sy)) {
        return static_cast<double>(static_cast<long double>(*exact) / static_cast<long double>(n) / kScaleSquared);
    }
    const long double sxy = static_cast<long double>(sum_xy_.value()) / kScale;
    return static_cast<double>(sxy - x_.Sum() * static_cast<long double>(y_.Sum()) / static_cast<long double>(n));
}

}  // namespace vz

#include "stats/shapiro_wilk.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "stats/distributions.h"

namespace vz {
namespace {

// Royston's polynomial approximations (AS R94): the two largest coefficients as functions of
// 1/√n, and the mean and log standard deviation of the transformed W for n ≤ 11 (in n) and for
// n ≥ 12 (in log n), with the bound γ of the small-sample transformation.
constexpr std::array<double, 6> kLargestCoefficient = {0.0, 0.221157, -0.147981, -2.071190, 4.434685, -2.706056};
constexpr std::array<double, 6> kSecondCoefficient = {0.0, 0.042981, -0.293762, -1.752461, 5.682633, -3.582633};
constexpr std::array<double, 4> kSmallMean = {0.5440, -0.39978, 0.025054, -6.714e-4};
constexpr std::array<double, 4> kSmallLogSd = {1.3822, -0.77857, 0.062767, -0.0020322};
constexpr std::array<double, 4> kLargeMean = {-1.5861, -0.31082, -0.083751, 0.0038915};
constexpr std::array<double, 3> kLargeLogSd = {-0.4803, -0.082676, 0.0030302};
constexpr std::array<double, 2> kSmallGamma = {-2.273, 0.459};

// c[0] + c[1]·x + c[2]·x² + ...
template <std::size_t N>
double Polynomial(const std::array<double, N>& c, double x) {
    double value = 0;
    for (std::size_t i = N; i-- > 0;) value = value * x + c[i];
    return value;
}

// The coefficients a(1) ≥ a(2) ≥ ... of the upper half of the sorted sample (the lower half takes
// them with the opposite sign, the middle value of an odd sample none).
std::vector<double> Coefficients(std::size_t n) {
    const std::size_t half = n / 2;
    std::vector<double> a(half);
    if (n == 3) {
        a[0] = std::sqrt(0.5);
        return a;
    }
    // Blom's approximation to the expected normal order statistics m(i), all negative here.
    const double nd = static_cast<double>(n);
    std::vector<double> m(half);
    double sum_squares = 0;
    for (std::size_t i = 0; i < half; ++i) {
        m[i] = NormalQuantile((static_cast<double>(i + 1) - 0.375) / (nd + 0.25));
        sum_squares += m[i] * m[i];
    }
    sum_squares *= 2;
    const double norm = std::sqrt(sum_squares);
    const double u = 1 / std::sqrt(nd);
    a[0] = Polynomial(kLargestCoefficient, u) - m[0] / norm;
    std::size_t first_scaled = 1;
    double scale = 0;
    if (n > 5) {
        a[1] = Polynomial(kSecondCoefficient, u) - m[1] / norm;
        scale = std::sqrt((sum_squares - 2 * m[0] * m[0] - 2 * m[1] * m[1]) / (1 - 2 * a[0] * a[0] - 2 * a[1] * a[1]));
        first_scaled = 2;
    } else {
        scale = std::sqrt((sum_squares - 2 * m[0] * m[0]) / (1 - 2 * a[0] * a[0]));
    }
    for (std::size_t i = first_scaled; i < half; ++i) a[i] = -m[i] / scale;
    return a;
}

}  // namespace

ShapiroWilkFigures ShapiroWilkOfSorted(std::span<const double> sorted) {
    const std::size_t n = sorted.size();
    if (n < kShapiroWilkMinimum || n > kShapiroWilkMaximum) return {};
    const double range = sorted[n - 1] - sorted[0];
    if (!(range > 0) || !std::isfinite(range)) return {};
    const std::vector<double> a = Coefficients(n);
    const std::size_t half = n / 2;
    const auto coefficient = [&](std::size_t i) {
        if (i < half) return -a[i];
        if (i >= n - half) return a[n - 1 - i];
        return 0.0;
    };

    // W is the squared correlation of the coefficients with the sample, which is shifted to start
    // at 0 and scaled to a range of 1 first (W does not change; data far from 0 keep their digits).
    const double nd = static_cast<double>(n);
    double mean_a = 0;
    double mean_x = 0;
    for (std::size_t i = 0; i < n; ++i) {
        mean_a += coefficient(i);
        mean_x += (sorted[i] - sorted[0]) / range;
    }
    mean_a /= nd;
    mean_x /= nd;
    double ssa = 0;
    double ssx = 0;
    double sax = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double da = coefficient(i) - mean_a;
        const double dx = (sorted[i] - sorted[0]) / range - mean_x;
        ssa += da * da;
        ssx += dx * dx;
        sax += da * dx;
    }
    // 1 − W formed without cancellation, for W very near 1.
    const double root = std::sqrt(ssa * ssx);
    const double w1 = (root - sax) * (root + sax) / (ssa * ssx);
    ShapiroWilkFigures out;
    out.w = 1 - w1;

    if (n == 3) {
        // The exact distribution: P = (6/π)(arcsin √W − arcsin √(3/4)).
        out.p = std::max(0.0, 6 / std::numbers::pi * (std::asin(std::sqrt(out.w)) - std::numbers::pi / 3));
        return out;
    }
    double y = std::log(w1);
    double mean = 0;
    double sd = 0;
    if (n <= 11) {
        const double gamma = Polynomial(kSmallGamma, nd);
        if (y >= gamma) {
            out.p = 1e-99;  // beyond the transformation's bound: as small as R reports it
            return out;
        }
        y = -std::log(gamma - y);
        mean = Polynomial(kSmallMean, nd);
        sd = std::exp(Polynomial(kSmallLogSd, nd));
    } else {
        const double log_n = std::log(nd);
        mean = Polynomial(kLargeMean, log_n);
        sd = std::exp(Polynomial(kLargeLogSd, log_n));
    }
    out.p = UpperNormalP((y - mean) / sd);
    return out;
}

}  // namespace vz

#include "core/fixed4.h"

#include <cmath>
#include <limits>

namespace vz {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

Int128 DivideRoundHalfEven(Int128 numerator, Int128 divisor) {
    Int128 q = numerator / divisor;
    Int128 r = numerator % divisor;
    if (r == 0) return q;
    const bool negative = (numerator < 0);
    const Int128 twice = (r < 0 ? -r : r) * 2;
    if (twice > divisor || (twice == divisor && (q % 2 != 0))) q += negative ? -1 : 1;
    return q;
}

std::optional<Fixed4> Fixed4::FromText(std::string_view text) {
    std::size_t i = 0;
    std::size_t end = text.size();
    while (i < end && IsBlank(text[i])) ++i;
    while (end > i && IsBlank(text[end - 1])) --end;
    if (i == end) return std::nullopt;

    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    // Collect the significant digits and the position of the decimal point.
    std::string digits;
    long long point_shift = 0;  // value = digits * 10^point_shift
    bool seen_point = false;
    bool any_digit = false;
    for (; i < end; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            any_digit = true;
            if (digits.empty() && c == '0') {
                if (seen_point) --point_shift;
                continue;
            }
            if (digits.size() < 40) {
                digits.push_back(c);
                if (seen_point) --point_shift;
            } else if (!seen_point) {
                ++point_shift;  // digits beyond what can matter: only the magnitude counts
            }
        } else if (c == '.' && !seen_point) {
            seen_point = true;
        } else {
            break;
        }
    }
    if (!any_digit) return std::nullopt;
    if (i < end) {
        if (text[i] != 'e' && text[i] != 'E') return std::nullopt;
        ++i;
        bool exp_negative = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            exp_negative = text[i] == '-';
            ++i;
        }
        if (i == end) return std::nullopt;
        long long exponent = 0;
        for (; i < end; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
        }
        point_shift += exp_negative ? -exponent : exponent;
    }
    if (digits.empty()) return Fixed4(0);

    // Scale to ten-thousandths: value * 10^4 = digits * 10^(point_shift + 4).
    const long long shift = point_shift + 4;
    const long long count = static_cast<long long>(digits.size());
    if (count + shift > 20) return std::nullopt;  // far beyond the range
    Int128 whole = 0;
    const long long keep = shift >= 0 ? count : count + shift;  // digits left of the rounding point
    for (long long k = 0; k < keep; ++k) whole = whole * 10 + (digits[static_cast<std::size_t>(k)] - '0');
    for (long long k = 0; k < shift; ++k) whole *= 10;
    if (shift < 0 && keep >= 0) {
        // Round half to even on the dropped digits.
        const std::size_t first_dropped = static_cast<std::size_t>(keep);
        const int first = digits[first_dropped] - '0';
        bool rest_nonzero = false;
        for (std::size_t k = first_dropped + 1; k < digits.size(); ++k)
            if (digits[k] != '0') rest_nonzero = true;
        if (first > 5 || (first == 5 && (rest_nonzero || (whole % 2 != 0)))) whole += 1;
    } else if (shift < 0) {
        whole = 0;  // more than one place below the rounding point: rounds to zero
    }
    if (whole > kMax) return std::nullopt;
    const auto raw = static_cast<std::int64_t>(whole);
    return Fixed4(negative ? -raw : raw);
}

std::optional<Fixed4> Fixed4::FromDouble(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double scaled = std::nearbyint(value * static_cast<double>(kScale));  // ties to even
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!(scaled < 9223372036854775808.0) || !(scaled > -9223372036854775808.0)) return std::nullopt;
    return Fixed4(static_cast<std::int64_t>(scaled));
}

std::optional<Fixed4> Fixed4::Add(Fixed4 other) const {
    std::int64_t out = 0;
    if (__builtin_add_overflow(raw_, other.raw_, &out) || out == std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return Fixed4(out);
}

std::optional<Fixed4> Fixed4::Sub(Fixed4 other) const {
    std::int64_t out = 0;
    if (__builtin_sub_overflow(raw_, other.raw_, &out) || out == std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return Fixed4(out);
}

std::optional<Fixed4> Fixed4::Mul(Fixed4 other) const {
    const Int128 product = static_cast<Int128>(raw_) * other.raw_;
    const Int128 rounded = DivideRoundHalfEven(product, kScale);
    if (rounded > kMax || rounded < -kMax) return std::nullopt;
    return Fixed4(static_cast<std::int64_t>(rounded));
}

}  // namespace vz

#include "core/fixed4.h"

#include <cmath>
#include <limits>

namespace vz {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

Int128 DivideRoundHalfEven(Int128 numerator, Int128 divisor) {
    // Most numerators (a product of two typed values) fit 64 bits, where division is a single
    // instruction instead of a call of the 128-bit routine; the rounding is the same.
    constexpr Int128 kMin64 = std::numeric_limits<std::int64_t>::min();
    if (numerator > kMin64 && numerator <= kMax && divisor > 0 && divisor <= kMax) {
        const auto n = static_cast<std::int64_t>(numerator);
        const auto d = static_cast<std::int64_t>(divisor);
        std::int64_t q = n / d;
        const std::int64_t r = n % d;
        if (r == 0) return q;
        const std::int64_t twice = (r < 0 ? -r : r) * 2;  // below 2d, so within 64 bits
        if (twice > d || (twice == d && (q % 2 != 0))) q += n < 0 ? -1 : 1;
        return q;
    }
    Int128 q = numerator / divisor;
    Int128 r = numerator % divisor;
    if (r == 0) return q;
    const bool negative = (numerator < 0);
    const Int128 twice = (r < 0 ? -r : r) * 2;
    if (twice > divisor || (twice == divisor && (q % 2 != 0))) q += negative ? -1 : 1;
    return q;
}

namespace {

// The common form read without the general path: an optional sign, at most 14 digits, and at most
// four after an optional point ("-12345.6789", "0.5", "7"). Exact without rounding, and far from
// the range's ends. nullopt for every other text.
std::optional<std::int64_t> ReadShortDecimal(std::string_view text) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++i;
    std::int64_t whole = 0;
    std::size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) whole = whole * 10 + (text[i] - '0');
    if (digits > 14) return std::nullopt;
    std::int64_t fraction = 0;
    std::size_t places = 0;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++places)
            fraction = fraction * 10 + (text[i] - '0');
    }
    if (i != text.size() || places > 4 || digits + places == 0) return std::nullopt;
    for (std::size_t k = places; k < 4; ++k) fraction *= 10;
    const std::int64_t raw = whole * 10'000 + fraction;
    return negative ? -raw : raw;
}

}  // namespace

std::optional<Fixed4> Fixed4::FromText(std::string_view text) {
    // Nearly every text a list holds has the short form; the general reading below gives the same.
    if (const std::optional<std::int64_t> raw = ReadShortDecimal(text)) return Fixed4(*raw);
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

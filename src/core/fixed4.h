#pragma once
// The four-decimal fixed-point number in which entered values take part in sums: a signed 64-bit
// count of ten-thousandths. Every conversion and arithmetic step reports failure (an empty
// optional) instead of wrapping around, so a caller can skip the step as the program's rules say.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vz {

// 128-bit integers for exact sums (a GCC and Clang extension).
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

class Fixed4 {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Fixed4() = default;
    static constexpr Fixed4 FromRaw(std::int64_t ten_thousandths) { return Fixed4(ten_thousandths); }

    // Strict conversion of a whole text: optional blanks, sign, digits with at most one decimal
    // point, optional exponent, optional blanks. Exact decimal rounding to four places, halves to
    // even. Empty, partial ("1a", "-") or out-of-range texts fail.
    static std::optional<Fixed4> FromText(std::string_view text);
    // Rounds to four decimals, halves to even. NaN, infinities and out-of-range values fail.
    static std::optional<Fixed4> FromDouble(double value);

    constexpr std::int64_t raw() const { return raw_; }
    double ToDouble() const { return static_cast<double>(raw_) / static_cast<double>(kScale); }

    std::optional<Fixed4> Add(Fixed4 other) const;
    std::optional<Fixed4> Sub(Fixed4 other) const;
    // The product rounded to four decimals, halves to even.
    std::optional<Fixed4> Mul(Fixed4 other) const;
    Fixed4 Abs() const { return Fixed4(raw_ < 0 ? -raw_ : raw_); }  // raw_ never holds INT64_MIN

    friend constexpr bool operator==(Fixed4 a, Fixed4 b) { return a.raw_ == b.raw_; }
    friend constexpr auto operator<=>(Fixed4 a, Fixed4 b) { return a.raw_ <=> b.raw_; }

private:
    explicit constexpr Fixed4(std::int64_t raw) : raw_(raw) {}
    std::int64_t raw_ = 0;
};

// Rounds a * b / divisor to the nearest integer, halves to even (divisor > 0). Shared by the
// fixed-point product and the exact sums.
Int128 DivideRoundHalfEven(Int128 numerator, Int128 divisor);

}  // namespace vz

#pragma once
// Exact running sums over four-decimal fixed-point values.
//
// Data with many constant leading digits (values near 1,000,000 with a spread of 0.1) lose every
// significant digit when Σx² − (Σx)²/n is formed in double precision. Entered values are integers
// of ten-thousandths, so their sums and sums of squares are kept as exact 128-bit integers, and the
// corrected sums are formed exactly before the one final division. Values can be added and removed
// in any order (a changed row removes its old value and adds the new one), so a keystroke in a long
// list costs O(1).
//
// The 128-bit sums wrap modulo 2^128 while values come and go; a double-precision estimate of each
// sum's magnitude tells whether the true sum fits, so the exact result is used whenever it is
// representable and a long-double evaluation otherwise (magnitudes far beyond anything typed).

#include <cstdint>
#include <limits>
#include <optional>

#include "core/fixed4.h"

namespace vz {

class ExactSum {
public:
    void Add(Int128 v) {
        value_ = static_cast<UInt128>(value_) + static_cast<UInt128>(v);
        magnitude_ += Magnitude(v);
    }
    void Remove(Int128 v) {
        value_ = static_cast<UInt128>(value_) - static_cast<UInt128>(v);
        magnitude_ -= Magnitude(v);
    }
    // True when the exact value is known to lie well inside the 128-bit range.
    bool Fits(double limit = 1e36) const { return magnitude_ < limit; }
    Int128 value() const { return static_cast<Int128>(value_); }
    double magnitude() const { return magnitude_; }

private:
    // |v| as a double, the same either way; within 64 bits (nearly every term) a single
    // instruction instead of the 128-bit conversion routine.
    static double Magnitude(Int128 v) {
        const Int128 a = v < 0 ? -v : v;
        return a <= std::numeric_limits<std::int64_t>::max() ? static_cast<double>(static_cast<std::int64_t>(a))
                                                             : static_cast<double>(a);
    }

    UInt128 value_ = 0;
    double magnitude_ = 0;  // Σ|v|: a bound on |value| up to rounding
};

// Count, Σx and Σx² of one variable, x in ten-thousandths.
class MomentSums {
public:
    void Add(std::int64_t x);
    void Remove(std::int64_t x);
    std::int64_t count() const { return count_; }
    // Σx in value units (exactly representable as ten-thousandths).
    Int128 RawSum() const { return sum_.value(); }
    double Sum() const;
    double Mean() const;  // NaN when empty
    // Σ(x − x̄)² in value units, formed exactly; nullopt when empty.
    std::optional<double> CorrectedSumOfSquares() const;
    // The sample standard deviation √(SS / (n − 1)); nullopt below two values.
    std::optional<double> SampleSd() const;

private:
    std::int64_t count_ = 0;
    ExactSum sum_;
    ExactSum sum_sq_;
};

// Σ of the products x·y of paired values, each product rounded to four decimals (halves to even),
// together with the moment sums of x and y, for the correlation and regression.
class CoMomentSums {
public:
    void Add(std::int64_t x, std::int64_t y);
    void Remove(std::int64_t x, std::int64_t y);
    const MomentSums& x() const { return x_; }
    const MomentSums& y() const { return y_; }
    std::int64_t count() const { return x_.count(); }
    // Σ(x − x̄)(y − ȳ) = Σxy − ΣxΣy/n in value units, formed exactly; nullopt when empty.
    std::optional<double> CorrectedSumOfProducts() const;

private:
    MomentSums x_;
    MomentSums y_;
    ExactSum sum_xy_;  // in ten-thousandths of value units
};

}  // namespace vz

/*
 * Keeps the sample's running totals in step with its values. Every append, set or clear updates
 * the exact unit sum and the four-decimal moment sums together with the list, so they always
 * describe the current values without a rescan. The text writer prints units as a fixed-point
 * decimal.
 */
#include "simulator/simulated_sample.h"

#include <charconv>

#include "core/fixed4.h"
#include "core/scaled_decimal.h"

namespace vz {

std::int64_t SimulatedSample::FourDecimals(std::int64_t units) const {
    // Up to four decimals the scaling is exact: 1234 at three decimals becomes 12340. Above four
    // it divides by 10^(d−4) with halves to even: 123450 at six decimals becomes 1234, and 123550
    // becomes 1236.
    if (decimals_ <= 4) return units * static_cast<std::int64_t>(PowerOfTen(4 - decimals_));
    return static_cast<std::int64_t>(DivideRoundHalfEven(units, PowerOfTen(decimals_ - 4)));
}

void SimulatedSample::Append(std::int64_t units) {
    units_.push_back(units);
    unit_sum_ += units;
    measured_.Add(FourDecimals(units));
}

void SimulatedSample::Set(std::size_t k, std::int64_t units) {
    const std::int64_t old = units_[k];
    units_[k] = units;
    unit_sum_ += static_cast<Int128>(units) - old;
    // The old value leaves the moment sums through the same four-decimal reading it entered with,
    // so the sums keep matching the list.
    measured_.Remove(FourDecimals(old));
    measured_.Add(FourDecimals(units));
}

void SimulatedSample::Clear() {
    units_.clear();
    unit_sum_ = 0;
    measured_ = MomentSums();
}

void SimulatedSample::AppendText(std::string& out, std::int64_t units, int decimals) {
    if (units < 0) {
        out.push_back('-');
        units = -units;
    }
    const auto scale = static_cast<std::int64_t>(PowerOfTen(decimals));
    char buf[24];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, units / scale).ptr);
    if (decimals == 0) return;
    out.push_back('.');
    std::int64_t fraction = units % scale;
    char digits[8];
    // Digits are filled from the right, so the fraction keeps its leading zeros: 5003 at 2
    // decimals has fraction 3, written "03".
    for (int i = decimals - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    out.append(digits, static_cast<std::size_t>(decimals));
}

}  // namespace vz

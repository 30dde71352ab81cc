#pragma once
// The generated values (the simulator's value list), held as whole numbers of units of
// 10^-decimals, with running sums kept beside them so that changing one value costs O(1): the
// exact sum of the units for the mean, and the moment sums of the values read as four-decimal
// fixed-point numbers for the measured SD.

#include <cstdint>
#include <string>
#include <vector>

#include "core/exact_sums.h"

namespace vz {

class SimulatedSample {
public:
    explicit SimulatedSample(int decimals = 0) : decimals_(decimals) {}

    int decimals() const { return decimals_; }
    std::size_t size() const { return units_.size(); }
    bool empty() const { return units_.empty(); }
    std::int64_t operator[](std::size_t k) const { return units_[k]; }

    void Reserve(std::size_t n) { units_.reserve(n); }
    void Append(std::int64_t units);
    void Set(std::size_t k, std::int64_t units);
    void Clear();

    // Σ of the values in units.
    Int128 UnitSum() const { return unit_sum_; }
    // Count, Σx and Σx² of the values each read as a four-decimal fixed-point number (values with
    // five or six decimals are rounded to four, halves to even).
    const MomentSums& MeasuredSums() const { return measured_; }

    // Appends the text of `units` with exactly `decimals` decimals: 5003 at 2 gives "50.03".
    static void AppendText(std::string& out, std::int64_t units, int decimals);

private:
    std::int64_t FourDecimals(std::int64_t units) const;

    int decimals_;
    std::vector<std::int64_t> units_;
    Int128 unit_sum_ = 0;
    MomentSums measured_;
};

}  // namespace vz

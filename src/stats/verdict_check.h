#pragma once
// Whether a panel's table verdict ("p < 0.05", read from a printed critical-value table with the
// statistic as rounded for display) says something the exact P value contradicts. Near a
// boundary the two can differ: a df between two table rows takes the row below, whose critical
// value is smaller than the exact one.

#include <string_view>

namespace vz {

// True when the verdict's bound does not hold for the exact P: "p < L" with P ≥ L, or
// "p > 0.05" with P < 0.05. False for an empty or unknown verdict and for a NaN P.
bool VerdictContradicts(std::string_view verdict, double exact_p);

}  // namespace vz

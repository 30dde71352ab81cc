#pragma once
// The paired t-test: from the differences of the complete pairs of the two-group grid, the
// number of pairs, the mean and standard deviation of the differences, t with its critical values
// for n − 1 degrees of freedom and the judgement.

#include <string>

#include "core/exact_sums.h"

namespace vz {

// The result captions of the paired-test panel. All are empty when the test cannot be made
// (fewer than two pairs, or every difference the same).
struct PairedTCaptions {
    std::string n;                // Label13(5): number of pairs
    std::string mean_difference;  // Label13(4): |d̄|, "0.0000"
    std::string sd;               // Label13(3): Sd, "0.0000"
    std::string c05;              // Label5(10)
    std::string c01;              // Label5(9)
    std::string c001;             // Label5(8)
    std::string result;           // Label5(7): "t = 5.0000  p < 0.05"
    bool operator==(const PairedTCaptions&) const = default;
};

// `differences` holds the sums of first − second over the complete pairs (rows that are empty or
// not a number on either side are not in them). The mean difference is shown as a magnitude, so
// which group is subtracted from which does not matter. O(1): the sums are kept as rows change.
PairedTCaptions ComputePairedT(const MomentSums& differences);

}  // namespace vz

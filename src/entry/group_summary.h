#pragma once
// The summary of one data group shown in the summary boxes: mean, standard deviation, size.

#include <string>

#include "core/exact_sums.h"

namespace vz {

struct GroupSummaryTexts {
    std::string mean;  // "0.0000" form; empty when the group has no value
    std::string sd;    // "0.0000" form; "0.0000" when it cannot be formed (fewer than two values)
    std::string n;     // plain integer
    bool operator==(const GroupSummaryTexts&) const = default;
};

// The mean is Σx / n unrounded, shown with four decimals; the SD √(SS / (n − 1)) is rounded to
// the four-decimal fixed-point type (halves to even) and shown with four decimals. Sums are
// exact, so values with many constant leading digits keep their spread.
GroupSummaryTexts ComputeGroupSummary(const MomentSums& sums);

}  // namespace vz

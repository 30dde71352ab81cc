#pragma once
// Linear correlation and regression of Y (group 2) on X (group 1) over the complete pairs of the
// two-group grid: Pearson's r, the t that tests r against zero with its critical values for n − 2
// degrees of freedom and the judgement, and the least-squares line shown as an equation.

#include <string>

#include "core/exact_sums.h"

namespace vz {

// The result captions of the correlation panel.
struct CorrelationCaptions {
    std::string n;          // Label13(6)
    std::string r;          // Label13(7): r rounded to "0.0000"
    std::string t;          // Label13(12): t of the rounded r, "0.0000"
    std::string c05;        // Label5(13)
    std::string c01;        // Label5(14)
    std::string c001;       // Label5(15)
    std::string judgement;  // Label5(16): "p < 0.05", ..., "完全正相关", "完全负相关"
    std::string equation;   // Label5(17): "Y=2.2000+0.6000X"
    std::string slope;      // Label7 (hidden): the slope with its sign, "+0.6000"
    std::string intercept;  // Label8 (hidden): the intercept, "2.2000"
    bool operator==(const CorrelationCaptions&) const = default;
};

// `pairs` holds the sums over the complete pairs (x from group 1, y from group 2; rows that are
// empty or not a number on either side are not in them), with each product x·y rounded to four
// decimals. With fewer than three pairs every text is empty. r is rounded to four decimals before
// t is formed from it; a rounded r of ±1 is a perfect correlation, judged "完全正相关" or
// "完全负相关" with t empty. When every X is equal no line can be fitted: r, t, the slope, the
// intercept and the equation are empty. When every Y is equal r and t are empty (undefined) and
// the line is horizontal. Either way the judgement is "p > 0.05". O(1): the sums are kept as rows
// change.
CorrelationCaptions RecomputeCorrelation(const CoMomentSums& pairs);

}  // namespace vz

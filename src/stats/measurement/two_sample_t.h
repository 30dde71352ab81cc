#pragma once
// The two-sample t-test on the pooled variance, from the six summary texts: mean, SD and size of
// group 1, then of group 2 (the boxes Text4(0) to Text4(5)).

#include <array>
#include <string>

namespace vz {

// The result captions of the two-sample panel; all empty when the test cannot be made.
struct TwoSampleTCaptions {
    std::string c05;     // Label5(3)
    std::string c01;     // Label5(4)
    std::string c001;    // Label5(5)
    std::string result;  // Label5(6): "t = 2.6833  p < 0.05"
    bool operator==(const TwoSampleTCaptions&) const = default;
};

// Results are empty while the summaries are incomplete: a mean box that is empty or not a number;
// an SD or size box that reads as 0 (empty, zero, or not beginning with a number); any box that
// is not a number in full; degrees of freedom n1 + n2 − 2 below 1; or a pooled variance or
// standard error that cannot be formed. A mean of exactly 0 is a valid mean. Sizes need not be
// whole numbers (df 10.5 takes the row of 10). Swapping the groups gives the same texts.
TwoSampleTCaptions ComputeTwoSampleT(const std::array<std::string, 6>& boxes);

}  // namespace vz

#pragma once
// The plain figures of the exact statistics: a statistic with its degrees of freedom and two-sided
// P, a 95% confidence interval, an effect size with its interval. NaN marks a figure that cannot
// be computed from the data at hand. Nothing here is rounded or formatted for display.

#include <cstddef>
#include <functional>
#include <limits>

namespace vz {

inline constexpr double kNotComputable = std::numeric_limits<double>::quiet_NaN();

// Asked every few thousand elements by the computations whose cost grows with the data (sorting,
// ranks, deviations), so that a worker thread can give up when the data change. Once it returns
// true it keeps returning true; the computation then returns an empty result. An empty function
// never cancels.
using CancelCheck = std::function<bool()>;
inline bool IsCancelled(const CancelCheck& cancelled) { return cancelled && cancelled(); }

// How many elements the loops handle between two questions to the cancel check.
inline constexpr std::size_t kCancelStride = 4096;

struct ConfidenceInterval {
    double low = kNotComputable;
    double high = kNotComputable;
};

// A t statistic with its (possibly fractional) degrees of freedom and two-sided P.
struct TTestFigures {
    double t = kNotComputable;
    double df = kNotComputable;
    double p = kNotComputable;
};

// An F statistic with its two degrees of freedom and P.
struct FTestFigures {
    double f = kNotComputable;
    double df1 = kNotComputable;
    double df2 = kNotComputable;
    double p = kNotComputable;
};

// A standardized effect size and its 95% confidence interval.
struct EffectSizeFigures {
    double value = kNotComputable;
    ConfidenceInterval ci;
};

}  // namespace vz

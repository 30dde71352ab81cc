#pragma once
// The simulator's inputs as typed, their check, and the plan of a run: count, decimals, the
// requested mean and SD as exact decimals, the allowed range of the values, and the unit sums
// whose mean rounds to the requested mean.

#include <cstdint>
#include <optional>
#include <string>

#include "core/fixed4.h"

namespace vz {

// The texts of the simulator window's boxes.
struct SimulationInputs {
    std::string mean;      // "均数"
    std::string sd;        // "标准差"
    std::string count;     // "例数"
    std::string decimals;  // "小数点后位数"
    std::string maximum;   // "最大值", empty for no bound
    std::string minimum;   // "最小值", empty for no bound
};

// Values are held as whole numbers of units, one unit being 10^-decimals.
struct SimulationPlan {
    std::string mean_text;         // the mean as typed (shown as the achieved mean when no mean loop runs)
    std::string sd_text;           // likewise for the SD
    double mean = 0;               // M, the centre of the draws and the divide of the SD pairs
    double sd = 0;                 // S, the spread of the draws
    int count = 0;                 // N >= 2
    int decimals = 0;              // d, 0..6
    int mean_decimals = 0;         // decimals of the mean text: the achieved mean is rounded to them
    int sd_decimals = 0;           // likewise for the SD
    std::int64_t mean_scaled = 0;  // M · 10^mean_decimals
    std::int64_t sd_scaled = 0;    // S · 10^sd_decimals
    std::int64_t low = 1;          // smallest allowed value in units (at least 1: values are positive)
    std::int64_t high = 0;         // largest allowed value in units
    Int128 sum_low = 0;            // smallest unit sum whose mean rounds to the requested mean
    Int128 sum_high = 0;           // largest such sum (both within count · [low, high])
};

// Either a plan, or the message that refuses the inputs and the title of its box.
struct PlanCheck {
    std::optional<SimulationPlan> plan;
    std::string title;
    std::string message;
};

// Values stay below this bound (so sums of a million values at six decimals stay exact).
inline constexpr double kSimulatedValueLimit = 1e9;
inline constexpr int kMaxSimulatedCount = 1'000'000;
inline constexpr int kMaxRequestDecimals = 9;

// The check of the generate button. A zero (or missing) mean, SD or count gives the program's
// "请把数据填写完整！"; inputs that no sample of positive values can meet are refused with a
// message that says why, so that no run is started that cannot end.
PlanCheck CheckSimulationInputs(const SimulationInputs& inputs);

// The requested mean's rounding of a unit sum: Σ / (count · 10^decimals) rounded to the mean
// text's decimals, halves to even, in 10^-mean_decimals.
Int128 RoundedMeanOfSum(const SimulationPlan& plan, Int128 unit_sum);

}  // namespace vz

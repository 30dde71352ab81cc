#pragma once
// The normal-data generator: draws N positive values from a normal distribution (Box–Muller),
// nudges single values until the mean, rounded like the requested mean, equals it, then moves
// pairs of values apart or together until the SD, rounded like the requested SD, equals it.
//
// Every step works on running sums, so a step costs O(1) however long the list. While a target is
// far, a step moves a value (or a pair) by several units at once; the stop rules are those of the
// single-unit loops. Every loop is bounded and consults the stop check, so a run always ends.

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "simulator/simulated_sample.h"
#include "simulator/simulation_plan.h"

namespace vz {

// Returns true once the run is to end (the stop button).
using StopCheck = std::function<bool()>;
// One generator per run, seeded once when the run starts.
using SimulationRandom = std::mt19937_64;

enum class StageEnd {
    kDone,        // the stage met its stop rule
    kStopped,     // the stop check asked to end
    kNotReached,  // the stage could not meet its stop rule within its bound
};

struct StageReport {
    StageEnd end = StageEnd::kDone;
    std::int64_t steps = 0;  // adjustment steps taken (draws in stage 1); 0: no loop ran
};

// One draw, Box–Muller, cosine branch only, with the factor 6.2831852: mean + z · sigma rounded
// to `decimals` decimals (halves away from zero), returned in units of 10^-decimals. A first
// uniform value of 0 is drawn again (its logarithm is undefined).
std::int64_t sta(double mean, double sigma, int decimals, SimulationRandom& random);

// Stage 1: draws until the sample holds N values inside [low, high] (so all positive); draws
// outside are drawn again. Bounded by a number of draws far beyond what the plan's check admits.
StageReport GenerateNormalSample(const SimulationPlan& plan, SimulationRandom& random, SimulatedSample& sample,
                                 const StopCheck& stop);

// Stage 2: raises (then lowers) values in turn, cycling through the positions, until the mean
// rounded like the requested text reaches the request. `mean_text` (preset to the request as
// typed) receives the achieved mean in the mean format whenever a loop ran.
StageReport AdjustSampleMean(const SimulationPlan& plan, SimulatedSample& sample, std::string& mean_text,
                             const StopCheck& stop);

// The measured SD: √((Σx² − (Σx)²/n)/(n − 1)) over the values read as four-decimal numbers,
// rounded to four decimals, then to the SD text's decimals (both halves to even); in units of
// 10^-sd_decimals. Nullopt below two values.
std::optional<std::int64_t> MeasureSampleSd(const SimulatedSample& sample, int sd_decimals);

// Stage 3: while the measured SD is below the request, moves random pairs apart (a value above
// the requested mean up, one below it down); while above, moves them together. Each move keeps
// the sum, so the mean stays. `sd_text` (preset to the request) receives the achieved SD.
StageReport AdjustSampleSd(const SimulationPlan& plan, SimulationRandom& random, SimulatedSample& sample,
                           std::string& sd_text, const StopCheck& stop);

// The output box's text: the values joined by CR LF, no line break after the last. Nullopt when
// the stop check ends it.
std::optional<std::string> OutputText(const SimulatedSample& sample, const StopCheck& stop);

enum class SimulationOutcome {
    kDone,        // output with the requested mean and SD
    kStopped,     // the stop button ended the run: nothing to show
    kNotReached,  // output shown, but its mean or SD could not be made to round to the request
    kNoDraws,     // too few draws fell inside the range: nothing to show
};

// What the window shows after a run.
struct SimulationResult {
    SimulationOutcome outcome = SimulationOutcome::kStopped;
    std::string output;          // Text6
    std::string mean_text;       // text4
    std::string sd_text;         // text5
    bool show_achieved = false;  // Label2(3), Label2(4), text4 and text5 visible
    std::string message;         // a notice after the run (title "提示"); empty for none
};

// The three stages and the output, with one generator seeded by `seed`.
SimulationResult RunSimulation(const SimulationPlan& plan, std::uint64_t seed, const StopCheck& stop);

}  // namespace vz

/*
 * Tests the simulator's four stages (drawing normal values, moving the sample mean, moving the SD,
 * writing the text) one by one and through RunSimulation, which takes a plan, a seed and a stop
 * check. Plans come from CheckSimulationInputs through PlanOf, so each test starts from a request
 * the checker accepts. Samples are held as integers in units of the last decimal place and built
 * directly with SampleOf. ExpectMeetsRequest re-derives the achieved mean and SD from the output
 * text alone. Stop checks are callbacks, and counting their calls lets a test stop a run inside a
 * chosen stage.
 */
#include "simulator/normal_generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "core/exact_sums.h"
#include "core/fixed4.h"
#include "core/scaled_decimal.h"

namespace vz {
namespace {

// kNeverStop lets each stage run to its end; kStopNow is true at the very first check a stage
// makes.
const StopCheck kNeverStop = [] { return false; };
const StopCheck kStopNow = [] { return true; };

// Empty maximum and minimum mean no bound. A refused request records a test failure but still
// returns a default plan, so the calling test goes on and fails on its own expectations.
SimulationPlan PlanOf(const char* mean, const char* sd, int count, int decimals, const char* maximum = "",
                      const char* minimum = "") {
    const PlanCheck check =
        CheckSimulationInputs({mean, sd, std::to_string(count), std::to_string(decimals), maximum, minimum});
    if (!check.plan) ADD_FAILURE() << mean << " " << sd << " refused: " << check.message;
    return check.plan.value_or(SimulationPlan{});
}

// Values are in units of the last decimal: with decimals 2, the unit 123 stands for 1.23.
SimulatedSample SampleOf(int decimals, std::initializer_list<std::int64_t> units) {
    SimulatedSample sample(decimals);
    for (const std::int64_t u : units) sample.Append(u);
    return sample;
}

// Copies the unit values out so a whole sample can be compared with one vector.
std::vector<std::int64_t> UnitsOf(const SimulatedSample& sample) {
    std::vector<std::int64_t> out;
    for (std::size_t k = 0; k < sample.size(); ++k) out.push_back(sample[k]);
    return out;
}

// A typed number without its decimal point: "50.00" -> 5000.
std::int64_t Scaled(const std::string& text) {
    std::string digits;
    for (const char c : text)
        if (c != '.') digits.push_back(c);
    // Only plain decimal texts reach this; stoll would stop at any other character, such as the e
    // in "5e1".
    return std::stoll(digits);
}

// Checks an output text from scratch: N lines of positive values with exactly d decimals, joined
// by CR LF with no break after the last, whose mean and SD, rounded like the requested texts
// (halves to even; the SD over the values read with four decimals), equal the requests.
void ExpectMeetsRequest(const std::string& output, const std::string& mean, const std::string& sd, int count,
                        int decimals) {
    // For d = 0 a line is digits only; otherwise digits, a point and exactly d digits. No sign is
    // allowed, and "0.00" matches here but is refused by the positivity check below.
    const std::regex line_form(decimals == 0 ? "[0-9]+" : "[0-9]+\\.[0-9]{" + std::to_string(decimals) + "}");
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each pass takes the text up to the next CR LF. When none is left, substr with npos takes the
    // rest, so a trailing break would add an empty last line that fails both the count and the
    // pattern.
    for (;;) {
        const std::size_t end = output.find("\r\n", start);
        lines.push_back(output.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(count));
    // The mean is taken from the exact unit sum; the SD comes from the same values read with four
    // decimals.
    Int128 unit_sum = 0;
    MomentSums sums;
    for (const std::string& line : lines) {
        ASSERT_TRUE(std::regex_match(line, line_form)) << "line '" << line << "'";
        const std::int64_t units = Scaled(line);
        EXPECT_GT(units, 0) << line;
        unit_sum += units;
        sums.Add(Fixed4::FromText(line)->raw());
    }
    const int mean_decimals = DecimalPlaces(mean);
    // Mean rounded to the request's decimals: count 2 at d = 2 with 4950 and 5050 sums to 10000;
    // for "50.00" that gives 10000*100/(2*100) = 5000, and for "50" it gives 10000/200 = 50.
    const Int128 achieved_mean =
        DivideRoundHalfEven(unit_sum * PowerOfTen(mean_decimals), static_cast<Int128>(count) * PowerOfTen(decimals));
    EXPECT_TRUE(achieved_mean == Scaled(mean)) << "mean of " << count << " values";
    const int sd_decimals = DecimalPlaces(sd);
    const Int128 sd4 = Fixed4::FromDouble(*sums.SampleSd())->raw();
    // More than four requested decimals pad the four-decimal SD with zeros: for 5.000000, 50000 *
    // 100 = 5000000. Fewer round half to even: sd4 50012 at one decimal gives 50012/1000, which is
    // 50.
    const Int128 achieved_sd =
        sd_decimals >= 4 ? sd4 * PowerOfTen(sd_decimals - 4) : DivideRoundHalfEven(sd4, PowerOfTen(4 - sd_decimals));
    EXPECT_TRUE(achieved_sd == Scaled(sd)) << "SD " << static_cast<double>(sd4) / 1e4;
}

// The output decimals need not match the request's: "50"/"5" at d = 2 and "12.5"/"0.75" at d = 5
// are also covered, each with three seeds.
TEST(RunSimulation, ReachesTheRequestedMeanAndSdAtEveryPrecision) {
    struct Case {
        const char* mean;
        const char* sd;
        int count;
        int decimals;
    };
    const Case cases[] = {
        {"50", "5", 10, 0},
        {"50", "5", 1000, 0},
        {"50.0", "5.0", 10, 1},
        {"3", "2.5", 1000, 1},
        {"50.00", "5.00", 2, 2},
        {"50.00", "5.00", 1000, 2},
        {"50", "5", 1000, 2},
        {"50.000", "5.000", 10, 3},
        {"50.0000", "5.0000", 1000, 4},
        {"12.5", "0.75", 10, 5},
        {"50.000000", "5.000000", 2, 6},
        {"50.000000", "5.000000", 1000, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mean) + " " + c.sd + " N=" + std::to_string(c.count) +
                     " d=" + std::to_string(c.decimals));
        const SimulationPlan plan = PlanOf(c.mean, c.sd, c.count, c.decimals);
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            const SimulationResult result = RunSimulation(plan, seed, kNeverStop);
            // An ASSERT inside these loops ends the whole test, so later cases do not run after
            // the first failed run.
            ASSERT_EQ(result.outcome, SimulationOutcome::kDone) << result.message;
            EXPECT_TRUE(result.show_achieved);
            EXPECT_EQ(result.message, "");
            // Once the target is met, the result echoes the texts exactly as typed.
            EXPECT_EQ(result.mean_text, c.mean);
            EXPECT_EQ(result.sd_text, c.sd);
            ExpectMeetsRequest(result.output, c.mean, c.sd, c.count, c.decimals);
        }
    }
}

TEST(RunSimulation, SameSeedSameSampleAndBoundsAreKept) {
    // Maximum 60 and minimum 42.5, with values at one decimal.
    const SimulationPlan plan = PlanOf("50", "5", 1000, 1, "60", "42.5");
    const SimulationResult first = RunSimulation(plan, 7, kNeverStop);
    // The same seed must reproduce the output byte for byte, and a different seed must change it.
    EXPECT_EQ(RunSimulation(plan, 7, kNeverStop).output, first.output);
    EXPECT_NE(RunSimulation(plan, 8, kNeverStop).output, first.output);
    ASSERT_EQ(first.outcome, SimulationOutcome::kDone) << first.message;
    ExpectMeetsRequest(first.output, "50", "5", 1000, 1);
    std::size_t start = 0;
    while (start < first.output.size()) {
        // The last line has no break after it, so find gives npos and min clamps it to the text's
        // end; start then passes the size and the loop ends.
        const std::size_t end = std::min(first.output.find("\r\n", start), first.output.size());
        const double value = std::stod(first.output.substr(start, end - start));
        EXPECT_TRUE(value >= 42.5 && value <= 60) << value;
        start = end + 2;
    }
}

TEST(RunSimulation, AnUnreachableSdEndsWithAMessageInsteadOfLoopingForEver) {
    // Mean 1 with SD 5: the positive values below the mean are soon at the smallest unit, and
    // no pair of a value above and one below the mean can widen the sample further.
    const SimulationPlan plan = PlanOf("1", "5", 1000, 2);
    const SimulationResult result = RunSimulation(plan, 1, kNeverStop);
    EXPECT_EQ(result.outcome, SimulationOutcome::kNotReached);
    EXPECT_TRUE(result.show_achieved);
    EXPECT_EQ(result.mean_text, "1");
    EXPECT_NE(result.sd_text, "5");
    EXPECT_EQ(result.message, "未能使生成数据的均数和标准差恰好等于要求：当前均数为1，标准差为" + result.sd_text +
                                  "。可调整例数、小数点后位数或取值范围后重新生成。");
    // 999 breaks means all 1000 values are still written, along with the SD text reached, which
    // the message quotes.
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 999);
}

TEST(RunSimulation, StoppingInAnyStageShowsNothing) {
    const SimulationPlan plan = PlanOf("50.00", "5.00", 5000, 3);
    // How often each stage asks, run by run with the same seed.
    int asked = 0;
    // Never stops, since asked stays positive; it only counts how many checks each stage makes.
    const StopCheck counting = [&] { return ++asked < 0; };
    // Running the stages by hand with seed 3 measures each stage's checks. The thresholds below
    // rely on RunSimulation drawing from the same seed and checking in the same sequence.
    SimulationRandom random(3);
    SimulatedSample sample;
    std::string mean_text;
    std::string sd_text;
    GenerateNormalSample(plan, random, sample, counting);
    const int stage1 = asked;
    AdjustSampleMean(plan, sample, mean_text, counting);
    const int stage2 = asked - stage1;
    AdjustSampleSd(plan, random, sample, sd_text, counting);
    const int stage3 = asked - stage1 - stage2;
    // Stages 2 and 3 must check at least twice so that a stop at their midpoint falls inside them.
    ASSERT_TRUE(stage1 > 0 && stage2 > 1 && stage3 > 1);

    // A stop check returns true on call after + 1. With stage1 - 1, the last check of stage 1
    // stops the run; with the total of all three stages, the first check during output does.
    const std::pair<const char*, int> stops[] = {
        {"stage 1", stage1 - 1},
        {"stage 2", stage1 + stage2 / 2},
        {"stage 3", stage1 + stage2 + stage3 / 2},
        {"output", stage1 + stage2 + stage3},
    };
    for (const auto& [stage, after] : stops) {
        asked = 0;
        // The init-capture copies after because a structured binding cannot be captured directly
        // before C++20.
        const SimulationResult result = RunSimulation(plan, 3, [&, after = after] { return ++asked > after; });
        EXPECT_EQ(result.outcome, SimulationOutcome::kStopped) << stage;
        // Whatever stage is stopped, no partial text is returned and no achieved figures are
        // shown.
        EXPECT_EQ(result.output, "") << stage;
        EXPECT_FALSE(result.show_achieved) << stage;
    }
}

TEST(Stages, EveryStageEndsAtOnceWhenStopped) {
    const SimulationPlan plan = PlanOf("50", "5", 4, 0);
    SimulationRandom random(1);
    SimulatedSample sample;
    EXPECT_EQ(GenerateNormalSample(plan, random, sample, kStopNow).end, StageEnd::kStopped);

    // Each sample is built so the stage would have work to do: a mean of 40 against 50, and an SD
    // near 1.15 against 5.
    SimulatedSample low = SampleOf(0, {40, 40, 40, 40});
    std::string text = plan.mean_text;
    EXPECT_EQ(AdjustSampleMean(plan, low, text, kStopNow).end, StageEnd::kStopped);

    SimulatedSample narrow = SampleOf(0, {49, 49, 51, 51});
    std::string sd_text = plan.sd_text;
    EXPECT_EQ(AdjustSampleSd(plan, random, narrow, sd_text, kStopNow).end, StageEnd::kStopped);
    // A stopped output gives nullopt, not an empty string.
    EXPECT_EQ(OutputText(narrow, kStopNow), std::nullopt);
}

TEST(Sta, BoxMullerDrawsFollowTheRequestedNormal) {
    SimulationRandom random(11);
    MomentSums whole;
    MomentSums tenths;
    for (int i = 0; i < 20000; ++i) {
        // A draw here is read in units of the given decimals: whole values with 0 and tenths with
        // 1. Hence the division by 10 that puts both on the four-decimal scale MomentSums takes.
        whole.Add(sta(50, 5, 0, random) * Fixed4::kScale);
        tenths.Add(sta(50, 5, 1, random) * Fixed4::kScale / 10);
    }
    // With 20000 draws, mean and SD must both land within 0.15 of 50 and 5.
    EXPECT_NEAR(whole.Mean(), 50, 0.15);
    EXPECT_NEAR(*whole.SampleSd(), 5, 0.15);
    EXPECT_NEAR(tenths.Mean(), 50, 0.15);
    EXPECT_NEAR(*tenths.SampleSd(), 5, 0.15);
}

TEST(Stages, MeanOneSdFiveDrawsOnlyPositiveValues) {
    // With mean 1 and SD 5, most normal draws are 0 or below, so at most 1000 of the steps keep a
    // value.
    const SimulationPlan plan = PlanOf("1", "5", 1000, 2);
    SimulationRandom random(5);
    SimulatedSample sample;
    const StageReport report = GenerateNormalSample(plan, random, sample, kNeverStop);
    EXPECT_EQ(report.end, StageEnd::kDone);
    ASSERT_EQ(sample.size(), 1000u);
    EXPECT_GT(report.steps, 1000);  // draws of 0 or below were drawn again
    for (const std::int64_t v : UnitsOf(sample)) EXPECT_GT(v, 0);
}

TEST(Stages, DrawsThatNeverFallInsideTheRangeEndTheRun) {
    // A range far in the tail (the input check refuses such ranges; the bound still holds).
    SimulationPlan plan = PlanOf("50", "5", 2, 0);
    // With low = high = 200, forty SDs above the mean, no draw can fall inside.
    plan.low = plan.high = 200;
    SimulationRandom random(4);
    SimulatedSample sample;
    EXPECT_EQ(GenerateNormalSample(plan, random, sample, kNeverStop).end, StageEnd::kNotReached);
    const SimulationResult result = RunSimulation(plan, 4, kNeverStop);
    // In a full run, a drawing stage that is not reached becomes kNoDraws, with empty output and a
    // message instead of a sample.
    EXPECT_EQ(result.outcome, SimulationOutcome::kNoDraws);
    EXPECT_EQ(result.output, "");
    EXPECT_FALSE(result.show_achieved);
    EXPECT_EQ(result.message, "抽到的数据很少落在最小值与最大值之间，已停止生成。请放宽取值范围。");
}

TEST(Stages, MeanLoopsCycleThroughThePositions) {
    struct Case {
        const char* name;
        const char* mean;
        int decimals;
        std::initializer_list<std::int64_t> before;
        std::vector<std::int64_t> after;
        const char* text;
    };
    const Case cases[] = {
        // 38 unit steps from position 0: two positions take 10, two take 9; 49.5 rounds to 50.
        {"raise to a whole mean", "50", 0, {40, 40, 40, 40}, {50, 50, 49, 49}, "50"},
        // Whole-number request at two decimals: stops at 49.50, which rounds to 50.
        {"whole request at two decimals", "50", 2, {4000, 4000, 4000, 4000}, {4950, 4950, 4950, 4950}, "50"},
        // Two-decimal request: stops at 49.995, which rounds to 50.00.
        {"two-decimal request", "50.00", 2, {4000, 4000, 4000, 4000}, {5000, 5000, 4999, 4999}, "50.00"},
        // Lowering passes over the value already at the smallest unit; 30.5 rounds to 30.
        {"lower past the smallest unit", "30", 0, {60, 1, 60, 60}, {40, 1, 40, 41}, "30"},
        // A mean that already equals the request runs neither loop: the typed text stays.
        {"already equal", "5e1", 0, {45, 55, 48, 52}, {45, 55, 48, 52}, "5e1"},
    };
    for (const Case& c : cases) {
        // Only the mean stage runs here, so the SD of 5 and count of 4 only satisfy the input
        // check.
        const SimulationPlan plan = PlanOf(c.mean, "5", 4, c.decimals);
        SimulatedSample sample = SampleOf(c.decimals, c.before);
        std::string text = plan.mean_text;
        const StageReport report = AdjustSampleMean(plan, sample, text, kNeverStop);
        EXPECT_EQ(report.end, StageEnd::kDone) << c.name;
        EXPECT_EQ(UnitsOf(sample), c.after) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
}

TEST(Stages, SdLoopsMovePairsAndKeepTheSum) {
    struct Case {
        const char* name;
        const char* sd;
        std::initializer_list<std::int64_t> before;
    };
    const Case cases[] = {
        {"widen", "5.0", {499, 501, 498, 502, 497, 503, 496, 504, 495, 505}},
        {"narrow", "1.5", {400, 600, 420, 580, 450, 550, 480, 520, 490, 510}},
    };
    // After either direction, the sum is unchanged, the measured SD equals the request, the text
    // is the typed one and every value stays positive.
    for (const Case& c : cases) {
        const SimulationPlan plan = PlanOf("50", c.sd, 10, 1);
        SimulatedSample sample = SampleOf(1, c.before);
        const Int128 sum = sample.UnitSum();
        std::string text = plan.sd_text;
        SimulationRandom random(2);
        const StageReport report = AdjustSampleSd(plan, random, sample, text, kNeverStop);
        EXPECT_EQ(report.end, StageEnd::kDone) << c.name;
        EXPECT_GT(report.steps, 0) << c.name;
        EXPECT_TRUE(sample.UnitSum() == sum) << c.name;
        EXPECT_EQ(MeasureSampleSd(sample, 1), plan.sd_scaled) << c.name;
        EXPECT_EQ(text, c.sd) << c.name;
        for (const std::int64_t v : UnitsOf(sample)) EXPECT_GT(v, 0) << c.name;
    }

    // SD already as requested: neither loop runs and the typed text stays.
    const SimulationPlan plan = PlanOf("50", "+5", 4, 0);
    SimulatedSample sample = SampleOf(0, {46, 46, 54, 54});  // SD 4.62, rounds to 5
    std::string text = plan.sd_text;
    SimulationRandom random(2);
    const StageReport report = AdjustSampleSd(plan, random, sample, text, kNeverStop);
    EXPECT_EQ(report.steps, 0);
    EXPECT_EQ(text, "+5");
    EXPECT_EQ(UnitsOf(sample), (std::vector<std::int64_t>{46, 46, 54, 54}));
}

// MeasureSampleSd returns the SD in units of the requested decimals, or nullopt for a single
// value.
TEST(MeasureSampleSd, FourDecimalValuesThenTheRequestsDecimalsHalvesToEven) {
    // SD exactly 0.125: two decimals give 0.12 (halves to even).
    EXPECT_EQ(MeasureSampleSd(SampleOf(2, {100, 100, 100, 125}), 2), 12);
    // Five-decimal values are read with four: 0.00005 -> 0.0000, 0.00035 -> 0.0004.
    EXPECT_EQ(MeasureSampleSd(SampleOf(5, {5, 35}), 4), 3);
    // More decimals than four in the request: the four-decimal SD scaled up.
    EXPECT_EQ(MeasureSampleSd(SampleOf(0, {46, 46, 54, 54}), 6), 4618800);
    EXPECT_EQ(MeasureSampleSd(SampleOf(0, {46}), 2), std::nullopt);
}

// Each unit value is written with exactly the sample's decimals, padding zeros after the point as
// in 0.000005.
TEST(OutputText, ValuesJoinedByCrLfWithoutATrailingBreak) {
    EXPECT_EQ(OutputText(SampleOf(2, {123, 456, 789}), kNeverStop), "1.23\r\n4.56\r\n7.89");
    EXPECT_EQ(OutputText(SampleOf(0, {7, 12}), kNeverStop), "7\r\n12");
    EXPECT_EQ(OutputText(SampleOf(6, {5, 50000001}), kNeverStop), "0.000005\r\n50.000001");
}

}  // namespace
}  // namespace vz

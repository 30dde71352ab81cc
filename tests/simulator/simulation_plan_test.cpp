/*
 * Tests the input checker that turns six typed fields into a simulation plan, and the
 * scaled-decimal helpers it uses. Refused inputs are compared by title and message only. Accepted
 * inputs are checked field by field: the count rounded half to even, values as integers in units
 * of their decimals, bounds on the output scale, and a range of sums whose rounded mean equals the
 * request.
 */
#include "simulator/simulation_plan.h"

#include <gtest/gtest.h>

#include "core/scaled_decimal.h"

namespace vz {
namespace {

// Counts digits after the first point up to the next non-digit, so "1.2.3" gives 1, while a
// trailing point and empty text give 0.
TEST(ScaledDecimal, DecimalPlacesOfATypedNumber) {
    const std::pair<const char*, int> cases[] = {
        {"12.50", 2}, {"12", 0}, {"50.000000", 6}, {".5", 1}, {"5.", 0}, {"1.2.3", 1}, {"", 0},
    };
    for (const auto& [text, places] : cases) EXPECT_EQ(DecimalPlaces(text), places) << text;
}

// Pads with zeros to exactly the given decimals and keeps the sign in front.
TEST(ScaledDecimal, TextWithExactlyTheGivenDecimals) {
    EXPECT_EQ(ScaledText(5003, 2), "50.03");
    EXPECT_EQ(ScaledText(7, 3), "0.007");
    EXPECT_EQ(ScaledText(42, 0), "42");
    EXPECT_EQ(ScaledText(-15, 1), "-1.5");
    EXPECT_EQ(ScaledText(0, 2), "0.00");
}

// The field order is mean, SD, count, decimals, maximum, then minimum: the maximum comes first.
SimulationInputs Inputs(const char* mean, const char* sd, const char* count, const char* decimals = "2",
                        const char* maximum = "", const char* minimum = "") {
    return {mean, sd, count, decimals, maximum, minimum};
}

TEST(CheckSimulationInputs, RefusesWhatNoRunCanMeet) {
    struct Case {
        const char* name;
        SimulationInputs inputs;
        const char* title;
        const char* message;
    };
    // A mean of 0, a count that reads as 0 and an empty SD all get the generic title and the "fill
    // in completely" message rather than a specific one.
    const Case cases[] = {
        {"mean 0", Inputs("0", "5", "10"), "Vizezuv", "请把数据填写完整！"},
        {"count abc reads 0", Inputs("50", "5", "abc"), "Vizezuv", "请把数据填写完整！"},
        {"empty SD", Inputs("50", "", "10"), "Vizezuv", "请把数据填写完整！"},
        {"one value has no SD", Inputs("50", "5", "1"), "提示", "例数至少为2（一个数据没有标准差）。"},
        {"1.4 rounds to 1", Inputs("50", "5", "1.4"), "提示", "例数至少为2（一个数据没有标准差）。"},
        {"negative count", Inputs("50", "5", "-10"), "提示", "例数至少为2（一个数据没有标准差）。"},
        {"above a million", Inputs("50", "5", "1000001"), "提示", "例数不能超过1000000。"},
        {"seven decimals", Inputs("50", "5", "10", "7"), "提示", "小数点后位数须为0到6之间的整数。"},
        {"negative SD", Inputs("50", "-5", "10"), "提示", "标准差必须大于0。"},
        {"ten decimals in the mean", Inputs("50.0000000001", "5", "10"), "提示", "均数和标准差最多可带9位小数。"},
        {"huge mean", Inputs("2e9", "5", "10"), "提示", "均数和标准差须小于1000000000。"},
        {"SD digit beyond the fourth decimal", Inputs("50", "5.00001", "10", "6"), "提示",
         "标准差按四位小数计算，第5位及以后的小数须为0。"},
        {"mean below one unit", Inputs("0.001", "5", "10"), "提示", "均数不能小于0.01（生成的数据都不小于0.01）。"},
        {"mean far below zero", Inputs("-100", "5", "10", "0"), "提示", "均数不能小于1（生成的数据都不小于1）。"},
        {"mean below the minimum", Inputs("50", "5", "10", "1", "", "60"), "提示",
         "均数不能小于60.0（生成的数据都不小于60.0）。"},
        {"mean above the maximum", Inputs("50", "5", "10", "0", "40"), "提示",
         "均数不能大于40（生成的数据都不大于40）。"},
        {"mean finer than the count allows", Inputs("50.123", "5", "2", "0"), "提示",
         "例数为2、小数点后0位时，生成数据的均数无法恰好等于50.123，请调整均数、例数或小数点后位数。"},
        {"bound that is not a number", Inputs("50", "5", "10", "2", "abc"), "提示",
         "最大值和最小值须填写数字，不限时留空。"},
        {"minimum above maximum", Inputs("50", "5", "10", "2", "40", "60"), "提示", "最小值不能大于最大值。"},
        {"no positive value in range", Inputs("50", "5", "10", "2", "-1"), "提示",
         "最小值与最大值之间没有可以生成的正数。"},
        {"SD beyond positive values with mean 1", Inputs("1", "5", "10", "0"), "提示",
         "在给定的均数、例数、小数点后位数和取值范围下，生成数据的标准差达不到5。"},
        {"SD wider than the range", Inputs("50", "5", "100", "2", "51", "49"), "提示",
         "在给定的均数、例数、小数点后位数和取值范围下，生成数据的标准差达不到5。"},
        {"mean between whole values needs spread", Inputs("50.5", "0.01", "2", "0"), "提示",
         "在给定的均数、例数和小数点后位数下，生成数据的标准差无法小到0.01。"},
    };
    for (const auto& c : cases) {
        const PlanCheck check = CheckSimulationInputs(c.inputs);
        EXPECT_FALSE(check.plan) << c.name;
        EXPECT_EQ(check.title, c.title) << c.name;
        EXPECT_EQ(check.message, c.message) << c.name;
    }
}

TEST(CheckSimulationInputs, PlanOfAcceptedInputs) {
    // A count of "2.5" rounds to even, giving 2; a maximum of one space counts as none; and the
    // minimum of 10 is stored at three decimals.
    const PlanCheck check = CheckSimulationInputs(Inputs("50.00", "5", "2.5", "3", " ", "10"));
    ASSERT_TRUE(check.plan) << check.message;
    const SimulationPlan& p = *check.plan;
    EXPECT_EQ(p.count, 2);  // 2.5 rounds to even
    EXPECT_EQ(p.decimals, 3);
    EXPECT_EQ(p.mean_decimals, 2);
    EXPECT_EQ(p.mean_scaled, 5000);
    EXPECT_EQ(p.sd_decimals, 0);
    EXPECT_EQ(p.sd_scaled, 5);
    EXPECT_EQ(p.low, 10000);             // 10.000
    EXPECT_EQ(p.high, 999'999'999'999);  // no maximum: below 10^9
    // Sums of two values at three decimals whose mean rounds to 50.00: 99.990 .. 100.010.
    EXPECT_TRUE(p.sum_low == 99990 && p.sum_high == 100010);

    const PlanCheck million = CheckSimulationInputs(Inputs("50", "5", "1000000", "6"));
    ASSERT_TRUE(million.plan) << million.message;
    EXPECT_EQ(million.plan->count, 1'000'000);
}

TEST(CheckSimulationInputs, RoundedMeanOfASumHalvesToEven) {
    // Sums are in output units and the mean at the request's decimals: 505 over 10 values is 50.5,
    // which halves to the even 50, while 51.5 goes up to 52.
    const SimulationPlan p = *CheckSimulationInputs(Inputs("50", "5", "10", "0")).plan;
    EXPECT_TRUE(RoundedMeanOfSum(p, 505) == 50);  // 50.5
    EXPECT_TRUE(RoundedMeanOfSum(p, 515) == 52);  // 51.5
    EXPECT_TRUE(RoundedMeanOfSum(p, 494) == 49);  // 49.4
}

}  // namespace
}  // namespace vz

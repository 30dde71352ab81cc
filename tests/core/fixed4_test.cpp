/*
 * Checks Fixed4, a signed 64-bit count of ten-thousandths in which raw 10000 stands for 1.
 * Conversions from text and double, and Mul, round a half ten-thousandth to even. They fail when
 * the result leaves the range, and Add and Sub report overflow the same way. DivideRoundHalfEven
 * must round alike with 64-bit and 128-bit numerators. MomentSums and CoMomentSums take raw
 * values. Their spread and co-moments must not be disturbed by a large shared offset, and Remove
 * must undo Add exactly.
 */
#include "core/fixed4.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/exact_sums.h"

namespace vz {
namespace {

TEST(Fixed4, TextConversionRoundsHalvesToEven) {
    const std::pair<const char*, std::int64_t> cases[] = {
        {"1", 10000},       {"-1.5", -15000},
        {"0.00005", 0},     {"0.00015", 2},
        {"0.000150001", 2}, {"0.00025", 2},
        {"1.23456", 12346}, {" 2 ", 20000},
        {"1e3", 10000000},  {".5", 5000},
        {"5.", 50000},      {"-0.00005", 0},
        {"1E-05", 0},       {"922337203685477.5807", std::numeric_limits<std::int64_t>::max()},
    };
    // 0.00005 is exactly half a unit and goes to the even 0. 0.00015 and 0.00025 both go to the
    // even 2. 0.000150001 lies past the half and also gives 2. The longest text maps to INT64_MAX.
    for (const auto& [text, raw] : cases) {
        const auto v = Fixed4::FromText(text);
        ASSERT_TRUE(v.has_value()) << text;
        EXPECT_EQ(v->raw(), raw) << text;
    }
}

TEST(Fixed4, ShortDecimalsReadAsTheGeneralFormsOfTheSameValue) {
    // Each pair: a text in the short form (sign, up to 14 digits, up to four decimals) and the same
    // value in a form only the general reading takes (blanks, exponent, more decimals).
    const std::pair<const char*, const char*> cases[] = {
        {"-12345.6789", "-1.23456789e4"},
        {"0.5", " 0.50000 "},
        {"7", "7e0"},
        {"+3.25", "3.2500"},
        {"-0", "-0.0e5"},
        {"99999999999999.9999", "9.99999999999999999e13"},
        {"00012.3400", "12.34000"},
        {".0001", "1E-04"},
        {"-5.", "-5.00000"},
    };
    for (const auto& [short_form, general_form] : cases) {
        const auto a = Fixed4::FromText(short_form);
        const auto b = Fixed4::FromText(general_form);
        ASSERT_TRUE(a.has_value() && b.has_value()) << short_form;
        EXPECT_EQ(a->raw(), b->raw()) << short_form;
    }
    // Nineteen digits of raw value still fit, since the int64 maximum is about 9.22e18.
    EXPECT_EQ(Fixed4::FromText("99999999999999.9999")->raw(), 999'999'999'999'999'999);
    EXPECT_EQ(Fixed4::FromText("-0.0001")->raw(), -1);
}

TEST(Fixed4, DivisionRoundsHalvesToEvenWhateverTheWidthOfTheNumerator) {
    // Each quotient once with a numerator of 64 bits and once moved by an even multiple of 2^66
    // divisors away from zero, where only 128-bit arithmetic holds it: the rounding must agree.
    const struct {
        std::int64_t numerator, divisor, quotient;
    } cases[] = {
        {25, 10, 2},
        {35, 10, 4},
        {26, 10, 3},
        {24, 10, 2},
        {-25, 10, -2},
        {-35, 10, -4},
        {-26, 10, -3},
        {0, 10, 0},
        {5000, 10000, 0},
        {15000, 10000, 2},
        {-5000, 10000, 0},
        {-15001, 10000, -2},
        {123456789, 7, 17636684},
    };
    // Shifting every quotient by the even amount 2^66 keeps its parity, so a half must still round
    // toward the same neighbour. For example, 25/10 gives 2, and (25 + 2^66·10)/10 must give 2 +
    // 2^66.
    const Int128 far = static_cast<Int128>(1) << 66;
    for (const auto& c : cases) {
        EXPECT_EQ(DivideRoundHalfEven(c.numerator, c.divisor), c.quotient) << c.numerator << " / " << c.divisor;
        // The shift follows the numerator's sign, so negative cases move further below zero and
        // keep their sign.
        const Int128 away = c.numerator < 0 ? -far : far;
        EXPECT_TRUE(DivideRoundHalfEven(c.numerator + away * c.divisor, c.divisor) == c.quotient + away)
            << c.numerator << " / " << c.divisor;
    }
}

TEST(Fixed4, TextsThatAreNotWholeNumbersFail) {
    // "922337203685477.5808" is one raw unit past INT64_MAX and "1e300" lies far beyond it, so
    // both range failures are refused like malformed text.
    for (const char* text :
         {"", "-", ".", "+.", "1a", "abc", "1e", "1..2", "1.2.3", "-.", "922337203685477.5808", "1e300"})
        EXPECT_FALSE(Fixed4::FromText(text).has_value()) << text;
}

TEST(Fixed4, DoubleConversionRoundsHalvesToEven) {
    EXPECT_EQ(Fixed4::FromDouble(0.5)->raw(), 5000);
    // 1/32 and 3/32 are exact binary values whose ten-thousandths end in exactly one half.
    EXPECT_EQ(Fixed4::FromDouble(0.03125)->raw(), 312);
    EXPECT_EQ(Fixed4::FromDouble(0.09375)->raw(), 938);
    EXPECT_EQ(Fixed4::FromDouble(-0.03125)->raw(), -312);
    // 1e16 would need a raw value of 1e20, above the int64 maximum of about 9.22e18.
    EXPECT_FALSE(Fixed4::FromDouble(1e16).has_value());
    EXPECT_FALSE(Fixed4::FromDouble(std::numeric_limits<double>::infinity()).has_value());
}

TEST(Fixed4, ArithmeticReportsOverflowAsAFailedStep) {
    const auto max = Fixed4::FromRaw(std::numeric_limits<std::int64_t>::max());
    EXPECT_FALSE(max.Add(Fixed4::FromRaw(1)).has_value());
    // -max is INT64_MIN + 1, so this result would be INT64_MIN. Sub is expected to refuse even
    // that value.
    EXPECT_FALSE(Fixed4::FromRaw(-max.raw()).Sub(Fixed4::FromRaw(1)).has_value());
    // 1e8 · 1e8 = 1e16, whose raw value of 1e20 does not fit.
    EXPECT_FALSE(Fixed4::FromText("100000000")->Mul(*Fixed4::FromText("100000000")).has_value());
    // 1.5 · 2.5 = 3.75: the raw product 15000 · 25000 is scaled back by 10000 to give 37500.
    EXPECT_EQ(Fixed4::FromText("1.5")->Mul(*Fixed4::FromText("2.5"))->raw(), 37500);
    // 0.0001 * 0.5 = 0.00005 rounds to even (0); 0.0003 * 0.5 = 0.00015 rounds to 0.0002.
    EXPECT_EQ(Fixed4::FromText("0.0001")->Mul(*Fixed4::FromText("0.5"))->raw(), 0);
    EXPECT_EQ(Fixed4::FromText("0.0003")->Mul(*Fixed4::FromText("0.5"))->raw(), 2);
}

TEST(ExactSums, SpreadSurvivesLargeCommonLeadingDigits) {
    MomentSums near;
    MomentSums shifted;
    // Both series step by 0.1, so the mean is 0.2, the squared deviations sum to 0.02 and the
    // sample sd is 0.1. near adds 1000000 to every value, and its sd must still come out at 0.1.
    for (const char* t : {"1000000.1", "1000000.2", "1000000.3"}) near.Add(Fixed4::FromText(t)->raw());
    for (const char* t : {"0.1", "0.2", "0.3"}) shifted.Add(Fixed4::FromText(t)->raw());
    EXPECT_DOUBLE_EQ(near.Mean(), 1000000.2);
    EXPECT_DOUBLE_EQ(*near.SampleSd(), *shifted.SampleSd());
    EXPECT_NEAR(*near.SampleSd(), 0.1, 1e-15);
}

TEST(ExactSums, RemovingAValueUndoesItExactly) {
    MomentSums sums;
    // After the Remove, the sums hold raw 10000, 20000 and 30000, that is 1, 2 and 3: mean 2 and
    // sample sd 1.
    sums.Add(10000);
    sums.Add(20000);
    sums.Add(123456789);
    sums.Remove(123456789);
    sums.Add(30000);
    EXPECT_EQ(sums.count(), 3);
    EXPECT_DOUBLE_EQ(sums.Mean(), 2.0);
    EXPECT_DOUBLE_EQ(*sums.SampleSd(), 1.0);
    // With no values added there is no corrected sum of squares.
    EXPECT_FALSE(MomentSums().CorrectedSumOfSquares().has_value());
}

TEST(ExactSums, ProductsAreRoundedToFourDecimalsBeforeSumming) {
    CoMomentSums sums;
    // x·y = 0.00005 rounds to 0.0000 (halves to even): lxy = 0 − (0.0001 · 0.5) / 1.
    sums.Add(1, 5000);
    EXPECT_DOUBLE_EQ(*sums.CorrectedSumOfProducts(), -0.00005);
    CoMomentSums line;
    // y is 2x plus a shift of 1000000, so the shift must cancel out of the corrected sum of
    // products.
    for (int k = 1; k <= 5; ++k) line.Add(k * 10000, (2 * k + 1000000) * 10000LL);
    EXPECT_DOUBLE_EQ(*line.CorrectedSumOfProducts(), 20.0);  // lxy = 2 · lxx, lxx = 10
}

}  // namespace
}  // namespace vz

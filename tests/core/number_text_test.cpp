/*
 * Checks the number-text helpers against worked tables. AddLeadingZero repairs a text that starts
 * with "." or "-.". FormatFourDecimals rounds numeric text to four decimals on its decimal digits
 * and leaves non-numeric text alone. PlainText prints a double with at most 15 significant digits
 * and switches to an E exponent at the extremes. ReadLeadingNumber reads the number at a text's
 * start, giving 0 when there is none. HasLeadingNumber tells a real leading 0 apart from that
 * case, and IsNumericText accepts only a text that is a number as a whole.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vz {
namespace {

struct TextCase {
    const char* input;
    const char* leading_zero;
    const char* four_decimals;
};

TEST(NumberText, ExampleTableOfTheDisplayFormatting) {
    const TextCase cases[] = {
        {".5", "0.5", "0.5000"},
        {"-.25", "-0.25", "-0.2500"},
        {".", "0.", "0.0000"},
        {"2", "2", "2.0000"},
        {"0.12345", "0.12345", "0.1235"},
        {"1E-05", "1E-05", "0.0000"},
        {"12345.6", "12345.6", "12345.6000"},
        {"5.", "5.", "5.0000"},
        {"", "", ""},
        {"abc", "abc", "abc"},
    };
    for (const auto& c : cases) {
        // Each input is run through both helpers, so one table documents the two display forms
        // side by side.
        EXPECT_EQ(AddLeadingZero(c.input), c.leading_zero) << c.input;
        EXPECT_EQ(FormatFourDecimals(c.input), c.four_decimals) << c.input;
    }
}

TEST(NumberText, LeadingZeroRepairsOnlyTheLeadingForms) {
    EXPECT_EQ(AddLeadingZero("-."), "-0.");
    EXPECT_EQ(AddLeadingZero("-.5-.5"), "-0.5-0.5");  // every "-." once a text starts with it
    EXPECT_EQ(AddLeadingZero("1.-."), "1.-.");
    EXPECT_EQ(AddLeadingZero("-5."), "-5.");
    EXPECT_EQ(AddLeadingZero("0.5"), "0.5");
}

TEST(NumberText, FourDecimalsRoundHalvesAwayFromZeroOnTheDecimalText) {
    const std::pair<const char*, const char*> cases[] = {
        {"2.00005", "2.0001"},
        {"-2.00005", "-2.0001"},
        {"0.00004", "0.0000"},
        {"9.99995", "10.0000"},
        {"-0.00001", "0.0000"},
        {"1E+20", "100000000000000000000.0000"},
        {"1.5E-3", "0.0015"},
        {"+3", "3.0000"},
        {"-", "-"},
        {"1a", "1a"},
        {"1e", "1e"},
        {"1000000.2", "1000000.2000"},
    };
    // Rounding works on the decimal digits. 2.00005 goes up to 2.0001, 9.99995 carries into
    // 10.0000, and -0.00001 becomes 0.0000 without a minus sign. An exponent is written out in
    // full, and text that is not a whole number, such as "1e", is returned as it is.
    for (const auto& [in, out] : cases) EXPECT_EQ(FormatFourDecimals(in), out) << in;
}

TEST(NumberText, PlainTextKeepsFifteenSignificantDigits) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {2, "2"},
        {0.5, "0.5"},
        {-0.25, "-0.25"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-1.5e-7, "-1.5E-07"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1000000.2, "1000000.2"},
        {0.1 + 0.2, "0.3"},
    };
    // 2/3 ends in ...667 by rounding to 15 digits, and 0.1 + 0.2 prints as 0.3 because its error
    // lies past the fifteenth digit. 0.00001 and 1e15 switch to the exponent form, 0.0001 and
    // 123456789012345 do not, and NaN gives empty text.
    for (const auto& [value, text] : cases) EXPECT_EQ(PlainText(value), text) << value;
    EXPECT_EQ(PlainText(std::nan("")), "");
}

TEST(NumberText, LeadingNumberReading) {
    const std::pair<const char*, double> cases[] = {
        {"1 234", 1234}, {"12kg", 12},   {"1e3", 1000}, {"abc", 0},     {"", 0},   {"-3", -3},   {" 2.5 ", 2.5},
        {".5", 0.5},     {"-.5x", -0.5}, {"1e", 1},     {"1.2.3", 1.2}, {"+7", 7}, {"\t4\n", 4}, {"--1", 0},
    };
    // Blanks inside and around the number are passed over, so "1 234" reads as 1234. Reading stops
    // at the first character that cannot continue the number, so "1.2.3" gives 1.2, and "--1"
    // gives 0.
    for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(ReadLeadingNumber(text), value) << text;
}

TEST(NumberText, ALeadingZeroIsToldFromNoNumber) {
    // ReadLeadingNumber gives 0 both for "0kg" and for "abc", so only HasLeadingNumber tells the
    // two apart.
    for (const char* yes : {"0", "0.0000", " -0", "0kg", "12", ".5"}) EXPECT_TRUE(HasLeadingNumber(yes)) << yes;
    for (const char* no : {"", " ", "-", ".", "abc", "--1"}) EXPECT_FALSE(HasLeadingNumber(no)) << no;
}

TEST(NumberText, NumericTextRecognition) {
    for (const char* yes : {"1", "-1", "+1.5", "0.", "1e5", "1E-05", " 3 ", "0.0"})
        EXPECT_TRUE(IsNumericText(yes)) << yes;
    // Unlike ReadLeadingNumber, IsNumericText rejects any trailing text, an unfinished exponent
    // and blanks inside the number, while blanks around it are allowed.
    for (const char* no : {"", "-", ".", "1a", "1e", "1e+", "1..2", "a1", "1 2"}) EXPECT_FALSE(IsNumericText(no)) << no;
}

}  // namespace
}  // namespace vz

/*
 * Checks IsPlainTextForm, which tells whether a text is exactly what PlainText would print for its
 * value. It does so through a fixed list of accepted and refused texts, and a seeded random sweep
 * that ties the predicate to PlainText.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "core/number_text.h"

namespace vz {
namespace {

// The refused texts give the rules: no leading or trailing zeros, no "-0", no plus sign, no
// exponent, no blanks or units, at most 15 significant digits, and nothing below 0.0001 in size.
TEST(PlainTextForm, TellsTextsThatAreAlreadyTheirOwnPlainText) {
    for (const char* yes :
         {"0", "12.5", "-3", "0.0001", "-0.0001", "123456789012345", "0.123456789012345", "1000000.1234"})
        EXPECT_TRUE(IsPlainTextForm(yes)) << yes;
    for (const char* no : {"", "-", "-0", "0.0", "3.50", "007", ".5", "5.", "+1", "1e3", "0.00001", "1234567890123456",
                           "0.1234567890123456", "12kg", " 1", "1E-05"})
        EXPECT_FALSE(IsPlainTextForm(no)) << no;
}

TEST(PlainTextForm, AgreesWithPlainTextOnRandomValues) {
    // A fixed seed makes every run draw the same 20000 values, so a failure can be repeated.
    std::mt19937_64 random(20240105);
    // Mantissas of 1 to 17 digits with exponents from -8 to 16 reach both the too-small and the
    // too-many-digits sides of the form.
    std::uniform_int_distribution<int> digits(1, 17), exponent(-8, 16);
    for (int i = 0; i < 20000; ++i) {
        std::string text = random() % 2 ? "-" : "";
        const int n = digits(random);
        for (int k = 0; k < n; ++k) text += static_cast<char>('0' + random() % 10);
        text.append("e").append(std::to_string(exponent(random)));
        const std::string plain = PlainText(std::strtod(text.c_str(), nullptr));
        // The plain text of a value is in the form; a text in the form is its own plain text.
        EXPECT_EQ(IsPlainTextForm(plain), plain.find('E') == std::string::npos) << plain;
        if (IsPlainTextForm(plain)) {
            // A text in the form must read back to the same value and print as the same text.
            EXPECT_EQ(PlainText(std::strtod(plain.c_str(), nullptr)), plain);
        }
    }
}

}  // namespace
}  // namespace vz

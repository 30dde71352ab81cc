/*
 * Turns a statistic and its critical values into a p-level text. The text overloads read critical
 * values back with ReadLeadingNumber, so an empty or dash text counts as 0.
 */
#include "core/significance.h"

#include "core/number_text.h"

namespace vz {

// t is compared as given, with no absolute value taken, and NaN fails every test. Against positive
// critical values, both a negative t and NaN give "p > 0.05".
std::string JudgeT(double t, double c05, double c01, double c001) {
    if (c05 <= t && t < c01) return "p < 0.05";
    if (c01 <= t && t < c001) return "p < 0.01";
    if (t >= c001) return "p < 0.001";
    return "p > 0.05";
}

std::string JudgeT(double t, const TCriticalTexts& critical) {
    return JudgeT(t, ReadLeadingNumber(critical.c05), ReadLeadingNumber(critical.c01),
                  ReadLeadingNumber(critical.c001));
}

std::string TResultLine(double t, const TCriticalTexts& critical) {
    return "t = " + FormatFourDecimals(t) + "  " + JudgeT(t, critical);
}

// Tested from the stricter level down, so a statistic at or above both values reports "p < 0.01".
std::string JudgeTwoLevels(double statistic, double critical05, double critical01) {
    if (statistic >= critical01) return "p < 0.01";
    if (statistic >= critical05) return "p < 0.05";
    return "p > 0.05";
}

// Judging the caption makes the text agree with what is shown: a value of 2.99996 shown as
// "3.0000" reaches a critical value of 3.
std::string JudgeDisplayedValue(const std::string& caption, double critical05, double critical01) {
    return JudgeTwoLevels(ReadLeadingNumber(caption), critical05, critical01);
}

}  // namespace vz

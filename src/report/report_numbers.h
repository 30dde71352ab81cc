#pragma once
// The number texts of the report (the results paragraph and its tables), shared by every method and
// by both report languages.
//
// Conventions:
// - Rounding is decimal, on the number's plain text (its 15 significant digits, as the panels'
//   captions use it), halves away from zero: 2.345 gives 2.35 and -2.345 gives -2.35 at two
//   decimals, whatever the binary neighbours of those numbers are. At four decimals the text is
//   that of the panels' FormatFourDecimals.
// - A negative number carries the ASCII hyphen-minus "-"; a value that rounds to zero has no sign
//   ("0.00", never "-0.00").
// - A value that cannot be computed (NaN) is the empty text; an infinite one (the upper limit of an
//   odds ratio with an empty cell) is "∞" or "-∞".
// - Statistics (t, χ², z, r, odds ratios, ...) take two decimals in the paragraph and four in the
//   tables, as the panels' captions do.
// - P values take three decimals: "P = 0.019". Below 0.001 the text is "P < 0.001" (never
//   "P = 0.000"); a P that would read 1.000 (from 0.9995 on) is "P > 0.999", since no test shows
//   that the data are certain. A P just below 0.05 or 0.01 that would round up to the level itself
//   takes as many more decimals (up to six) as it needs to stay below it: 0.04996 is
//   "P = 0.04996", not "P = 0.050", so that the text never contradicts the verdict "p < 0.05".
// - Confidence intervals are "a～b" with the full-width tilde: "0.52～3.28", "-1.20～-0.35".
// - In an English report (APA style) the P value is "p = .019", "p < .001" and "p > .999" (".019",
//   "<.001", ">.999" in a table: no leading zero, as for any figure that cannot exceed 1), and a
//   confidence interval is "[0.52, 3.28]".

#include <string>
#include <string_view>

#include "report/report_language.h"

namespace vz {

// Decimals of a statistic in the results paragraph and in a table.
inline constexpr int kParagraphDecimals = 2;
inline constexpr int kTableDecimals = 4;
// Decimals of a P value.
inline constexpr int kPDecimals = 3;

// The separator of the two limits of a confidence interval: the full-width tilde U+FF5E.
inline constexpr std::string_view kCiSeparator = "\xEF\xBD\x9E";

// The value rounded to `decimals` places (0 to 15) with exactly that many decimals: (2.345, 2) gives
// "2.35", (-0.004, 2) gives "0.00", (1e-5, 4) gives "0.0000", (12, 0) gives "12".
std::string FormatStatistic(double value, int decimals);

enum class PStyle {
    kSentence,   // "P = 0.019", "P < 0.001", "P > 0.999"; in English "p = .019", "p < .001", "p > .999"
    kTableCell,  // "0.019", "<0.001", ">0.999"; in English ".019", "<.001", ">.999"
};

// A two-sided P value in the style asked for; the empty text for NaN or a value outside [0, 1].
std::string FormatP(double p, PStyle style = PStyle::kSentence, ReportLanguage language = ReportLanguage::kChinese);

// "low～high" (in English "[low, high]") with both limits at `decimals` places; the empty text when
// either limit is NaN.
std::string FormatCi(double low, double high, int decimals, ReportLanguage language = ReportLanguage::kChinese);

// A figure's text without the zero before its decimal point, as APA writes figures that cannot
// exceed 1 (r, R², κ, proportions): "0.77" gives ".77", "-0.34" gives "-.34"; other texts as they are.
std::string WithoutLeadingZero(std::string text);

}  // namespace vz

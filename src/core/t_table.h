#pragma once
// The t critical-value table (the text of the multi-line box Text14), the look-up of a row by
// degrees of freedom and the significance judgement of a t statistic. Used by the paired and the
// two-sample t-test and by the test of a correlation coefficient.

#include <span>
#include <string>
#include <string_view>

namespace vz {

// The 55 lines of Text14: a heading, rule lines, the column heading "双侧 0.05 0.01 0.001", the
// 50 data rows for df 1 to 40, 50, 60, 70, 80, 90, 100, 200, 500, 1000 and "∝" (infinity), and a
// closing rule. In a data row, characters 1-7 hold the df (left-aligned), 8-12 the two-sided
// 0.05 value, 17-21 the 0.01 value and 26-30 the 0.001 value; the infinity row, whose df is the
// single character "∝", has its values one character further left (7, 16, 25). Every value is
// five characters, exactly as the panels show it.
std::span<const std::string_view> TTableLines();

// Line k (0-based) of a multi-line box's text, without its line break; the empty text for a line
// that does not exist.
std::string_view GetTextLine(std::span<const std::string_view> box, int k);

// The three two-sided critical values of a table row, as the table writes them.
struct TCriticalTexts {
    std::string c05;
    std::string c01;
    std::string c001;
    bool operator==(const TCriticalTexts&) const = default;
};

// The row that applies to df: the row of the largest tabulated df not above df (df 45 takes the
// row of 40, df 750 that of 500), df 1000 its own row and any larger df the infinity row. A df
// below 1 meets the rule line above the first data row, whose value positions hold dashes; the
// callers do not look up such a df. NaN finds no row and gives empty texts.
TCriticalTexts LookUpTCritical(double df);

// "p < 0.05", "p < 0.01", "p < 0.001" or "p > 0.05": the first level whose critical value t
// reaches (equality counts as reaching it), tested in the order 0.05, 0.01, 0.001.
std::string JudgeT(double t, double c05, double c01, double c001);

// JudgeT with the critical values read back from their texts as numbers, as the panels read
// them back from their captions.
std::string JudgeT(double t, const TCriticalTexts& critical);

// The result line of the t-tests: "t = " and t with four decimals, two blanks, and the judgement
// of the unrounded t, e.g. "t = 2.6833  p < 0.05".
std::string TResultLine(double t, const TCriticalTexts& critical);

}  // namespace vz

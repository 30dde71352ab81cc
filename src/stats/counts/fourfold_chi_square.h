#pragma once
// The fourfold (2 x 2) table shared by two tests: the chi-square test of two groups against a
// positive/negative outcome, and the paired (McNemar) chi-square test of a before/after table.
// Cells a, b (first row) and c, d (second row) are entered as counts; both tests have one degree
// of freedom and the critical values 3.84 (0.05) and 6.63 (0.01).

#include <array>
#include <string>

#include "core/fixed4.h"

namespace vz {

// The critical values of chi-square with 1 df at 0.05 and 0.01, as both panels print them.
inline constexpr double kFourfoldCritical05 = 3.84;
inline constexpr double kFourfoldCritical01 = 6.63;

// The four cells in the order of their boxes. A box whose text is not a number counts 0.
struct FourfoldCells {
    Fixed4 a, b, c, d;
};

// Each text converted exactly to four decimals (halves to even); "", "-", ".", "1.2.3" and "1a2"
// count 0.
FourfoldCells ReadFourfoldCells(const std::array<std::string, 4>& texts);

// The five total captions, shown whatever method is selected.
struct FourfoldTotalCaptions {
    std::string column1;  // a + c
    std::string column2;  // b + d
    std::string row1;     // a + b
    std::string row2;     // c + d
    std::string total;    // the grand total, with its decimals
};
FourfoldTotalCaptions ComputeFourfoldTotals(const FourfoldCells& cells);

// n: the grand total rounded to a whole number, halves to even.
Int128 FourfoldCaseCount(const FourfoldCells& cells);

// The captions of the fourfold panel Picture4(3); the flags tell how they came about.
struct FourfoldCaptions {
    std::array<std::string, 4> theoretical;  // T of a, b, c, d ("15.0000"); empty when n is 0
    std::string n;                           // "70"
    std::string chi_square;                  // "5.8333"; empty when it cannot be computed
    std::string judgement;                   // judgement, or the warning when it applies
    bool corrected = false;                  // the continuity-corrected formula was used
    bool warning = false;                    // n < 40 or a theoretical number below 1
};

// The plain formula when every theoretical number is at least 5, otherwise the continuity-
// corrected one, n (|ad - bc| - n/2)^2 / ((a+b)(c+d)(a+c)(b+d)) with the bracket kept at zero or
// above. The judgement compares the four-decimal value with 3.84 and 6.63.
FourfoldCaptions FourfoldChiSquare(const FourfoldCells& cells);

// The captions of the paired panel Picture4(4).
struct PairedChiSquareCaptions {
    std::string n;           // number of pairs
    std::string chi_square;  // empty when b + c is 0
    std::string judgement;   // empty when chi_square is
    bool corrected = false;  // b + c below 40
};

// (b - c)^2 / (b + c) from 40 discordant pairs on, otherwise (|b - c| - 1)^2 / (b + c).
PairedChiSquareCaptions PairedChiSquare(const FourfoldCells& cells);

// The warning of the fourfold test.
inline const char* const kFourfoldWarning = "当n < 40或理论数(T)< 1时，不适合使用本法。";

}  // namespace vz

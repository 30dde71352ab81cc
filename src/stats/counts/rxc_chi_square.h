#pragma once
// The Pearson chi-square test of an R x C table of counts entered into a fixed 3 x 4 grid. Rows
// and columns whose total is not positive are not part of the table, so any table from 2 x 3 or
// 3 x 2 up to 3 x 4 can be entered; a 2 x 2 table belongs to the fourfold test.

#include <array>
#include <string>

namespace vz {

// Critical values of chi-square for 2 to 6 degrees of freedom at 0.05 and 0.01, as printed.
struct ChiSquareCriticalRow {
    int df;
    const char* at05;
    const char* at01;
};
// The row of df 2..6; nullptr for any other df.
const ChiSquareCriticalRow* ChiSquareCritical(int df);

// The totals of the R x C grid and the captions of its panel Picture4(5).
struct RxCCaptions {
    std::array<std::string, 4> column_totals;  // C1..C4
    std::array<std::string, 3> row_totals;     // R1..R3
    std::string grand_total;
    std::array<std::string, 12> theoretical;  // Cj Ri / n of every box, unrounded; empty when n is 0
    int df = 0;
    std::string n;           // the grand total, when the results are shown
    std::string critical05;  // "5.99"
    std::string critical01;  // "9.21"
    std::string chi_square;  // "4.0000"
    std::string judgement;   // "p > 0.05"
    bool warning = false;    // too many small theoretical numbers: the results stay empty
};

// x holds the twelve boxes row by row (box k in row k / 4, column k % 4). With df below 2 every
// total and result is empty; with a theoretical number in (0, 1), or more than one in [1, 5)
// (more than two for a full 3 x 4 table), the warning replaces the results.
RxCCaptions RxCChiSquare(const std::array<double, 12>& x);

}  // namespace vz

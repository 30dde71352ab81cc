/*
 * Fills the captions of a fixed 3 x 4 grid: the totals, the theoretical numbers, df, the critical
 * values, chi-square and its judgement. Each later step reads totals back from their shown text
 * through Shown, so results follow the displayed numbers. A df of 1 or less clears the totals
 * again. Small theoretical numbers raise the warning in place of the results.
 */
#include "stats/counts/rxc_chi_square.h"

#include <cmath>

#include "core/number_text.h"
#include "core/significance.h"

namespace vz {
namespace {

// Only df 2, 3, 4 and 6 can arise: (2 − 1) or (3 − 1) times (2 − 1) to (4 − 1), excluding 2 x 2.
constexpr ChiSquareCriticalRow kCritical[] = {
    {2, "5.99", "9.21"}, {3, "7.81", "11.34"}, {4, "9.49", "13.28"}, {5, "11.07", "15.09"}, {6, "12.59", "16.81"},
};

// A total is shown as plain text and later steps use the shown number.
double Shown(const std::string& caption) { return ReadLeadingNumber(caption); }

}  // namespace

const ChiSquareCriticalRow* ChiSquareCritical(int df) {
    for (const ChiSquareCriticalRow& row : kCritical)
        if (row.df == df) return &row;
    return nullptr;
}

RxCCaptions RxCChiSquare(const std::array<double, 12>& x) {
    RxCCaptions out;
    double grand = 0;
    for (int j = 0; j < 4; ++j) out.column_totals[j] = PlainText(x[j] + x[j + 4] + x[j + 8]);
    for (int i = 0; i < 3; ++i) out.row_totals[i] = PlainText(x[4 * i] + x[4 * i + 1] + x[4 * i + 2] + x[4 * i + 3]);
    for (double v : x) grand += v;
    out.grand_total = PlainText(grand);

    const double n = Shown(out.grand_total);
    double chi_square = 0;
    bool computable = true;
    for (std::size_t k = 0; k < 12; ++k) {
        // Box k sits in row k / 4 and column k % 4, so k = 6 is row 1, column 2.
        const double expected_times_n = Shown(out.column_totals[k % 4]) * Shown(out.row_totals[k / 4]);
        if (n == 0) {
            // A nonzero product with a grand total shown as 0 means the shown totals disagree, so
            // no chi-square is given.
            if (expected_times_n != 0) computable = false;
            continue;  // no theoretical number without cases
        }
        const double expected = expected_times_n / n;
        out.theoretical[k] = PlainText(expected);
        // Boxes in an empty row or column have expected 0 and are skipped, which avoids 0 / 0.
        if (expected_times_n != 0) chi_square += (x[k] - expected) * (x[k] - expected) / expected;
    }
    if (!std::isfinite(chi_square)) computable = false;

    int rows = 0, columns = 0;
    for (const std::string& t : out.row_totals) rows += Shown(t) > 0;
    for (const std::string& t : out.column_totals) columns += Shown(t) > 0;
    // Only rows and columns with a positive total count. Three rows and two columns give (3 − 1)(2
    // − 1) = 2.
    out.df = (rows - 1) * (columns - 1);

    if (out.df <= 1) {
        // Not an R x C table: the totals disappear again.
        for (std::string& t : out.column_totals) t.clear();
        for (std::string& t : out.row_totals) t.clear();
        out.grand_total.clear();
        return out;
    }

    bool too_small = false;
    int small = 0;
    for (const std::string& t : out.theoretical) {
        const double v = Shown(t);
        if (v > 0 && v < 1) too_small = true;
        if (v >= 1 && v < 5) ++small;
    }
    // A full 3 x 4 table (df 6) tolerates two theoretical numbers in [1, 5), and smaller tables
    // tolerate one.
    const bool too_many = out.df < 6 ? small > 1 : small > 2;
    if (too_small || too_many) {
        out.warning = true;
        return out;
    }

    // Not null here, because df is above 1 and at most 6, and every reachable value has a row.
    const ChiSquareCriticalRow* critical = ChiSquareCritical(out.df);
    out.critical05 = critical->at05;
    out.critical01 = critical->at01;
    out.n = out.grand_total;
    // When the table is not computable, the critical values and n are still shown but chi-square
    // and the judgement stay empty.
    if (computable) {
        out.chi_square = FormatFourDecimals(chi_square);
        out.judgement = JudgeDisplayedValue(out.chi_square, Shown(out.critical05), Shown(out.critical01));
    }
    return out;
}

}  // namespace vz

/*
 * Computes the captions of the 2 x 2 chi-square panels from cells held as exact ten-thousandth
 * counts. Totals and ad − bc are formed in Int128 from the raw Fixed4 values and only then turned
 * into doubles for the statistic. n is the grand total rounded to a whole number. The fourfold
 * test chooses the plain or the continuity-corrected formula from the theoretical numbers. Both
 * tests judge the four-decimal caption rather than the unrounded value.
 */
#include "stats/counts/fourfold_chi_square.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/number_text.h"
#include "core/scaled_decimal.h"
#include "core/significance.h"

namespace vz {
namespace {

// Raw Fixed4 values are whole counts of 1/kScale, so kScale converts between raw and decimal
// values.
constexpr Int128 kScale = Fixed4::kScale;

// Exact text of a count of ten-thousandths: "12", "12.5", "-0.25".
std::string DecimalText(Int128 raw) { return ScaledTextTrimmed(raw, 4); }

// A whole number times the scale is its raw form, so n = 70 prints as "70".
std::string WholeText(Int128 value) { return DecimalText(value * kScale); }

double ToDouble(Int128 raw) { return static_cast<double>(raw) / static_cast<double>(kScale); }

// The totals in ten-thousandths; Int128 holds any sum of four cells.
struct RawTotals {
    Int128 row1, row2, column1, column2, total;
};

RawTotals Totals(const FourfoldCells& k) {
    const Int128 a = k.a.raw(), b = k.b.raw(), c = k.c.raw(), d = k.d.raw();
    return {a + b, c + d, a + c, b + d, a + b + c + d};
}

}  // namespace

FourfoldCells ReadFourfoldCells(const std::array<std::string, 4>& texts) {
    // A text Fixed4 cannot read counts as zero instead of refusing the whole table.
    const auto read = [](const std::string& t) { return Fixed4::FromText(t).value_or(Fixed4()); };
    return {read(texts[0]), read(texts[1]), read(texts[2]), read(texts[3])};
}

FourfoldTotalCaptions ComputeFourfoldTotals(const FourfoldCells& cells) {
    const RawTotals t = Totals(cells);
    return {DecimalText(t.column1), DecimalText(t.column2), DecimalText(t.row1), DecimalText(t.row2),
            DecimalText(t.total)};
}

// A total of 12.5 rounds to 12 and 13.5 rounds to 14.
Int128 FourfoldCaseCount(const FourfoldCells& cells) { return DivideRoundHalfEven(Totals(cells).total, kScale); }

FourfoldCaptions FourfoldChiSquare(const FourfoldCells& cells) {
    FourfoldCaptions out;
    const RawTotals t = Totals(cells);
    const Int128 n = FourfoldCaseCount(cells);
    out.n = WholeText(n);
    const double nd = static_cast<double>(n);
    const double row1 = ToDouble(t.row1), row2 = ToDouble(t.row2);
    const double column1 = ToDouble(t.column1), column2 = ToDouble(t.column2);

    // Theoretical numbers: row total times column total over n. T of d is held to four
    // decimals, as shown, for the comparisons below.
    bool below_one = false;
    bool all_five = false;
    if (n != 0) {
        // Only T of d goes through Fixed4. When FromDouble gives no value, that cell's caption
        // stays empty and the plain formula is not chosen.
        const std::optional<Fixed4> td = Fixed4::FromDouble(row2 * column2 / nd);
        const std::array<std::optional<double>, 4> theoretical = {
            row1 * column1 / nd, row1 * column2 / nd, row2 * column1 / nd,
            td ? std::optional<double>(td->ToDouble()) : std::nullopt};
        all_five = true;
        for (std::size_t i = 0; i < 4; ++i) {
            if (!theoretical[i]) {
                all_five = false;
                continue;
            }
            out.theoretical[i] = FormatFourDecimals(*theoretical[i]);
            if (*theoretical[i] < 1) below_one = true;
            // The negated form also treats a NaN theoretical number as below 5, which forces the
            // corrected formula.
            if (!(*theoretical[i] >= 5)) all_five = false;
        }
    }

    // ad - bc exactly: each product of two ten-thousandth counts fits in 127 bits.
    const Int128 cross = static_cast<Int128>(cells.a.raw()) * cells.d.raw() -
                         static_cast<Int128>(cells.b.raw()) * cells.c.raw();
    // Both factors carry the scale, so the product is divided by the scale squared to get back to
    // count units.
    const double difference = static_cast<double>(cross) / static_cast<double>(kScale * kScale);
    const double denominator = row1 * row2 * column1 * column2;  // a double cannot overflow here
    out.corrected = !all_five;
    if (n != 0 && denominator != 0) {
        // The corrected bracket is clamped at zero, so |ad − bc| below n/2 gives chi-square 0
        // rather than the square of a negative number.
        const double bracket = out.corrected ? std::max(0.0, std::fabs(difference) - nd / 2) : difference;
        const double chi_square = nd * bracket * bracket / denominator;
        // A non-finite result leaves both the chi-square caption and the judgement empty.
        if (std::isfinite(chi_square)) {
            out.chi_square = FormatFourDecimals(chi_square);
            out.judgement = JudgeDisplayedValue(out.chi_square, kFourfoldCritical05, kFourfoldCritical01);
        }
    }

    // The warning is decided after the statistic and replaces any judgement: with n = 30 the
    // chi-square caption still shows, but the judgement is the warning text.
    out.warning = n < 40 || below_one;
    if (out.warning) out.judgement = kFourfoldWarning;
    return out;
}

PairedChiSquareCaptions PairedChiSquare(const FourfoldCells& cells) {
    PairedChiSquareCaptions out;
    out.n = WholeText(FourfoldCaseCount(cells));
    const Int128 discordant = static_cast<Int128>(cells.b.raw()) + cells.c.raw();
    // With no discordant pairs the formula would divide by zero, so only n is filled.
    if (discordant == 0) return out;
    const double sum = ToDouble(discordant);
    const double difference = ToDouble(static_cast<Int128>(cells.b.raw()) - cells.c.raw());
    // The comparison is made in raw units, 40 · kScale, so 39.5 discordant pairs still use the
    // corrected formula.
    out.corrected = discordant < 40 * kScale;
    // The corrected bracket is not clamped: b = c gives 1 / (b + c), as McNemar's formula does.
    const double bracket = out.corrected ? std::fabs(difference) - 1 : difference;
    const double chi_square = bracket * bracket / sum;
    if (!std::isfinite(chi_square)) return out;
    out.chi_square = FormatFourDecimals(chi_square);
    out.judgement = JudgeDisplayedValue(out.chi_square, kFourfoldCritical05, kFourfoldCritical01);
    return out;
}

}  // namespace vz

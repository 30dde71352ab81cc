#pragma once
// What the reports of the methods share: the statistical symbols in italics, the cells of the
// three-line tables, the phrases of the results paragraph, the check of normality and the sentence
// that says why a panel's table verdict and the exact P disagree.
//
// Conventions of the cells: a figure that cannot be computed is "—", a figure still being computed
// "计算中…"; a cell left empty means the figure does not apply to that row. Statistics take four
// decimals, P values the table style of FormatP, degrees of freedom their whole number ("18") or
// two decimals when fractional ("17.78", Welch), descriptive figures four decimals ("10.0000±2.0000",
// "9.5000(8.0000, 11.0000)"), percentages one decimal ("15 (62.5%)").
//
// Conventions of the paragraph: statistics take two decimals ("t = 2.68"), P the sentence style of
// FormatP with an italic P, confidence intervals "95%CI：a～b"; a sentence whose figure cannot be
// computed is left out rather than written with a blank. The verdict at α = 0.05 comes from the
// exact P.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_document.h"
#include "report/report_numbers.h"
#include "stats/exact_inputs.h"
#include "stats/order_statistics.h"
#include "stats/shapiro_wilk.h"

namespace vz {

inline constexpr const char* kPendingCell = "计算中…";
inline constexpr const char* kMissingCell = "—";
inline constexpr double kReportAlpha = 0.05;

// ---- Symbols (GB/T 3358.1: italic letters, upright subscripts and superscripts) ----

RichText Symbol(std::string letters);
// An italic letter with an upright subscript: ν₂, r_s, Q₁.
RichText SymbolSub(std::string letters, std::string subscript);
RichText ChiSquareSymbol();  // χ²
// "M(Q1, Q3)": the head of the median and quartiles.
RichText MedianQuartilesHead();

// ---- Table cells ----

// "t = 2.6833"; "—" when the value is NaN.
RichText StatisticCell(const RichText& symbol, double value);
// The value with four decimals; "—" for NaN.
std::string FigureCell(double value);
std::string PCell(double p);
std::string CiCell(double low, double high);
std::string CiCell(const ConfidenceInterval& ci);
std::string DfText(double df);
std::string DfPairText(double df1, double df2);  // "2, 27"
// A group size: "10", or as typed with decimals ("10.5") when a summary box held a fraction.
std::string SizeText(double n);
std::string MeanSdCell(double mean, double sd);  // "10.0000±2.0000", "3.0000±—" below two values
std::string QuartilesCell(const Quartiles& q);   // "9.5000(8.0000, 11.0000)"
std::string PercentText(std::int64_t count, std::int64_t total);        // "62.5%"; "—" for a total of 0
std::string CountPercentCell(std::int64_t count, std::int64_t total);   // "15 (62.5%)"; "0" for a total of 0
// A table of counts: each cell "count (percentage of its row)", a column of the row totals, and a
// row of the column totals with their percentages of the grand total. `counts` holds one vector per
// row.
ReportTable CountTable(std::string title, RichText corner, const std::vector<std::string>& row_names,
                       const std::vector<std::string>& column_names,
                       const std::vector<std::vector<std::int64_t>>& counts);
// A table row: the first cell and then the others.
std::vector<RichText> Row(RichText first, std::vector<RichText> rest);

// ---- Paragraph phrases ----

RichText StatisticPhrase(const RichText& symbol, double value);  // "t = 2.68"
RichText PPhrase(double p);                                        // "P = 0.019", P in italics
RichText StatisticAndP(const RichText& symbol, double value, double p);  // "t = 2.68，P = 0.019"
std::string CiPhrase(double low, double high);                     // "95%CI：0.52～3.28"
std::string Figure2(double value);                                 // two decimals
bool Significant(double p);                                        // exact P < 0.05
const char* DifferenceVerdict(double p);  // "差异有统计学意义" / "差异无统计学意义"
bool AllFinite(std::initializer_list<double> values);

// ---- Checks ----

// The Shapiro–Wilk check of one group's (or the differences') normality: a sentence, and whether
// the group departs from normality (P < 0.05). Below 3 and above 5000 values it says the test was
// not made and why.
struct NormalityCheck {
    RichText sentence;
    bool departs = false;
};
NormalityCheck CheckNormality(const std::string& name, double n, const ShapiroWilkFigures& sw);

// A panel's table verdict against the exact P: what the panel compared and with which row of its
// table, so that the report can say why the two disagree.
struct TableVerdict {
    RichText symbol;                        // of the statistic: t, F, q, χ², z
    std::string verdict;                    // the panel's, e.g. "p > 0.05"
    double judged = kNotComputable;         // the statistic as the panel compared it (its caption)
    double statistic = kNotComputable;      // the unrounded statistic of the exact computation
    std::string table_critical_text;        // the panel's critical value at the verdict's level ("2.021")
    double exact_critical = kNotComputable; // the exact critical value at that level
    RichText df_symbol;                     // ν, or ν₂ for the F table; empty for a fixed table
    double df = kNotComputable;             // the test's degrees of freedom
    double row_df = kNotComputable;         // the df of the row the panel took (∞: the last row)
    double exact_p = kNotComputable;
};

// The level of a verdict ("p < 0.05" and "p > 0.05": 0.05; "p < 0.01": 0.01); NaN for none.
double VerdictLevel(std::string_view verdict);
// The statistic of a result line "t = 2.6833  p < 0.05" (NaN without one), and its verdict.
double LineStatistic(std::string_view line);
std::string LineVerdict(std::string_view line);

// The t table's verdict of a t with `df` degrees of freedom (two-sample, paired, correlation).
TableVerdict TTableVerdict(std::string_view verdict, double judged, double statistic, double df, double exact_p);
// The F table's (numerator df 2) and the q table's verdicts of the analysis of variance.
TableVerdict FTableVerdict(std::string_view verdict, double judged, double statistic, double df2, double exact_p);
TableVerdict QTableVerdict(std::string_view verdict, double judged, double statistic, int span, double df,
                           double exact_p);
// A chi-square compared with the critical values the panel shows for `df` (3.84 and 6.63 for 1 df).
TableVerdict ChiSquareVerdict(std::string_view verdict, double judged, double statistic, double df,
                              double critical05, double critical01, double exact_p);
// A normal deviate compared with 1.96 and 2.576.
TableVerdict ZVerdict(std::string_view verdict, double judged, double statistic, double critical05,
                      double critical01, double exact_p);

// One sentence: the verdict, the exact P, and the cause: a df between two rows of the table (the
// panel took the row below), a df beyond the table's last finite row (the ∞ row), a critical value
// that the table prints rounded, or a statistic the panel rounded before comparing it.
RichText VerdictDisagreement(const TableVerdict& v);

}  // namespace vz

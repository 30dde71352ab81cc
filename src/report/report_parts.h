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
//
// Every text that depends on the report's language takes its Wording. The English report follows
// APA style: "t(18) = 2.68, p = .019", "95% CI [0.52, 3.28]", the degrees of freedom written df,
// figures that cannot exceed 1 without their leading zero in the paragraph; the table cells keep
// the figures of the Chinese tables but for P (".019") and the CIs ("[0.5200, 3.2800]").

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_document.h"
#include "report/report_language.h"
#include "report/report_numbers.h"
#include "stats/exact_inputs.h"
#include "stats/order_statistics.h"
#include "stats/shapiro_wilk.h"

namespace vz {

inline constexpr const char* kMissingCell = "—";
inline constexpr double kReportAlpha = 0.05;

// The report's language where its texts are chosen: w("组别", "Group") is the text in that language.
class Wording {
public:
    explicit Wording(ReportLanguage language) : language_(language) {}
    ReportLanguage language() const { return language_; }
    bool english() const { return language_ == ReportLanguage::kEnglish; }
    std::string operator()(std::string_view chinese, std::string_view english) const {
        return std::string(this->english() ? english : chinese);
    }

private:
    ReportLanguage language_;
};

// A figure still being computed: "计算中…", "Computing…".
std::string PendingCell(const Wording& w);
// The start of a table's note: "注：", "Note. ".
RichText NoteStart(const Wording& w);
// Names joined as a list: "R1、R2、R3"; "R1, R2 and R3".
std::string JoinedNames(const std::vector<std::string>& names, const Wording& w);
// The names as given, an empty one replaced by its default in the report's language.
template <std::size_t N>
std::array<std::string, N> NamesOr(std::array<std::string, N> names, const std::array<const char*, N>& chinese,
                                   const std::array<const char*, N>& english, const Wording& w) {
    for (std::size_t k = 0; k < N; ++k)
        if (names[k].empty()) names[k] = w.english() ? english[k] : chinese[k];
    return names;
}

// ---- Symbols (GB/T 3358.1: italic letters, upright subscripts and superscripts) ----

RichText Symbol(std::string letters);
// An italic letter with an upright subscript: ν₂, r_s, Q₁.
RichText SymbolSub(std::string letters, std::string subscript);
RichText ChiSquareSymbol();  // χ²
// The row name of a chi-square test in a tests table: "Pearson χ² 检验" ("Pearson χ² test"), marked
// "（面板所示）" (" (shown in the panel)") when it is the statistic the panel shows. `name` is in the
// report's language.
RichText ChiSquareName(const std::string& name, bool shown, const Wording& w);
// The heads of the median and quartiles, "M(Q1, Q3)" ("Median (Q1, Q3)"), and of the mean and SD,
// "均数±标准差" ("Mean ± SD").
RichText MedianQuartilesHead(const Wording& w);
RichText MeanSdHead(const Wording& w);
// The heads of a tests table: "检验方法", "统计量", ν, P, "效应量", "95%CI" ("Test", "Statistic",
// df, p, "Effect size", "95% CI"); without the df column and without the CI column as asked.
std::vector<RichText> TestsHeads(const Wording& w, bool with_df = true, bool with_ci = true);

// ---- Table cells ----

// "t = 2.6833"; "—" when the value is NaN.
RichText StatisticCell(const RichText& symbol, double value);
// The value with four decimals; "—" for NaN.
std::string FigureCell(double value);
std::string PCell(double p, const Wording& w);
std::string CiCell(double low, double high, const Wording& w);
std::string CiCell(const ConfidenceInterval& ci, const Wording& w);
std::string DfText(double df);
std::string DfPairText(double df1, double df2);  // "2, 27"
// A group size: "10", or as typed with decimals ("10.5") when a summary box held a fraction.
std::string SizeText(double n);
std::string MeanSdCell(double mean, double sd);                   // "10.0000±2.0000", "3.0000±—" below two values
std::string QuartilesCell(const Quartiles& q);                    // "9.5000(8.0000, 11.0000)"
std::string PercentText(std::int64_t count, std::int64_t total);  // "62.5%"; "—" for a total of 0
std::string CountPercentCell(std::int64_t count, std::int64_t total);  // "15 (62.5%)"; "0" for a total of 0
// A table of counts: each cell "count (percentage of its row)", a column of the row totals, and a
// row of the column totals with their percentages of the grand total ("合计", "Total"). `counts`
// holds one vector per row.
ReportTable CountTable(std::string title, RichText corner, const std::vector<std::string>& row_names,
                       const std::vector<std::string>& column_names,
                       const std::vector<std::vector<std::int64_t>>& counts, const Wording& w);
// A table row: the first cell and then the others.
std::vector<RichText> Row(RichText first, std::vector<RichText> rest);

// ---- Paragraph phrases ----

RichText StatisticPhrase(const RichText& symbol, double value);  // "t = 2.68"
RichText PPhrase(double p, const Wording& w);                    // "P = 0.019" ("p = .019"), P in italics
// "t = 2.68，P = 0.019" ("t = 2.68, p = .019").
RichText StatisticAndP(const RichText& symbol, double value, double p, const Wording& w);
// "95%CI：0.52～3.28" ("95% CI [0.52, 3.28]").
std::string CiPhrase(double low, double high, const Wording& w);
std::string Figure2(double value);  // two decimals
bool Significant(double p);         // exact P < 0.05
// "差异有统计学意义" / "差异无统计学意义" ("differed significantly" / "did not differ significantly").
std::string DifferenceVerdict(double p, const Wording& w);
bool AllFinite(std::initializer_list<double> values);

// ---- English paragraph phrases (APA) ----

// "t(18) = -1.86": the statistic with its degrees of freedom (none: "U = 25.50").
RichText ApaStatistic(const RichText& symbol, const std::string& df, double value);
// "t(18) = -1.86, p = .079".
RichText ApaStatisticAndP(const RichText& symbol, const std::string& df, double value, double p);
// "χ²(1, N = 4526) = 92.21, p < .001".
RichText ApaChiSquareAndP(double df, std::int64_t n, double chi_square, double p);
// A figure that cannot exceed 1 at two decimals without its leading zero: ".77", "-.34".
std::string Bounded2(double value);
// "95% CI [-.34, .98]": the interval of such a figure.
std::string BoundedCiPhrase(double low, double high);

// ---- Checks ----

// The Shapiro–Wilk check of one group's (or the differences') normality: a sentence, and whether
// the group departs from normality (P < 0.05). Below 3 and above 5000 values it says the test was
// not made and why.
struct NormalityCheck {
    RichText sentence;
    bool departs = false;
};
// `name` is the group's in the report's language ("第1组", "差值"; "Group 1", "the differences").
NormalityCheck CheckNormality(const std::string& name, double n, const ShapiroWilkFigures& sw, const Wording& w);

// A panel's table verdict against the exact P: what the panel compared and with which row of its
// table, so that the report can say why the two disagree.
struct TableVerdict {
    RichText symbol;                         // of the statistic: t, F, q, χ², z
    std::string verdict;                     // the panel's, e.g. "p > 0.05"
    double judged = kNotComputable;          // the statistic as the panel compared it (its caption)
    double statistic = kNotComputable;       // the unrounded statistic of the exact computation
    std::string table_critical_text;         // the panel's critical value at the verdict's level ("2.021")
    double exact_critical = kNotComputable;  // the exact critical value at that level
    RichText df_symbol;                      // ν, or ν₂ for the F table; empty for a fixed table
    double df = kNotComputable;              // the test's degrees of freedom
    double row_df = kNotComputable;          // the df of the row the panel took (∞: the last row)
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
TableVerdict ChiSquareVerdict(std::string_view verdict, double judged, double statistic, double df, double critical05,
                              double critical01, double exact_p);
// A normal deviate compared with 1.96 and 2.576.
TableVerdict ZVerdict(std::string_view verdict, double judged, double statistic, double critical05, double critical01,
                      double exact_p);

// One sentence: the verdict, the exact P, and the cause: a df between two rows of the table (the
// panel took the row below), a df beyond the table's last finite row (the ∞ row), a critical value
// that the table prints rounded, or a statistic the panel rounded before comparing it.
RichText VerdictDisagreement(const TableVerdict& v, const Wording& w);

}  // namespace vz

/*
 * Builds the report and the plot of the R×C test from the 3×4 grid. Rows and columns whose counts
 * sum to 0 are dropped, and every later step reads what is left, the tested table. BuildRxCReport
 * names the rows and columns and stops with a reason when the counts are missing, empty, smaller
 * than 2×2 or exactly 2×2; otherwise it adds the tests table, the checks and the results
 * paragraph. The expected counts of the tested cells decide whether the checks recommend the
 * Fisher–Freeman–Halton test and whether the paragraph quotes its p instead of Pearson's. While
 * the worker computes that test, its cells and the document show it as pending.
 */
#include "report/rxc_report.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "report/report_parts.h"

namespace vz {
namespace {

// FisherRecommended applies these figures. The exact test is recommended when any expected count
// is below kExpectedFloor, or when more than kSmallCellsShare of the tested cells expect fewer
// than kExpectedMinimum. With all twelve cells tested the limit is 0.2 × 12 = 2.4, so three cells
// below 5 recommend it and two do not.
constexpr double kExpectedMinimum = 5;
constexpr double kExpectedFloor = 1;
constexpr double kSmallCellsShare = 0.2;  // at most a fifth of the cells may expect fewer than 5

// The rows and columns with a positive total, and their counts.
struct TestedTable {
    // These are indices into the full grid, in ascending order. counts is the submatrix of those
    // rows and columns, and counts[k] belongs to rows[k].
    std::vector<std::size_t> rows;
    std::vector<std::size_t> columns;
    std::vector<std::vector<std::int64_t>> counts;
};

// Expects data.counts to hold a value. The grid is stored row by row, so box (i, j) is at i ×
// kRxCGridColumns + j. A row is kept by its total over all four columns and a column by its total
// over all three rows, and only then is the submatrix copied. Example: with the third row all
// zeros, rows is {0, 1} and counts has two rows.
TestedTable Tested(const RxCReportData& data) {
    TestedTable t;
    const auto& c = *data.counts;
    const auto at = [&c](std::size_t i, std::size_t j) { return c[i * kRxCGridColumns + j]; };
    for (std::size_t i = 0; i < kRxCGridRows; ++i) {
        std::int64_t total = 0;
        for (std::size_t j = 0; j < kRxCGridColumns; ++j) total += at(i, j);
        if (total > 0) t.rows.push_back(i);
    }
    for (std::size_t j = 0; j < kRxCGridColumns; ++j) {
        std::int64_t total = 0;
        for (std::size_t i = 0; i < kRxCGridRows; ++i) total += at(i, j);
        if (total > 0) t.columns.push_back(j);
    }
    for (const std::size_t i : t.rows) {
        std::vector<std::int64_t> row;
        for (const std::size_t j : t.columns) row.push_back(at(i, j));
        t.counts.push_back(std::move(row));
    }
    return t;
}

template <std::size_t N>
std::vector<std::string> Names(const std::array<std::string, N>& names, const std::vector<std::size_t>& which) {
    std::vector<std::string> out;
    for (const std::size_t k : which) out.push_back(names[k]);
    return out;
}

struct SmallExpected {
    int cells = 0;
    int below_five = 0;
    double smallest = kNotComputable;
};

SmallExpected CountSmallExpected(const RxCReportData& data, const TestedTable& t) {
    SmallExpected out;
    for (const std::size_t i : t.rows) {
        for (const std::size_t j : t.columns) {
            // Expected counts are indexed like the full grid, not like the submatrix in
            // TestedTable.
            const double e = data.exact.expected[i * kRxCGridColumns + j];
            ++out.cells;
            if (e < kExpectedMinimum) ++out.below_five;
            // The negated comparison holds whenever either side is NaN, so a NaN held value gives
            // way to the next expected count.
            if (!(e >= out.smallest)) out.smallest = e;
        }
    }
    return out;
}

// Any comparison with a NaN smallest is false, so such a count does not recommend the test by
// itself. The share must exceed a fifth; exactly a fifth is not enough.
bool FisherRecommended(const SmallExpected& s) {
    return s.smallest < kExpectedFloor || s.below_five > kSmallCellsShare * s.cells;
}

std::string FisherName(const Wording& w) {
    return w("Fisher–Freeman–Halton 确切概率法", "Fisher–Freeman–Halton exact test");
}

RxCReportData Named(RxCReportData data, const Wording& w) {
    data.row_names = NamesOr(data.row_names, {"R1", "R2", "R3"}, {"R1", "R2", "R3"}, w);
    data.column_names = NamesOr(data.column_names, {"C1", "C2", "C3", "C4"}, {"C1", "C2", "C3", "C4"}, w);
    return data;
}

// Pearson's row always comes first, with Cramér's V in the last column. The Fisher–Freeman–Halton
// row is pending while the worker runs. Once a method is recorded, it shows its p and a note on
// how the p was obtained. When no method was used and nothing is pending, the row is absent.
ReportTable TestsTable(const RxCReportData& data, const Wording& w) {
    const RxCExact& e = data.exact;
    const FisherFreemanHalton& f = e.fisher;
    ReportTable table;
    table.title = w("表2  R×C 表的假设检验", "Table 2  Hypothesis tests of the R×C table");
    table.heads = TestsHeads(w, true, false);
    table.rows.push_back(Row(ChiSquareName("Pearson ", false, w),
                             {StatisticCell(ChiSquareSymbol(), e.chi_square), std::to_string(e.df), PCell(e.p, w),
                              StatisticCell(RichText(w("Cramér ", "Cramér's ")).Italic("V"), e.cramers_v)}));
    if (data.fisher_pending) {
        table.rows.push_back(Row(FisherName(w), {"", "", PendingCell(w), ""}));
    } else if (f.method != FisherMethod::kNone) {
        const std::string how = f.method == FisherMethod::kEnumeration
                                    ? w("（完全枚举）", " (complete enumeration)")
                                    : w("（Monte Carlo 模拟）", " (Monte Carlo simulation)");
        table.rows.push_back(Row(FisherName(w) + how, {"", "", PCell(f.p, w), ""}));
        const std::string tables = std::to_string(f.tables);
        if (f.method == FisherMethod::kEnumeration) {
            if (w.english()) {
                table.notes.push_back(
                    NoteStart(w)
                        .Plain("The exact ")
                        .Italic("p")
                        .Plain(" value comes from enumerating all " + tables + " tables with the same margins."));
            } else {
                table.notes.push_back(NoteStart(w).Plain("确切概率由枚举边际合计相同的全部 " + tables + " 个表得到。"));
            }
        } else {
            // A Monte Carlo note gives the seed and the standard error at kTableDecimals next to
            // the number of random tables, so the estimate can be repeated and its precision
            // judged.
            const std::string seed = std::to_string(f.seed);
            const std::string se = FormatStatistic(f.monte_carlo_se, kTableDecimals);
            if (w.english()) {
                table.notes.push_back(NoteStart(w)
                                          .Plain("The exact ")
                                          .Italic("p")
                                          .Plain(" value is estimated from " + tables +
                                                 " random tables with the same margins (Monte Carlo "
                                                 "simulation, seed " +
                                                 seed + "), standard error " + se + "."));
            } else {
                table.notes.push_back(NoteStart(w).Plain("确切概率由 Monte Carlo 模拟 " + tables +
                                                         " 个边际合计相同的随机表估计（随机种子 " + seed +
                                                         "），标准误 " + se + "。"));
            }
        }
    }
    return table;
}

std::vector<RichText> Checks(const RxCReportData& data, const TestedTable& t, const Wording& w) {
    const RxCExact& e = data.exact;
    std::vector<RichText> checks;
    // All dropped rows and columns are named in one check, rows first, each found as a grid index
    // missing from the tested lists.
    if (t.rows.size() < kRxCGridRows || t.columns.size() < kRxCGridColumns) {
        std::vector<std::string> left_out;
        for (std::size_t i = 0; i < kRxCGridRows; ++i) {
            if (std::find(t.rows.begin(), t.rows.end(), i) == t.rows.end()) left_out.push_back(data.row_names[i]);
        }
        for (std::size_t j = 0; j < kRxCGridColumns; ++j) {
            if (std::find(t.columns.begin(), t.columns.end(), j) == t.columns.end())
                left_out.push_back(data.column_names[j]);
        }
        const std::string names = JoinedNames(left_out, w);
        checks.emplace_back(w("合计为 0 的行或列（" + names + "）未列入检验。",
                              "Rows or columns with a total of 0 (" + names + ") are left out of the test."));
    }
    const SmallExpected s = CountSmallExpected(data, t);
    const std::string smallest_count = FormatStatistic(s.smallest, 2);
    const std::string smallest =
        w("（最小理论频数 " + smallest_count + "）", " (smallest expected count " + smallest_count + ")");
    const std::string fisher = w("，建议报告 " + FisherName(w) + "。", ": the " + FisherName(w) + " is recommended.");
    // Exactly one sentence is written on the expected counts. The case below 1 is tested first,
    // since it recommends the exact test whatever the share; otherwise the share decides. Example:
    // 12 cells, 2 below 5 and smallest 1.3 give the sentence that the χ² test can be used.
    if (s.smallest < kExpectedFloor) {
        checks.emplace_back(w("有理论频数小于 1", "An expected count is below 1") + smallest + fisher);
    } else if (FisherRecommended(s)) {
        const std::string cells = std::to_string(s.below_five);
        const std::string share = PercentText(s.below_five, s.cells);
        checks.emplace_back(w("有 " + cells + " 个格子理论频数小于 5，占 " + share + "，超过 1/5",
                              cells + " cells (" + share + ") have expected counts below 5, more than 1/5") +
                            smallest + fisher);
    } else if (w.english()) {
        checks.push_back(RichText("No more than 1/5 of the expected counts are below 5 and none is below 1: the ")
                             .Append(ChiSquareSymbol())
                             .Plain(" test can be used."));
    } else {
        checks.push_back(RichText("理论频数小于 5 的格子不超过 1/5 且均不小于 1，可采用 ")
                             .Append(ChiSquareSymbol())
                             .Plain(" 检验。"));
    }
    if (data.panel.warning) {
        checks.push_back(RichText(w("面板因理论频数太小未给出 ", "The panel gave no "))
                             .Append(ChiSquareSymbol())
                             .Plain(w(" 检验的结果，以上结果由本报告计算。",
                                      " result because of small expected counts; the results above are this "
                                      "report's.")));
    }
    // Explains the missing Fisher row only when the total is the cause. A missing method with a
    // total within kLargestFisherN adds no check.
    if (!data.fisher_pending && e.fisher.method == FisherMethod::kNone && e.n > kLargestFisherN) {
        const std::string largest = std::to_string(kLargestFisherN);
        checks.emplace_back(w("总例数超过 " + largest + "，未作确切概率法。",
                              "The total exceeds " + largest + ": the exact test was not made."));
    }
    // The panel's figures are read from its captions as leading numbers and set against the
    // report's own χ², df and p.
    if (e.verdict_contradicts) {
        checks.push_back(VerdictDisagreement(
            ChiSquareVerdict(data.panel.judgement, ReadLeadingNumber(data.panel.chi_square), e.chi_square, e.df,
                             ReadLeadingNumber(data.panel.critical05), ReadLeadingNumber(data.panel.critical01), e.p),
            w));
    }
    return checks;
}

RichText Paragraph(const RxCReportData& data, const TestedTable& t, const Wording& w) {
    const RxCExact& e = data.exact;
    // The Fisher p is quoted only when the expected counts recommend that test and its finished p
    // is a number. Otherwise Pearson's χ² and p are quoted, in APA form with df and n in English.
    // The verdict wording follows whichever p is quoted.
    const bool fisher =
        FisherRecommended(CountSmallExpected(data, t)) && !data.fisher_pending && !std::isnan(e.fisher.p);
    const double p = fisher ? e.fisher.p : e.p;
    const std::string rows = JoinedNames(Names(data.row_names, t.rows), w);
    if (w.english()) {
        RichText out = "The composition of " + rows + " " + DifferenceVerdict(p, w);
        if (fisher) {
            out.Plain(" (" + FisherName(w) + ", ").Append(PPhrase(p, w)).Plain(")");
        } else {
            out.Plain(", ").Append(ApaChiSquareAndP(e.df, e.n, e.chi_square, e.p));
        }
        if (!std::isnan(e.cramers_v)) out.Plain(", Cramér's ").Italic("V").Plain(" = " + Bounded2(e.cramers_v));
        return out.Plain(".");
    }
    RichText out = rows + "的构成" + DifferenceVerdict(p, w) + "（";
    if (fisher) {
        out.Plain(FisherName(w) + "，").Append(PPhrase(p, w));
    } else {
        out.Append(StatisticAndP(ChiSquareSymbol(), e.chi_square, e.p, w));
    }
    out.Plain("）");
    if (!std::isnan(e.cramers_v)) out.Plain("，Cramér ").Append(StatisticPhrase(Symbol("V"), e.cramers_v));
    return out.Plain("。");
}

}  // namespace

// Returns at the first failing condition with its empty reason. The count table is added before
// the size checks, so a single tested row or column, or a 2×2, still shows its counts above the
// reason.
ReportDocument BuildRxCReport(const RxCReportData& given, ReportLanguage language) {
    const Wording w(language);
    const RxCReportData data = Named(given, w);
    ReportDocument doc;
    doc.language = language;
    doc.heading = w("R×C 表 χ² 检验", "χ² test of an R×C table");
    if (!data.counts) {
        doc.empty_reason = w("R×C 表的各格须为例数（非负整数）",
                             "The cells of the R×C table must be counts (whole numbers, not negative)");
        return doc;
    }
    const TestedTable t = Tested(data);
    if (t.rows.empty()) {
        doc.empty_reason = w("请输入 R×C 表的例数", "Enter the counts of the R×C table");
        return doc;
    }
    doc.tables.push_back(CountTable(w("表1  各组的构成", "Table 1  Composition of the groups"), w("组别", "Group"),
                                    Names(data.row_names, t.rows), Names(data.column_names, t.columns), t.counts, w));
    if (t.rows.size() < 2 || t.columns.size() < 2) {
        doc.empty_reason = w("至少需两行和两列有例数，才能作 R×C 表 χ² 检验",
                             "The R×C χ² test needs counts in at least two rows and two columns");
        return doc;
    }
    if (t.rows.size() == 2 && t.columns.size() == 2) {
        doc.empty_reason = w("有例数的只有两行两列，请用四格表 χ² 检验",
                             "Only two rows and two columns have counts: use the χ² test of a fourfold table");
        return doc;
    }
    // pending is set only once the tests table will be built, so no early return shows the pending
    // text.
    doc.pending = data.fisher_pending;
    doc.tables.push_back(TestsTable(data, w));
    doc.checks = Checks(data, t, w);
    doc.paragraph = Paragraph(data, t, w);
    return doc;
}

// No plot without counts. When every count is zero, the bars receive empty lists of names and
// counts.
ReportPlot BuildRxCPlot(const RxCReportData& given, ReportLanguage language) {
    const Wording w(language);
    const RxCReportData data = Named(given, w);
    if (!data.counts) return {};
    const TestedTable t = Tested(data);
    return RowPercentBars(ReportPlot::Kind::kPercentBars, w("各组的构成", "Composition of the groups"),
                          w("组别", "Group"), Names(data.row_names, t.rows), Names(data.column_names, t.columns),
                          t.counts, language);
}

}  // namespace vz

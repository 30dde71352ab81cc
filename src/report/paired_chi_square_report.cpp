/*
 * Builds the report and the bar plot of a paired 2 x 2 table from figures already held in
 * PairedChiSquareExact. Named fills in default labels, and RowNames and ColumnNames join each
 * label with each result, so with English defaults the rows are "After (+)" and "After (-)".
 * BuildPairedChiSquareReport stops with an empty reason when a cell is no count or there are no
 * pairs. It also stops when there are no discordant pairs, but only after the count table and its
 * note have been added. ExactRecommended decides in both the checks and the paragraphs whether
 * McNemar's chi-square or the exact binomial test is the one reported.
 */
#include "report/paired_chi_square_report.h"

#include <cmath>

#include "core/number_text.h"
#include "report/report_parts.h"

namespace vz {
namespace {

// From this many discordant pairs on McNemar's chi-square is reported, as the panel computes it
// without the continuity correction; below, the exact binomial test.
constexpr std::int64_t kChiSquareMinimumDiscordant = 40;

// Row 0 is the row label with result (+), column 0 the column label with (+). So b is row (+) with
// column (−), which is how the note in the report labels it.
std::vector<std::vector<std::int64_t>> Rows(const FourfoldCounts& c) { return {{c.a, c.b}, {c.c, c.d}}; }

// Takes the data by value, so only the copy gets the defaults.
PairedChiSquareReportData Named(PairedChiSquareReportData data, const Wording& w) {
    if (data.row_name.empty()) data.row_name = w("治疗后", "After");
    if (data.column_name.empty()) data.column_name = w("治疗前", "Before");
    data.results = NamesOr(data.results, {"（+）", "（-）"}, {" (+)", " (-)"}, w);
    return data;
}

std::vector<std::string> RowNames(const PairedChiSquareReportData& data) {
    return {data.row_name + data.results[0], data.row_name + data.results[1]};
}
std::vector<std::string> ColumnNames(const PairedChiSquareReportData& data) {
    return {data.column_name + data.results[0], data.column_name + data.results[1]};
}

// With 39 discordant pairs the exact binomial test is reported; with 40, McNemar's chi-square.
bool ExactRecommended(const PairedChiSquareExact& e) { return e.discordant < kChiSquareMinimumDiscordant; }

// Row order is McNemar, corrected McNemar, the exact test, kappa, then the odds ratio of the
// discordant pairs. The opposite shown_corrected flags mark exactly one chi-square row as the
// panel's.
ReportTable TestsTable(const PairedChiSquareReportData& data, const Wording& w) {
    const PairedChiSquareExact& e = data.exact;
    ReportTable table;
    table.title = w("表2  配对四格表的假设检验", "Table 2  Hypothesis tests of the paired fourfold table");
    table.heads = TestsHeads(w);
    table.rows.push_back(Row(ChiSquareName(w("McNemar ", "McNemar's "), !e.shown_corrected, w),
                             {StatisticCell(ChiSquareSymbol(), e.chi_square), "1", PCell(e.p, w), "", ""}));
    table.rows.push_back(
        Row(ChiSquareName(w("连续性校正 McNemar ", "Continuity-corrected McNemar "), e.shown_corrected, w),
            {StatisticCell(ChiSquareSymbol(), e.corrected_chi_square), "1", PCell(e.corrected_p, w), "", ""}));
    table.rows.push_back(
        Row(w("确切概率法（二项分布）", "Exact test (binomial)"), {"", "", PCell(e.exact_p, w), "", ""}));
    table.rows.push_back(
        Row(w("Kappa 一致性", "Cohen's kappa (agreement)"),
            {"", "", "", StatisticCell(Symbol("κ"), e.kappa), CiCell(e.kappa_ci_low, e.kappa_ci_high, w)}));
    const EffectEstimate& odds = e.discordant_odds_ratio;
    table.rows.push_back(Row(w("不一致对子的比值比", "Odds ratio of the discordant pairs"),
                             {"", "", "", StatisticCell("OR", odds.estimate), CiCell(odds.ci_low, odds.ci_high, w)}));
    table.notes.push_back(NoteStart(w).Plain("OR = ").Italic("b").Plain("/").Italic("c").Plain(
        w("，其 95%CI 由二项分布的确切区间换算。", ", its 95% CI from the exact binomial interval.")));
    return table;
}

// The discordant-pairs phrase is built once and finished in one of the two branches. The verdict
// check works as in the fourfold report, with df 1 and the fourfold critical values.
std::vector<RichText> Checks(const PairedChiSquareReportData& data, const Wording& w) {
    const PairedChiSquareExact& e = data.exact;
    std::vector<RichText> checks;
    RichText discordant = RichText(w("不一致的对子数 ", "Discordant pairs "))
                              .Italic("b")
                              .Plain(" + ")
                              .Italic("c")
                              .Plain(" = " + std::to_string(e.discordant));
    if (ExactRecommended(e)) {
        checks.push_back(discordant
                             .Plain(w("，少于 40，面板已用连续性校正公式；建议报告确切概率法（二项分布）的 ",
                                      ", fewer than 40: the panel used the continuity correction; the exact "
                                      "(binomial) test is recommended, "))
                             .Append(PPhrase(e.exact_p, w))
                             .Plain(w("。", ".")));
    } else {
        checks.push_back(discordant.Plain(w("，不少于 40，可采用 McNemar ", ", at least 40: McNemar's "))
                             .Append(ChiSquareSymbol())
                             .Plain(w(" 检验。", " test can be used.")));
    }
    if (e.verdict_contradicts) {
        const double shown = e.shown_corrected ? e.corrected_chi_square : e.chi_square;
        checks.push_back(
            VerdictDisagreement(ChiSquareVerdict(data.panel.judgement, ReadLeadingNumber(data.panel.chi_square), shown,
                                                 1, kFourfoldCritical05, kFourfoldCritical01, e.shown_p),
                                w));
    }
    return checks;
}

// Example: 35 positives out of 100 give PercentText(35, 100) followed by "(35/100)".
std::string RateText(std::int64_t positive, std::int64_t n, const Wording& w) {
    const std::string fraction = std::to_string(positive) + "/" + std::to_string(n);
    return PercentText(positive, n) + w("（" + fraction + "）", " (" + fraction + ")");
}

// The column label's positive rate is (a+c)/n and the row label's is (a+b)/n. Example: a=20, b=5,
// c=15 and d=60 with n = 100 give 35/100 and 25/100. Kappa is added when it is not NaN, and its
// interval only when both bounds are finite.
RichText Paragraph(const PairedChiSquareReportData& data, const Wording& w) {
    const PairedChiSquareExact& e = data.exact;
    // Dereferencing is safe only because BuildPairedChiSquareReport calls the paragraphs after
    // checking that counts are present.
    const FourfoldCounts& c = *data.counts;
    RichText out = data.column_name + "阳性率为 " + RateText(c.a + c.c, e.n, w) + "，" + data.row_name + "为 " +
                   RateText(c.a + c.b, e.n, w) + "，两者" +
                   DifferenceVerdict(ExactRecommended(e) ? e.exact_p : e.p, w) + "（";
    if (ExactRecommended(e)) {
        out.Plain("确切概率法，").Append(PPhrase(e.exact_p, w));
    } else {
        out.Append(StatisticAndP(ChiSquareSymbol(), e.chi_square, e.p, w));
    }
    out.Plain("）");
    if (!std::isnan(e.kappa)) {
        out.Plain("；一致性 ").Append(StatisticPhrase(Symbol("κ"), e.kappa));
        if (AllFinite({e.kappa_ci_low, e.kappa_ci_high}))
            out.Plain("（" + CiPhrase(e.kappa_ci_low, e.kappa_ci_high, w) + "）");
    }
    return out.Plain("。");
}

// Chooses between P values the same way the Chinese paragraph does. Kappa and its interval here go
// through Bounded2 and BoundedCiPhrase instead of StatisticPhrase.
RichText EnglishParagraph(const PairedChiSquareReportData& data, const Wording& w) {
    const PairedChiSquareExact& e = data.exact;
    const FourfoldCounts& c = *data.counts;
    const bool exact = ExactRecommended(e);
    RichText out = "The positive rate was " + RateText(c.a + c.c, e.n, w) + " " + data.column_name + " and " +
                   RateText(c.a + c.b, e.n, w) + " " + data.row_name + "; the two rates " +
                   DifferenceVerdict(exact ? e.exact_p : e.p, w);
    if (exact) {
        out.Plain(" (exact binomial test, ").Append(PPhrase(e.exact_p, w)).Plain(")");
    } else {
        out.Plain(", McNemar's ").Append(ApaChiSquareAndP(1, e.n, e.chi_square, e.p));
    }
    if (!std::isnan(e.kappa)) {
        out.Plain("; agreement ").Append(Symbol("κ")).Plain(" = " + Bounded2(e.kappa));
        if (AllFinite({e.kappa_ci_low, e.kappa_ci_high}))
            out.Plain(", " + BoundedCiPhrase(e.kappa_ci_low, e.kappa_ci_high));
    }
    return out.Plain(".");
}

}  // namespace

// The count table and its note are added before the discordant check, so a table with b = c = 0
// still shows.
ReportDocument BuildPairedChiSquareReport(const PairedChiSquareReportData& given, ReportLanguage language) {
    const Wording w(language);
    const PairedChiSquareReportData data = Named(given, w);
    ReportDocument doc;
    doc.language = language;
    doc.heading = w("配对 χ² 检验（McNemar 检验）", "Paired χ² test (McNemar's test)");
    if (!data.counts) {
        doc.empty_reason = w("配对四格表的各格须为对子数（非负整数）",
                             "The cells of the paired fourfold table must be numbers of pairs (whole numbers, not "
                             "negative)");
        return doc;
    }
    if (data.exact.n == 0) {
        doc.empty_reason = w("请输入配对四格表的对子数", "Enter the numbers of pairs of the paired fourfold table");
        return doc;
    }
    // The head of the label column is the row label itself, for example "After".
    ReportTable table = CountTable(w("表1  配对四格表", "Table 1  Paired fourfold table"), data.row_name,
                                   RowNames(data), ColumnNames(data), Rows(*data.counts), w);
    const std::string b_pairs = data.row_name + data.results[0] + w("、", ", ") + data.column_name + data.results[1];
    const std::string c_pairs = data.row_name + data.results[1] + w("、", ", ") + data.column_name + data.results[0];
    table.notes.push_back(
        NoteStart(w)
            .Plain(w("不一致的对子数 ", "Discordant pairs: "))
            .Italic("b")
            .Plain(" = " + std::to_string(data.counts->b) + w("（" + b_pairs + "），", " (" + b_pairs + "), "))
            .Italic("c")
            .Plain(" = " + std::to_string(data.counts->c) + w("（" + c_pairs + "）。", " (" + c_pairs + ").")));
    doc.tables.push_back(std::move(table));
    if (data.exact.discordant == 0) {
        doc.empty_reason =
            w("没有不一致的对子，无法作配对 χ² 检验", "No discordant pairs: the paired χ² test cannot be made");
        return doc;
    }
    doc.tables.push_back(TestsTable(data, w));
    doc.checks = Checks(data, w);
    doc.paragraph = w.english() ? EnglishParagraph(data, w) : Paragraph(data, w);
    return doc;
}

// Each row's bars show the percentages of the column results within that row result. The only case
// that gives an empty plot is a cell that is no count.
ReportPlot BuildPairedChiSquarePlot(const PairedChiSquareReportData& given, ReportLanguage language) {
    const Wording w(language);
    const PairedChiSquareReportData data = Named(given, w);
    if (!data.counts) return {};
    return RowPercentBars(ReportPlot::Kind::kPercentBars,
                          w(data.row_name + "各结果中" + data.column_name + "的构成",
                            data.column_name + " results within each " + data.row_name + " result"),
                          data.row_name, RowNames(data), ColumnNames(data), Rows(*data.counts), language);
}

}  // namespace vz

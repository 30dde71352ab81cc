/*
 * Builds the report and the percentage-bar plot of a 2 x 2 count table from figures already held
 * in FourfoldExact, so no test is run here. BuildFourfoldReport first fills in default group and
 * result names. It stops with an empty reason when a cell is no count or all counts are zero. It
 * also stops when the chi-square is NaN, but only after the count table has been added, so the
 * table still shows. Otherwise it adds the tests table, the checks of n and the expected counts,
 * and a Chinese or English paragraph. The paragraphs choose between Pearson's P and Fisher's P
 * with FisherRecommended, whose thresholds the checks spell out in words.
 */
#include "report/fourfold_report.h"

#include <cmath>

#include "core/number_text.h"
#include "report/report_parts.h"

namespace vz {
namespace {

// Below this total the checks and paragraphs turn to Fisher's exact test, whatever the expected
// counts are.
constexpr std::int64_t kChiSquareMinimumN = 40;
// An expected count under this marks a cell as small and makes Fisher's test the one to report.
constexpr double kExpectedMinimum = 5;
// An expected count under this gets its own wording in the checks, unless n is already below
// kChiSquareMinimumN.
constexpr double kExpectedFloor = 1;

// Row-major order: cell a sits in row 0, column 0 and cell d in row 1, column 1. This is the
// layout that CountTable and RowPercentBars take.
std::vector<std::vector<std::int64_t>> Rows(const FourfoldCounts& c) { return {{c.a, c.b}, {c.c, c.d}}; }

// Takes the data by value, so the caller's empty names stay empty. Only the copy gets the
// defaults, in the language of `w`.
FourfoldReportData Named(FourfoldReportData data, const Wording& w) {
    data.row_names = NamesOr(data.row_names, {"试验组", "对照组"}, {"Treatment", "Control"}, w);
    data.column_names = NamesOr(data.column_names, {"阳性", "阴性"}, {"Positive", "Negative"}, w);
    return data;
}

// Fisher's exact test is the one to report for few cases or small expected counts.
bool FisherRecommended(const FourfoldExact& e) {
    // With n = 39 this is true even when every expected count is at least 5. With n = 40 and one
    // expected count of 4.9 it is also true.
    if (e.n < kChiSquareMinimumN) return true;
    for (const double t : e.expected) {
        if (t < kExpectedMinimum) return true;
    }
    return false;
}

// Row order is plain chi-square, corrected chi-square, Fisher, then OR, RR and RD. Each row has
// five cells: statistic, df, P, effect and CI. The chi-square rows get opposite shown_corrected
// flags, so exactly one of them is marked as the panel's.
ReportTable TestsTable(const FourfoldReportData& data, const Wording& w) {
    const FourfoldExact& e = data.exact;
    ReportTable table;
    table.title = w("表2  四格表的假设检验", "Table 2  Hypothesis tests of the fourfold table");
    table.heads = TestsHeads(w);
    table.rows.push_back(Row(ChiSquareName("Pearson ", !e.shown_corrected, w),
                             {StatisticCell(ChiSquareSymbol(), e.chi_square), "1", PCell(e.p, w), "", ""}));
    table.rows.push_back(
        Row(ChiSquareName(w("连续性校正 ", "Continuity-corrected "), e.shown_corrected, w),
            {StatisticCell(ChiSquareSymbol(), e.corrected_chi_square), "1", PCell(e.corrected_p, w), "", ""}));
    table.rows.push_back(Row(w("Fisher 确切概率法", "Fisher's exact test"), {"", "", PCell(e.fisher_p, w), "", ""}));
    // Effect rows leave the statistic, df and P cells empty and fill only the last two cells.
    const auto effect_row = [&](const std::string& name, const char* symbol, const EffectEstimate& x) {
        table.rows.push_back(
            Row(name, {"", "", "", StatisticCell(symbol, x.estimate), CiCell(x.ci_low, x.ci_high, w)}));
    };
    effect_row(w("比值比", "Odds ratio"), "OR", e.odds_ratio);
    effect_row(w("相对危险度", "Relative risk"), "RR", e.relative_risk);
    effect_row(w("率差", "Risk difference"), "RD", e.risk_difference);
    const std::string smallest = FormatStatistic(e.smallest_expected, 2);
    table.notes.push_back(NoteStart(w).Plain(w(
        "OR、RR 与 RD 均为" + data.row_names[0] + "相对于" + data.row_names[1] + "，RD 为" + data.column_names[0] +
            "率之差；最小理论频数 " + smallest + "。",
        "OR, RR and RD compare " + data.row_names[0] + " with " + data.row_names[1] + "; RD is the difference of the " +
            data.column_names[0] + " rates; the smallest expected count is " + smallest + ".")));
    return table;
}

// Exactly one of the first four branches applies, tried in order, so n < 40 takes precedence even
// over an expected count below 1. Example: n = 50 with expected counts 3.2, 6, 7 and 30 gives a
// smallest count of 3.2, which is not below 1, and small_cells = 1, so the third branch applies:
// "1 cell has an expected count below 5".
std::vector<RichText> Checks(const FourfoldReportData& data, const Wording& w) {
    const FourfoldExact& e = data.exact;
    std::vector<RichText> checks;
    const std::string smallest_count = FormatStatistic(e.smallest_expected, 2);
    const std::string smallest =
        w("（最小理论频数 " + smallest_count + "）", " (smallest expected count " + smallest_count + ")");
    int small_cells = 0;
    for (const double t : e.expected) small_cells += t < kExpectedMinimum ? 1 : 0;
    const std::string fisher = w("，建议报告 Fisher 确切概率法。", ": Fisher's exact test is recommended.");
    if (e.n < kChiSquareMinimumN) {
        checks.push_back(RichText(w("总例数 ", "The total "))
                             .Italic("n")
                             .Plain(" = " + std::to_string(e.n) + w("，少于 40", " is below 40") + fisher));
    } else if (e.smallest_expected < kExpectedFloor) {
        checks.emplace_back(w("有理论频数小于 1", "An expected count is below 1") + smallest + fisher);
    } else if (small_cells > 0) {
        checks.emplace_back(w("有 " + std::to_string(small_cells) + " 个格子理论频数小于 5",
                              std::to_string(small_cells) + (small_cells == 1 ? " cell has" : " cells have") +
                                  " an expected count below 5") +
                            smallest + fisher);
    } else if (w.english()) {
        checks.push_back(RichText("All expected counts are at least 5" + smallest + " and ")
                             .Italic("n")
                             .Plain(" ≥ 40: Pearson's ")
                             .Append(ChiSquareSymbol())
                             .Plain(" test can be used."));
    } else {
        checks.push_back(RichText("各格理论频数均不小于 5" + smallest + "且 ")
                             .Italic("n")
                             .Plain(" ≥ 40，可采用 Pearson ")
                             .Append(ChiSquareSymbol())
                             .Plain(" 检验。"));
    }
    if (e.haldane) {
        checks.emplace_back(w("有格子频数为 0，OR 和 RR 按各格加 0.5 计算（Haldane 校正）。",
                              "A cell count is 0: OR and RR add 0.5 to every cell (Haldane's correction)."));
    }
    // Rebuilds the panel's verdict from its caption judgement and chi-square text, together with
    // the chi-square the panel showed (corrected or plain), df 1 and the fourfold critical values.
    // The check is added only when FourfoldExact found that verdict contradicting the P value.
    if (e.verdict_contradicts) {
        const double shown = e.shown_corrected ? e.corrected_chi_square : e.chi_square;
        checks.push_back(
            VerdictDisagreement(ChiSquareVerdict(data.panel.judgement, ReadLeadingNumber(data.panel.chi_square), shown,
                                                 1, kFourfoldCritical05, kFourfoldCritical01, e.shown_p),
                                w));
    }
    return checks;
}

// The estimate always appears. The confidence interval follows only when both bounds are finite.
RichText EffectPhrase(const char* symbol, const EffectEstimate& x, const Wording& w) {
    RichText out = std::string(symbol) + " = " + Figure2(x.estimate);
    if (AllFinite({x.ci_low, x.ci_high})) {
        const std::string ci = CiPhrase(x.ci_low, x.ci_high, w);
        out.Plain(w("（" + ci + "）", ", " + ci));
    }
    return out;
}

// For a count of 12 out of 40, gives PercentText(12, 40) followed by "(12/40)", with the bracket
// style of the language.
std::string RateText(std::int64_t count, std::int64_t total, const Wording& w) {
    const std::string fraction = std::to_string(count) + "/" + std::to_string(total);
    return PercentText(count, total) + w("（" + fraction + "）", " (" + fraction + ")");
}

// Gives the rate of the first result column in each row, a/(a+b) and c/(c+d). It then states the
// verdict on Fisher's P when FisherRecommended holds, and otherwise on the uncorrected Pearson
// chi-square and its P. OR and RR follow only when they are not NaN.
RichText Paragraph(const FourfoldReportData& data, const Wording& w) {
    const FourfoldExact& e = data.exact;
    // Dereferencing is safe only because BuildFourfoldReport calls the paragraphs after it has
    // checked that counts are present.
    const FourfoldCounts& c = *data.counts;
    const std::string rate = data.column_names[0] + "率";
    RichText out = data.row_names[0] + rate + "为 " + RateText(c.a, c.a + c.b, w) + "，" + data.row_names[1] + "为 " +
                   RateText(c.c, c.c + c.d, w);
    const bool fisher = FisherRecommended(e);
    const double p = fisher ? e.fisher_p : e.p;
    out.Plain("，两组" + rate + DifferenceVerdict(p, w) + "（");
    if (fisher) {
        out.Plain("Fisher 确切概率法，").Append(PPhrase(p, w));
    } else {
        out.Append(StatisticAndP(ChiSquareSymbol(), e.chi_square, e.p, w));
    }
    out.Plain("）");
    if (!std::isnan(e.odds_ratio.estimate)) out.Plain("；").Append(EffectPhrase("OR", e.odds_ratio, w));
    if (!std::isnan(e.relative_risk.estimate)) out.Plain("，").Append(EffectPhrase("RR", e.relative_risk, w));
    return out.Plain("。");
}

RichText EnglishParagraph(const FourfoldReportData& data, const Wording& w) {
    const FourfoldExact& e = data.exact;
    const FourfoldCounts& c = *data.counts;
    RichText out = data.column_names[0] + ": " + RateText(c.a, c.a + c.b, w) + " in " + data.row_names[0] + " and " +
                   RateText(c.c, c.c + c.d, w) + " in " + data.row_names[1] + "; the two groups ";
    const bool fisher = FisherRecommended(e);
    const double p = fisher ? e.fisher_p : e.p;
    out.Plain(DifferenceVerdict(p, w));
    if (fisher) {
        out.Plain(" (Fisher's exact test, ").Append(PPhrase(p, w)).Plain(")");
    } else {
        // The APA form takes df 1 and n besides the statistic and P.
        out.Plain(", ").Append(ApaChiSquareAndP(1, e.n, e.chi_square, e.p));
    }
    if (!std::isnan(e.odds_ratio.estimate)) out.Plain("; ").Append(EffectPhrase("OR", e.odds_ratio, w));
    if (!std::isnan(e.relative_risk.estimate)) out.Plain(", ").Append(EffectPhrase("RR", e.relative_risk, w));
    return out.Plain(".");
}

}  // namespace

// The order of steps matters: the count table is added before the NaN check, so a zero row or
// column total still shows its counts.
ReportDocument BuildFourfoldReport(const FourfoldReportData& given, ReportLanguage language) {
    const Wording w(language);
    const FourfoldReportData data = Named(given, w);
    ReportDocument doc;
    doc.language = language;
    doc.heading = w("四格表 χ² 检验", "χ² test of a fourfold table");
    if (!data.counts) {
        doc.empty_reason = w("四格表的各格须为例数（非负整数）",
                             "The cells of the fourfold table must be counts (whole numbers, not negative)");
        return doc;
    }
    if (data.exact.n == 0) {
        doc.empty_reason = w("请输入四格表的例数", "Enter the counts of the fourfold table");
        return doc;
    }
    doc.tables.push_back(CountTable(
        w("表1  两组的" + data.column_names[0] + "率", "Table 1  " + data.column_names[0] + " rates of the two groups"),
        w("组别", "Group"), {data.row_names.begin(), data.row_names.end()},
        {data.column_names.begin(), data.column_names.end()}, Rows(*data.counts), w));
    // A NaN chi-square stands for a zero row or column total, as the message to the user states.
    if (std::isnan(data.exact.chi_square)) {
        doc.empty_reason =
            w("有一行或一列的合计为 0，无法作 χ² 检验", "A row or column total is 0: the χ² test cannot be made");
        return doc;
    }
    doc.tables.push_back(TestsTable(data, w));
    doc.checks = Checks(data, w);
    doc.paragraph = w.english() ? EnglishParagraph(data, w) : Paragraph(data, w);
    return doc;
}

// Returns an empty plot only when a cell is no count. All-zero counts and zero totals still reach
// RowPercentBars.
ReportPlot BuildFourfoldPlot(const FourfoldReportData& given, ReportLanguage language) {
    const Wording w(language);
    const FourfoldReportData data = Named(given, w);
    if (!data.counts) return {};
    return RowPercentBars(ReportPlot::Kind::kPercentBars,
                          w("两组的" + data.column_names[0] + "率", data.column_names[0] + " rates of the two groups"),
                          w("组别", "Group"), {data.row_names.begin(), data.row_names.end()},
                          {data.column_names.begin(), data.column_names.end()}, Rows(*data.counts), language);
}

}  // namespace vz

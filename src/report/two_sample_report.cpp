/*
 * Builds the report and the box plot of the two-sample comparison from the groups' summaries and
 * the figures computed from them. The raw-value figures come from ComputeTwoSampleRawFigures,
 * which sorts each sample once and can be stopped between steps; until they arrive, the raw-data
 * cells and the document show as pending. BuildTwoSampleReport adds the descriptive table. Only
 * when the pooled t test has a p does it add the tests table, the checks and a paragraph written
 * separately for each language. The F test of the variances chooses between Student's and Welch's
 * t, and a departure from normality brings in the Mann–Whitney U test.
 */
#include "report/two_sample_report.h"

#include <cmath>
#include <optional>

#include "report/report_parts.h"
#include "stats/order_statistics.h"

namespace vz {
namespace {

// A group counts as entered only with a positive size and a mean that is a number.
bool HasData(const SampleSummary& s) { return s.n > 0 && !std::isnan(s.mean); }

TwoSampleReportData Named(TwoSampleReportData data, const Wording& w) {
    data.names = NamesOr(data.names, {"第1组", "第2组"}, {"Group 1", "Group 2"}, w);
    return data;
}

RichText WelchSymbol() { return Symbol("t").Plain("′"); }

// The median and quartiles column appears only with raw values, and shows as pending while they
// are computed.
ReportTable DataTable(const TwoSampleReportData& data, const Wording& w) {
    ReportTable table;
    table.title = w("表1  两组的描述统计", "Table 1  Descriptive statistics of the two groups");
    table.heads = {w("组别", "Group"), Symbol("n"), MeanSdHead(w)};
    if (data.has_raw_data) table.heads.push_back(MedianQuartilesHead(w));
    for (std::size_t g = 0; g < 2; ++g) {
        const SampleSummary& s = data.summaries[g];
        std::vector<RichText> row = {data.names[g], SizeText(s.n), MeanSdCell(s.mean, s.sd)};
        if (data.has_raw_data)
            row.emplace_back(data.raw_pending ? PendingCell(w) : QuartilesCell(data.exact.quartiles[g]));
        table.rows.push_back(std::move(row));
    }
    return table;
}

// Every row has five cells after its name: statistic, df, p, difference or effect size, and
// confidence interval, left blank where a row has no such figure. Both t rows, both effect sizes
// and the F row always appear. The Mann–Whitney, Levene and Brown–Forsythe rows need raw values.
ReportTable TestsTable(const TwoSampleReportData& data, const Wording& w) {
    const TwoSampleExact& e = data.exact;
    ReportTable table;
    table.title = w("表2  两组比较的假设检验", "Table 2  Hypothesis tests comparing the two groups");
    table.heads = TestsHeads(w);
    const RichText difference = w("均数差", "MD");
    // Chinese texts write Welch's t as t′; APA writes t and names the test.
    const RichText welch_symbol = w.english() ? Symbol("t") : WelchSymbol();
    table.rows.push_back(
        Row(w.english() ? RichText("Student's ").Italic("t").Plain(" test") : Symbol("t").Plain(" 检验"),
            {StatisticCell(Symbol("t"), e.pooled_t.t), DfText(e.pooled_t.df), PCell(e.pooled_t.p, w),
             StatisticCell(difference, e.mean_difference), CiCell(e.difference_ci, w)}));
    table.rows.push_back(Row(w.english() ? RichText("Welch's ").Italic("t").Plain(" test")
                                         : RichText(WelchSymbol()).Plain(" 检验（Welch 校正）"),
                             {StatisticCell(welch_symbol, e.welch_t.t), DfText(e.welch_t.df), PCell(e.welch_t.p, w),
                              StatisticCell(difference, e.mean_difference), CiCell(e.welch_difference_ci, w)}));
    table.rows.push_back(Row(RichText("Cohen's ").Italic("d"),
                             {"", "", "", StatisticCell(Symbol("d"), e.cohens_d.value), CiCell(e.cohens_d.ci, w)}));
    table.rows.push_back(Row(RichText("Hedges' ").Italic("g"),
                             {"", "", "", StatisticCell(Symbol("g"), e.hedges_g.value), CiCell(e.hedges_g.ci, w)}));
    if (data.has_raw_data) {
        RichText mann_whitney = RichText("Mann–Whitney ").Italic("U").Plain(w(" 检验", " test"));
        if (data.raw_pending) {
            table.rows.push_back(Row(mann_whitney, {PendingCell(w), "", PendingCell(w), "", ""}));
        } else {
            // No method is named when the Mann–Whitney p is NaN. Otherwise the exact flag chooses
            // between the exact and the normal-approximation label.
            const std::string how = std::isnan(e.mann_whitney.p) ? ""
                                    : e.mann_whitney.exact       ? w("（精确概率）", " (exact)")
                                                                 : w("（正态近似）", " (normal approximation)");
            table.rows.push_back(Row(mann_whitney.Plain(how), {StatisticCell(Symbol("U"), e.mann_whitney.w), "",
                                                               PCell(e.mann_whitney.p, w), "", ""}));
        }
    }
    table.rows.push_back(
        Row(w.english() ? RichText().Italic("F").Plain(" test of the variances")
                        : RichText("方差齐性 ").Italic("F").Plain(" 检验"),
            {StatisticCell(Symbol("F"), e.variance_ratio.f), DfPairText(e.variance_ratio.df1, e.variance_ratio.df2),
             PCell(e.variance_ratio.p, w), "", ""}));
    if (data.has_raw_data) {
        // Levene's and Brown–Forsythe's rows share one layout: three pending cells while raw
        // values are computed, then F, its pair of df and p.
        const auto spread_row = [&](const std::string& name, const FTestFigures& f) {
            if (data.raw_pending) return Row(name, {PendingCell(w), PendingCell(w), PendingCell(w), "", ""});
            return Row(name, {StatisticCell(Symbol("F"), f.f), DfPairText(f.df1, f.df2), PCell(f.p, w), "", ""});
        };
        table.rows.push_back(spread_row(w("Levene 检验", "Levene's test"), e.levene));
        table.rows.push_back(spread_row(w("Brown–Forsythe 检验", "Brown–Forsythe test"), e.brown_forsythe));
    }
    // The note fixes the sign of MD as the first group's mean minus the second's, the order the
    // names are given in.
    if (w.english()) {
        table.notes.push_back(
            NoteStart(w)
                .Plain("MD = mean difference, " + data.names[0] + " minus " + data.names[1] + "; Student's ")
                .Italic("t")
                .Plain(" test with the pooled variance, Welch's ")
                .Italic("t")
                .Plain(" test with the Welch–Satterthwaite ")
                .Italic("df")
                .Plain("."));
    } else {
        table.notes.push_back(NoteStart(w)
                                  .Plain("均数差为" + data.names[0] + "减" + data.names[1] + "；")
                                  .Italic("t")
                                  .Plain(" 检验用合并方差，")
                                  .Append(WelchSymbol())
                                  .Plain(" 检验用 Welch–Satterthwaite 自由度。"));
    }
    return table;
}

// Read by Checks for its recommendation and by both paragraphs to choose Welch's t, so the two
// always agree.
bool VariancesUnequal(const TwoSampleExact& e) { return Significant(e.variance_ratio.p); }

std::vector<RichText> Checks(const TwoSampleReportData& data, const Wording& w) {
    const TwoSampleExact& e = data.exact;
    std::vector<RichText> checks;
    // Without an F test p there is no sentence on the variances. Otherwise Welch's t is
    // recommended when the variances differ, and Student's t is allowed when they do not.
    if (!std::isnan(e.variance_ratio.p)) {
        RichText line;
        if (w.english()) {
            line.Plain(VariancesUnequal(e) ? "The variances differ (" : "The variances do not differ significantly (")
                .Italic("F")
                .Plain(" test, ")
                .Append(PPhrase(e.variance_ratio.p, w));
            if (VariancesUnequal(e)) {
                line.Plain("): Welch's ").Italic("t").Plain(" test is recommended.");
            } else {
                line.Plain("): Student's ").Italic("t").Plain(" test can be used.");
            }
        } else {
            line.Plain(VariancesUnequal(e) ? "两组方差不齐（" : "两组方差齐性检验差异无统计学意义（")
                .Italic("F")
                .Plain(" 检验 ")
                .Append(PPhrase(e.variance_ratio.p, w));
            if (VariancesUnequal(e)) {
                line.Plain("），建议采用 ").Italic("t").Plain("′ 检验。");
            } else {
                line.Plain("），可采用 ").Italic("t").Plain(" 检验。");
            }
        }
        checks.push_back(std::move(line));
    }
    // Normality is reported three ways. Without raw values it is not tested; while they are
    // computed it is pending. Otherwise each group gets one sentence, and one more recommends the
    // Mann–Whitney test if either group departs.
    if (!data.has_raw_data) {
        checks.emplace_back(w("仅输入了均数、标准差和例数，未作正态性检验。",
                              "Only means, SDs and sizes were entered: normality was not tested."));
    } else if (data.raw_pending) {
        checks.emplace_back(
            w(std::string("各组的正态性检验") + PendingCell(w), "Tests of normality: " + PendingCell(w)));
    } else {
        bool departs = false;
        for (std::size_t g = 0; g < 2; ++g) {
            const NormalityCheck check = CheckNormality(data.names[g], data.summaries[g].n, e.normality[g], w);
            checks.push_back(check.sentence);
            departs = departs || check.departs;
        }
        if (departs) {
            checks.push_back(
                w.english()
                    ? RichText("The data depart from normality: the Mann–Whitney ")
                          .Italic("U")
                          .Plain(" test (a rank-sum test) is recommended.")
                    : RichText("数据偏离正态分布，建议采用 Mann–Whitney ").Italic("U").Plain(" 检验（秩和检验）。"));
        }
    }
    // The panel's verdict and statistic are read from its result line and set against the report's
    // pooled t, df and p.
    if (e.verdict_contradicts) {
        checks.push_back(
            VerdictDisagreement(TTableVerdict(LineVerdict(data.panel.result), LineStatistic(data.panel.result),
                                              e.pooled_t.t, e.pooled_t.df, e.pooled_t.p),
                                w));
    }
    return checks;
}

RichText GroupPhrase(const std::string& name, const SampleSummary& s) {
    RichText out = RichText(name + "（").Italic("n").Plain(" = " + SizeText(s.n) + "）");
    // When the SD is NaN, only the mean is given.
    if (std::isnan(s.sd)) return out.Plain("均数为 " + Figure2(s.mean));
    return out.Plain("均数±标准差为 " + Figure2(s.mean) + "±" + Figure2(s.sd));
}

// The Mann–Whitney sentence joins the paragraph only with finished raw figures, a Mann–Whitney p
// that is a number, and a normality p below kReportAlpha in at least one group. A NaN normality p
// fails that comparison and does not count.
bool MannWhitneyToReport(const TwoSampleReportData& data) {
    const TwoSampleExact& e = data.exact;
    if (!data.has_raw_data || data.raw_pending || std::isnan(e.mann_whitney.p)) return false;
    return e.normality[0].p < kReportAlpha || e.normality[1].p < kReportAlpha;
}

RichText Paragraph(const TwoSampleReportData& data, const Wording& w) {
    const TwoSampleExact& e = data.exact;
    // Welch's figures are used only when the variances differ and Welch's p is a number. The
    // statistic, p and interval switch together, so the sentence quotes a single test. Example: a
    // significant F test with Welch p = 0.03 quotes t′, that p and welch_difference_ci.
    const bool welch = VariancesUnequal(e) && !std::isnan(e.welch_t.p);
    const TTestFigures& t = welch ? e.welch_t : e.pooled_t;
    const ConfidenceInterval& ci = welch ? e.welch_difference_ci : e.difference_ci;
    RichText out = GroupPhrase(data.names[0], data.summaries[0])
                       .Plain("，")
                       .Append(GroupPhrase(data.names[1], data.summaries[1]))
                       .Plain("。");
    if (welch) out.Plain("经 ").Italic("t").Plain("′ 检验，");
    out.Plain(data.names[0] + "与" + data.names[1] + "均数" + DifferenceVerdict(t.p, w) + "（")
        .Append(StatisticAndP(welch ? WelchSymbol() : Symbol("t"), t.t, t.p, w))
        .Plain("），均数差 " + Figure2(e.mean_difference));
    // The interval is added only when its lower end is a number.
    if (!std::isnan(ci.low)) out.Plain("（" + CiPhrase(ci.low, ci.high, w) + "）");
    out.Plain("。");
    if (MannWhitneyToReport(data)) {
        out.Plain("经 Mann–Whitney ")
            .Italic("U")
            .Plain(" 检验，两组分布" + DifferenceVerdict(e.mann_whitney.p, w) + "（")
            .Append(StatisticAndP(Symbol("U"), e.mann_whitney.w, e.mann_whitney.p, w))
            .Plain("）。");
    }
    return out;
}

// "Group 1 (n = 10, M = 0.75, SD = 1.79)".
RichText EnglishGroupPhrase(const std::string& name, const SampleSummary& s) {
    RichText out = RichText(name + " (").Italic("n").Plain(" = " + SizeText(s.n) + ", ").Italic("M");
    out.Plain(" = " + Figure2(s.mean));
    if (!std::isnan(s.sd)) out.Plain(", ").Italic("SD").Plain(" = " + Figure2(s.sd));
    return out.Plain(")");
}

RichText EnglishParagraph(const TwoSampleReportData& data, const Wording& w) {
    const TwoSampleExact& e = data.exact;
    // The choice of test is the same as in the Chinese paragraph. APA keeps the symbol t under
    // Welch's test and names the test in words instead, with Welch's df printed through DfText.
    const bool welch = VariancesUnequal(e) && !std::isnan(e.welch_t.p);
    const TTestFigures& t = welch ? e.welch_t : e.pooled_t;
    const ConfidenceInterval& ci = welch ? e.welch_difference_ci : e.difference_ci;
    RichText out = RichText("The mean of ")
                       .Append(EnglishGroupPhrase(data.names[0], data.summaries[0]))
                       .Plain(" " + DifferenceVerdict(t.p, w) + " from that of ")
                       .Append(EnglishGroupPhrase(data.names[1], data.summaries[1]))
                       .Plain(", ");
    if (welch) out.Plain("Welch's ").Italic("t").Plain(" test, ");
    out.Append(ApaStatisticAndP(Symbol("t"), DfText(t.df), t.t, t.p))
        .Plain(", mean difference " + Figure2(e.mean_difference));
    if (!std::isnan(ci.low)) out.Plain(", " + CiPhrase(ci.low, ci.high, w));
    out.Plain(".");
    if (MannWhitneyToReport(data)) {
        out.Plain(" By the Mann–Whitney ")
            .Italic("U")
            .Plain(" test the distributions of the two groups " + DifferenceVerdict(e.mann_whitney.p, w) + ", ")
            .Append(ApaStatisticAndP(Symbol("U"), "", e.mann_whitney.w, e.mann_whitney.p))
            .Plain(".");
    }
    return out;
}

}  // namespace

// Every stopping point returns the same value with cancelled set, and any figures already made are
// dropped. Each sample is sorted once, and the sorted values feed both the test figures and the
// box plots. The second sample is sorted only if the first finished, and the second box plot is
// made only if the first was.
TwoSampleRawFigures ComputeTwoSampleRawFigures(const std::array<SampleSummary, 2>& summaries,
                                               std::string_view panel_line, std::span<const double> first,
                                               std::span<const double> second, const CancelCheck& cancelled) {
    TwoSampleRawFigures stopped;
    stopped.cancelled = true;
    // Sorted once for the figures of the values and the box plots alike.
    const std::optional<std::vector<double>> a = SortedValues(first, cancelled);
    if (!a) return stopped;
    const std::optional<std::vector<double>> b = SortedValues(second, cancelled);
    if (!b) return stopped;
    TwoSampleRawFigures out;
    out.exact = ComputeTwoSampleExactOfSorted(summaries[0], summaries[1], panel_line, *a, *b, cancelled);
    if (out.exact.cancelled) return stopped;
    const std::optional<BoxPlotFigures> box_a = BoxPlotOfSorted(*a, cancelled);
    const std::optional<BoxPlotFigures> box_b = box_a ? BoxPlotOfSorted(*b, cancelled) : std::nullopt;
    if (!box_a || !box_b) return stopped;
    out.boxes = {*box_a, *box_b};
    return out;
}

// The descriptive table is added, and pending is set, before the pooled p is checked. So data too
// few for a t test still show the groups' figures, and the pending text too when raw values are on
// the way.
ReportDocument BuildTwoSampleReport(const TwoSampleReportData& given, ReportLanguage language) {
    const Wording w(language);
    const TwoSampleReportData data = Named(given, w);
    ReportDocument doc;
    doc.language = language;
    doc.heading = w("两样本 t 检验", "Two-sample t test");
    if (!HasData(data.summaries[0]) || !HasData(data.summaries[1])) {
        doc.empty_reason = w("请输入两组数据", "Enter the data of both groups");
        return doc;
    }
    doc.tables.push_back(DataTable(data, w));
    doc.pending = data.has_raw_data && data.raw_pending;
    if (std::isnan(data.exact.pooled_t.p)) {
        doc.empty_reason = w("数据不足以作 t 检验：两组合计至少需 3 例，且组内数值不能全部相同",
                             "Too few data for a t test: the two groups need at least 3 values together, and the "
                             "values within the groups may not all be equal");
        return doc;
    }
    doc.tables.push_back(TestsTable(data, w));
    doc.checks = Checks(data, w);
    // The two languages use separate builders because their sentences order the groups, the
    // verdict and the figures differently.
    doc.paragraph = w.english() ? EnglishParagraph(data, w) : Paragraph(data, w);
    return doc;
}

ReportPlot BuildTwoSamplePlot(const TwoSampleReportData& given, ReportLanguage language) {
    const Wording w(language);
    const TwoSampleReportData data = Named(given, w);
    // No plot without raw values or while they are computed, since the boxes come from the raw
    // figures.
    if (!data.has_raw_data || data.raw_pending) return {};
    return GroupBoxPlot(w("两组数据的箱线图", "Box plots of the two groups"), {data.names[0], data.names[1]},
                        {data.boxes[0], data.boxes[1]}, language);
}

}  // namespace vz

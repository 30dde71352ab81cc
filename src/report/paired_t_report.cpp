/*
 * Builds the paired t-test report and its plot from PairedReportData, and computes on a worker the
 * figures that need the individual values. ComputePairedRawFigures turns the fixed-point pairs
 * into doubles and runs ComputePairedExact on their differences. It then takes each group's
 * quartiles and the box of the differences, and keeps the pairs themselves when they are few. It
 * returns a result marked cancelled whenever cancellation is seen. BuildPairedReport and
 * BuildPairedPlot first fill in default group names. While raw_pending is set, every cell that
 * comes from the values shows pending text, and the normality and Wilcoxon parts are held back.
 */
#include "report/paired_t_report.h"

#include <cmath>
#include <optional>

#include "core/fixed4.h"
#include "report/report_parts.h"

namespace vz {
namespace {

// Takes the data by value and returns it with empty names replaced by NamesOr's defaults for the
// language, so every builder below can print names[0] and names[1] directly.
PairedReportData Named(PairedReportData data, const Wording& w) {
    data.names = NamesOr(data.names, {"第1组", "第2组"}, {"Group 1", "Group 2"}, w);
    return data;
}

// Names the difference as first minus second, matching the sign of data.differences and of the
// note under Table 2.
std::string DifferenceName(const PairedReportData& data, const Wording& w) {
    return w("差值（" + data.names[0] + "−" + data.names[1] + "）",
             "Difference (" + data.names[0] + " − " + data.names[1] + ")");
}

// Builds one row per group plus a third row for the differences. The difference quartiles come
// from exact.difference_quartiles, not group_quartiles, and every quartile cell shows pending text
// until the worker has delivered.
ReportTable DataTable(const PairedReportData& data, const Wording& w) {
    ReportTable table;
    table.title = w("表1  配对数据的描述统计", "Table 1  Descriptive statistics of the paired data");
    table.heads = {w("组别", "Group"), Symbol("n"), MeanSdHead(w), MedianQuartilesHead(w)};
    const auto quartiles = [&](const Quartiles& q) { return data.raw_pending ? PendingCell(w) : QuartilesCell(q); };
    for (std::size_t g = 0; g < 2; ++g) {
        const SampleSummary& s = data.groups[g];
        table.rows.push_back(
            {data.names[g], SizeText(s.n), MeanSdCell(s.mean, s.sd), quartiles(data.group_quartiles[g])});
    }
    const SampleSummary& d = data.differences;
    table.rows.push_back(
        {DifferenceName(data, w), SizeText(d.n), MeanSdCell(d.mean, d.sd), quartiles(data.exact.difference_quartiles)});
    return table;
}

// Each row carries five cells in the order given by TestsHeads. The Cohen's dz row leaves the
// statistic, df and P cells empty and fills only the effect and its CI.
ReportTable TestsTable(const PairedReportData& data, const Wording& w) {
    const PairedExact& e = data.exact;
    ReportTable table;
    table.title = w("表2  配对比较的假设检验", "Table 2  Hypothesis tests of the paired comparison");
    table.heads = TestsHeads(w);
    table.rows.push_back(Row(RichText(w("配对 ", "Paired ")).Italic("t").Plain(w(" 检验", " test")),
                             {StatisticCell(Symbol("t"), e.t.t), DfText(e.t.df), PCell(e.t.p, w),
                              StatisticCell(w("差值均数", "MD"), e.mean_difference), CiCell(e.difference_ci, w)}));
    table.rows.push_back(Row(RichText("Cohen's ").Append(SymbolSub("d", "z")),
                             {"", "", "", StatisticCell(SymbolSub("d", "z"), e.dz.value), CiCell(e.dz.ci, w)}));
    const std::string wilcoxon = w("Wilcoxon 符号秩检验", "Wilcoxon signed-rank test");
    // While the values are pending, the Wilcoxon row shows pending text in both the statistic
    // column and the P column.
    if (data.raw_pending) {
        table.rows.push_back(Row(wilcoxon, {PendingCell(w), "", PendingCell(w), "", ""}));
    } else {
        // The suffix is empty when the Wilcoxon p is NaN, and otherwise says whether the p is
        // exact or a normal approximation.
        const std::string how = std::isnan(e.wilcoxon.p) ? ""
                                : e.wilcoxon.exact       ? w("（精确概率）", " (exact)")
                                                         : w("（正态近似）", " (normal approximation)");
        table.rows.push_back(
            Row(wilcoxon + how, {StatisticCell(Symbol("V"), e.wilcoxon.v), "", PCell(e.wilcoxon.p, w), "", ""}));
    }
    // The note about zero differences appears only once the values are in and at least one
    // difference is 0. For example, 1 gives "the 1 pair" and 3 gives "the 3 pairs".
    const bool zeros_left_out = !data.raw_pending && e.wilcoxon.zeros > 0;
    const std::string zeros = FormatStatistic(e.wilcoxon.zeros, 0);
    RichText note = NoteStart(w);
    if (w.english()) {
        note.Plain("Differences are " + data.names[0] + " minus " + data.names[1] + "; MD = mean difference; ")
            .Italic("V")
            .Plain(" = the sum of the ranks of the positive differences");
        if (zeros_left_out) {
            note.Plain("; the signed-rank test leaves out the " + zeros + (e.wilcoxon.zeros == 1 ? " pair" : " pairs") +
                       " with a difference of 0");
        }
        table.notes.push_back(note.Plain("."));
    } else {
        note.Plain("差值为" + data.names[0] + "减" + data.names[1] + "；").Italic("V").Plain(" 为正差值的秩和");
        if (zeros_left_out) note.Plain("，符号秩检验剔除差值为 0 的 " + zeros + " 对");
        table.notes.push_back(note.Plain("。"));
    }
    return table;
}

// Returns false while pending, and also when the normality p is NaN, because NaN < alpha is false.
// Both paragraphs use it to decide on the Wilcoxon sentence, and Checks uses it to decide on the
// recommendation.
bool DifferencesDepart(const PairedReportData& data) {
    return !data.raw_pending && data.exact.normality.p < kReportAlpha;
}

// Returns the normality check, or pending text in its place, then the Wilcoxon recommendation when
// the differences depart from normality. Last comes the disagreement with the panel's verdict,
// when there is one.
std::vector<RichText> Checks(const PairedReportData& data, const Wording& w) {
    const PairedExact& e = data.exact;
    std::vector<RichText> checks;
    if (data.raw_pending) {
        checks.emplace_back(
            w("差值的正态性检验" + PendingCell(w), "Test of normality of the differences: " + PendingCell(w)));
    } else {
        checks.push_back(CheckNormality(w("差值", "the differences"), data.differences.n, e.normality, w).sentence);
        if (DifferencesDepart(data)) {
            checks.emplace_back(w("差值偏离正态分布，建议采用 Wilcoxon 符号秩检验。",
                                  "The differences depart from normality: the Wilcoxon signed-rank test is "
                                  "recommended."));
        }
    }
    // Rebuilds the panel's verdict and statistic from its result line and sets them against the
    // computed t, df and p.
    if (e.verdict_contradicts) {
        checks.push_back(VerdictDisagreement(
            TTableVerdict(LineVerdict(data.panel.result), LineStatistic(data.panel.result), e.t.t, e.t.df, e.t.p), w));
    }
    return checks;
}

// Builds the Chinese paragraph: the number of pairs, each group's mean±SD, the t verdict, and the
// mean difference with its CI. A Wilcoxon sentence follows only when the differences depart and
// its p is a number.
RichText Paragraph(const PairedReportData& data, const Wording& w) {
    const PairedExact& e = data.exact;
    RichText out = "共 " + SizeText(data.differences.n) + " 对数据";
    for (std::size_t g = 0; g < 2; ++g) {
        const SampleSummary& s = data.groups[g];
        out.Plain("，" + data.names[g] + "均数±标准差为 " + Figure2(s.mean) + "±" + Figure2(s.sd));
    }
    out.Plain("。配对 ")
        .Italic("t")
        .Plain(" 检验：" + data.names[0] + "与" + data.names[1] + DifferenceVerdict(e.t.p, w) + "（")
        .Append(StatisticAndP(Symbol("t"), e.t.t, e.t.p, w))
        .Plain("），差值均数 " + Figure2(e.mean_difference) + "（" +
               CiPhrase(e.difference_ci.low, e.difference_ci.high, w) + "）。");
    if (DifferencesDepart(data) && !std::isnan(e.wilcoxon.p)) {
        out.Plain("经 Wilcoxon 符号秩检验，" + DifferenceVerdict(e.wilcoxon.p, w) + "（")
            .Append(StatisticAndP(Symbol("V"), e.wilcoxon.v, e.wilcoxon.p, w))
            .Plain("）。");
    }
    return out;
}

// Builds the English paragraph in APA style. The df goes into the t statistic, but the Wilcoxon V
// gets no df.
RichText EnglishParagraph(const PairedReportData& data, const Wording& w) {
    const PairedExact& e = data.exact;
    const auto group = [&data](std::size_t g) {
        const SampleSummary& s = data.groups[g];
        return RichText(data.names[g] + " (")
            .Italic("M")
            .Plain(" = " + Figure2(s.mean) + ", ")
            .Italic("SD")
            .Plain(" = " + Figure2(s.sd) + ")");
    };
    RichText out = RichText("In " + SizeText(data.differences.n) + " pairs, the mean of ")
                       .Append(group(0))
                       .Plain(" " + DifferenceVerdict(e.t.p, w) + " from that of ")
                       .Append(group(1))
                       .Plain(", paired ")
                       .Italic("t")
                       .Plain(" test, ")
                       .Append(ApaStatisticAndP(Symbol("t"), DfText(e.t.df), e.t.t, e.t.p))
                       .Plain(", mean difference " + Figure2(e.mean_difference));
    // The CI phrase is added only when its lower bound is a number.
    if (!std::isnan(e.difference_ci.low)) out.Plain(", " + CiPhrase(e.difference_ci.low, e.difference_ci.high, w));
    out.Plain(".");
    if (DifferencesDepart(data) && !std::isnan(e.wilcoxon.p)) {
        out.Plain(std::string(" By the Wilcoxon signed-rank test the difference was ") +
                  (Significant(e.wilcoxon.p) ? "significant" : "not significant") + ", ")
            .Append(ApaStatisticAndP(Symbol("V"), "", e.wilcoxon.v, e.wilcoxon.p))
            .Plain(".");
    }
    return out;
}

}  // namespace

// The pair count n is the shorter of the two sequences. Any cancellation returns `stopped`, a
// default result marked cancelled, so the caller never receives partly filled figures.
PairedRawFigures ComputePairedRawFigures(const SampleSummary& differences, std::string_view panel_line,
                                         const CompletePairs& pairs, const CancelCheck& cancelled) {
    PairedRawFigures out;
    PairedRawFigures stopped;
    stopped.cancelled = true;
    const std::size_t n = std::min(pairs.x.size(), pairs.y.size());
    std::array<std::vector<double>, 2> values;
    std::vector<double> d;
    for (auto& v : values) v.reserve(n);
    d.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        // Checks for cancellation at k = 0 and then once every kCancelStride pairs, which keeps
        // the check cheap inside long loops.
        if (k % kCancelStride == 0 && IsCancelled(cancelled)) return stopped;
        const Fixed4 x = Fixed4::FromRaw(pairs.x[k]);
        const Fixed4 y = Fixed4::FromRaw(pairs.y[k]);
        values[0].push_back(x.ToDouble());
        values[1].push_back(y.ToDouble());
        // The differences the grid's sums hold: a pair whose difference leaves the fixed-point range is out.
        if (const std::optional<Fixed4> diff = x.Sub(y)) d.push_back(diff->ToDouble());
    }
    // Passes the panel line so that ComputePairedExact can compare its own verdict with the
    // panel's. d may hold fewer values than n.
    out.exact = ComputePairedExact(differences, panel_line, d, cancelled);
    if (out.exact.cancelled) return stopped;
    for (std::size_t g = 0; g < 2; ++g) {
        out.group_quartiles[g] = ComputeQuartiles(values[g], cancelled);
        if (IsCancelled(cancelled)) return stopped;
    }
    // A nullopt box is treated like a cancellation.
    const std::optional<BoxPlotFigures> box = BoxPlotOfValues(d, cancelled);
    if (!box) return stopped;
    out.difference_box = *box;
    // The pairs are kept only up to kBeforeAfterLimit. BuildPairedPlot draws the pair lines only
    // when their count equals difference_box.n.
    if (n <= kBeforeAfterLimit) {
        for (std::size_t k = 0; k < n; ++k) out.pairs.push_back({values[0][k], values[1][k]});
    }
    return out;
}

// Order: no differences gives a heading and a reason only. Table 1 is added next, so a NaN t p
// still shows the descriptive statistics, with the reason given in place of the tests, checks and
// paragraph.
ReportDocument BuildPairedReport(const PairedReportData& given, ReportLanguage language) {
    const Wording w(language);
    const PairedReportData data = Named(given, w);
    ReportDocument doc;
    doc.language = language;
    doc.heading = w("配对 t 检验", "Paired t test");
    if (!(data.differences.n > 0)) {
        doc.empty_reason = w("请输入成对的两组数据", "Enter the paired data of both groups");
        return doc;
    }
    doc.tables.push_back(DataTable(data, w));
    // The pending flag is set before the NaN check so that an early-ended report still carries it.
    doc.pending = data.raw_pending;
    if (std::isnan(data.exact.t.p)) {
        doc.empty_reason = w("数据不足以作配对 t 检验：至少需 2 对，且差值不能全部相同",
                             "Too few data for a paired t test: at least 2 pairs are needed, and the differences may "
                             "not all be equal");
        return doc;
    }
    doc.tables.push_back(TestsTable(data, w));
    doc.checks = Checks(data, w);
    doc.paragraph = w.english() ? EnglishParagraph(data, w) : Paragraph(data, w);
    return doc;
}

// Returns a default plot while pending or when the box has no differences.
ReportPlot BuildPairedPlot(const PairedReportData& given, ReportLanguage language) {
    const Wording w(language);
    const PairedReportData data = Named(given, w);
    ReportPlot plot;
    plot.language = language;
    if (data.raw_pending || data.difference_box.n == 0) return plot;
    // The before-after lines need both a small n and exactly one stored pair per difference. For
    // example, 12 pairs under the limit with all 12 stored gives lines; otherwise the plot falls
    // back to the box of the differences with their mean and its 95% CI.
    if (data.difference_box.n <= kBeforeAfterLimit && data.pairs.size() == data.difference_box.n) {
        plot.kind = ReportPlot::Kind::kBeforeAfter;
        plot.title = w("配对数据的连线图", "The values of each pair");
        plot.x_axis_title = w("组别", "Group");
        plot.y_axis_title = w("测量值", "Value");
        plot.categories = {data.names[0], data.names[1]};
        plot.pair_lines = data.pairs;
        return plot;
    }
    plot.kind = ReportPlot::Kind::kPairedDifferences;
    plot.title = w("差值的分布及其均数的 95%CI", "The differences, their mean and its 95% CI");
    plot.x_axis_title = DifferenceName(data, w);
    plot.y_axis_title = w("差值", "Difference");
    plot.categories = {DifferenceName(data, w)};
    plot.boxes = {data.difference_box};
    plot.mean = data.exact.mean_difference;
    plot.mean_ci = data.exact.difference_ci;
    return plot;
}

}  // namespace vz

/*
 * Builds the one-way analysis of variance report for three groups, and its box plots, from
 * AnovaReportData, and computes on a worker the figures that need the raw values. BuildAnovaReport
 * settles the group names, stops with an empty_reason when a group has no data or the F test's p
 * is NaN, and otherwise adds the descriptive, tests and pairwise tables, the checks and a Chinese
 * or English paragraph. While raw_pending is set, the value-based cells show the pending text, and
 * the checks and paragraph leave out the Levene, normality and Kruskal–Wallis conclusions.
 * ComputeAnovaRawFigures sorts each group once, reuses the sorted values for the exact figures and
 * the box plots, and returns a result marked cancelled at the first cancellation.
 */
#include "report/anova_report.h"

#include <cmath>
#include <optional>

#include "report/report_parts.h"
#include "stats/order_statistics.h"

namespace vz {
namespace {

// A group counts as entered only with at least one value and a mean that is not NaN;
// BuildAnovaReport stops at the first group that fails this.
bool HasData(const SampleSummary& s) { return s.n > 0 && !std::isnan(s.mean); }

// Works on a copy, so the report and the plot both label the groups with the names NamesOr settles
// from these Chinese and English defaults, and the caller's data stays unchanged.
AnovaReportData Named(AnovaReportData data, const Wording& w) {
    data.names = NamesOr(data.names, {"第1组", "第2组", "第3组"}, {"Group 1", "Group 2", "Group 3"}, w);
    return data;
}

// pair.first and pair.second index names directly, so they must lie within the three groups;
// operator[] does no bounds check.
std::string FirstName(const AnovaReportData& data, const AnovaPairExact& pair) {
    return data.names[static_cast<std::size_t>(pair.first)];
}
std::string SecondName(const AnovaReportData& data, const AnovaPairExact& pair) {
    return data.names[static_cast<std::size_t>(pair.second)];
}
// "第1组与第2组" ("Group 1 vs Group 2" in a table, "Group 1 and Group 2" in a sentence).
std::string PairName(const AnovaReportData& data, const AnovaPairExact& pair, const Wording& w,
                     bool in_sentence = false) {
    // Only the connector depends on the language: Chinese always uses 与, English uses " vs " in
    // table cells and " and " when in_sentence is set, which only EnglishParagraph does.
    return FirstName(data, pair) + w("与", in_sentence ? " and " : " vs ") + SecondName(data, pair);
}

RichText EtaSquared() { return Symbol("η").Super("2"); }
RichText OmegaSquared() { return Symbol("ω").Super("2"); }

// The median and quartiles column exists only with raw data. While raw_pending is set, each row
// shows the pending cell in place of quartiles that are not computed yet. Rows follow the group
// order g, so names, summaries and quartiles must share the same index.
ReportTable DataTable(const AnovaReportData& data, const Wording& w) {
    ReportTable table;
    table.title = w("表1  各组的描述统计", "Table 1  Descriptive statistics of the groups");
    table.heads = {w("组别", "Group"), Symbol("n"), MeanSdHead(w)};
    if (data.has_raw_data) table.heads.push_back(MedianQuartilesHead(w));
    for (std::size_t g = 0; g < kAnovaGroups; ++g) {
        const SampleSummary& s = data.summaries[g];
        std::vector<RichText> row = {data.names[g], SizeText(s.n), MeanSdCell(s.mean, s.sd)};
        if (data.has_raw_data)
            row.emplace_back(data.raw_pending ? PendingCell(w) : QuartilesCell(data.exact.quartiles[g]));
        table.rows.push_back(std::move(row));
    }
    return table;
}

// Builds the F row and the Welch row from the summaries. The F row alone carries the effect size,
// and the Welch row leaves that column empty. With raw data it adds three more rows: all pending
// cells while raw_pending is set, otherwise Kruskal–Wallis with a single df, then Levene and
// Brown–Forsythe with a df pair.
ReportTable TestsTable(const AnovaReportData& data, const Wording& w) {
    const AnovaExact& e = data.exact;
    ReportTable table;
    table.title = w("表2  各组比较的假设检验", "Table 2  Hypothesis tests comparing the groups");
    table.heads = TestsHeads(w, true, false);
    RichText effect = StatisticCell(EtaSquared(), e.eta_squared);
    // η² is always shown. ω² is appended after a separator only when it was computed, that is,
    // when it is not NaN.
    if (!std::isnan(e.omega_squared))
        effect.Plain(w("，", ", ")).Append(StatisticCell(OmegaSquared(), e.omega_squared));
    table.rows.push_back(
        Row(w("方差分析", "Analysis of variance"),
            {StatisticCell(Symbol("F"), e.f.f), DfPairText(e.f.df1, e.f.df2), PCell(e.f.p, w), effect}));
    table.rows.push_back(
        Row(w("Welch 方差分析", "Welch's analysis of variance"),
            {StatisticCell(Symbol("F"), e.welch.f), DfPairText(e.welch.df1, e.welch.df2), PCell(e.welch.p, w), ""}));
    if (data.has_raw_data) {
        const RichText kruskal_wallis = RichText("Kruskal–Wallis ").Italic("H").Plain(w(" 检验", " test"));
        const RichText levene = w("Levene 检验", "Levene's test");
        const RichText brown_forsythe = w("Brown–Forsythe 检验", "Brown–Forsythe test");
        if (data.raw_pending) {
            for (const RichText& name : {kruskal_wallis, levene, brown_forsythe})
                table.rows.push_back(Row(name, {PendingCell(w), PendingCell(w), PendingCell(w), ""}));
        } else {
            const KruskalWallisFigures& kw = e.kruskal_wallis;
            table.rows.push_back(
                Row(kruskal_wallis, {StatisticCell(Symbol("H"), kw.h), DfText(kw.df), PCell(kw.p, w), ""}));
            // Levene and Brown–Forsythe share the F-test layout, so one statement over a list of
            // name and figure pairs emits both rows.
            for (const auto& [name, f] : {std::pair{levene, e.levene}, std::pair{brown_forsythe, e.brown_forsythe}})
                table.rows.push_back(
                    Row(name, {StatisticCell(Symbol("F"), f.f), DfPairText(f.df1, f.df2), PCell(f.p, w), ""}));
        }
    }
    return table;
}

// Adds one row per entry of data.exact.pairs, in their stored order. The mean difference is the
// first named group minus the second, as the note says.
ReportTable PairsTable(const AnovaReportData& data, const Wording& w) {
    ReportTable table;
    table.title = w("表3  两两比较", "Table 3  Pairwise comparisons");
    // The p symbol is capital in Chinese and lower case in English, and it is reused in three
    // column heads.
    const RichText p = Symbol(w("P", "p"));
    table.heads = {w("比较组", "Comparison"),
                   w("均数差", "MD"),
                   Symbol("q"),
                   RichText(p).Plain(w("（SNK）", " (SNK)")),
                   RichText(p).Plain(w("（Tukey HSD）", " (Tukey HSD)")),
                   w("95%CI（Tukey HSD）", "95% CI (Tukey HSD)"),
                   RichText("LSD-").Italic("t"),
                   RichText(p).Plain(w("（Bonferroni）", " (Bonferroni)"))};
    for (const AnovaPairExact& pair : data.exact.pairs) {
        table.rows.push_back(
            Row(PairName(data, pair, w),
                {FigureCell(pair.mean_difference), FigureCell(pair.q), PCell(pair.q_p, w), PCell(pair.tukey_p, w),
                 CiCell(pair.tukey_ci, w), FigureCell(pair.lsd_t), PCell(pair.bonferroni_p, w)}));
    }
    // The note is written out separately per language because its italic symbols fall at different
    // places in each sentence. The count of 3 comparisons is fixed text.
    if (w.english()) {
        table.notes.push_back(NoteStart(w)
                                  .Plain("MD = mean difference, the first group minus the second; the SNK ")
                                  .Italic("q")
                                  .Plain(" takes the studentized range over the number of means its two means span; "
                                         "the Tukey HSD 95% CIs are simultaneous; the LSD-")
                                  .Italic("t")
                                  .Plain(" ")
                                  .Italic("p")
                                  .Plain(" values are Bonferroni-adjusted (multiplied by the 3 comparisons)."));
    } else {
        table.notes.push_back(
            NoteStart(w)
                .Plain("均数差为前组减后组；SNK 法的 ")
                .Italic("q")
                .Plain(" 按两均数之间所跨的组数取 Studentized 极差分布；Tukey HSD 的 95%CI 为同时置信区间；LSD-")
                .Italic("t")
                .Plain(" 的 ")
                .Italic("P")
                .Plain(" 经 Bonferroni 校正（乘以比较次数 3）。"));
    }
    return table;
}

// Levene's verdict counts only on finished raw data. With typed summaries or pending figures, the
// variances are treated as equal, so the paragraph keeps the ordinary F test.
bool VariancesUnequal(const AnovaReportData& data) {
    return data.has_raw_data && !data.raw_pending && Significant(data.exact.levene.p);
}

// A single group whose Shapiro–Wilk p is below kReportAlpha flags the data. A NaN p compares
// false, so a group without a test never triggers the flag.
bool DepartsFromNormal(const AnovaReportData& data) {
    if (!data.has_raw_data || data.raw_pending) return false;
    for (const ShapiroWilkFigures& sw : data.exact.normality) {
        if (sw.p < kReportAlpha) return true;
    }
    return false;
}

// The order of the checks is the variance and normality status, then per group normality, then the
// Kruskal–Wallis advice, and last any disagreement between the panel's verdicts and the exact
// figures, first for F and then for each pair.
std::vector<RichText> Checks(const AnovaReportData& data, const Wording& w) {
    const AnovaExact& e = data.exact;
    std::vector<RichText> checks;
    if (!data.has_raw_data) {
        checks.emplace_back(w("仅输入了均数、标准差和例数，未作方差齐性检验和正态性检验。",
                              "Only means, SDs and sizes were entered: the equality of the variances and normality "
                              "were not tested."));
    } else if (data.raw_pending) {
        checks.emplace_back(w("方差齐性检验和正态性检验" + PendingCell(w),
                              "Tests of equal variances and of normality: " + PendingCell(w)));
    } else {
        // When Levene's p is NaN, no variance sentence is written, but the per-group normality
        // sentences still follow.
        if (!std::isnan(e.levene.p)) {
            if (VariancesUnequal(data)) {
                checks.push_back(
                    RichText(w("各组方差不齐（Levene 检验 ", "The variances differ (Levene's test, "))
                        .Append(PPhrase(e.levene.p, w))
                        .Plain(w("），建议采用 Welch 方差分析。", "): Welch's analysis of variance is recommended.")));
            } else {
                checks.push_back(RichText(w("各组方差齐性检验差异无统计学意义（Levene 检验 ",
                                            "The variances do not differ significantly (Levene's test, "))
                                     .Append(PPhrase(e.levene.p, w))
                                     .Plain(w("），可采用方差分析。", "): the analysis of variance can be used.")));
            }
        }
        for (std::size_t g = 0; g < kAnovaGroups; ++g)
            checks.push_back(CheckNormality(data.names[g], data.summaries[g].n, e.normality[g], w).sentence);
        if (DepartsFromNormal(data)) {
            checks.push_back(RichText(w("数据偏离正态分布，建议采用 Kruskal–Wallis ",
                                        "The data depart from normality: the Kruskal–Wallis "))
                                 .Italic("H")
                                 .Plain(w(" 检验。", " test is recommended.")));
        }
    }
    if (e.verdict_contradicts) {
        // The panel's F line supplies both its verdict and its statistic, so the check can set the
        // panel's reading against the exact F, df2 and p.
        const std::string& line = data.panel_f.f_line;
        checks.push_back(RichText(w("方差分析：", "Analysis of variance: "))
                             .Append(VerdictDisagreement(
                                 FTableVerdict(LineVerdict(line), LineStatistic(line), e.f.f, e.f.df2, e.f.p), w)));
    }
    // Three groups give exactly three pairs, so kAnovaGroups also counts the pairs, and pairs[k]
    // lines up with panel_pairs.lines[k] through the same k.
    for (std::size_t k = 0; k < kAnovaGroups; ++k) {
        const AnovaPairExact& pair = e.pairs[k];
        if (!pair.verdict_contradicts) continue;
        const std::string& line = data.panel_pairs.lines[k];
        checks.push_back(
            RichText(PairName(data, pair, w) + w("比较：", ": "))
                .Append(VerdictDisagreement(
                    QTableVerdict(LineVerdict(line), LineStatistic(line), pair.q, pair.span, e.f.df2, pair.q_p), w)));
    }
    return checks;
}

// Builds the Chinese sentence. It lists each group with its n, and with mean±SD, or with the mean
// alone when the SD is NaN. It then states the verdict of the chosen F test and, only when that
// test is significant, the SNK comparison of each pair. Pairs whose q_p is NaN are skipped, and
// `first` keeps the comma out of the first pair's place.
RichText Paragraph(const AnovaReportData& data, const Wording& w) {
    const AnovaExact& e = data.exact;
    RichText out;
    for (std::size_t g = 0; g < kAnovaGroups; ++g) {
        const SampleSummary& s = data.summaries[g];
        out.Plain(g == 0 ? "" : "，").Plain(data.names[g] + "（").Italic("n").Plain(" = " + SizeText(s.n) + "）");
        out.Plain(std::isnan(s.sd) ? "均数为 " + Figure2(s.mean)
                                   : "均数±标准差为 " + Figure2(s.mean) + "±" + Figure2(s.sd));
    }
    out.Plain("。");
    // Welch's test replaces the ordinary F only when the variances are judged unequal and Welch's
    // p exists. Otherwise the ordinary F figures are reported.
    const bool welch = VariancesUnequal(data) && !std::isnan(e.welch.p);
    const FTestFigures& f = welch ? e.welch : e.f;
    if (welch) out.Plain("经 Welch 方差分析，");
    out.Plain("各组均数" + DifferenceVerdict(f.p, w) + "（")
        .Append(StatisticAndP(Symbol("F"), f.f, f.p, w))
        .Plain("）");
    if (Significant(f.p)) {
        out.Plain("；SNK 法两两比较：");
        bool first = true;
        for (const AnovaPairExact& pair : e.pairs) {
            if (std::isnan(pair.q_p)) continue;
            out.Plain(first ? "" : "，").Plain(PairName(data, pair, w) + DifferenceVerdict(pair.q_p, w) + "（");
            out.Append(StatisticAndP(Symbol("q"), pair.q, pair.q_p, w)).Plain("）");
            first = false;
        }
    }
    out.Plain("。");
    // The Kruskal–Wallis sentence is added only when a group departs from normality and the test's
    // p exists, so it never appears while the figures are pending.
    if (DepartsFromNormal(data) && !std::isnan(e.kruskal_wallis.p)) {
        out.Plain("经 Kruskal–Wallis ")
            .Italic("H")
            .Plain(" 检验，各组分布" + DifferenceVerdict(e.kruskal_wallis.p, w) + "（")
            .Append(StatisticAndP(Symbol("H"), e.kruskal_wallis.h, e.kruskal_wallis.p, w))
            .Plain("）。");
    }
    return out;
}

// The English counterpart of Paragraph, in APA style: F carries its df pair, q carries none, and H
// carries its single df.
RichText EnglishParagraph(const AnovaReportData& data, const Wording& w) {
    const AnovaExact& e = data.exact;
    RichText out = "The means of ";
    for (std::size_t g = 0; g < kAnovaGroups; ++g) {
        const SampleSummary& s = data.summaries[g];
        // The separators for three groups are "" before the first group, ", " before the second
        // and " and " before the third, giving "The means of Group 1 (…), Group 2 (…) and Group 3
        // (…)".
        out.Plain(g == 0 ? "" : g + 1 == kAnovaGroups ? " and " : ", ");
        out.Plain(data.names[g] + " (").Italic("n").Plain(" = " + SizeText(s.n) + ", ").Italic("M");
        out.Plain(" = " + Figure2(s.mean));
        if (!std::isnan(s.sd)) out.Plain(", ").Italic("SD").Plain(" = " + Figure2(s.sd));
        out.Plain(")");
    }
    const bool welch = VariancesUnequal(data) && !std::isnan(e.welch.p);
    const FTestFigures& f = welch ? e.welch : e.f;
    out.Plain(" " + DifferenceVerdict(f.p, w) + ", ");
    if (welch) out.Plain("Welch's analysis of variance, ");
    out.Append(ApaStatisticAndP(Symbol("F"), DfPairText(f.df1, f.df2), f.f, f.p));
    if (Significant(f.p)) {
        out.Plain("; in pairwise comparisons by the SNK method, ");
        bool first = true;
        for (const AnovaPairExact& pair : e.pairs) {
            if (std::isnan(pair.q_p)) continue;
            out.Plain(first ? "" : ", ")
                .Plain(PairName(data, pair, w, true) + " " + DifferenceVerdict(pair.q_p, w) + " (");
            // The q statistic is given an empty df text, so only its value and p are printed.
            out.Append(ApaStatisticAndP(Symbol("q"), "", pair.q, pair.q_p)).Plain(")");
            first = false;
        }
    }
    out.Plain(".");
    if (DepartsFromNormal(data) && !std::isnan(e.kruskal_wallis.p)) {
        out.Plain(" By the Kruskal–Wallis ")
            .Italic("H")
            .Plain(" test the distributions of the groups " + DifferenceVerdict(e.kruskal_wallis.p, w) + ", ")
            .Append(ApaStatisticAndP(Symbol("H"), DfText(e.kruskal_wallis.df), e.kruskal_wallis.h, e.kruskal_wallis.p))
            .Plain(".");
    }
    return out;
}

}  // namespace

// Any cancellation, whether during sorting, the exact figures or a box plot, returns the same
// marker, with default exact figures and boxes and cancelled set. Callers must check cancelled
// before using the other fields.
AnovaRawFigures ComputeAnovaRawFigures(const std::array<SampleSummary, kAnovaGroups>& summaries,
                                       const AnovaTableLines& lines,
                                       const std::array<std::span<const double>, kAnovaGroups>& values,
                                       const CancelCheck& cancelled) {
    // The cancelled result is prepared once, so each early return below hands back the same
    // marker.
    AnovaRawFigures stopped;
    stopped.cancelled = true;
    // Sorted once for the figures of the values and the box plots alike.
    std::array<std::vector<double>, kAnovaGroups> sorted;
    for (std::size_t g = 0; g < kAnovaGroups; ++g) {
        std::optional<std::vector<double>> s = SortedValues(values[g], cancelled);
        if (!s) return stopped;
        sorted[g] = std::move(*s);
    }
    AnovaRawFigures out;
    // The exact figures take the sorted copies, not the caller's spans, so the sort is not
    // repeated inside.
    out.exact = ComputeAnovaExactOfSorted(summaries, lines, {sorted[0], sorted[1], sorted[2]}, cancelled);
    if (out.exact.cancelled) return stopped;
    for (std::size_t g = 0; g < kAnovaGroups; ++g) {
        const std::optional<BoxPlotFigures> box = BoxPlotOfSorted(sorted[g], cancelled);
        if (!box) return stopped;
        out.boxes[g] = *box;
    }
    return out;
}

// The checks run in order: any group without data gives an empty_reason with no tables. Otherwise
// the descriptive table is added, and a NaN F p ends the report with that table and an
// explanation. Only then follow the tests and pairs tables, the checks and the paragraph.
ReportDocument BuildAnovaReport(const AnovaReportData& given, ReportLanguage language) {
    const Wording w(language);
    const AnovaReportData data = Named(given, w);
    ReportDocument doc;
    doc.language = language;
    doc.heading = w("单因素方差分析", "One-way analysis of variance");
    for (const SampleSummary& s : data.summaries) {
        if (!HasData(s)) {
            doc.empty_reason = w("请输入三组数据", "Enter the data of all three groups");
            return doc;
        }
    }
    doc.tables.push_back(DataTable(data, w));
    // The report is marked pending only when it rests on raw data whose figures are still being
    // computed.
    doc.pending = data.has_raw_data && data.raw_pending;
    // A NaN F p means the analysis could not run, for example with fewer than 4 values in total or
    // with every group's values all equal, as the message explains.
    if (std::isnan(data.exact.f.p)) {
        doc.empty_reason = w("数据不足以作方差分析：三组合计至少需 4 例，且组内数值不能全部相同",
                             "Too few data for an analysis of variance: the three groups need at least 4 values "
                             "together, and the values within the groups may not all be equal");
        return doc;
    }
    doc.tables.push_back(TestsTable(data, w));
    doc.tables.push_back(PairsTable(data, w));
    doc.checks = Checks(data, w);
    doc.paragraph = w.english() ? EnglishParagraph(data, w) : Paragraph(data, w);
    return doc;
}

// Returns a default ReportPlot, which the header calls kNone, for typed summaries or pending
// figures, because box plots need the finished raw values.
ReportPlot BuildAnovaPlot(const AnovaReportData& given, ReportLanguage language) {
    const Wording w(language);
    const AnovaReportData data = Named(given, w);
    if (!data.has_raw_data || data.raw_pending) return {};
    // The names and the box figures are passed as ranges in the same group order, so each box
    // keeps its label.
    return GroupBoxPlot(w("各组数据的箱线图", "Box plots of the groups"), {data.names.begin(), data.names.end()},
                        {data.boxes.begin(), data.boxes.end()}, language);
}

}  // namespace vz

#include "report/anova_report.h"

#include <cmath>
#include <optional>

#include "report/report_parts.h"
#include "stats/order_statistics.h"

namespace vz {
namespace {

bool HasData(const SampleSummary& s) { return s.n > 0 && !std::isnan(s.mean); }

std::string PairName(const AnovaReportData& data, const AnovaPairExact& pair) {
    return data.names[static_cast<std::size_t>(pair.first)] + "与" + data.names[static_cast<std::size_t>(pair.second)];
}

RichText EtaSquared() { return Symbol("η").Super("2"); }
RichText OmegaSquared() { return Symbol("ω").Super("2"); }

ReportTable DataTable(const AnovaReportData& data) {
    ReportTable table;
    table.title = "表1  各组的描述统计";
    table.heads = {"组别", Symbol("n"), "均数±标准差"};
    if (data.has_raw_data) table.heads.push_back(MedianQuartilesHead());
    for (std::size_t g = 0; g < kAnovaGroups; ++g) {
        const SampleSummary& s = data.summaries[g];
        std::vector<RichText> row = {data.names[g], SizeText(s.n), MeanSdCell(s.mean, s.sd)};
        if (data.has_raw_data)
            row.emplace_back(data.raw_pending ? kPendingCell : QuartilesCell(data.exact.quartiles[g]));
        table.rows.push_back(std::move(row));
    }
    return table;
}

ReportTable TestsTable(const AnovaReportData& data) {
    const AnovaExact& e = data.exact;
    ReportTable table;
    table.title = "表2  各组比较的假设检验";
    table.heads = {"检验方法", "统计量", Symbol("ν"), Symbol("P"), "效应量"};
    RichText effect = StatisticCell(EtaSquared(), e.eta_squared);
    if (!std::isnan(e.omega_squared)) effect.Plain("，").Append(StatisticCell(OmegaSquared(), e.omega_squared));
    table.rows.push_back(
        Row("方差分析", {StatisticCell(Symbol("F"), e.f.f), DfPairText(e.f.df1, e.f.df2), PCell(e.f.p), effect}));
    table.rows.push_back(Row("Welch 方差分析", {StatisticCell(Symbol("F"), e.welch.f),
                                                DfPairText(e.welch.df1, e.welch.df2), PCell(e.welch.p), ""}));
    if (data.has_raw_data) {
        const RichText kruskal_wallis = RichText("Kruskal–Wallis ").Italic("H").Plain(" 检验");
        if (data.raw_pending) {
            for (const RichText& name : {kruskal_wallis, RichText("Levene 检验"), RichText("Brown–Forsythe 检验")})
                table.rows.push_back(Row(name, {kPendingCell, kPendingCell, kPendingCell, ""}));
        } else {
            const KruskalWallisFigures& kw = e.kruskal_wallis;
            table.rows.push_back(
                Row(kruskal_wallis, {StatisticCell(Symbol("H"), kw.h), DfText(kw.df), PCell(kw.p), ""}));
            for (const auto& [name, f] :
                 {std::pair{"Levene 检验", e.levene}, std::pair{"Brown–Forsythe 检验", e.brown_forsythe}})
                table.rows.push_back(
                    Row(name, {StatisticCell(Symbol("F"), f.f), DfPairText(f.df1, f.df2), PCell(f.p), ""}));
        }
    }
    return table;
}

ReportTable PairsTable(const AnovaReportData& data) {
    ReportTable table;
    table.title = "表3  两两比较";
    table.heads = {"比较组",
                   "均数差",
                   Symbol("q"),
                   RichText().Italic("P").Plain("（SNK）"),
                   RichText().Italic("P").Plain("（Tukey HSD）"),
                   "95%CI（Tukey HSD）",
                   RichText("LSD-").Italic("t"),
                   RichText().Italic("P").Plain("（Bonferroni）")};
    for (const AnovaPairExact& pair : data.exact.pairs) {
        table.rows.push_back(Row(PairName(data, pair), {FigureCell(pair.mean_difference), FigureCell(pair.q),
                                                        PCell(pair.q_p), PCell(pair.tukey_p), CiCell(pair.tukey_ci),
                                                        FigureCell(pair.lsd_t), PCell(pair.bonferroni_p)}));
    }
    table.notes.push_back(
        RichText("注：均数差为前组减后组；SNK 法的 ")
            .Italic("q")
            .Plain(" 按两均数之间所跨的组数取 Studentized 极差分布；Tukey HSD 的 95%CI 为同时置信区间；LSD-")
            .Italic("t")
            .Plain(" 的 ")
            .Italic("P")
            .Plain(" 经 Bonferroni 校正（乘以比较次数 3）。"));
    return table;
}

bool VariancesUnequal(const AnovaReportData& data) {
    return data.has_raw_data && !data.raw_pending && Significant(data.exact.levene.p);
}

bool DepartsFromNormal(const AnovaReportData& data) {
    if (!data.has_raw_data || data.raw_pending) return false;
    for (const ShapiroWilkFigures& sw : data.exact.normality) {
        if (sw.p < kReportAlpha) return true;
    }
    return false;
}

std::vector<RichText> Checks(const AnovaReportData& data) {
    const AnovaExact& e = data.exact;
    std::vector<RichText> checks;
    if (!data.has_raw_data) {
        checks.emplace_back("仅输入了均数、标准差和例数，未作方差齐性检验和正态性检验。");
    } else if (data.raw_pending) {
        checks.emplace_back(std::string("方差齐性检验和正态性检验") + kPendingCell);
    } else {
        if (!std::isnan(e.levene.p)) {
            if (VariancesUnequal(data)) {
                checks.push_back(RichText("各组方差不齐（Levene 检验 ")
                                     .Append(PPhrase(e.levene.p))
                                     .Plain("），建议采用 Welch 方差分析。"));
            } else {
                checks.push_back(RichText("各组方差齐性检验差异无统计学意义（Levene 检验 ")
                                     .Append(PPhrase(e.levene.p))
                                     .Plain("），可采用方差分析。"));
            }
        }
        for (std::size_t g = 0; g < kAnovaGroups; ++g)
            checks.push_back(CheckNormality(data.names[g], data.summaries[g].n, e.normality[g]).sentence);
        if (DepartsFromNormal(data)) {
            checks.push_back(RichText("数据偏离正态分布，建议采用 Kruskal–Wallis ").Italic("H").Plain(" 检验。"));
        }
    }
    if (e.verdict_contradicts) {
        const std::string& line = data.panel_f.f_line;
        checks.push_back(RichText("方差分析：")
                             .Append(VerdictDisagreement(
                                 FTableVerdict(LineVerdict(line), LineStatistic(line), e.f.f, e.f.df2, e.f.p))));
    }
    for (std::size_t k = 0; k < kAnovaGroups; ++k) {
        const AnovaPairExact& pair = e.pairs[k];
        if (!pair.verdict_contradicts) continue;
        const std::string& line = data.panel_pairs.lines[k];
        checks.push_back(RichText(PairName(data, pair) + "比较：")
                             .Append(VerdictDisagreement(QTableVerdict(LineVerdict(line), LineStatistic(line), pair.q,
                                                                       pair.span, e.f.df2, pair.q_p))));
    }
    return checks;
}

RichText Paragraph(const AnovaReportData& data) {
    const AnovaExact& e = data.exact;
    RichText out;
    for (std::size_t g = 0; g < kAnovaGroups; ++g) {
        const SampleSummary& s = data.summaries[g];
        out.Plain(g == 0 ? "" : "，").Plain(data.names[g] + "（").Italic("n").Plain(" = " + SizeText(s.n) + "）");
        out.Plain(std::isnan(s.sd) ? "均数为 " + Figure2(s.mean)
                                   : "均数±标准差为 " + Figure2(s.mean) + "±" + Figure2(s.sd));
    }
    out.Plain("。");
    const bool welch = VariancesUnequal(data) && !std::isnan(e.welch.p);
    const FTestFigures& f = welch ? e.welch : e.f;
    if (welch) out.Plain("经 Welch 方差分析，");
    out.Plain(std::string("各组均数") + DifferenceVerdict(f.p) + "（")
        .Append(StatisticAndP(Symbol("F"), f.f, f.p))
        .Plain("）");
    if (Significant(f.p)) {
        out.Plain("；SNK 法两两比较：");
        bool first = true;
        for (const AnovaPairExact& pair : e.pairs) {
            if (std::isnan(pair.q_p)) continue;
            out.Plain(first ? "" : "，").Plain(PairName(data, pair) + DifferenceVerdict(pair.q_p) + "（");
            out.Append(StatisticAndP(Symbol("q"), pair.q, pair.q_p)).Plain("）");
            first = false;
        }
    }
    out.Plain("。");
    if (DepartsFromNormal(data) && !std::isnan(e.kruskal_wallis.p)) {
        out.Plain("经 Kruskal–Wallis ")
            .Italic("H")
            .Plain(std::string(" 检验，各组分布") + DifferenceVerdict(e.kruskal_wallis.p) + "（")
            .Append(StatisticAndP(Symbol("H"), e.kruskal_wallis.h, e.kruskal_wallis.p))
            .Plain("）。");
    }
    return out;
}

}  // namespace

AnovaRawFigures ComputeAnovaRawFigures(const std::array<SampleSummary, kAnovaGroups>& summaries,
                                       const AnovaTableLines& lines,
                                       const std::array<std::span<const double>, kAnovaGroups>& values,
                                       const CancelCheck& cancelled) {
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
    out.exact = ComputeAnovaExactOfSorted(summaries, lines, {sorted[0], sorted[1], sorted[2]}, cancelled);
    if (out.exact.cancelled) return stopped;
    for (std::size_t g = 0; g < kAnovaGroups; ++g) {
        const std::optional<BoxPlotFigures> box = BoxPlotOfSorted(sorted[g], cancelled);
        if (!box) return stopped;
        out.boxes[g] = *box;
    }
    return out;
}

ReportDocument BuildAnovaReport(const AnovaReportData& data) {
    ReportDocument doc;
    doc.heading = "单因素方差分析";
    for (const SampleSummary& s : data.summaries) {
        if (!HasData(s)) {
            doc.empty_reason = "请输入三组数据";
            return doc;
        }
    }
    doc.tables.push_back(DataTable(data));
    doc.pending = data.has_raw_data && data.raw_pending;
    if (std::isnan(data.exact.f.p)) {
        doc.empty_reason = "数据不足以作方差分析：三组合计至少需 4 例，且组内数值不能全部相同";
        return doc;
    }
    doc.tables.push_back(TestsTable(data));
    doc.tables.push_back(PairsTable(data));
    doc.checks = Checks(data);
    doc.paragraph = Paragraph(data);
    return doc;
}

ReportPlot BuildAnovaPlot(const AnovaReportData& data) {
    if (!data.has_raw_data || data.raw_pending) return {};
    return GroupBoxPlot("各组数据的箱线图", {data.names.begin(), data.names.end()},
                        {data.boxes.begin(), data.boxes.end()});
}

}  // namespace vz

#include "report/two_sample_report.h"

#include <cmath>
#include <optional>

#include "report/report_parts.h"
#include "stats/order_statistics.h"

namespace vz {
namespace {

bool HasData(const SampleSummary& s) { return s.n > 0 && !std::isnan(s.mean); }

ReportTable DataTable(const TwoSampleReportData& data) {
    ReportTable table;
    table.title = "表1  两组的描述统计";
    table.heads = {"组别", Symbol("n"), "均数±标准差"};
    if (data.has_raw_data) table.heads.push_back(MedianQuartilesHead());
    for (std::size_t g = 0; g < 2; ++g) {
        const SampleSummary& s = data.summaries[g];
        std::vector<RichText> row = {data.names[g], SizeText(s.n), MeanSdCell(s.mean, s.sd)};
        if (data.has_raw_data)
            row.emplace_back(data.raw_pending ? kPendingCell : QuartilesCell(data.exact.quartiles[g]));
        table.rows.push_back(std::move(row));
    }
    return table;
}

ReportTable TestsTable(const TwoSampleReportData& data) {
    const TwoSampleExact& e = data.exact;
    ReportTable table;
    table.title = "表2  两组比较的假设检验";
    table.heads = {"检验方法", "统计量", Symbol("ν"), Symbol("P"), "效应量", "95%CI"};
    const RichText t_prime = Symbol("t").Plain("′");
    table.rows.push_back(Row(Symbol("t").Plain(" 检验"),
                             {StatisticCell(Symbol("t"), e.pooled_t.t), DfText(e.pooled_t.df), PCell(e.pooled_t.p),
                              StatisticCell("均数差", e.mean_difference), CiCell(e.difference_ci)}));
    table.rows.push_back(Row(RichText(t_prime).Plain(" 检验（Welch 校正）"),
                             {StatisticCell(t_prime, e.welch_t.t), DfText(e.welch_t.df), PCell(e.welch_t.p),
                              StatisticCell("均数差", e.mean_difference), CiCell(e.welch_difference_ci)}));
    table.rows.push_back(Row(RichText("Cohen's ").Italic("d"),
                             {"", "", "", StatisticCell(Symbol("d"), e.cohens_d.value), CiCell(e.cohens_d.ci)}));
    table.rows.push_back(Row(RichText("Hedges' ").Italic("g"),
                             {"", "", "", StatisticCell(Symbol("g"), e.hedges_g.value), CiCell(e.hedges_g.ci)}));
    if (data.has_raw_data) {
        RichText mann_whitney = RichText("Mann–Whitney ").Italic("U").Plain(" 检验");
        if (data.raw_pending) {
            table.rows.push_back(Row(mann_whitney, {kPendingCell, "", kPendingCell, "", ""}));
        } else {
            const char* how = std::isnan(e.mann_whitney.p) ? ""
                              : e.mann_whitney.exact       ? "（精确概率）"
                                                           : "（正态近似）";
            table.rows.push_back(Row(mann_whitney.Plain(how), {StatisticCell(Symbol("U"), e.mann_whitney.w), "",
                                                               PCell(e.mann_whitney.p), "", ""}));
        }
    }
    table.rows.push_back(
        Row(RichText("方差齐性 ").Italic("F").Plain(" 检验"),
            {StatisticCell(Symbol("F"), e.variance_ratio.f), DfPairText(e.variance_ratio.df1, e.variance_ratio.df2),
             PCell(e.variance_ratio.p), "", ""}));
    if (data.has_raw_data) {
        const auto spread_row = [&](const char* name, const FTestFigures& f) {
            if (data.raw_pending) return Row(name, {kPendingCell, kPendingCell, kPendingCell, "", ""});
            return Row(name, {StatisticCell(Symbol("F"), f.f), DfPairText(f.df1, f.df2), PCell(f.p), "", ""});
        };
        table.rows.push_back(spread_row("Levene 检验", e.levene));
        table.rows.push_back(spread_row("Brown–Forsythe 检验", e.brown_forsythe));
    }
    table.notes.push_back(RichText("注：均数差为" + data.names[0] + "减" + data.names[1] + "；")
                              .Italic("t")
                              .Plain(" 检验用合并方差，")
                              .Append(t_prime)
                              .Plain(" 检验用 Welch–Satterthwaite 自由度。"));
    return table;
}

bool VariancesUnequal(const TwoSampleExact& e) { return Significant(e.variance_ratio.p); }

std::vector<RichText> Checks(const TwoSampleReportData& data) {
    const TwoSampleExact& e = data.exact;
    std::vector<RichText> checks;
    if (!std::isnan(e.variance_ratio.p)) {
        RichText line =
            VariancesUnequal(e) ? RichText("两组方差不齐（") : RichText("两组方差齐性检验差异无统计学意义（");
        line.Italic("F").Plain(" 检验 ").Append(PPhrase(e.variance_ratio.p));
        if (VariancesUnequal(e)) {
            line.Plain("），建议采用 ").Italic("t").Plain("′ 检验。");
        } else {
            line.Plain("），可采用 ").Italic("t").Plain(" 检验。");
        }
        checks.push_back(std::move(line));
    }
    if (!data.has_raw_data) {
        checks.emplace_back("仅输入了均数、标准差和例数，未作正态性检验。");
    } else if (data.raw_pending) {
        checks.emplace_back(std::string("各组的正态性检验") + kPendingCell);
    } else {
        bool departs = false;
        for (std::size_t g = 0; g < 2; ++g) {
            const NormalityCheck check = CheckNormality(data.names[g], data.summaries[g].n, e.normality[g]);
            checks.push_back(check.sentence);
            departs = departs || check.departs;
        }
        if (departs) {
            checks.push_back(
                RichText("数据偏离正态分布，建议采用 Mann–Whitney ").Italic("U").Plain(" 检验（秩和检验）。"));
        }
    }
    if (e.verdict_contradicts) {
        checks.push_back(
            VerdictDisagreement(TTableVerdict(LineVerdict(data.panel.result), LineStatistic(data.panel.result),
                                              e.pooled_t.t, e.pooled_t.df, e.pooled_t.p)));
    }
    return checks;
}

RichText GroupPhrase(const std::string& name, const SampleSummary& s) {
    RichText out = RichText(name + "（").Italic("n").Plain(" = " + SizeText(s.n) + "）");
    if (std::isnan(s.sd)) return out.Plain("均数为 " + Figure2(s.mean));
    return out.Plain("均数±标准差为 " + Figure2(s.mean) + "±" + Figure2(s.sd));
}

RichText Paragraph(const TwoSampleReportData& data) {
    const TwoSampleExact& e = data.exact;
    const bool welch = VariancesUnequal(e) && !std::isnan(e.welch_t.p);
    const TTestFigures& t = welch ? e.welch_t : e.pooled_t;
    const ConfidenceInterval& ci = welch ? e.welch_difference_ci : e.difference_ci;
    RichText out = GroupPhrase(data.names[0], data.summaries[0])
                       .Plain("，")
                       .Append(GroupPhrase(data.names[1], data.summaries[1]))
                       .Plain("。");
    if (welch) out.Plain("经 ").Italic("t").Plain("′ 检验，");
    out.Plain(data.names[0] + "与" + data.names[1] + "均数" + DifferenceVerdict(t.p) + "（")
        .Append(StatisticAndP(welch ? Symbol("t").Plain("′") : Symbol("t"), t.t, t.p))
        .Plain("），均数差 " + Figure2(e.mean_difference));
    if (!std::isnan(ci.low)) out.Plain("（" + CiPhrase(ci.low, ci.high) + "）");
    out.Plain("。");
    if (data.has_raw_data && !data.raw_pending && !std::isnan(e.mann_whitney.p)) {
        const bool departs = (e.normality[0].p < kReportAlpha) || (e.normality[1].p < kReportAlpha);
        if (departs) {
            out.Plain("经 Mann–Whitney ")
                .Italic("U")
                .Plain(std::string(" 检验，两组分布") + DifferenceVerdict(e.mann_whitney.p) + "（")
                .Append(StatisticAndP(Symbol("U"), e.mann_whitney.w, e.mann_whitney.p))
                .Plain("）。");
        }
    }
    return out;
}

}  // namespace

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

ReportDocument BuildTwoSampleReport(const TwoSampleReportData& data) {
    ReportDocument doc;
    doc.heading = "两样本 t 检验";
    if (!HasData(data.summaries[0]) || !HasData(data.summaries[1])) {
        doc.empty_reason = "请输入两组数据";
        return doc;
    }
    doc.tables.push_back(DataTable(data));
    doc.pending = data.has_raw_data && data.raw_pending;
    if (std::isnan(data.exact.pooled_t.p)) {
        doc.empty_reason = "数据不足以作 t 检验：两组合计至少需 3 例，且组内数值不能全部相同";
        return doc;
    }
    doc.tables.push_back(TestsTable(data));
    doc.checks = Checks(data);
    doc.paragraph = Paragraph(data);
    return doc;
}

ReportPlot BuildTwoSamplePlot(const TwoSampleReportData& data) {
    if (!data.has_raw_data || data.raw_pending) return {};
    return GroupBoxPlot("两组数据的箱线图", {data.names[0], data.names[1]}, {data.boxes[0], data.boxes[1]});
}

}  // namespace vz

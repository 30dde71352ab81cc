#include "report/paired_t_report.h"

#include <cmath>
#include <optional>

#include "core/fixed4.h"
#include "report/report_parts.h"

namespace vz {
namespace {

std::string DifferenceName(const PairedReportData& data) { return "差值（" + data.names[0] + "−" + data.names[1] + "）"; }

ReportTable DataTable(const PairedReportData& data) {
    ReportTable table;
    table.title = "表1  配对数据的描述统计";
    table.heads = {"组别", Symbol("n"), "均数±标准差", MedianQuartilesHead()};
    const auto quartiles = [&data](const Quartiles& q) { return data.raw_pending ? kPendingCell : QuartilesCell(q); };
    for (std::size_t g = 0; g < 2; ++g) {
        const SampleSummary& s = data.groups[g];
        table.rows.push_back({data.names[g], SizeText(s.n), MeanSdCell(s.mean, s.sd), quartiles(data.group_quartiles[g])});
    }
    const SampleSummary& d = data.differences;
    table.rows.push_back({DifferenceName(data), SizeText(d.n), MeanSdCell(d.mean, d.sd),
                          quartiles(data.exact.difference_quartiles)});
    return table;
}

ReportTable TestsTable(const PairedReportData& data) {
    const PairedExact& e = data.exact;
    ReportTable table;
    table.title = "表2  配对比较的假设检验";
    table.heads = {"检验方法", "统计量", Symbol("ν"), Symbol("P"), "效应量", "95%CI"};
    table.rows.push_back(Row(RichText("配对 ").Italic("t").Plain(" 检验"),
                             {StatisticCell(Symbol("t"), e.t.t), DfText(e.t.df), PCell(e.t.p),
                              StatisticCell("差值均数", e.mean_difference), CiCell(e.difference_ci)}));
    table.rows.push_back(Row(RichText("Cohen's ").Append(SymbolSub("d", "z")),
                             {"", "", "", StatisticCell(SymbolSub("d", "z"), e.dz.value), CiCell(e.dz.ci)}));
    if (data.raw_pending) {
        table.rows.push_back(Row("Wilcoxon 符号秩检验", {kPendingCell, "", kPendingCell, "", ""}));
    } else {
        const char* how = std::isnan(e.wilcoxon.p) ? "" : e.wilcoxon.exact ? "（精确概率）" : "（正态近似）";
        table.rows.push_back(Row(std::string("Wilcoxon 符号秩检验") + how,
                                 {StatisticCell(Symbol("V"), e.wilcoxon.v), "", PCell(e.wilcoxon.p), "", ""}));
    }
    RichText note = "注：差值为" + data.names[0] + "减" + data.names[1] + "；";
    note.Italic("V").Plain(" 为正差值的秩和");
    if (!data.raw_pending && e.wilcoxon.zeros > 0) {
        note.Plain("，符号秩检验剔除差值为 0 的 " + FormatStatistic(e.wilcoxon.zeros, 0) + " 对");
    }
    table.notes.push_back(note.Plain("。"));
    return table;
}

bool DifferencesDepart(const PairedReportData& data) {
    return !data.raw_pending && data.exact.normality.p < kReportAlpha;
}

std::vector<RichText> Checks(const PairedReportData& data) {
    const PairedExact& e = data.exact;
    std::vector<RichText> checks;
    if (data.raw_pending) {
        checks.emplace_back(std::string("差值的正态性检验") + kPendingCell);
    } else {
        checks.push_back(CheckNormality("差值", data.differences.n, e.normality).sentence);
        if (DifferencesDepart(data)) checks.emplace_back("差值偏离正态分布，建议采用 Wilcoxon 符号秩检验。");
    }
    if (e.verdict_contradicts) {
        checks.push_back(VerdictDisagreement(
            TTableVerdict(LineVerdict(data.panel.result), LineStatistic(data.panel.result), e.t.t, e.t.df, e.t.p)));
    }
    return checks;
}

RichText Paragraph(const PairedReportData& data) {
    const PairedExact& e = data.exact;
    RichText out = "共 " + SizeText(data.differences.n) + " 对数据";
    for (std::size_t g = 0; g < 2; ++g) {
        const SampleSummary& s = data.groups[g];
        out.Plain("，" + data.names[g] + "均数±标准差为 " + Figure2(s.mean) + "±" + Figure2(s.sd));
    }
    out.Plain("。配对 ")
        .Italic("t")
        .Plain(" 检验：" + data.names[0] + "与" + data.names[1] + DifferenceVerdict(e.t.p) + "（")
        .Append(StatisticAndP(Symbol("t"), e.t.t, e.t.p))
        .Plain("），差值均数 " + Figure2(e.mean_difference) + "（" + CiPhrase(e.difference_ci.low, e.difference_ci.high) +
               "）。");
    if (DifferencesDepart(data) && !std::isnan(e.wilcoxon.p)) {
        out.Plain(std::string("经 Wilcoxon 符号秩检验，") + DifferenceVerdict(e.wilcoxon.p) + "（")
            .Append(StatisticAndP(Symbol("V"), e.wilcoxon.v, e.wilcoxon.p))
            .Plain("）。");
    }
    return out;
}

}  // namespace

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
        if (k % kCancelStride == 0 && IsCancelled(cancelled)) return stopped;
        const Fixed4 x = Fixed4::FromRaw(pairs.x[k]);
        const Fixed4 y = Fixed4::FromRaw(pairs.y[k]);
        values[0].push_back(x.ToDouble());
        values[1].push_back(y.ToDouble());
        // The differences the grid's sums hold: a pair whose difference leaves the fixed-point range is out.
        if (const std::optional<Fixed4> diff = x.Sub(y)) d.push_back(diff->ToDouble());
    }
    out.exact = ComputePairedExact(differences, panel_line, d, cancelled);
    if (out.exact.cancelled) return stopped;
    for (std::size_t g = 0; g < 2; ++g) {
        out.group_quartiles[g] = ComputeQuartiles(values[g], cancelled);
        if (IsCancelled(cancelled)) return stopped;
    }
    const std::optional<BoxPlotFigures> box = BoxPlotOfValues(d, cancelled);
    if (!box) return stopped;
    out.difference_box = *box;
    if (n <= kBeforeAfterLimit) {
        for (std::size_t k = 0; k < n; ++k) out.pairs.push_back({values[0][k], values[1][k]});
    }
    return out;
}

ReportDocument BuildPairedReport(const PairedReportData& data) {
    ReportDocument doc;
    doc.heading = "配对 t 检验";
    if (!(data.differences.n > 0)) {
        doc.empty_reason = "请输入成对的两组数据";
        return doc;
    }
    doc.tables.push_back(DataTable(data));
    doc.pending = data.raw_pending;
    if (std::isnan(data.exact.t.p)) {
        doc.empty_reason = "数据不足以作配对 t 检验：至少需 2 对，且差值不能全部相同";
        return doc;
    }
    doc.tables.push_back(TestsTable(data));
    doc.checks = Checks(data);
    doc.paragraph = Paragraph(data);
    return doc;
}

ReportPlot BuildPairedPlot(const PairedReportData& data) {
    ReportPlot plot;
    if (data.raw_pending || data.difference_box.n == 0) return plot;
    if (data.difference_box.n <= kBeforeAfterLimit && data.pairs.size() == data.difference_box.n) {
        plot.kind = ReportPlot::Kind::kBeforeAfter;
        plot.title = "配对数据的连线图";
        plot.x_axis_title = "组别";
        plot.y_axis_title = "测量值";
        plot.categories = {data.names[0], data.names[1]};
        plot.pair_lines = data.pairs;
        return plot;
    }
    plot.kind = ReportPlot::Kind::kPairedDifferences;
    plot.title = "差值的分布及其均数的 95%CI";
    plot.x_axis_title = DifferenceName(data);
    plot.y_axis_title = "差值";
    plot.categories = {DifferenceName(data)};
    plot.boxes = {data.difference_box};
    plot.mean = data.exact.mean_difference;
    plot.mean_ci = data.exact.difference_ci;
    return plot;
}

}  // namespace vz

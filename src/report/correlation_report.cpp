#include "report/correlation_report.h"

#include <cmath>
#include <optional>

#include "core/fixed4.h"
#include "core/number_text.h"
#include "report/report_parts.h"

namespace vz {
namespace {

std::string VariableName(const CorrelationReportData& data, std::size_t k) {
    return data.names[k] + (k == 0 ? "（X）" : "（Y）");
}

RichText RSquared() { return Symbol("R").Super("2"); }
RichText SpearmanSymbol() { return SymbolSub("r", "s"); }

const char* SpearmanMethodText(SpearmanPMethod method) {
    switch (method) {
        case SpearmanPMethod::kExactPermutations: return "（精确概率）";
        case SpearmanPMethod::kEdgeworth: return "（Edgeworth 级数近似）";
        case SpearmanPMethod::kTDistribution: return "（t 分布近似）";
        case SpearmanPMethod::kNone: break;
    }
    return "";
}

// "Ŷ = a + bX" with the coefficients at `decimals` places.
RichText Equation(const CorrelationExact& e, int decimals) {
    const double b = e.slope.estimate;
    return RichText()
        .Italic("Ŷ")
        .Plain(" = " + FormatStatistic(e.intercept.estimate, decimals) + (b < 0 ? " - " : " + ") +
               FormatStatistic(std::fabs(b), decimals))
        .Italic("X");
}

ReportTable DataTable(const CorrelationReportData& data) {
    ReportTable table;
    table.title = "表1  两变量的描述统计";
    table.heads = {"变量", Symbol("n"), "均数±标准差", MedianQuartilesHead()};
    for (std::size_t k = 0; k < 2; ++k) {
        const SampleSummary& s = data.summaries[k];
        table.rows.push_back({VariableName(data, k), SizeText(s.n), MeanSdCell(s.mean, s.sd),
                              data.raw_pending ? kPendingCell : QuartilesCell(data.quartiles[k])});
    }
    return table;
}

ReportTable TestsTable(const CorrelationReportData& data) {
    const CorrelationExact& e = data.exact;
    ReportTable table;
    table.title = "表2  相关与回归分析";
    table.heads = {"检验方法", "统计量", Symbol("ν"), Symbol("P"), "效应量", "95%CI"};
    table.rows.push_back(Row("Pearson 相关", {StatisticCell(Symbol("t"), e.t), DfText(e.df), PCell(e.p),
                                              StatisticCell(Symbol("r"), e.r), CiCell(e.r_ci_low, e.r_ci_high)}));
    table.rows.push_back(Row("决定系数", {"", "", "", StatisticCell(RSquared(), e.r_squared), ""}));
    if (data.raw_pending) {
        table.rows.push_back(Row("Spearman 秩相关", {"", "", kPendingCell, kPendingCell, ""}));
    } else {
        table.rows.push_back(Row(std::string("Spearman 秩相关") + SpearmanMethodText(data.spearman.method),
                                 {"", "", PCell(data.spearman.p), StatisticCell(SpearmanSymbol(), data.spearman.rho), ""}));
    }
    const auto coefficient_row = [&table, &e](RichText name, RichText symbol, const RegressionCoefficient& c) {
        table.rows.push_back(Row(std::move(name), {StatisticCell(Symbol("t"), c.t), DfText(e.df), PCell(c.p),
                                                   StatisticCell(symbol, c.estimate), CiCell(c.ci_low, c.ci_high)}));
    };
    coefficient_row(RichText("回归系数 ").Italic("b"), Symbol("b"), e.slope);
    coefficient_row(RichText("截距 ").Italic("a"), Symbol("a"), e.intercept);
    RichText note = RichText("注：回归方程 ").Append(Equation(e, kTableDecimals));
    if (!std::isnan(e.residual_sd)) {
        note.Plain("，剩余标准差 ").Append(SymbolSub("s", "Y·X")).Plain(" = " + FormatStatistic(e.residual_sd, kTableDecimals));
    }
    table.notes.push_back(note.Plain("。"));
    return table;
}

std::vector<RichText> Checks(const CorrelationReportData& data) {
    const CorrelationExact& e = data.exact;
    std::vector<RichText> checks;
    if (std::fabs(e.r) == 1) {
        checks.emplace_back("各点均在一条直线上（完全直线相关），回归系数没有抽样误差可估计。");
    } else if (e.n < 4) {
        checks.push_back(RichText("对子数少于 4，无法计算 ").Italic("r").Plain(" 的 95%CI（Fisher ").Italic("z").Plain(" 变换）。"));
    }
    if (!data.raw_pending && data.spearman.ties && data.spearman.method == SpearmanPMethod::kTDistribution) {
        checks.push_back(RichText("数据有相同值，Spearman 秩相关的 ").Italic("P").Plain(" 按 ").Italic("t").Plain(" 分布近似计算。"));
    }
    if (e.verdict_contradicts) {
        checks.push_back(VerdictDisagreement(TTableVerdict(data.panel.judgement, ReadLeadingNumber(data.panel.t), e.t, e.df, e.p)));
    }
    return checks;
}

RichText Paragraph(const CorrelationReportData& data) {
    const CorrelationExact& e = data.exact;
    RichText out = data.names[0] + "与" + data.names[1];
    if (Significant(e.p)) {
        out.Plain(e.r > 0 ? "呈正相关（" : "呈负相关（");
    } else {
        out.Plain("的直线相关无统计学意义（");
    }
    out.Append(StatisticPhrase(Symbol("r"), e.r));
    if (!std::isnan(e.r_ci_low)) out.Plain("，" + CiPhrase(e.r_ci_low, e.r_ci_high));
    out.Plain("，").Append(PPhrase(e.p)).Plain("）。");
    if (AllFinite({e.slope.estimate, e.intercept.estimate})) {
        out.Plain("回归方程为 ").Append(Equation(e, kParagraphDecimals)).Plain("（").Append(StatisticPhrase(RSquared(), e.r_squared));
        out.Plain("），回归系数 ").Append(StatisticPhrase(Symbol("b"), e.slope.estimate));
        if (!std::isnan(e.slope.ci_low)) out.Plain("（" + CiPhrase(e.slope.ci_low, e.slope.ci_high) + "）");
        out.Plain("。");
    }
    return out;
}

}  // namespace

CorrelationRawFigures ComputeCorrelationRawFigures(const CompletePairs& pairs, const CancelCheck& cancelled) {
    CorrelationRawFigures out;
    CorrelationRawFigures stopped;
    stopped.cancelled = true;
    out.spearman = ComputeSpearman(pairs.x, pairs.y, cancelled);
    if (out.spearman.cancelled) return stopped;
    const std::array<const std::vector<std::int64_t>*, 2> columns = {&pairs.x, &pairs.y};
    for (std::size_t k = 0; k < 2; ++k) {
        std::vector<double> values;
        values.reserve(columns[k]->size());
        for (const std::int64_t v : *columns[k]) values.push_back(Fixed4::FromRaw(v).ToDouble());
        out.quartiles[k] = ComputeQuartiles(values, cancelled);
        if (IsCancelled(cancelled)) return stopped;
    }
    const std::optional<ScatterFigures> scatter = ScatterOfPairs(pairs.x, pairs.y, cancelled);
    if (!scatter) return stopped;
    out.scatter = *scatter;
    return out;
}

ReportDocument BuildCorrelationReport(const CorrelationReportData& data) {
    ReportDocument doc;
    doc.heading = "直线相关与回归";
    if (data.exact.n < 3) {
        doc.empty_reason = "请输入至少 3 对数据";
        return doc;
    }
    doc.tables.push_back(DataTable(data));
    doc.pending = data.raw_pending;
    if (std::isnan(data.exact.r)) {
        const bool x_constant = !(data.summaries[0].sd > 0);
        doc.empty_reason = (x_constant ? VariableName(data, 0) : VariableName(data, 1)) + "的数值全部相同，无法计算相关系数";
        return doc;
    }
    doc.tables.push_back(TestsTable(data));
    doc.checks = Checks(data);
    doc.paragraph = Paragraph(data);
    return doc;
}

ReportPlot BuildCorrelationPlot(const CorrelationReportData& data) {
    ReportPlot plot;
    const ScatterFigures& s = data.scatter;
    if (data.raw_pending || s.n == 0) return plot;
    plot.kind = ReportPlot::Kind::kScatter;
    plot.title = "散点图及回归直线（95% 置信带）";
    plot.x_axis_title = VariableName(data, 0);
    plot.y_axis_title = VariableName(data, 1);
    plot.points = s.points;
    if (AllFinite({data.exact.slope.estimate, s.x_min, s.x_max})) {
        for (std::size_t k = 0; k < kBandSamples; ++k) {
            const double x = s.x_min + (s.x_max - s.x_min) * static_cast<double>(k) / static_cast<double>(kBandSamples - 1);
            const RegressionBand band = RegressionBandAt(data.exact, x);
            plot.band.push_back({x, band.fit, band.mean_low, band.mean_high});
        }
    }
    return plot;
}

}  // namespace vz

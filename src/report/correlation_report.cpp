/*
 * Builds the linear correlation and regression report, and its scatter plot with a confidence
 * band, for two variables, and computes on a worker the figures from the raw pairs: Spearman,
 * quartiles and the scatter. BuildCorrelationReport needs at least 3 pairs, adds the descriptive
 * table, stops when r is NaN by naming the constant variable, and otherwise adds the tests table,
 * the checks and a paragraph in the chosen language. raw_pending replaces the Spearman and
 * quartile cells with pending text and suppresses the plot.
 */
#include "report/correlation_report.h"

#include <cmath>
#include <optional>

#include "core/fixed4.h"
#include "core/number_text.h"
#include "report/report_parts.h"

namespace vz {
namespace {

// Works on a copy, so the report and the plot share the names NamesOr settles from these defaults
// while the caller's data stays unchanged.
CorrelationReportData Named(CorrelationReportData data, const Wording& w) {
    data.names = NamesOr(data.names, {"第1组", "第2组"}, {"Group 1", "Group 2"}, w);
    return data;
}

// Index 0 is always X and index 1 is Y; the table rows, the axis titles and the constant-variable
// message all rely on this.
std::string VariableName(const CorrelationReportData& data, std::size_t k, const Wording& w) {
    return data.names[k] + w(k == 0 ? "（X）" : "（Y）", k == 0 ? " (X)" : " (Y)");
}

RichText RSquared() { return Symbol("R").Super("2"); }
RichText SpearmanSymbol() { return SymbolSub("r", "s"); }

// kNone falls through to the empty suffix, so the Spearman row then carries no note on its method.
std::string SpearmanMethodText(SpearmanPMethod method, const Wording& w) {
    switch (method) {
        case SpearmanPMethod::kExactPermutations:
            return w("（精确概率）", " (exact)");
        case SpearmanPMethod::kEdgeworth:
            return w("（Edgeworth 级数近似）", " (Edgeworth series approximation)");
        case SpearmanPMethod::kTDistribution:
            return w("（t 分布近似）", " (t approximation)");
        case SpearmanPMethod::kNone:
            break;
    }
    return "";
}

// "Ŷ = a + bX" with the coefficients at `decimals` places.
RichText Equation(const CorrelationExact& e, int decimals) {
    // The sign is taken out of b and printed as the operator, so an intercept of 2 and a slope of
    // -0.5 read as "2 - 0.5X" rather than "2 + -0.5X", each formatted by FormatStatistic to
    // `decimals` places.
    const double b = e.slope.estimate;
    return RichText()
        .Italic("Ŷ")
        .Plain(" = " + FormatStatistic(e.intercept.estimate, decimals) + (b < 0 ? " - " : " + ") +
               FormatStatistic(std::fabs(b), decimals))
        .Italic("X");
}

// Always has two rows, X then Y. The quartile column is always present, showing the pending cell
// until the worker's quartiles arrive.
ReportTable DataTable(const CorrelationReportData& data, const Wording& w) {
    ReportTable table;
    table.title = w("表1  两变量的描述统计", "Table 1  Descriptive statistics of the two variables");
    table.heads = {w("变量", "Variable"), Symbol("n"), MeanSdHead(w), MedianQuartilesHead(w)};
    for (std::size_t k = 0; k < 2; ++k) {
        const SampleSummary& s = data.summaries[k];
        table.rows.push_back({VariableName(data, k, w), SizeText(s.n), MeanSdCell(s.mean, s.sd),
                              data.raw_pending ? PendingCell(w) : QuartilesCell(data.quartiles[k])});
    }
    return table;
}

// The rows are Pearson r with its t test and CI, R² alone in the statistic column, Spearman with
// its p method named once finished, and then the slope and intercept t tests. The note gives the
// equation and, when it is not NaN, the residual SD.
ReportTable TestsTable(const CorrelationReportData& data, const Wording& w) {
    const CorrelationExact& e = data.exact;
    ReportTable table;
    table.title = w("表2  相关与回归分析", "Table 2  Correlation and regression");
    table.heads = TestsHeads(w);
    table.rows.push_back(Row(w("Pearson 相关", "Pearson correlation"),
                             {StatisticCell(Symbol("t"), e.t), DfText(e.df), PCell(e.p, w),
                              StatisticCell(Symbol("r"), e.r), CiCell(e.r_ci_low, e.r_ci_high, w)}));
    table.rows.push_back(
        Row(w("决定系数", "Coefficient of determination"), {"", "", "", StatisticCell(RSquared(), e.r_squared), ""}));
    const std::string spearman = w("Spearman 秩相关", "Spearman rank correlation");
    if (data.raw_pending) {
        table.rows.push_back(Row(spearman, {"", "", PendingCell(w), PendingCell(w), ""}));
    } else {
        table.rows.push_back(
            Row(spearman + SpearmanMethodText(data.spearman.method, w),
                {"", "", PCell(data.spearman.p, w), StatisticCell(SpearmanSymbol(), data.spearman.rho), ""}));
    }
    // The slope and intercept rows share Pearson's df, e.df. Only the name, the symbol and the
    // coefficient change between the two calls.
    const auto coefficient_row = [&](RichText name, RichText symbol, const RegressionCoefficient& c) {
        table.rows.push_back(Row(std::move(name), {StatisticCell(Symbol("t"), c.t), DfText(e.df), PCell(c.p, w),
                                                   StatisticCell(symbol, c.estimate), CiCell(c.ci_low, c.ci_high, w)}));
    };
    coefficient_row(RichText(w("回归系数 ", "Regression slope ")).Italic("b"), Symbol("b"), e.slope);
    coefficient_row(RichText(w("截距 ", "Intercept ")).Italic("a"), Symbol("a"), e.intercept);
    RichText note = NoteStart(w).Plain(w("回归方程 ", "Regression equation ")).Append(Equation(e, kTableDecimals));
    if (!std::isnan(e.residual_sd)) {
        note.Plain(w("，剩余标准差 ", "; residual SD "))
            .Append(SymbolSub("s", "Y·X"))
            .Plain(" = " + FormatStatistic(e.residual_sd, kTableDecimals));
    }
    table.notes.push_back(note.Plain(w("。", ".")));
    return table;
}

std::vector<RichText> Checks(const CorrelationReportData& data, const Wording& w) {
    const CorrelationExact& e = data.exact;
    std::vector<RichText> checks;
    // An exact |r| of 1 is tested first, and the else-if means a perfect line hides the note about
    // fewer than 4 pairs, even when both apply.
    if (std::fabs(e.r) == 1) {
        checks.emplace_back(w("各点均在一条直线上（完全直线相关），回归系数没有抽样误差可估计。",
                              "All points lie on a straight line (a perfect linear correlation): the regression "
                              "coefficient has no sampling error to estimate."));
    } else if (e.n < 4) {
        checks.push_back(w.english() ? RichText("Fewer than 4 pairs: the 95% CI of ")
                                           .Italic("r")
                                           .Plain(" (Fisher's ")
                                           .Italic("z")
                                           .Plain(" transformation) cannot be computed.")
                                     : RichText("对子数少于 4，无法计算 ")
                                           .Italic("r")
                                           .Plain(" 的 95%CI（Fisher ")
                                           .Italic("z")
                                           .Plain(" 变换）。"));
    }
    // The note on ties appears only on finished figures whose Spearman p fell back to the t
    // approximation.
    if (!data.raw_pending && data.spearman.ties && data.spearman.method == SpearmanPMethod::kTDistribution) {
        checks.push_back(w.english() ? RichText("The data have ties: the ")
                                           .Italic("p")
                                           .Plain(" value of Spearman's rank correlation comes from the ")
                                           .Italic("t")
                                           .Plain(" approximation.")
                                     : RichText("数据有相同值，Spearman 秩相关的 ")
                                           .Italic("P")
                                           .Plain(" 按 ")
                                           .Italic("t")
                                           .Plain(" 分布近似计算。"));
    }
    // The panel's t text is read for its leading number, so the disagreement note can set the
    // panel's judgement and statistic against the exact t, df and p.
    if (e.verdict_contradicts) {
        checks.push_back(VerdictDisagreement(
            TTableVerdict(data.panel.judgement, ReadLeadingNumber(data.panel.t), e.t, e.df, e.p), w));
    }
    return checks;
}

// The direction (positive or negative) is stated only when p is significant, from the sign of r.
// The CI is omitted when it was not computed, marked by a NaN lower bound. The regression sentence
// appears only when both coefficients are finite, and the slope's CI only when it exists.
RichText Paragraph(const CorrelationReportData& data, const Wording& w) {
    const CorrelationExact& e = data.exact;
    RichText out = data.names[0] + "与" + data.names[1];
    if (Significant(e.p)) {
        out.Plain(e.r > 0 ? "呈正相关（" : "呈负相关（");
    } else {
        out.Plain("的直线相关无统计学意义（");
    }
    out.Append(StatisticPhrase(Symbol("r"), e.r));
    if (!std::isnan(e.r_ci_low)) out.Plain("，" + CiPhrase(e.r_ci_low, e.r_ci_high, w));
    out.Plain("，").Append(PPhrase(e.p, w)).Plain("）。");
    if (AllFinite({e.slope.estimate, e.intercept.estimate})) {
        out.Plain("回归方程为 ")
            .Append(Equation(e, kParagraphDecimals))
            .Plain("（")
            .Append(StatisticPhrase(RSquared(), e.r_squared));
        out.Plain("），回归系数 ").Append(StatisticPhrase(Symbol("b"), e.slope.estimate));
        if (!std::isnan(e.slope.ci_low)) out.Plain("（" + CiPhrase(e.slope.ci_low, e.slope.ci_high, w) + "）");
        out.Plain("。");
    }
    return out;
}

RichText EnglishParagraph(const CorrelationReportData& data, const Wording& w) {
    const CorrelationExact& e = data.exact;
    RichText out;
    if (Significant(e.p)) {
        out.Plain(data.names[0] + " and " + data.names[1] + " were " + (e.r > 0 ? "positively" : "negatively") +
                  " correlated, ");
    } else {
        out.Plain("The linear correlation of " + data.names[0] + " and " + data.names[1] + " was not significant, ");
    }
    // Unlike the Chinese sentence, r carries its df in parentheses and is printed through
    // Bounded2, as is R².
    out.Append(Symbol("r")).Plain("(" + DfText(e.df) + ") = " + Bounded2(e.r));
    if (!std::isnan(e.r_ci_low)) out.Plain(", " + BoundedCiPhrase(e.r_ci_low, e.r_ci_high));
    out.Plain(", ").Append(PPhrase(e.p, w)).Plain(".");
    if (AllFinite({e.slope.estimate, e.intercept.estimate})) {
        out.Plain(" The regression equation was ")
            .Append(Equation(e, kParagraphDecimals))
            .Plain(" (")
            .Append(RSquared())
            .Plain(" = " + Bounded2(e.r_squared) + "), slope ")
            .Append(StatisticPhrase(Symbol("b"), e.slope.estimate));
        if (!std::isnan(e.slope.ci_low)) out.Plain(", " + CiPhrase(e.slope.ci_low, e.slope.ci_high, w));
        out.Plain(".");
    }
    return out;
}

}  // namespace

// Spearman runs first on the Fixed4 raw integers. The quartiles then need each column converted to
// doubles through Fixed4::FromRaw, and the scatter comes last. A cancellation at any step returns
// a result with only cancelled set.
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
        // ComputeQuartiles returns a plain value rather than an optional, so cancellation is
        // detected afterwards through IsCancelled.
        if (IsCancelled(cancelled)) return stopped;
    }
    const std::optional<ScatterFigures> scatter = ScatterOfPairs(pairs.x, pairs.y, cancelled);
    if (!scatter) return stopped;
    out.scatter = *scatter;
    return out;
}

ReportDocument BuildCorrelationReport(const CorrelationReportData& given, ReportLanguage language) {
    const Wording w(language);
    const CorrelationReportData data = Named(given, w);
    ReportDocument doc;
    doc.language = language;
    doc.heading = w("直线相关与回归", "Linear correlation and regression");
    // Fewer than 3 pairs gives only an empty_reason, with no tables at all.
    if (data.exact.n < 3) {
        doc.empty_reason = w("请输入至少 3 对数据", "Enter at least 3 pairs of data");
        return doc;
    }
    doc.tables.push_back(DataTable(data, w));
    doc.pending = data.raw_pending;
    if (std::isnan(data.exact.r)) {
        // A NaN r means a variable is constant. If X has a positive SD, then Y must be the
        // constant one, so index 1 is named; otherwise X is named. For example, with X's SD at 1.2
        // and every Y equal to 5, the message names Y. A NaN SD compares false, so X is named.
        const std::string constant = VariableName(data, data.summaries[0].sd > 0 ? 1 : 0, w);
        doc.empty_reason = w(constant + "的数值全部相同，无法计算相关系数",
                             "The values of " + constant +
                                 " are all equal: the correlation coefficient cannot be "
                                 "computed");
        return doc;
    }
    doc.tables.push_back(TestsTable(data, w));
    doc.checks = Checks(data, w);
    doc.paragraph = w.english() ? EnglishParagraph(data, w) : Paragraph(data, w);
    return doc;
}

// While the figures are pending, or when the scatter has no points, the plot keeps only its
// language and its default kind.
ReportPlot BuildCorrelationPlot(const CorrelationReportData& given, ReportLanguage language) {
    const Wording w(language);
    const CorrelationReportData data = Named(given, w);
    ReportPlot plot;
    plot.language = language;
    const ScatterFigures& s = data.scatter;
    if (data.raw_pending || s.n == 0) return plot;
    plot.kind = ReportPlot::Kind::kScatter;
    plot.title = w("散点图及回归直线（95% 置信带）", "Scatter plot and regression line (95% confidence band)");
    plot.x_axis_title = VariableName(data, 0, w);
    plot.y_axis_title = VariableName(data, 1, w);
    plot.points = s.points;
    // The band is drawn only when the slope and the x range are finite. kBandSamples values of x
    // are spaced evenly from x_min to x_max with both ends included; with 5 samples over 0 to 8, x
    // would be 0, 2, 4, 6 and 8.
    if (AllFinite({data.exact.slope.estimate, s.x_min, s.x_max})) {
        for (std::size_t k = 0; k < kBandSamples; ++k) {
            const double x =
                s.x_min + (s.x_max - s.x_min) * static_cast<double>(k) / static_cast<double>(kBandSamples - 1);
            const RegressionBand band = RegressionBandAt(data.exact, x);
            plot.band.push_back({x, band.fit, band.mean_low, band.mean_high});
        }
    }
    return plot;
}

}  // namespace vz

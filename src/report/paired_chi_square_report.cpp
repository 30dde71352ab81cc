#include "report/paired_chi_square_report.h"

#include <cmath>

#include "core/number_text.h"
#include "report/report_parts.h"

namespace vz {
namespace {

// From this many discordant pairs on McNemar's chi-square is reported, as the panel computes it
// without the continuity correction; below, the exact binomial test.
constexpr std::int64_t kChiSquareMinimumDiscordant = 40;

std::vector<std::vector<std::int64_t>> Rows(const FourfoldCounts& c) { return {{c.a, c.b}, {c.c, c.d}}; }

std::vector<std::string> RowNames(const PairedChiSquareReportData& data) {
    return {data.row_name + data.results[0], data.row_name + data.results[1]};
}
std::vector<std::string> ColumnNames(const PairedChiSquareReportData& data) {
    return {data.column_name + data.results[0], data.column_name + data.results[1]};
}

bool ExactRecommended(const PairedChiSquareExact& e) { return e.discordant < kChiSquareMinimumDiscordant; }

RichText ChiSquareName(const char* name, bool shown) {
    return RichText(name).Append(ChiSquareSymbol()).Plain(shown ? " 检验（面板所示）" : " 检验");
}

ReportTable TestsTable(const PairedChiSquareReportData& data) {
    const PairedChiSquareExact& e = data.exact;
    ReportTable table;
    table.title = "表2  配对四格表的假设检验";
    table.heads = {"检验方法", "统计量", Symbol("ν"), Symbol("P"), "效应量", "95%CI"};
    table.rows.push_back(Row(ChiSquareName("McNemar ", !e.shown_corrected),
                             {StatisticCell(ChiSquareSymbol(), e.chi_square), "1", PCell(e.p), "", ""}));
    table.rows.push_back(Row(ChiSquareName("连续性校正 McNemar ", e.shown_corrected),
                             {StatisticCell(ChiSquareSymbol(), e.corrected_chi_square), "1", PCell(e.corrected_p), "", ""}));
    table.rows.push_back(Row("确切概率法（二项分布）", {"", "", PCell(e.exact_p), "", ""}));
    table.rows.push_back(Row("Kappa 一致性", {"", "", "", StatisticCell(Symbol("κ"), e.kappa),
                                              CiCell(e.kappa_ci_low, e.kappa_ci_high)}));
    const EffectEstimate& odds = e.discordant_odds_ratio;
    table.rows.push_back(Row("不一致对子的比值比", {"", "", "", StatisticCell("OR", odds.estimate), CiCell(odds.ci_low, odds.ci_high)}));
    table.notes.push_back(RichText("注：OR = ").Italic("b").Plain("/").Italic("c").Plain("，其 95%CI 由二项分布的确切区间换算。"));
    return table;
}

std::vector<RichText> Checks(const PairedChiSquareReportData& data) {
    const PairedChiSquareExact& e = data.exact;
    std::vector<RichText> checks;
    RichText discordant = RichText("不一致的对子数 ").Italic("b").Plain(" + ").Italic("c").Plain(" = " + std::to_string(e.discordant));
    if (ExactRecommended(e)) {
        checks.push_back(discordant.Plain("，少于 40，面板已用连续性校正公式；建议报告确切概率法（二项分布）的 ")
                             .Append(PPhrase(e.exact_p))
                             .Plain("。"));
    } else {
        checks.push_back(discordant.Plain("，不少于 40，可采用 McNemar ").Append(ChiSquareSymbol()).Plain(" 检验。"));
    }
    if (e.verdict_contradicts) {
        const double shown = e.shown_corrected ? e.corrected_chi_square : e.chi_square;
        checks.push_back(VerdictDisagreement(ChiSquareVerdict(data.panel.judgement, ReadLeadingNumber(data.panel.chi_square),
                                                              shown, 1, kFourfoldCritical05, kFourfoldCritical01,
                                                              e.shown_p)));
    }
    return checks;
}

RichText Paragraph(const PairedChiSquareReportData& data) {
    const PairedChiSquareExact& e = data.exact;
    const FourfoldCounts& c = *data.counts;
    const auto rate = [&e](std::int64_t positive) {
        return PercentText(positive, e.n) + "（" + std::to_string(positive) + "/" + std::to_string(e.n) + "）";
    };
    RichText out = data.column_name + "阳性率为 " + rate(c.a + c.c) + "，" + data.row_name + "为 " + rate(c.a + c.b) +
                   "，两者" + DifferenceVerdict(ExactRecommended(e) ? e.exact_p : e.p) + "（";
    if (ExactRecommended(e)) {
        out.Plain("确切概率法，").Append(PPhrase(e.exact_p));
    } else {
        out.Append(StatisticAndP(ChiSquareSymbol(), e.chi_square, e.p));
    }
    out.Plain("）");
    if (!std::isnan(e.kappa)) {
        out.Plain("；一致性 ").Append(StatisticPhrase(Symbol("κ"), e.kappa));
        if (AllFinite({e.kappa_ci_low, e.kappa_ci_high})) out.Plain("（" + CiPhrase(e.kappa_ci_low, e.kappa_ci_high) + "）");
    }
    return out.Plain("。");
}

}  // namespace

ReportDocument BuildPairedChiSquareReport(const PairedChiSquareReportData& data) {
    ReportDocument doc;
    doc.heading = "配对 χ² 检验（McNemar 检验）";
    if (!data.counts) {
        doc.empty_reason = "配对四格表的各格须为对子数（非负整数）";
        return doc;
    }
    if (data.exact.n == 0) {
        doc.empty_reason = "请输入配对四格表的对子数";
        return doc;
    }
    ReportTable table = CountTable("表1  配对四格表", data.row_name, RowNames(data), ColumnNames(data), Rows(*data.counts));
    table.notes.push_back(RichText("注：不一致的对子数 ")
                              .Italic("b")
                              .Plain(" = " + std::to_string(data.counts->b) + "（" + data.row_name + data.results[0] +
                                     "、" + data.column_name + data.results[1] + "），")
                              .Italic("c")
                              .Plain(" = " + std::to_string(data.counts->c) + "（" + data.row_name + data.results[1] +
                                     "、" + data.column_name + data.results[0] + "）。"));
    doc.tables.push_back(std::move(table));
    if (data.exact.discordant == 0) {
        doc.empty_reason = "没有不一致的对子，无法作配对 χ² 检验";
        return doc;
    }
    doc.tables.push_back(TestsTable(data));
    doc.checks = Checks(data);
    doc.paragraph = Paragraph(data);
    return doc;
}

ReportPlot BuildPairedChiSquarePlot(const PairedChiSquareReportData& data) {
    if (!data.counts) return {};
    return RowPercentBars(ReportPlot::Kind::kPercentBars, data.row_name + "各结果中" + data.column_name + "的构成",
                          data.row_name, RowNames(data), ColumnNames(data), Rows(*data.counts));
}

}  // namespace vz

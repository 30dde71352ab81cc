#include "report/fourfold_report.h"

#include <cmath>

#include "core/number_text.h"
#include "report/report_parts.h"

namespace vz {
namespace {

constexpr std::int64_t kChiSquareMinimumN = 40;
constexpr double kExpectedMinimum = 5;
constexpr double kExpectedFloor = 1;

std::vector<std::vector<std::int64_t>> Rows(const FourfoldCounts& c) { return {{c.a, c.b}, {c.c, c.d}}; }

// Fisher's exact test is the one to report for few cases or small expected counts.
bool FisherRecommended(const FourfoldExact& e) {
    if (e.n < kChiSquareMinimumN) return true;
    for (const double t : e.expected) {
        if (t < kExpectedMinimum) return true;
    }
    return false;
}

RichText ChiSquareName(const char* name, bool shown) {
    return RichText(name).Append(ChiSquareSymbol()).Plain(shown ? " 检验（面板所示）" : " 检验");
}

ReportTable TestsTable(const FourfoldReportData& data) {
    const FourfoldExact& e = data.exact;
    ReportTable table;
    table.title = "表2  四格表的假设检验";
    table.heads = {"检验方法", "统计量", Symbol("ν"), Symbol("P"), "效应量", "95%CI"};
    table.rows.push_back(Row(ChiSquareName("Pearson ", !e.shown_corrected),
                             {StatisticCell(ChiSquareSymbol(), e.chi_square), "1", PCell(e.p), "", ""}));
    table.rows.push_back(Row(ChiSquareName("连续性校正 ", e.shown_corrected),
                             {StatisticCell(ChiSquareSymbol(), e.corrected_chi_square), "1", PCell(e.corrected_p), "", ""}));
    table.rows.push_back(Row("Fisher 确切概率法", {"", "", PCell(e.fisher_p), "", ""}));
    const auto effect_row = [&table](const char* name, const char* symbol, const EffectEstimate& x) {
        table.rows.push_back(Row(name, {"", "", "", StatisticCell(symbol, x.estimate), CiCell(x.ci_low, x.ci_high)}));
    };
    effect_row("比值比", "OR", e.odds_ratio);
    effect_row("相对危险度", "RR", e.relative_risk);
    effect_row("率差", "RD", e.risk_difference);
    table.notes.push_back("注：OR、RR 与 RD 均为" + data.row_names[0] + "相对于" + data.row_names[1] + "，RD 为" +
                          data.column_names[0] + "率之差；最小理论频数 " + FormatStatistic(e.smallest_expected, 2) + "。");
    return table;
}

std::vector<RichText> Checks(const FourfoldReportData& data) {
    const FourfoldExact& e = data.exact;
    std::vector<RichText> checks;
    const std::string smallest = "（最小理论频数 " + FormatStatistic(e.smallest_expected, 2) + "）";
    int small_cells = 0;
    for (const double t : e.expected) small_cells += t < kExpectedMinimum ? 1 : 0;
    if (e.n < kChiSquareMinimumN) {
        checks.push_back(RichText("总例数 ").Italic("n").Plain(" = " + std::to_string(e.n) + "，少于 40，建议报告 Fisher 确切概率法。"));
    } else if (e.smallest_expected < kExpectedFloor) {
        checks.emplace_back("有理论频数小于 1" + smallest + "，建议报告 Fisher 确切概率法。");
    } else if (small_cells > 0) {
        checks.emplace_back("有 " + std::to_string(small_cells) + " 个格子理论频数小于 5" + smallest +
                            "，建议报告 Fisher 确切概率法。");
    } else {
        checks.push_back(RichText("各格理论频数均不小于 5" + smallest + "且 ")
                             .Italic("n")
                             .Plain(" ≥ 40，可采用 Pearson ")
                             .Append(ChiSquareSymbol())
                             .Plain(" 检验。"));
    }
    if (e.haldane) checks.emplace_back("有格子频数为 0，OR 和 RR 按各格加 0.5 计算（Haldane 校正）。");
    if (e.verdict_contradicts) {
        const double shown = e.shown_corrected ? e.corrected_chi_square : e.chi_square;
        checks.push_back(VerdictDisagreement(ChiSquareVerdict(data.panel.judgement, ReadLeadingNumber(data.panel.chi_square),
                                                              shown, 1, kFourfoldCritical05, kFourfoldCritical01,
                                                              e.shown_p)));
    }
    return checks;
}

RichText EffectPhrase(const char* symbol, const EffectEstimate& x) {
    RichText out = std::string(symbol) + " = " + Figure2(x.estimate);
    if (AllFinite({x.ci_low, x.ci_high})) out.Plain("（" + CiPhrase(x.ci_low, x.ci_high) + "）");
    return out;
}

RichText Paragraph(const FourfoldReportData& data) {
    const FourfoldExact& e = data.exact;
    const FourfoldCounts& c = *data.counts;
    const std::string rate = data.column_names[0] + "率";
    RichText out = data.row_names[0] + rate + "为 " + PercentText(c.a, c.a + c.b) + "（" + std::to_string(c.a) + "/" +
                   std::to_string(c.a + c.b) + "），" + data.row_names[1] + "为 " + PercentText(c.c, c.c + c.d) + "（" +
                   std::to_string(c.c) + "/" + std::to_string(c.c + c.d) + "）";
    const bool fisher = FisherRecommended(e);
    const double p = fisher ? e.fisher_p : e.p;
    out.Plain("，两组" + rate + DifferenceVerdict(p) + "（");
    if (fisher) {
        out.Plain("Fisher 确切概率法，").Append(PPhrase(p));
    } else {
        out.Append(StatisticAndP(ChiSquareSymbol(), e.chi_square, e.p));
    }
    out.Plain("）");
    if (!std::isnan(e.odds_ratio.estimate)) out.Plain("；").Append(EffectPhrase("OR", e.odds_ratio));
    if (!std::isnan(e.relative_risk.estimate)) out.Plain("，").Append(EffectPhrase("RR", e.relative_risk));
    return out.Plain("。");
}

}  // namespace

ReportDocument BuildFourfoldReport(const FourfoldReportData& data) {
    ReportDocument doc;
    doc.heading = "四格表 χ² 检验";
    if (!data.counts) {
        doc.empty_reason = "四格表的各格须为例数（非负整数）";
        return doc;
    }
    if (data.exact.n == 0) {
        doc.empty_reason = "请输入四格表的例数";
        return doc;
    }
    doc.tables.push_back(CountTable("表1  两组的" + data.column_names[0] + "率", "组别",
                                    {data.row_names.begin(), data.row_names.end()},
                                    {data.column_names.begin(), data.column_names.end()}, Rows(*data.counts)));
    if (std::isnan(data.exact.chi_square)) {
        doc.empty_reason = "有一行或一列的合计为 0，无法作 χ² 检验";
        return doc;
    }
    doc.tables.push_back(TestsTable(data));
    doc.checks = Checks(data);
    doc.paragraph = Paragraph(data);
    return doc;
}

ReportPlot BuildFourfoldPlot(const FourfoldReportData& data) {
    if (!data.counts) return {};
    return RowPercentBars(ReportPlot::Kind::kPercentBars, "两组的" + data.column_names[0] + "率", "组别",
                          {data.row_names.begin(), data.row_names.end()},
                          {data.column_names.begin(), data.column_names.end()}, Rows(*data.counts));
}

}  // namespace vz

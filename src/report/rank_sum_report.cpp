#include "report/rank_sum_report.h"

#include <cmath>

#include "core/number_text.h"
#include "report/report_parts.h"

namespace vz {
namespace {

// The grades that hold a case, and both groups' counts in them.
struct UsedGrades {
    std::vector<std::string> names;
    std::vector<std::vector<std::int64_t>> counts;  // one row per group
};

UsedGrades Used(const RankSumReportData& data) {
    UsedGrades out;
    out.counts.resize(2);
    const auto& c = *data.counts;
    for (std::size_t j = 0; j < kGrades; ++j) {
        if (c[j] + c[j + kGrades] == 0) continue;
        out.names.push_back(data.grades[j]);
        out.counts[0].push_back(c[j]);
        out.counts[1].push_back(c[j + kGrades]);
    }
    return out;
}

RichText MeanRidit() { return RichText().Italic("R̄"); }

ReportTable TestsTable(const RankSumReportData& data) {
    const RankSumExact& e = data.exact;
    ReportTable table;
    table.title = "表2  秩和检验及 Ridit 分析";
    table.heads = {"检验方法", "统计量", Symbol("P"), "效应量", "95%CI"};
    const RichText z = Symbol("z");
    table.rows.push_back(Row("Wilcoxon 秩和检验（相同秩校正，面板所示）", {StatisticCell(z, e.z), PCell(e.p), "", ""}));
    table.rows.push_back(Row("Wilcoxon 秩和检验（未作相同秩校正）",
                             {StatisticCell(z, e.z_without_tie_correction), PCell(e.p_without_tie_correction), "", ""}));
    table.rows.push_back(Row("Wilcoxon 秩和检验（相同秩及连续性校正）",
                             {StatisticCell(z, e.z_continuity_corrected), PCell(e.p_continuity_corrected), "", ""}));
    table.rows.push_back(Row("Ridit 分析（面板所示）", {StatisticCell(z, e.ridit_z), PCell(e.ridit_p), "", ""}));
    table.rows.push_back(Row(data.names[0] + "平均 Ridit", {"", "", StatisticCell(MeanRidit(), e.mean_ridit1),
                                                            CiCell(e.mean_ridit1_ci_low, e.mean_ridit1_ci_high)}));
    table.rows.push_back(Row(data.names[1] + "平均 Ridit", {"", "", StatisticCell(MeanRidit(), e.mean_ridit2),
                                                            CiCell(e.mean_ridit2_ci_low, e.mean_ridit2_ci_high)}));
    table.rows.push_back(Row("优势概率", {"", "", StatisticCell("PS", e.probability_of_superiority), ""}));
    table.notes.push_back(RichText("注：等级由低到高排列；Ridit 以两组合计为标准组；优势概率为" + data.names[0] + "等级高于" +
                                   data.names[1] + "的概率（等级相同计 1/2），即 ")
                              .Italic("U")
                              .Plain("/(")
                              .Append(SymbolSub("n", "1"))
                              .Append(SymbolSub("n", "2"))
                              .Plain(")，")
                              .Italic("U")
                              .Plain(" = " + FormatStatistic(e.u, 1) + "。"));
    return table;
}

std::vector<RichText> Checks(const RankSumReportData& data) {
    const RankSumExact& e = data.exact;
    std::vector<RichText> checks;
    if (Significant(e.p) != Significant(e.ridit_p)) {
        checks.emplace_back("秩和检验与 Ridit 分析的结论不一致，建议以秩和检验为准（Ridit 分析的标准误按均匀分布近似）。");
    }
    const RichText z = Symbol("z");
    if (e.rank_sum_verdict_contradicts) {
        checks.push_back(RichText("秩和检验：").Append(VerdictDisagreement(
            ZVerdict(data.panel.rank_sum_judgement, ReadLeadingNumber(data.panel.rank_sum_z), e.z, kRankSumCritical05,
                     kRankSumCritical01, e.p))));
    }
    if (e.ridit_verdict_contradicts) {
        checks.push_back(RichText("Ridit 分析：").Append(VerdictDisagreement(
            ZVerdict(data.panel.ridit_judgement, ReadLeadingNumber(data.panel.ridit_z), e.ridit_z, kRankSumCritical05,
                     kRankSumCritical01, e.ridit_p))));
    }
    return checks;
}

RichText RiditPhrase(double mean, double low, double high) {
    RichText out = Figure2(mean);
    if (AllFinite({low, high})) out.Plain("（" + CiPhrase(low, high) + "）");
    return out;
}

RichText Paragraph(const RankSumReportData& data) {
    const RankSumExact& e = data.exact;
    return RichText(data.names[0] + "与" + data.names[1] + "的等级分布" + DifferenceVerdict(e.p) + "（秩和检验 ")
        .Append(StatisticAndP(Symbol("z"), e.z, e.p))
        .Plain("；Ridit 分析 ")
        .Append(StatisticAndP(Symbol("z"), e.ridit_z, e.ridit_p))
        .Plain("）；" + data.names[0] + "平均 Ridit 为 ")
        .Append(RiditPhrase(e.mean_ridit1, e.mean_ridit1_ci_low, e.mean_ridit1_ci_high))
        .Plain("，" + data.names[1] + "为 ")
        .Append(RiditPhrase(e.mean_ridit2, e.mean_ridit2_ci_low, e.mean_ridit2_ci_high))
        .Plain("；" + data.names[0] + "等级高于" + data.names[1] + "的概率为 " + Figure2(e.probability_of_superiority) + "。");
}

}  // namespace

ReportDocument BuildRankSumReport(const RankSumReportData& data) {
    ReportDocument doc;
    doc.heading = "等级资料秩和检验及 Ridit 分析";
    if (!data.counts) {
        doc.empty_reason = "各格须为例数（非负整数）";
        return doc;
    }
    if (data.exact.n1 == 0 || data.exact.n2 == 0) {
        doc.empty_reason = "请输入两组各等级的例数";
        return doc;
    }
    const UsedGrades used = Used(data);
    doc.tables.push_back(CountTable("表1  两组的等级分布", "组别", {data.names.begin(), data.names.end()}, used.names,
                                    used.counts));
    if (std::isnan(data.exact.z)) {
        doc.empty_reason = "全部病例在同一等级，无法比较两组的等级分布";
        return doc;
    }
    doc.tables.push_back(TestsTable(data));
    doc.checks = Checks(data);
    doc.paragraph = Paragraph(data);
    return doc;
}

ReportPlot BuildRankSumPlot(const RankSumReportData& data) {
    if (!data.counts) return {};
    const UsedGrades used = Used(data);
    return RowPercentBars(ReportPlot::Kind::kStackedPercentBars, "两组的等级构成", "组别",
                          {data.names.begin(), data.names.end()}, used.names, used.counts);
}

}  // namespace vz

/*
 * Builds the rank-sum and Ridit report, and a stacked-bar plot, for two groups graded on an
 * ordered scale. The eight counts arrive as the first group's grades followed by the second
 * group's. Used drops every grade that is empty in both groups, and both the count table and the
 * plot go through it, so the two always show the same grades. BuildRankSumReport stops with a
 * reason when the counts are absent or a group has no cases. It also stops after the count table
 * when the z is NaN. The checks report any disagreement between the rank-sum test and Ridit, and
 * any disagreement with the panel's verdicts.
 */
#include "report/rank_sum_report.h"

#include <cmath>

#include "core/number_text.h"
#include "report/report_parts.h"

namespace vz {
namespace {

// The grades that hold a case, and both groups' counts in them.
struct UsedGrades {
    // Holds the kept grade names, lowest first.
    std::vector<std::string> names;
    // Row 0 is the first group and row 1 the second. Each row has one entry per kept grade,
    // aligned with names.
    std::vector<std::vector<std::int64_t>> counts;  // one row per group
};

// Requires data.counts to hold a value, since it is dereferenced unchecked; both callers test it
// first. For example, counts {3,0,5,0, 2,0,0,1} drop the second grade (0+0) and give rows {3,5,0}
// and {2,0,1}.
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

// Fills empty group names and grade labels with the defaults for the language.
RankSumReportData Named(RankSumReportData data, const Wording& w) {
    data.names = NamesOr(data.names, {"试验组", "对照组"}, {"Treatment", "Control"}, w);
    data.grades =
        NamesOr(data.grades, {"（+）", "（++）", "（+++）", "（++++）"}, {"(+)", "(++)", "(+++)", "(++++)"}, w);
    return data;
}

// The italic R̄ used as the statistic symbol of both mean-ridit rows.
RichText MeanRidit() { return RichText().Italic("R̄"); }

// Every row has four cells. The four test rows fill z and P, the mean-ridit rows fill the effect
// and its CI, and the probability of superiority row fills only the effect.
ReportTable TestsTable(const RankSumReportData& data, const Wording& w) {
    const RankSumExact& e = data.exact;
    ReportTable table;
    table.title = w("表2  秩和检验及 Ridit 分析", "Table 2  Rank-sum test and Ridit analysis");
    table.heads = TestsHeads(w, false, true);
    const RichText z = Symbol("z");
    table.rows.push_back(Row(
        w("Wilcoxon 秩和检验（相同秩校正，面板所示）", "Wilcoxon rank-sum test (tie-corrected, shown in the panel)"),
        {StatisticCell(z, e.z), PCell(e.p, w), "", ""}));
    table.rows.push_back(
        Row(w("Wilcoxon 秩和检验（未作相同秩校正）", "Wilcoxon rank-sum test (without the tie correction)"),
            {StatisticCell(z, e.z_without_tie_correction), PCell(e.p_without_tie_correction, w), "", ""}));
    table.rows.push_back(
        Row(w("Wilcoxon 秩和检验（相同秩及连续性校正）", "Wilcoxon rank-sum test (tie and continuity corrections)"),
            {StatisticCell(z, e.z_continuity_corrected), PCell(e.p_continuity_corrected, w), "", ""}));
    table.rows.push_back(Row(w("Ridit 分析（面板所示）", "Ridit analysis (shown in the panel)"),
                             {StatisticCell(z, e.ridit_z), PCell(e.ridit_p, w), "", ""}));
    const auto ridit_name = [&w](const std::string& group) {
        return w(group + "平均 Ridit", "Mean ridit of " + group);
    };
    table.rows.push_back(Row(ridit_name(data.names[0]), {"", "", StatisticCell(MeanRidit(), e.mean_ridit1),
                                                         CiCell(e.mean_ridit1_ci_low, e.mean_ridit1_ci_high, w)}));
    table.rows.push_back(Row(ridit_name(data.names[1]), {"", "", StatisticCell(MeanRidit(), e.mean_ridit2),
                                                         CiCell(e.mean_ridit2_ci_low, e.mean_ridit2_ci_high, w)}));
    table.rows.push_back(Row(w("优势概率", "Probability of superiority"),
                             {"", "", StatisticCell("PS", e.probability_of_superiority), ""}));
    // The note gives U with one decimal, because ties count 1/2 and U can end in .5; for example,
    // U = 12.5.
    const RichText u_over_n =
        RichText().Italic("U").Plain("/(").Append(SymbolSub("n", "1")).Append(SymbolSub("n", "2")).Plain(")");
    const std::string u = " = " + FormatStatistic(e.u, 1);
    if (w.english()) {
        table.notes.push_back(NoteStart(w)
                                  .Plain("The grades run from low to high; the ridits take both groups together as "
                                         "the reference; the probability of superiority is the probability that " +
                                         data.names[0] + " is graded higher than " + data.names[1] +
                                         " (a tie counts 1/2), ")
                                  .Append(u_over_n)
                                  .Plain(", ")
                                  .Italic("U")
                                  .Plain(u + "."));
    } else {
        table.notes.push_back(NoteStart(w)
                                  .Plain("等级由低到高排列；Ridit 以两组合计为标准组；优势概率为" + data.names[0] +
                                         "等级高于" + data.names[1] + "的概率（等级相同计 1/2），即 ")
                                  .Append(u_over_n)
                                  .Plain("，")
                                  .Italic("U")
                                  .Plain(u + "。"));
    }
    return table;
}

// The first check compares the significance of the tie-corrected rank-sum p with that of the Ridit
// p. The other two are added only when the exact figures flag a contradiction with the panel.
std::vector<RichText> Checks(const RankSumReportData& data, const Wording& w) {
    const RankSumExact& e = data.exact;
    std::vector<RichText> checks;
    if (Significant(e.p) != Significant(e.ridit_p)) {
        checks.emplace_back(
            w("秩和检验与 Ridit 分析的结论不一致，建议以秩和检验为准（Ridit 分析的标准误按均匀分布近似）。",
              "The rank-sum test and the Ridit analysis disagree: report the rank-sum test (the "
              "standard error of the Ridit analysis assumes a uniform distribution)."));
    }
    if (e.rank_sum_verdict_contradicts) {
        checks.push_back(RichText(w("秩和检验：", "Rank-sum test: "))
                             .Append(VerdictDisagreement(
                                 ZVerdict(data.panel.rank_sum_judgement, ReadLeadingNumber(data.panel.rank_sum_z), e.z,
                                          kRankSumCritical05, kRankSumCritical01, e.p),
                                 w)));
    }
    if (e.ridit_verdict_contradicts) {
        checks.push_back(
            RichText(w("Ridit 分析：", "Ridit analysis: "))
                .Append(VerdictDisagreement(ZVerdict(data.panel.ridit_judgement, ReadLeadingNumber(data.panel.ridit_z),
                                                     e.ridit_z, kRankSumCritical05, kRankSumCritical01, e.ridit_p),
                                            w)));
    }
    return checks;
}

// Gives the mean to two figures, with its CI in full-width parentheses only when both bounds are
// finite.
RichText RiditPhrase(double mean, double low, double high, const Wording& w) {
    RichText out = Figure2(mean);
    if (AllFinite({low, high})) out.Plain("（" + CiPhrase(low, high, w) + "）");
    return out;
}

// Builds the Chinese paragraph as one sentence: the verdict with both z tests, each group's mean
// ridit, and the probability of superiority.
RichText Paragraph(const RankSumReportData& data, const Wording& w) {
    const RankSumExact& e = data.exact;
    return RichText(data.names[0] + "与" + data.names[1] + "的等级分布" + DifferenceVerdict(e.p, w) + "（秩和检验 ")
        .Append(StatisticAndP(Symbol("z"), e.z, e.p, w))
        .Plain("；Ridit 分析 ")
        .Append(StatisticAndP(Symbol("z"), e.ridit_z, e.ridit_p, w))
        .Plain("）；" + data.names[0] + "平均 Ridit 为 ")
        .Append(RiditPhrase(e.mean_ridit1, e.mean_ridit1_ci_low, e.mean_ridit1_ci_high, w))
        .Plain("，" + data.names[1] + "为 ")
        .Append(RiditPhrase(e.mean_ridit2, e.mean_ridit2_ci_low, e.mean_ridit2_ci_high, w))
        .Plain("；" + data.names[0] + "等级高于" + data.names[1] + "的概率为 " + Figure2(e.probability_of_superiority) +
               "。");
}

// ".58, 95% CI [.47, .70]": a mean ridit, which lies between 0 and 1.
RichText EnglishRiditPhrase(double mean, double low, double high) {
    // Bounded2 prints the mean without a leading zero. A NaN bound leaves out the CI and keeps
    // only the mean.
    RichText out = Bounded2(mean);
    if (AllFinite({low, high})) out.Plain(", " + BoundedCiPhrase(low, high));
    return out;
}

// Builds the English paragraph. The z statistics are passed an empty df.
RichText EnglishParagraph(const RankSumReportData& data, const Wording& w) {
    const RankSumExact& e = data.exact;
    return RichText("The grade distributions of " + data.names[0] + " and " + data.names[1] + " " +
                    DifferenceVerdict(e.p, w) + " (rank-sum test, ")
        .Append(ApaStatisticAndP(Symbol("z"), "", e.z, e.p))
        .Plain("; Ridit analysis, ")
        .Append(ApaStatisticAndP(Symbol("z"), "", e.ridit_z, e.ridit_p))
        .Plain("); the mean ridit was ")
        .Append(EnglishRiditPhrase(e.mean_ridit1, e.mean_ridit1_ci_low, e.mean_ridit1_ci_high))
        .Plain(", in " + data.names[0] + " and ")
        .Append(EnglishRiditPhrase(e.mean_ridit2, e.mean_ridit2_ci_low, e.mean_ridit2_ci_high))
        .Plain(", in " + data.names[1] + "; the probability that " + data.names[0] + " is graded higher than " +
               data.names[1] + " was " + Bounded2(e.probability_of_superiority) + ".");
}

}  // namespace

ReportDocument BuildRankSumReport(const RankSumReportData& given, ReportLanguage language) {
    const Wording w(language);
    const RankSumReportData data = Named(given, w);
    ReportDocument doc;
    doc.language = language;
    doc.heading = w("等级资料秩和检验及 Ridit 分析", "Rank-sum test and Ridit analysis of graded data");
    // A nullopt means a box was not a count, which is checked before Used dereferences the counts.
    if (!data.counts) {
        doc.empty_reason = w("各格须为例数（非负整数）", "The cells must be counts (whole numbers, not negative)");
        return doc;
    }
    // Either group totaling zero leaves nothing to compare, so no table is shown.
    if (data.exact.n1 == 0 || data.exact.n2 == 0) {
        doc.empty_reason = w("请输入两组各等级的例数", "Enter the counts of each grade in both groups");
        return doc;
    }
    const UsedGrades used = Used(data);
    doc.tables.push_back(CountTable(w("表1  两组的等级分布", "Table 1  Grade distributions of the two groups"),
                                    w("组别", "Group"), {data.names.begin(), data.names.end()}, used.names, used.counts,
                                    w));
    // Table 1 has already been added, so a NaN z still shows the distribution with the reason.
    if (std::isnan(data.exact.z)) {
        doc.empty_reason = w("全部病例在同一等级，无法比较两组的等级分布",
                             "All cases are in one grade: the grade distributions of the two groups cannot be "
                             "compared");
        return doc;
    }
    doc.tables.push_back(TestsTable(data, w));
    doc.checks = Checks(data, w);
    doc.paragraph = w.english() ? EnglishParagraph(data, w) : Paragraph(data, w);
    return doc;
}

// Returns a default plot without counts. Otherwise it shows one stacked bar per group over the
// same kept grades as Table 1.
ReportPlot BuildRankSumPlot(const RankSumReportData& given, ReportLanguage language) {
    const Wording w(language);
    const RankSumReportData data = Named(given, w);
    if (!data.counts) return {};
    const UsedGrades used = Used(data);
    return RowPercentBars(ReportPlot::Kind::kStackedPercentBars,
                          w("两组的等级构成", "Grade composition of the two groups"), w("组别", "Group"),
                          {data.names.begin(), data.names.end()}, used.names, used.counts, language);
}

}  // namespace vz

#include "report/rxc_report.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "report/report_parts.h"

namespace vz {
namespace {

constexpr double kExpectedMinimum = 5;
constexpr double kExpectedFloor = 1;
constexpr double kSmallCellsShare = 0.2;  // at most a fifth of the cells may expect fewer than 5

// The rows and columns with a positive total, and their counts.
struct TestedTable {
    std::vector<std::size_t> rows;
    std::vector<std::size_t> columns;
    std::vector<std::vector<std::int64_t>> counts;
};

TestedTable Tested(const RxCReportData& data) {
    TestedTable t;
    const auto& c = *data.counts;
    const auto at = [&c](std::size_t i, std::size_t j) { return c[i * kRxCGridColumns + j]; };
    for (std::size_t i = 0; i < kRxCGridRows; ++i) {
        std::int64_t total = 0;
        for (std::size_t j = 0; j < kRxCGridColumns; ++j) total += at(i, j);
        if (total > 0) t.rows.push_back(i);
    }
    for (std::size_t j = 0; j < kRxCGridColumns; ++j) {
        std::int64_t total = 0;
        for (std::size_t i = 0; i < kRxCGridRows; ++i) total += at(i, j);
        if (total > 0) t.columns.push_back(j);
    }
    for (const std::size_t i : t.rows) {
        std::vector<std::int64_t> row;
        for (const std::size_t j : t.columns) row.push_back(at(i, j));
        t.counts.push_back(std::move(row));
    }
    return t;
}

template <std::size_t N>
std::vector<std::string> Names(const std::array<std::string, N>& names, const std::vector<std::size_t>& which) {
    std::vector<std::string> out;
    for (const std::size_t k : which) out.push_back(names[k]);
    return out;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : "、") + name;
    return out;
}

struct SmallExpected {
    int cells = 0;
    int below_five = 0;
    double smallest = kNotComputable;
};

SmallExpected CountSmallExpected(const RxCReportData& data, const TestedTable& t) {
    SmallExpected out;
    for (const std::size_t i : t.rows) {
        for (const std::size_t j : t.columns) {
            const double e = data.exact.expected[i * kRxCGridColumns + j];
            ++out.cells;
            if (e < kExpectedMinimum) ++out.below_five;
            if (!(e >= out.smallest)) out.smallest = e;
        }
    }
    return out;
}

bool FisherRecommended(const SmallExpected& s) {
    return s.smallest < kExpectedFloor || s.below_five > kSmallCellsShare * s.cells;
}

const char* const kFisherName = "Fisher–Freeman–Halton 确切概率法";

ReportTable TestsTable(const RxCReportData& data) {
    const RxCExact& e = data.exact;
    const FisherFreemanHalton& f = e.fisher;
    ReportTable table;
    table.title = "表2  R×C 表的假设检验";
    table.heads = {"检验方法", "统计量", Symbol("ν"), Symbol("P"), "效应量"};
    table.rows.push_back(Row(RichText("Pearson ").Append(ChiSquareSymbol()).Plain(" 检验"),
                             {StatisticCell(ChiSquareSymbol(), e.chi_square), std::to_string(e.df), PCell(e.p),
                              StatisticCell(RichText("Cramér ").Italic("V"), e.cramers_v)}));
    if (data.fisher_pending) {
        table.rows.push_back(Row(kFisherName, {"", "", kPendingCell, ""}));
    } else if (f.method != FisherMethod::kNone) {
        const char* how = f.method == FisherMethod::kEnumeration ? "（完全枚举）" : "（Monte Carlo 模拟）";
        table.rows.push_back(Row(std::string(kFisherName) + how, {"", "", PCell(f.p), ""}));
        if (f.method == FisherMethod::kEnumeration) {
            table.notes.emplace_back("注：确切概率由枚举边际合计相同的全部 " + std::to_string(f.tables) + " 个表得到。");
        } else {
            table.notes.emplace_back("注：确切概率由 Monte Carlo 模拟 " + std::to_string(f.tables) + " 个边际合计相同的随机表估计（随机种子 " +
                                     std::to_string(f.seed) + "），标准误 " + FormatStatistic(f.monte_carlo_se, kTableDecimals) +
                                     "。");
        }
    }
    return table;
}

std::vector<RichText> Checks(const RxCReportData& data, const TestedTable& t) {
    const RxCExact& e = data.exact;
    std::vector<RichText> checks;
    if (t.rows.size() < kRxCGridRows || t.columns.size() < kRxCGridColumns) {
        std::vector<std::string> left_out;
        for (std::size_t i = 0; i < kRxCGridRows; ++i) {
            if (std::find(t.rows.begin(), t.rows.end(), i) == t.rows.end()) left_out.push_back(data.row_names[i]);
        }
        for (std::size_t j = 0; j < kRxCGridColumns; ++j) {
            if (std::find(t.columns.begin(), t.columns.end(), j) == t.columns.end()) left_out.push_back(data.column_names[j]);
        }
        checks.emplace_back("合计为 0 的行或列（" + Joined(left_out) + "）未列入检验。");
    }
    const SmallExpected s = CountSmallExpected(data, t);
    const std::string smallest = "（最小理论频数 " + FormatStatistic(s.smallest, 2) + "）";
    if (s.smallest < kExpectedFloor) {
        checks.emplace_back("有理论频数小于 1" + smallest + "，建议报告 " + kFisherName + "。");
    } else if (FisherRecommended(s)) {
        checks.emplace_back("有 " + std::to_string(s.below_five) + " 个格子理论频数小于 5，占 " +
                            PercentText(s.below_five, s.cells) + "，超过 1/5" + smallest + "，建议报告 " + kFisherName + "。");
    } else {
        checks.push_back(RichText("理论频数小于 5 的格子不超过 1/5 且均不小于 1，可采用 ").Append(ChiSquareSymbol()).Plain(" 检验。"));
    }
    if (data.panel.warning) {
        checks.push_back(RichText("面板因理论频数太小未给出 ").Append(ChiSquareSymbol()).Plain(" 检验的结果，以上结果由本报告计算。"));
    }
    if (!data.fisher_pending && e.fisher.method == FisherMethod::kNone && e.n > kLargestFisherN) {
        checks.emplace_back("总例数超过 " + std::to_string(kLargestFisherN) + "，未作确切概率法。");
    }
    if (e.verdict_contradicts) {
        checks.push_back(VerdictDisagreement(ChiSquareVerdict(data.panel.judgement, ReadLeadingNumber(data.panel.chi_square),
                                                              e.chi_square, e.df, ReadLeadingNumber(data.panel.critical05),
                                                              ReadLeadingNumber(data.panel.critical01), e.p)));
    }
    return checks;
}

RichText Paragraph(const RxCReportData& data, const TestedTable& t) {
    const RxCExact& e = data.exact;
    const bool fisher = FisherRecommended(CountSmallExpected(data, t)) && !data.fisher_pending && !std::isnan(e.fisher.p);
    const double p = fisher ? e.fisher.p : e.p;
    RichText out = Joined(Names(data.row_names, t.rows)) + "的构成" + DifferenceVerdict(p) + "（";
    if (fisher) {
        out.Plain(std::string(kFisherName) + "，").Append(PPhrase(p));
    } else {
        out.Append(StatisticAndP(ChiSquareSymbol(), e.chi_square, e.p));
    }
    out.Plain("）");
    if (!std::isnan(e.cramers_v)) out.Plain("，Cramér ").Append(StatisticPhrase(Symbol("V"), e.cramers_v));
    return out.Plain("。");
}

}  // namespace

ReportDocument BuildRxCReport(const RxCReportData& data) {
    ReportDocument doc;
    doc.heading = "R×C 表 χ² 检验";
    if (!data.counts) {
        doc.empty_reason = "R×C 表的各格须为例数（非负整数）";
        return doc;
    }
    const TestedTable t = Tested(data);
    if (t.rows.empty()) {
        doc.empty_reason = "请输入 R×C 表的例数";
        return doc;
    }
    doc.tables.push_back(CountTable("表1  各组的构成", "组别", Names(data.row_names, t.rows),
                                    Names(data.column_names, t.columns), t.counts));
    if (t.rows.size() < 2 || t.columns.size() < 2) {
        doc.empty_reason = "至少需两行和两列有例数，才能作 R×C 表 χ² 检验";
        return doc;
    }
    if (t.rows.size() == 2 && t.columns.size() == 2) {
        doc.empty_reason = "有例数的只有两行两列，请用四格表 χ² 检验";
        return doc;
    }
    doc.pending = data.fisher_pending;
    doc.tables.push_back(TestsTable(data));
    doc.checks = Checks(data, t);
    doc.paragraph = Paragraph(data, t);
    return doc;
}

ReportPlot BuildRxCPlot(const RxCReportData& data) {
    if (!data.counts) return {};
    const TestedTable t = Tested(data);
    return RowPercentBars(ReportPlot::Kind::kPercentBars, "各组的构成", "组别", Names(data.row_names, t.rows),
                          Names(data.column_names, t.columns), t.counts);
}

}  // namespace vz

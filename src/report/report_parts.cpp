/*
 * Supplies the shared pieces of method reports: italic symbols, table heads, cells at four
 * decimals and paragraph phrases at two, each worded in Chinese or English through a Wording. A
 * cell falls back to the missing-cell text when its number cannot be formatted. The verdict
 * builders read the level out of a panel's verdict text, find the printed t, F or q table row for
 * the degrees of freedom and compute the exact quantile into a TableVerdict. VerdictDisagreement
 * then explains why that table verdict and the exact P disagree.
 */
#include "report/report_parts.h"

#include <cmath>
#include <optional>
#include <utility>

#include "core/f_table.h"
#include "core/number_text.h"
#include "core/q_table.h"
#include "core/t_table.h"
#include "stats/distributions.h"

namespace vz {
namespace {

// Row percentages in count tables take one decimal. Critical values take four decimals, or six
// when four cannot tell them apart from the table's figure.
constexpr int kPercentDecimals = 1;
constexpr int kCriticalDecimals = 4;
constexpr int kFineDecimals = 6;

bool IsWhole(double v) { return std::isfinite(v) && v == std::floor(v); }

std::string NumberOrMissing(const std::string& text) { return text.empty() ? kMissingCell : text; }

// The exact critical value in four decimals, or six when four would read as the table's value.
std::string ExactCriticalText(double exact, double table) {
    std::string text = FormatStatistic(exact, kCriticalDecimals);
    // Example: a table value of 1.96 and an exact 1.959964 give 1.9600, which reads as 1.96, so
    // the text becomes 1.959964 and the two values visibly differ.
    if (ReadLeadingNumber(text) == table) text = FormatStatistic(exact, kFineDecimals);
    return text;
}

// The symbol of the degrees of freedom in the report's language: GB/T's ν, APA's df.
RichText DfSymbolIn(const RichText& df_symbol, const Wording& w) {
    // In English only a run that is exactly ν becomes df, keeping its italics and any subscript
    // run after it, so ν₂ becomes df₂.
    if (!w.english()) return df_symbol;
    RichText out;
    for (TextRun run : df_symbol.runs) {
        if (run.text == "ν") run.text = "df";
        out.runs.push_back(std::move(run));
    }
    return out;
}

RichText DfEquals(const RichText& df_symbol, double df, const Wording& w) {
    RichText out = DfSymbolIn(df_symbol, w);
    // An infinite df is written ∞ here; a finite one follows DfText, e.g. "ν = 18" or "ν = 17.35".
    return out.Plain(" = " + (std::isinf(df) ? std::string("∞") : DfText(df)));
}

TableVerdict BaseVerdict(RichText symbol, std::string_view verdict, double judged, double statistic, double p) {
    TableVerdict v;
    v.symbol = std::move(symbol);
    v.verdict = std::string(verdict);
    v.judged = judged;
    v.statistic = statistic;
    v.exact_p = p;
    return v;
}

// Only the exact levels 0.05 and 0.01 have panel critical values. Any other level, including
// kNotComputable from an unreadable verdict, gives kNotComputable here and the empty text in
// CriticalTextAt.
double CriticalAt(double level, double c05, double c01) {
    if (level == 0.05) return c05;
    if (level == 0.01) return c01;
    return kNotComputable;
}

std::string CriticalTextAt(double level, std::string_view c05, std::string_view c01) {
    if (level == 0.05) return std::string(c05);
    if (level == 0.01) return std::string(c01);
    return {};
}

}  // namespace

RichText Symbol(std::string letters) { return RichText().Italic(std::move(letters)); }
RichText SymbolSub(std::string letters, std::string subscript) {
    return RichText().Italic(std::move(letters)).Sub(std::move(subscript));
}
RichText ChiSquareSymbol() { return RichText().Italic("χ").Super("2"); }

std::string PendingCell(const Wording& w) { return PendingText(w.language()); }
RichText NoteStart(const Wording& w) { return w.english() ? RichText().Italic("Note").Plain(". ") : RichText("注："); }

std::string JoinedNames(const std::vector<std::string>& names, const Wording& w) {
    std::string out;
    for (std::size_t k = 0; k < names.size(); ++k) {
        // Chinese joins every pair with 、; English puts " and " before the last name and commas
        // elsewhere: {A, B, C} gives "A, B and C".
        if (k > 0) out += !w.english() ? "、" : k + 1 == names.size() ? " and " : ", ";
        out += names[k];
    }
    return out;
}

RichText ChiSquareName(const std::string& name, bool shown, const Wording& w) {
    RichText out = RichText(name).Append(ChiSquareSymbol());
    if (w.english()) return out.Plain(shown ? " test (shown in the panel)" : " test");
    return out.Plain(shown ? " 检验（面板所示）" : " 检验");
}
RichText MedianQuartilesHead(const Wording& w) {
    RichText out = w.english() ? RichText("Median (") : RichText().Italic("M").Plain("(");
    return out.Append(SymbolSub("Q", "1")).Plain(", ").Append(SymbolSub("Q", "3")).Plain(")");
}
RichText MeanSdHead(const Wording& w) { return w("均数±标准差", "Mean ± SD"); }

// The head order is test, statistic, optional df, P, effect size, optional CI, and every row of
// such a table needs its cells in that order and number.
std::vector<RichText> TestsHeads(const Wording& w, bool with_df, bool with_ci) {
    std::vector<RichText> heads = {w("检验方法", "Test"), w("统计量", "Statistic")};
    if (with_df) heads.push_back(Symbol(w("ν", "df")));
    heads.push_back(Symbol(w("P", "p")));
    heads.emplace_back(w("效应量", "Effect size"));
    if (with_ci) heads.emplace_back(w("95%CI", "95% CI"));
    return heads;
}

RichText StatisticCell(const RichText& symbol, double value) {
    // A NaN value gives the missing cell alone, without the symbol.
    if (std::isnan(value)) return kMissingCell;
    RichText out = symbol;
    return out.Plain(" = " + FormatStatistic(value, kTableDecimals));
}

std::string FigureCell(double value) { return NumberOrMissing(FormatStatistic(value, kTableDecimals)); }
std::string PCell(double p, const Wording& w) { return NumberOrMissing(FormatP(p, PStyle::kTableCell, w.language())); }
std::string CiCell(double low, double high, const Wording& w) {
    return NumberOrMissing(FormatCi(low, high, kTableDecimals, w.language()));
}
std::string CiCell(const ConfidenceInterval& ci, const Wording& w) { return CiCell(ci.low, ci.high, w); }

// Whole df print without decimals and fractional ones with two: 18 gives "18", 17.346 gives
// "17.35".
std::string DfText(double df) {
    if (std::isnan(df)) return kMissingCell;
    if (IsWhole(df)) return FormatStatistic(df, 0);
    return FormatStatistic(df, 2);
}

std::string DfPairText(double df1, double df2) {
    if (std::isnan(df1) || std::isnan(df2)) return kMissingCell;
    return DfText(df1) + ", " + DfText(df2);
}

std::string SizeText(double n) {
    if (IsWhole(n)) return FormatStatistic(n, 0);
    return NumberOrMissing(PlainText(n));
}

std::string MeanSdCell(double mean, double sd) {
    if (std::isnan(mean)) return kMissingCell;
    // A NaN sd keeps the mean and shows the missing cell after the ±.
    return FormatStatistic(mean, kTableDecimals) + "±" + FigureCell(sd);
}

std::string QuartilesCell(const Quartiles& q) {
    if (std::isnan(q.median)) return kMissingCell;
    return FormatStatistic(q.median, kTableDecimals) + "(" + FormatStatistic(q.q1, kTableDecimals) + ", " +
           FormatStatistic(q.q3, kTableDecimals) + ")";
}

// Example: 3 of 8 gives "37.5%". A zero or negative total gives the missing cell instead of a
// division.
std::string PercentText(std::int64_t count, std::int64_t total) {
    if (total <= 0) return kMissingCell;
    return FormatStatistic(100.0 * static_cast<double>(count) / static_cast<double>(total), kPercentDecimals) + "%";
}

std::string CountPercentCell(std::int64_t count, std::int64_t total) {
    // Without a positive total the cell is the bare count, so an all-zero row shows plain zeros.
    if (total <= 0) return std::to_string(count);
    return std::to_string(count) + " (" + PercentText(count, total) + ")";
}

// Body-row percentages are of their own row total, and total-row percentages are of the grand
// total n. Example: {{3, 5}, {2, 8}} give "3 (37.5%)", "5 (62.5%)", 8; "2 (20.0%)", "8 (80.0%)",
// 10; and totals "5 (27.8%)", "13 (72.2%)", 18.
ReportTable CountTable(std::string title, RichText corner, const std::vector<std::string>& row_names,
                       const std::vector<std::string>& column_names,
                       const std::vector<std::vector<std::int64_t>>& counts, const Wording& w) {
    const std::string total_name = w("合计", "Total");
    ReportTable table;
    table.title = std::move(title);
    table.heads.push_back(std::move(corner));
    for (const std::string& name : column_names) table.heads.emplace_back(name);
    table.heads.emplace_back(total_name);
    std::vector<std::int64_t> column_totals(column_names.size(), 0);
    std::int64_t n = 0;
    // row_names needs one name for each row of counts, and no row may hold more counts than there
    // are column_names, since both are indexed directly.
    for (std::size_t i = 0; i < counts.size(); ++i) {
        std::int64_t row_total = 0;
        for (const std::int64_t c : counts[i]) row_total += c;
        std::vector<RichText> row = {row_names[i]};
        for (std::size_t j = 0; j < counts[i].size(); ++j) {
            row.emplace_back(CountPercentCell(counts[i][j], row_total));
            column_totals[j] += counts[i][j];
        }
        row.emplace_back(std::to_string(row_total));
        table.rows.push_back(std::move(row));
        n += row_total;
    }
    std::vector<RichText> total_row = {total_name};
    for (const std::int64_t c : column_totals) total_row.emplace_back(CountPercentCell(c, n));
    total_row.emplace_back(std::to_string(n));
    table.rows.push_back(std::move(total_row));
    return table;
}

std::vector<RichText> Row(RichText first, std::vector<RichText> rest) {
    rest.insert(rest.begin(), std::move(first));
    return rest;
}

RichText StatisticPhrase(const RichText& symbol, double value) {
    RichText out = symbol;
    return out.Plain(" = " + FormatStatistic(value, kParagraphDecimals));
}

RichText PPhrase(double p, const Wording& w) {
    const std::string text = FormatP(p, PStyle::kSentence, w.language());
    if (text.empty()) return {};
    // Only the first character, P or p, is italic, and the rest (" = 0.019") stays upright. An
    // unformattable P gives an empty phrase.
    return RichText().Italic(text.substr(0, 1)).Plain(text.substr(1));
}

RichText StatisticAndP(const RichText& symbol, double value, double p, const Wording& w) {
    return StatisticPhrase(symbol, value).Plain(w("，", ", ")).Append(PPhrase(p, w));
}

std::string CiPhrase(double low, double high, const Wording& w) {
    return w("95%CI：", "95% CI ") + FormatCi(low, high, kParagraphDecimals, w.language());
}
std::string Figure2(double value) { return FormatStatistic(value, kParagraphDecimals); }
// A NaN P is never below the level, so it counts as not significant.
bool Significant(double p) { return p < kReportAlpha; }
std::string DifferenceVerdict(double p, const Wording& w) {
    if (w.english()) return Significant(p) ? "differed significantly" : "did not differ significantly";
    return Significant(p) ? "差异有统计学意义" : "差异无统计学意义";
}

// Example: t, "18" and 3.8125 give "t(18) = 3.81". An empty df text drops the parentheses.
RichText ApaStatistic(const RichText& symbol, const std::string& df, double value) {
    RichText out = symbol;
    if (!df.empty()) out.Plain("(" + df + ")");
    return out.Plain(" = " + FormatStatistic(value, kParagraphDecimals));
}

RichText ApaStatisticAndP(const RichText& symbol, const std::string& df, double value, double p) {
    return ApaStatistic(symbol, df, value).Plain(", ").Append(PPhrase(p, Wording(ReportLanguage::kEnglish)));
}

RichText ApaChiSquareAndP(double df, std::int64_t n, double chi_square, double p) {
    // Example: df 2, n 120, 5.432 and p 0.066 give "χ²(2, N = 120) = 5.43, p = .066". The P phrase
    // is English whatever the caller's language.
    return ChiSquareSymbol()
        .Plain("(" + DfText(df) + ", ")
        .Italic("N")
        .Plain(" = " + std::to_string(n) + ") = " + FormatStatistic(chi_square, kParagraphDecimals) + ", ")
        .Append(PPhrase(p, Wording(ReportLanguage::kEnglish)));
}

// For figures bounded by 1: 0.456 rounds to "0.46" and becomes ".46"; -0.341 becomes "-.34".
std::string Bounded2(double value) { return WithoutLeadingZero(Figure2(value)); }

std::string BoundedCiPhrase(double low, double high) {
    if (std::isnan(low) || std::isnan(high)) return {};
    return "95% CI [" + Bounded2(low) + ", " + Bounded2(high) + "]";
}

bool AllFinite(std::initializer_list<double> values) {
    for (const double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

NormalityCheck CheckNormality(const std::string& name, double n, const ShapiroWilkFigures& sw, const Wording& w) {
    NormalityCheck out;
    // The cases are tried in order: too few values, too many, an undefined P (read as all values
    // equal), and only then the test result. Only that last case can set departs.
    if (n < static_cast<double>(kShapiroWilkMinimum)) {
        out.sentence =
            w(name + "例数不足 3，未作正态性检验。", "Normality of " + name + " was not tested: fewer than 3 values.");
    } else if (n > static_cast<double>(kShapiroWilkMaximum)) {
        out.sentence = w(name + "例数超过 5000，未作 Shapiro–Wilk 正态性检验（该检验适用于 3～5000 例）。",
                         "Normality of " + name +
                             " was not tested: more than 5000 values (the Shapiro–Wilk test applies to 3 to 5000).");
    } else if (std::isnan(sw.p)) {
        out.sentence = w(name + "的数值全部相同，无法作正态性检验。",
                         "Normality of " + name + " cannot be tested: all values are equal.");
    } else {
        out.departs = sw.p < kReportAlpha;
        const std::string verdict = out.departs ? w("，提示偏离正态分布。", "; departs from normality.")
                                                : w("，未见偏离正态分布。", "; no departure from normality.");
        out.sentence = RichText(w(name + "的 Shapiro–Wilk 正态性检验：", "Shapiro–Wilk test of " + name + ": "))
                           .Append(StatisticCell(Symbol("W"), sw.w))
                           .Plain(w("，", ", "))
                           .Append(PPhrase(sw.p, w))
                           .Plain(verdict);
    }
    return out;
}

double VerdictLevel(std::string_view verdict) {
    // The search is case-sensitive, so only a lowercase "p " is found. The level is read from just
    // past the relation sign, as in "p < 0.05". A verdict too short to hold one gives
    // kNotComputable.
    const std::size_t at = verdict.find("p ");
    if (at == std::string_view::npos || verdict.size() < at + 4) return kNotComputable;
    const std::optional<double> level = TryReadLeadingNumber(verdict.substr(at + 3));
    return level.value_or(kNotComputable);
}

double LineStatistic(std::string_view line) {
    // Reads the number after the first "= ", e.g. 2.101 from "t = 2.101  p < 0.05". A line without
    // "= " or without a number there gives kNotComputable.
    const std::size_t at = line.find("= ");
    if (at == std::string_view::npos) return kNotComputable;
    return TryReadLeadingNumber(line.substr(at + 2)).value_or(kNotComputable);
}

std::string LineVerdict(std::string_view line) {
    // Keeps the text after the last double blank, e.g. "p < 0.05" from the line above. A line
    // without one is returned whole.
    const std::size_t blanks = line.rfind("  ");
    return std::string(blanks == std::string_view::npos ? line : line.substr(blanks + 2));
}

TableVerdict TTableVerdict(std::string_view verdict, double judged, double statistic, double df, double exact_p) {
    TableVerdict v = BaseVerdict(Symbol("t"), verdict, judged, statistic, exact_p);
    v.df_symbol = Symbol("ν");
    v.df = df;
    // The table text is set only for levels 0.05, 0.01 or 0.001 and only when a row is found.
    // row_df keeps that row's df, which can differ from df. The exact critical value is two-sided:
    // level 0.05 takes the 0.975 quantile.
    const double level = VerdictLevel(verdict);
    if (const TTableRow* row = RowForDf(TTableRows(), df)) {
        v.row_df = row->df;
        if (level == 0.05) v.table_critical_text = row->c05;
        if (level == 0.01) v.table_critical_text = row->c01;
        if (level == 0.001) v.table_critical_text = row->c001;
    }
    v.exact_critical = TQuantile(1 - level / 2, df);
    return v;
}

TableVerdict FTableVerdict(std::string_view verdict, double judged, double statistic, double df2, double exact_p) {
    TableVerdict v = BaseVerdict(Symbol("F"), verdict, judged, statistic, exact_p);
    v.df_symbol = SymbolSub("ν", "2");
    v.df = df2;
    const double level = VerdictLevel(verdict);
    if (const FTableRow* row = RowForDf(FTableRows(), df2)) {
        v.row_df = row->df;
        v.table_critical_text = CriticalTextAt(level, row->c05, row->c01);
    }
    // The exact value is the upper one-sided quantile with numerator df 2, as passed here. Only
    // the denominator df picks the table row.
    v.exact_critical = FQuantile(1 - level, 2, df2);
    return v;
}

TableVerdict QTableVerdict(std::string_view verdict, double judged, double statistic, int span, double df,
                           double exact_p) {
    TableVerdict v = BaseVerdict(Symbol("q"), verdict, judged, statistic, exact_p);
    v.df_symbol = Symbol("ν");
    v.df = df;
    const double level = VerdictLevel(verdict);
    // The q columns start at span 2, so span k reads index k - 2. Spans outside 2 to 10 leave the
    // table text and row_df unset, while the exact quantile is still computed.
    if (const QTableRow* row = RowForDf(QTableRows(), df); row != nullptr && span >= 2 && span <= 10) {
        v.row_df = row->df;
        const auto a = static_cast<std::size_t>(span - 2);
        v.table_critical_text = CriticalTextAt(level, row->q05[a], row->q01[a]);
    }
    v.exact_critical = StudentizedRangeQuantile(1 - level, span, df);
    return v;
}

TableVerdict ChiSquareVerdict(std::string_view verdict, double judged, double statistic, double df, double critical05,
                              double critical01, double exact_p) {
    TableVerdict v = BaseVerdict(ChiSquareSymbol(), verdict, judged, statistic, exact_p);
    v.df_symbol = Symbol("ν");
    // Because row_df equals df, VerdictDisagreement never takes its row branches for χ². It blames
    // either the rounded statistic or the rounded critical value.
    v.df = df;
    v.row_df = df;  // the panel shows the critical values of its own df
    const double level = VerdictLevel(verdict);
    v.table_critical_text = PlainText(CriticalAt(level, critical05, critical01));
    v.exact_critical = ChiSquareQuantile(1 - level, df);
    return v;
}

TableVerdict ZVerdict(std::string_view verdict, double judged, double statistic, double critical05, double critical01,
                      double exact_p) {
    // A z verdict has no df symbol, so only the rounding branches of VerdictDisagreement apply.
    // Its exact critical value is two-sided.
    TableVerdict v = BaseVerdict(Symbol("z"), verdict, judged, statistic, exact_p);
    const double level = VerdictLevel(verdict);
    v.table_critical_text = PlainText(CriticalAt(level, critical05, critical01));
    v.exact_critical = NormalQuantile(1 - level / 2);
    return v;
}

// Opens with the panel's verdict and the exact P. It then picks the first explanation that fits:
// the rounded statistic decided, the df lies beyond the finite rows, the table lacks the df's row,
// or the critical value is rounded. It ends by advising the exact P.
RichText VerdictDisagreement(const TableVerdict& v, const Wording& w) {
    RichText out = w.english() ? RichText("The panel's verdict from the table of critical values, “" + v.verdict +
                                          "”, disagrees with the exact ")
                                     .Append(PPhrase(v.exact_p, w))
                                     .Plain(": ")
                               : RichText("面板按界值表的判断“" + v.verdict + "”与精确概率（")
                                     .Append(PPhrase(v.exact_p, w))
                                     .Plain("）不一致：");
    // A verdict containing < means the panel judged the statistic to reach the critical value.
    const bool panel_reached = v.verdict.find('<') != std::string::npos;
    const double table_critical = TryReadLeadingNumber(v.table_critical_text).value_or(kNotComputable);
    const bool statistic_reaches_table = std::fabs(v.statistic) >= table_critical;
    const std::string& table_text = v.table_critical_text;
    const std::string exact_text = ExactCriticalText(v.exact_critical, table_critical);
    const bool has_rows = !v.df_symbol.empty() && !std::isnan(v.df);
    // Example: the panel compared a rounded 2.1010 with 2.101 and said p < 0.05, while the
    // unrounded 2.100962 stays below. A NaN table value also lands here.
    if (statistic_reaches_table != panel_reached || std::isnan(table_critical)) {
        // The table's critical value was right for the unrounded statistic: the rounding decided.
        const std::string judged = " = " + FormatStatistic(std::fabs(v.judged), kTableDecimals);
        const std::string unrounded = FormatStatistic(std::fabs(v.statistic), kFineDecimals);
        if (w.english()) {
            out.Plain("the panel compared the rounded ")
                .Append(v.symbol)
                .Plain(judged + " with the critical value " + table_text + "; unrounded it is " + unrounded);
        } else {
            out.Plain("面板以舍入后的 ")
                .Append(v.symbol)
                .Plain(judged + " 与界值 " + table_text + " 比较，未舍入的值为 " + unrounded);
        }
    } else if (has_rows && std::isinf(v.row_df) && std::isfinite(v.df)) {
        if (w.english()) {
            out.Append(DfEquals(v.df_symbol, v.df, w))
                .Plain(" lies beyond the table's finite rows; the panel took the critical value " + table_text +
                       " of the row ")
                .Append(DfEquals(v.df_symbol, v.row_df, w))
                .Plain(", while the exact critical value at ")
                .Append(DfEquals(v.df_symbol, v.df, w))
                .Plain(" is " + exact_text);
        } else {
            out.Append(DfEquals(v.df_symbol, v.df, w))
                .Plain(" 超出界值表的有限行，面板取 ")
                .Append(DfEquals(v.df_symbol, v.row_df, w))
                .Plain(" 行的界值 " + table_text + "，而 ")
                .Append(DfEquals(v.df_symbol, v.df, w))
                .Plain(" 时的精确界值为 " + exact_text);
        }
    } else if (has_rows && v.row_df != v.df) {
        if (w.english()) {
            out.Plain("the table has no row for ")
                .Append(DfEquals(v.df_symbol, v.df, w))
                .Plain("; the panel took the critical value " + table_text + " of the row ")
                .Append(DfEquals(v.df_symbol, v.row_df, w))
                .Plain(", while the exact critical value at ")
                .Append(DfEquals(v.df_symbol, v.df, w))
                .Plain(" is " + exact_text);
        } else {
            out.Plain("界值表无 ")
                .Append(DfEquals(v.df_symbol, v.df, w))
                .Plain(" 的行，面板取 ")
                .Append(DfEquals(v.df_symbol, v.row_df, w))
                .Plain(" 行的界值 " + table_text + "，而 ")
                .Append(DfEquals(v.df_symbol, v.df, w))
                .Plain(" 时的精确界值为 " + exact_text);
        }
    } else if (w.english()) {
        out.Plain("the panel's critical value " + table_text + " is rounded; the exact critical value is " +
                  exact_text);
    } else {
        out.Plain("面板所用的界值 " + table_text + " 是舍入后的值，精确界值为 " + exact_text);
    }
    if (w.english()) return out.Plain(". Report the exact ").Italic("p").Plain(" value.");
    return out.Plain("。应以精确 ").Italic("P").Plain(" 值为准。");
}

}  // namespace vz

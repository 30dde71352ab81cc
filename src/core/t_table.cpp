/*
 * Holds the t table as the 55 display lines of the printed table and finds critical values by
 * cutting fixed character columns out of those lines. LookUpTCritical scans the df column of the
 * data lines with ReadLeadingNumber, then reads three five-character fields from the chosen line.
 * Mid counts UTF-8 characters rather than bytes, so the one-character infinity sign keeps the
 * columns aligned.
 */
#include "core/t_table.h"

#include <array>

#include "core/blank_text.h"
#include "core/number_text.h"

namespace vz {
namespace {

constexpr std::string_view kRule = "———————————————";

// Five wrong last digits of the classic printed table are stored corrected: df 1 (12.71, 63.66),
// df 2 at 0.001 (31.60), df 70 at 0.001 (3.435) and infinity at 0.01 (2.576), checked against the
// exact quantiles of Student's t distribution.
constexpr std::array<std::string_view, 55> kText14 = {
    "          t界值表",
    kRule,
    "双侧   0.05     0.01     0.001",
    kRule,
    "1      12.71    63.66    636.6",
    "2      4.303    9.925    31.60",
    "3      3.182    5.841    12.92",
    "4      2.776    4.604    8.610",
    "5      2.571    4.032    6.869",
    "6      2.447    3.707    5.959",
    "7      2.365    3.499    5.408",
    "8      2.306    3.355    5.041",
    "9      2.262    3.250    4.781",
    "10     2.228    3.169    4.587",
    "11     2.201    3.106    4.437",
    "12     2.179    3.055    4.318",
    "13     2.160    3.012    4.221",
    "14     2.145    2.977    4.140",
    "15     2.131    2.947    4.073",
    "16     2.120    2.921    4.015",
    "17     2.110    2.898    3.965",
    "18     2.101    2.878    3.922",
    "19     2.093    2.861    3.883",
    "20     2.086    2.845    3.850",
    "21     2.080    2.831    3.819",
    "22     2.074    2.819    3.792",
    "23     2.069    2.807    3.768",
    "24     2.064    2.797    3.745",
    "25     2.060    2.787    3.725",
    "26     2.056    2.779    3.707",
    "27     2.052    2.771    3.690",
    "28     2.048    2.763    3.674",
    "29     2.045    2.756    3.659",
    "30     2.042    2.750    3.646",
    "31     2.040    2.744    3.633",
    "32     2.037    2.738    3.622",
    "33     2.035    2.733    3.611",
    "34     2.032    2.728    3.601",
    "35     2.030    2.724    3.591",
    "36     2.028    2.719    3.582",
    "37     2.026    2.715    3.574",
    "38     2.024    2.712    3.566",
    "39     2.023    2.708    3.558",
    "40     2.021    2.704    3.551",
    "50     2.009    2.678    3.496",
    "60     2.000    2.660    3.460",
    "70     1.994    2.648    3.435",
    "80     1.990    2.639    3.416",
    "90     1.987    2.632    3.402",
    "100    1.984    2.626    3.390",
    "200    1.972    2.601    3.340",
    "500    1.965    2.586    3.310",
    "1000   1.962    2.581    3.300",
    "∝     1.960    2.576    3.291",
    kRule,
};

constexpr int kFirstDataLine = 4;
constexpr int kLastDataLine = 53;  // the infinity row
constexpr int kLine1000 = 52;
constexpr int kValueWidth = 5;

// Characters [first, first + count) of a UTF-8 text, counted in characters from 1 as the table's
// layout counts them ("∝" is one character).
std::string_view Mid(std::string_view text, int first, int count) {
    // Both ends default to the text's end, so a start past the text gives the empty view and a
    // span running past it is cut at the end.
    std::size_t begin = text.size();
    std::size_t end = text.size();
    int position = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // continuation byte
        ++position;
        if (position == first) begin = i;
        if (position == first + count) {
            end = i;
            break;
        }
    }
    return begin < end ? text.substr(begin, end - begin) : std::string_view();
}

std::string Trimmed(std::string_view text) { return std::string(TrimBlanks(text, " ")); }

}  // namespace

std::span<const std::string_view> TTableLines() { return kText14; }

std::string_view GetTextLine(std::span<const std::string_view> box, int k) {
    // Out-of-range line numbers give the empty view rather than failing.
    if (k < 0 || static_cast<std::size_t>(k) >= box.size()) return {};
    return box[static_cast<std::size_t>(k)];
}

TCriticalTexts LookUpTCritical(double df) {
    int row = -1;
    // The first row whose df exceeds the wanted df ends the scan; the row before it applies. The
    // infinity row's "∝" reads as 0 and never ends it.
    for (int k = kFirstDataLine; k <= kLastDataLine; ++k) {
        if (ReadLeadingNumber(Trimmed(Mid(GetTextLine(kText14, k), 1, 7))) > df) {
            row = k - 1;
            break;
        }
    }
    // No line reads above 1000, so 1000 and larger never end the scan; these two checks supply the
    // row after the scan. NaN matches nothing and keeps row -1.
    if (df == 1000) row = kLine1000;
    if (df > 1000) row = kLastDataLine;
    if (row < 0) return {};

    const std::string_view line = GetTextLine(kText14, row);
    // The infinity line starts with "∝" and five spaces instead of seven characters, so its values
    // sit one column earlier: at 7, 16 and 25 instead of 8, 17 and 26.
    const int shift = row == kLastDataLine ? -1 : 0;
    return {Trimmed(Mid(line, 8 + shift, kValueWidth)), Trimmed(Mid(line, 17 + shift, kValueWidth)),
            Trimmed(Mid(line, 26 + shift, kValueWidth))};
}

// The levels form a ladder of ranges, and a t between two levels gets the lower one: t 3.0 against
// 2.228, 3.169 and 4.587 gives "p < 0.05".
std::string JudgeT(double t, double c05, double c01, double c001) {
    if (c05 <= t && t < c01) return "p < 0.05";
    if (c01 <= t && t < c001) return "p < 0.01";
    if (t >= c001) return "p < 0.001";
    return "p > 0.05";
}

// Empty or dash texts read as 0 here.
std::string JudgeT(double t, const TCriticalTexts& critical) {
    return JudgeT(t, ReadLeadingNumber(critical.c05), ReadLeadingNumber(critical.c01), ReadLeadingNumber(critical.c001));
}

// Only the displayed t is rounded, and the judgement uses the full value. So "t = 2.2280" still
// reads "p > 0.05" against 2.228 when t is 2.22799.
std::string TResultLine(double t, const TCriticalTexts& critical) {
    return "t = " + FormatFourDecimals(t) + "  " + JudgeT(t, critical);
}

}  // namespace vz

#pragma once
// Worked examples of the eight methods, written once: the pure tests under tests/stats check the
// computations against them, and the window tests under tests/app type the same data into the
// real boxes and read the same texts back from the captions. Plain C strings, so that GoogleTest
// and Qt Test programs both include this header.

#include <array>
#include <vector>

namespace vz::worked {

// The fourfold test's warning, which replaces its judgement.
inline constexpr const char* kFourfoldWarning = "当n < 40或理论数(T)< 1时，不适合使用本法。";

// ---------------------------------------------------------------------------------------------
// Paired t-test: the two groups' values, one per row (an empty text leaves the row empty), and
// the captions n, mean difference, SD of the differences, t0.05, t0.01, t0.001, result line.

struct PairedTExample {
    const char* name;
    std::vector<const char*> first;
    std::vector<const char*> second;
    std::array<const char*, 7> captions;
};

inline constexpr std::array<const char*, 7> kPairedTWorked = {
    "3", "1.6667", "0.5774", "4.303", "9.925", "31.60", "t = 5.0000  p < 0.05"};
inline constexpr std::array<const char*, 7> kNoPairedT = {"", "", "", "", "", "", ""};

inline const std::vector<PairedTExample> kPairedT = {
    {"worked example", {"1", "2", "3"}, {"2", "4", "5"}, kPairedTWorked},
    {"groups swapped", {"2", "4", "5"}, {"1", "2", "3"}, kPairedTWorked},
    {"a pair with an empty side is left out", {"1", "2", "7", "3"}, {"2", "4", "", "5"}, kPairedTWorked},
    {"every difference the same", {"1", "2", "3"}, {"2", "3", "4"}, kNoPairedT},
    {"one pair", {"1"}, {"3"}, kNoPairedT},
};

// ---------------------------------------------------------------------------------------------
// Two-sample t-test: the six summary boxes (mean, SD, size of group 1, then of group 2) and the
// captions t0.05, t0.01, t0.001, result line.

struct TwoSampleTExample {
    const char* name;
    std::array<const char*, 6> boxes;
    std::array<const char*, 4> captions;
};

inline constexpr std::array<const char*, 4> kTwoSampleTWorked = {"2.101", "2.878", "3.922", "t = 2.6833  p < 0.05"};
inline constexpr std::array<const char*, 4> kNoTwoSampleT = {"", "", "", ""};

inline const std::vector<TwoSampleTExample> kTwoSampleT = {
    {"worked example", {"10", "2", "10", "12.4", "2", "10"}, kTwoSampleTWorked},
    {"groups swapped", {"12.4", "2", "10", "10", "2", "10"}, kTwoSampleTWorked},
    {"a mean of exactly 0 is valid", {"0", "2", "10", "2.4", "2", "10"}, kTwoSampleTWorked},
    {"equal means", {"5", "2", "10", "5", "2", "10"}, {"2.101", "2.878", "3.922", "t = 0.0000  p > 0.05"}},
    {"SD of 0", {"10", "0", "10", "12.4", "2", "10"}, kNoTwoSampleT},
    {"both sizes 1", {"10", "2", "1", "12.4", "2", "1"}, kNoTwoSampleT},
};

// ---------------------------------------------------------------------------------------------
// Correlation and regression: X (group 1) and Y (group 2), and the captions n, r, t of r, t0.05,
// t0.01, t0.001, judgement, equation, and the hidden slope and intercept.

struct CorrelationExample {
    const char* name;
    std::vector<const char*> x;
    std::vector<const char*> y;
    std::array<const char*, 10> captions;
};

inline const std::vector<CorrelationExample> kCorrelation = {
    {"worked example: moderate positive",
     {"1", "2", "3", "4", "5"},
     {"2", "4", "5", "4", "5"},
     {"5", "0.7746", "2.1213", "3.182", "5.841", "12.92", "p > 0.05", "Y=2.2000+0.6000X", "+0.6000", "2.2000"}},
    {"perfect positive",
     {"1", "2", "3"},
     {"2", "4", "6"},
     {"3", "1.0000", "", "12.71", "63.66", "636.6", "完全正相关", "Y=0.0000+2.0000X", "+2.0000", "0.0000"}},
    {"perfect negative",
     {"1", "2", "3"},
     {"6", "4", "2"},
     {"3", "-1.0000", "", "12.71", "63.66", "636.6", "完全负相关", "Y=8.0000-2.0000X", "-2.0000", "8.0000"}},
};

// ---------------------------------------------------------------------------------------------
// Analysis of variance: the nine summary boxes (mean, SD, size of groups 1, 2, 3).

using AnovaBoxes = std::array<const char*, 9>;

inline constexpr AnovaBoxes kAnovaWorkedBoxes = {"10", "2", "5", "12", "2", "5", "14", "2", "5"};

// The F test: F0.05, F0.01 and the F line.
struct AnovaFExample {
    const char* name;
    AnovaBoxes boxes;
    const char* f05;
    const char* f01;
    const char* f_line;
};

inline const std::vector<AnovaFExample> kAnovaF = {
    {"worked example: means 10 12 14", kAnovaWorkedBoxes, "3.89", "6.93", "F = 5.0000  p < 0.05"},
    {"SDs of 4", {"10", "4", "5", "11", "4", "5", "12", "4", "5"}, "3.89", "6.93", "F = 0.3125  p > 0.05"},
    {"ten per group: df 27 takes the row of 20",
     {"10", "2", "10", "12", "2", "10", "14", "2", "10"},
     "3.49",
     "5.85",
     "F = 10.0000  p < 0.01"},
    {"a mean of 0 is a mean", {"0", "2", "5", "2", "2", "5", "4", "2", "5"}, "3.89", "6.93", "F = 5.0000  p < 0.05"},
    {"df 119 takes the row of 60",
     {"10", "2", "40", "12", "2", "40", "14", "2", "42"},
     "3.15",
     "4.98",
     "F = 40.9836  p < 0.01"},
    {"df 120", {"10", "2", "41", "12", "2", "41", "14", "2", "41"}, "3.07", "4.79", "F = 41.0000  p < 0.01"},
    {"df 121 takes the infinity row",
     {"10", "2", "41", "12", "2", "41", "14", "2", "42"},
     "3.00",
     "4.61",
     "F = 41.4960  p < 0.01"},
};

// The pairwise lines Label10 (groups 1 and 2), Label11 (1 and 3), Label12 (2 and 3).
struct PairwiseExample {
    const char* name;
    AnovaBoxes boxes;
    std::array<const char*, 3> lines;
};

inline constexpr std::array<const char*, 3> kQWorkedLines = {"第1组与第2组比较：q = 2.2361  p > 0.05",
                                                             "第1组与第3组比较：q = 4.4721  p < 0.05",
                                                             "第2组与第3组比较：q = 2.2361  p > 0.05"};

// The q test: q = 4.4721 is "p < 0.05" for a span of 3 (3.77 / 5.05) and "p < 0.01" for a span
// of 2 (3.08 / 4.32) at df 12.
inline const std::vector<PairwiseExample> kPairwiseQ = {
    {"worked example", kAnovaWorkedBoxes, kQWorkedLines},
    {"ten per group",
     {"10", "2", "10", "12", "2", "10", "14", "2", "10"},
     {"第1组与第2组比较：q = 3.1623  p < 0.05", "第1组与第3组比较：q = 6.3246  p < 0.01",
      "第2组与第3组比较：q = 3.1623  p < 0.05"}},
    {"group 3 in the middle: the pair (1, 2) spans three means",
     {"14", "2", "5", "10", "2", "5", "12", "2", "5"},
     {"第1组与第2组比较：q = 4.4721  p < 0.05", "第1组与第3组比较：q = 2.2361  p > 0.05",
      "第2组与第3组比较：q = 2.2361  p > 0.05"}},
    {"tied means: every pair spans two means",
     {"10", "2", "5", "10", "2", "5", "14", "2", "5"},
     {"第1组与第2组比较：q = 0.0000  p > 0.05", "第1组与第3组比较：q = 4.4721  p < 0.01",
      "第2组与第3组比较：q = 4.4721  p < 0.01"}},
    {"negative means ranked by value: -1 is the middle one",
     {"-2", "2", "5", "-1", "2", "5", "2", "2", "5"},
     {"第1组与第2组比较：q = 1.1180  p > 0.05", "第1组与第3组比较：q = 4.4721  p < 0.05",
      "第2组与第3组比较：q = 3.3541  p < 0.05"}},
};

inline const PairwiseExample kLsdTWorked = {
    "worked example",
    kAnovaWorkedBoxes,
    {"第1组与第2组比较：LSD-t=1.5811 p=0.1398", "第1组与第3组比较：LSD-t=3.1623 p=0.0082",
     "第2组与第3组比较：LSD-t=1.5811 p=0.1398"}};

// ---------------------------------------------------------------------------------------------
// Fourfold chi-square test: the cells a, b, c, d as typed, the totals a + c, b + d, a + b, c + d
// and n (Label18(0)..Label18(4)), the theoretical numbers of a, b, c, d, n, chi-square and the
// judgement; `corrected` tells which formula gave the chi-square.

struct FourfoldExample {
    const char* name;
    std::array<const char*, 4> cells;
    std::array<const char*, 5> totals;
    std::array<const char*, 4> theoretical;
    const char* n;
    const char* chi_square;
    const char* judgement;
    bool corrected;
};

inline const std::vector<FourfoldExample> kFourfold = {
    {"all T at least 5: plain formula",
     {"20", "10", "15", "25"},
     {"35", "35", "30", "40", "70"},
     {"15.0000", "15.0000", "20.0000", "20.0000"},
     "70",
     "5.8333",
     "p < 0.05",
     false},
    {"Ta below 5: corrected formula",
     {"2", "18", "10", "20"},
     {"12", "38", "20", "30", "50"},
     {"4.8000", "15.2000", "7.2000", "22.8000"},
     "50",
     "2.4168",
     "p > 0.05",
     true},
    {"n below 40: the warning replaces the judgement",
     {"1", "9", "8", "12"},
     {"9", "21", "10", "20", "30"},
     {"3.0000", "7.0000", "6.0000", "14.0000"},
     "30",
     "1.6071",
     kFourfoldWarning,
     true},
    // |ad - bc| = 1 is below n/2 = 16: no association, the bracket stays at zero.
    {"corrected bracket kept at zero",
     {"0", "1", "1", "30"},
     {"1", "31", "1", "31", "32"},
     {"0.0313", "0.9688", "0.9688", "30.0312"},
     "32",
     "0.0000",
     kFourfoldWarning,
     true},
    // The product of the four totals is 1.3e15; n is 12000.
    {"large equal cells: the totals' product beyond 9.2e14",
     {"3000", "3000", "3000", "3000"},
     {"6000", "6000", "6000", "6000", "12000"},
     {"3000.0000", "3000.0000", "3000.0000", "3000.0000"},
     "12000",
     "0.0000",
     "p > 0.05",
     false},
    {"n above 32767",
     {"20000", "10000", "15000", "25000"},
     {"35000", "35000", "30000", "40000", "70000"},
     {"15000.0000", "15000.0000", "20000.0000", "20000.0000"},
     "70000",
     "5833.3333",
     "p < 0.01",
     false},
    {"cells with decimals",
     {"10.5", "10", "10", "10"},
     {"20.5", "20", "20.5", "20", "40.5"},
     {"10.5063", "10.2500", "10.2500", "10.0000"},
     "40",
     "0.0059",
     "p > 0.05",
     false},
};

// Paired chi-square test: the cells, and the captions n, chi-square, judgement.
struct PairedChiSquareExample {
    const char* name;
    std::array<const char*, 4> cells;
    const char* n;
    const char* chi_square;
    const char* judgement;
};

inline const std::vector<PairedChiSquareExample> kPairedChiSquare = {
    {"b + c below 40: corrected", {"10", "15", "5", "20"}, "50", "4.0500", "p < 0.05"},
    {"b + c of 42: plain", {"", "30", "12", ""}, "42", "7.7143", "p < 0.01"},
    {"b = c: one over b + c", {"", "3", "3", ""}, "6", "0.1667", "p > 0.05"},
    {"no discordant pairs: nothing to show", {"12", "", "", "30"}, "42", "", ""},
};

// ---------------------------------------------------------------------------------------------
// R x C chi-square test: the rows typed into the 3 x 4 grid from its top left box, the table's
// degrees of freedom, the totals C1..C4, R1..R3 and n, the results n, chi-square at 0.05 and 0.01,
// chi-square and judgement, and whether the small-numbers warning replaces the results.

struct RxCExample {
    const char* name;
    std::vector<std::vector<double>> rows;
    int df;
    std::array<const char*, 8> totals;
    std::array<const char*, 5> results;
    bool warning;
};

inline constexpr std::array<const char*, 5> kNoRxCResults = {"", "", "", "", ""};
inline constexpr std::array<const char*, 8> kNoRxCTotals = {"", "", "", "", "", "", "", ""};

inline const std::vector<RxCExample> kRxC = {
    {"2 x 3",
     {{20, 30, 50}, {30, 20, 50}},
     2,
     {"50", "50", "100", "0", "100", "100", "0", "200"},
     {"200", "5.99", "9.21", "4.0000", "p > 0.05"},
     false},
    {"3 x 2",
     {{60, 40}, {30, 70}, {20, 80}},
     2,
     {"110", "190", "0", "0", "100", "100", "100", "300"},
     {"300", "5.99", "9.21", "37.3206", "p < 0.01"},
     false},
    {"3 x 4",
     {{40, 30, 20, 10}, {30, 30, 30, 10}, {20, 30, 40, 10}},
     6,
     {"90", "90", "90", "30", "100", "100", "100", "300"},
     {"300", "12.59", "16.81", "13.3333", "p < 0.05"},
     false},
    {"3 x 4 with two small numbers allowed",
     {{70, 60, 63, 7}, {20, 20, 18, 2}, {10, 15, 14, 1}},
     6,
     {"100", "95", "95", "10", "200", "60", "40", "300"},
     {"300", "12.59", "16.81", "1.9526", "p > 0.05"},
     false},
    {"df 4 allows one number below 5, not two",
     {{70, 60, 7}, {20, 20, 2}, {10, 15, 1}},
     4,
     {"100", "95", "10", "0", "137", "42", "26", "205"},
     kNoRxCResults,
     true},
    {"three numbers below 5",
     {{2, 10}, {3, 12}, {1, 15}},
     2,
     {"6", "37", "0", "0", "12", "15", "16", "43"},
     kNoRxCResults,
     true},
    {"two of 1.5 in df 2",
     {{50, 2, 48}, {60, 1, 39}},
     2,
     {"110", "3", "87", "0", "100", "100", "0", "200"},
     kNoRxCResults,
     true},
    {"2 x 2: the fourfold test's table", {{10, 10}, {10, 10}}, 1, kNoRxCTotals, kNoRxCResults, false},
    {"a single row", {{10, 20, 30, 40}}, 0, kNoRxCTotals, kNoRxCResults, false},
};

// ---------------------------------------------------------------------------------------------
// Rank-sum test and Ridit analysis: the eight boxes (treatment group grades 1 to 4, then the
// control group's) as typed, the totals n1, n2, C1..C4 and N, and the two z values with their
// judgements.

struct GradedExample {
    const char* name;
    std::array<const char*, 8> cells;
    std::array<const char*, 7> totals;
    const char* rank_sum_z;
    const char* rank_sum_judgement;
    const char* ridit_z;
    const char* ridit_judgement;
};

inline const std::vector<GradedExample> kGraded = {
    {"worked example",
     {"5", "10", "8", "2", "12", "8", "4", "1"},
     {"25", "25", "17", "18", "12", "3", "50"},
     "2.0960",
     "p < 0.05",
     "2.0086",
     "p < 0.05"},
    {"three grades used: no total for grade 4",
     {"5", "10", "8", "", "12", "8", "4", ""},
     {"23", "24", "17", "18", "12", "", "47"},
     "2.0414",
     "p < 0.05",
     "1.9356",
     "p > 0.05"},
    {"control group empty",
     {"5", "10", "8", "2", "", "", "", ""},
     {"25", "0", "5", "10", "8", "2", "25"},
     "",
     "",
     "",
     ""},
    {"all cases in one grade",
     {"5", "", "", "", "7", "", "", ""},
     {"5", "7", "12", "0", "0", "0", "12"},
     "",
     "",
     "",
     ""},
    {"nothing typed", {"", "", "", "", "", "", "", ""}, {"0", "0", "0", "0", "0", "0", "0"}, "", "", "", ""},
};

}  // namespace vz::worked

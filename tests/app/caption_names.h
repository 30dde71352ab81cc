#pragma once
// The names the window tests read captions (and click a few buttons) by, named for what the captions show. The windows
// carry these names as objectNames; lists are in the order of the worked examples' captions
// (tests/support/worked_examples.h).

#include <QString>
#include <QStringList>

namespace vz::test {

// The main window's title, which names the method; the row numbers beside the two-group grid and
// the three-group grid; the hidden path of the last export or import dialog.
inline const QString kTitle = QStringLiteral("Label1");
inline QString TwoGroupRowNumber(int row) { return QStringLiteral("Label3(%1)").arg(row); }
inline QString ThreeGroupRowNumber(int row) { return QStringLiteral("Label30(%1)").arg(row); }
inline const QString kLastPath = QStringLiteral("Label14");

// Picture4(0), the two-sample t-test: t0.05, t0.01, t0.001 and the result line.
inline const QStringList kTwoSampleCaptions = {"Label5(3)", "Label5(4)", "Label5(5)", "Label5(6)"};
inline const QString kTwoSampleResult = QStringLiteral("Label5(6)");

// Picture4(1), the paired t-test: n, mean difference, SD, t0.05, t0.01, t0.001, result line.
inline const QStringList kPairedTCaptions = {"Label13(5)", "Label13(4)", "Label13(3)", "Label5(10)",
                                             "Label5(9)",  "Label5(8)",  "Label5(7)"};
inline const QString kPairedTN = QStringLiteral("Label13(5)");
inline const QString kPairedTResult = QStringLiteral("Label5(7)");

// Picture4(6), correlation and regression: n, r, t of r, t0.05, t0.01, t0.001, judgement,
// equation, and the hidden slope and intercept.
inline const QStringList kCorrelationCaptions = {"Label13(6)", "Label13(7)", "Label13(12)", "Label5(13)", "Label5(14)",
                                                 "Label5(15)", "Label5(16)", "Label5(17)",  "Label7",     "Label8"};
inline const QString kRegressionEquation = QStringLiteral("Label5(17)");
inline const QString kRegressionSlope = QStringLiteral("Label7");
inline const QString kRegressionIntercept = QStringLiteral("Label8");

// Picture4(2), the analysis of variance: the critical values of F, the F line and the pairwise
// comparison lines of groups (1, 2), (1, 3), (2, 3).
inline const QString kAnovaF05 = QStringLiteral("Label5(29)");
inline const QString kAnovaF01 = QStringLiteral("Label5(28)");
inline const QString kAnovaFLine = QStringLiteral("Label5(26)");
inline const QStringList kComparisonLines = {"Label10", "Label11", "Label12"};
// The buttons of the two pairwise tests.
inline const QString kPairwiseQButton = QStringLiteral("Command15");
inline const QString kPairwiseLsdTButton = QStringLiteral("Command16");

// Picture8, the fourfold grid: the totals a + c, b + d, a + b, c + d and n.
inline const QStringList kFourfoldTotals = {"Label18(0)", "Label18(1)", "Label18(2)", "Label18(3)", "Label18(4)"};
// Picture4(3), the fourfold test: the theoretical numbers of a, b, c, d, n, chi-square, judgement,
// and the fixed critical values.
inline const QStringList kFourfoldTheoretical = {"Label20(1)", "Label20(2)", "Label20(3)", "Label20(4)"};
inline const QString kFourfoldN = QStringLiteral("Label20(5)");
inline const QString kFourfoldChiSquare = QStringLiteral("Label20(6)");
inline const QString kFourfoldJudgement = QStringLiteral("Label5(21)");
inline const QString kFourfoldCritical05 = QStringLiteral("Label5(20)");
inline const QString kFourfoldCritical01 = QStringLiteral("Label5(19)");
// The grid's title and the headings that follow the method.
inline const QString kFourfoldTitle = QStringLiteral("Label16(0)");

// Picture4(4), the paired chi-square test: n, chi-square, judgement.
inline const QString kPairedChiSquareN = QStringLiteral("Label20(8)");
inline const QString kPairedChiSquareValue = QStringLiteral("Label20(7)");
inline const QString kPairedChiSquareJudgement = QStringLiteral("Label5(23)");

// Picture7, the R x C grid: the totals C1..C4, R1..R3 and n.
inline const QStringList kRxCTotals = {"Label18(5)", "Label18(6)",  "Label18(7)",  "Label18(8)",
                                       "Label18(9)", "Label18(10)", "Label18(12)", "Label18(20)"};
// Picture4(5), the R x C test: n, chi-square at 0.05 and 0.01, chi-square, judgement; the warning
// and the hidden theoretical numbers Label21(0)..Label21(11).
inline const QStringList kRxCResults = {"Label20(12)", "Label5(37)", "Label5(36)", "Label20(13)", "Label5(35)"};
inline const QString kRxCChiSquare = QStringLiteral("Label20(13)");
inline const QString kRxCJudgement = QStringLiteral("Label5(35)");
inline const QString kRxCWarning = QStringLiteral("Label22");
inline QString RxCTheoretical(int k) { return QStringLiteral("Label21(%1)").arg(k); }

// Picture9, the graded grid: the totals n1, n2, C1..C4 and N.
inline const QStringList kGradedTotals = {"Label18(13)", "Label18(11)", "Label18(14)", "Label18(15)",
                                          "Label18(16)", "Label18(17)", "Label18(18)"};
inline const QString kGradeFourTotal = QStringLiteral("Label18(17)");
// Picture4(7), rank-sum test and Ridit analysis: each z and its judgement.
inline const QString kRankSumZ = QStringLiteral("Label20(9)");
inline const QString kRankSumJudgement = QStringLiteral("Label5(44)");
inline const QString kRiditZ = QStringLiteral("Label20(10)");
inline const QString kRiditJudgement = QStringLiteral("Label5(43)");

}  // namespace vz::test

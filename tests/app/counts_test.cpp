// The count-data methods driven like a user: counts typed into the real boxes of the fourfold,
// R x C and graded-data grids, totals and result captions read back.

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/main_window.h"
#include "app/symbol_caption.h"
#include "gui_test_support.h"
#include "support/worked_examples.h"

using namespace vz::test;

namespace {
// The judgement caption expected whenever a fourfold table cannot be tested; it is compared after
// a zero first row and again after every cell is emptied.
const QString kFourfoldWarning = QString::fromUtf8(vz::worked::kFourfoldWarning);
}  // namespace

// Each test opens a fresh main window in init and drops it in cleanup, so method choices and typed
// counts never carry over between tests; the helpers address boxes and captions by control-array
// name and index.
class CountsTest : public MainWindowFixture {
    Q_OBJECT

    QString label(const char* array, int i) { return caption(ArrayElement(array, i)); }
    // Types each non-empty entry into the box with the same index and skips empty entries, so {"",
    // "15", "5", ""} fills only boxes 1 and 2 and leaves 0 and 3 as they were.
    void typeCells(const char* array, const QStringList& cells) {
        for (int k = 0; k < cells.size(); ++k)
            if (!cells[k].isEmpty()) type(box(array, k), cells[k]);
    }
    // Reads the captions at the given indexes of one label array in the order listed, so headings
    // can be compared as one list even when some indexes are skipped.
    QStringList labels(const char* array, std::initializer_list<int> indexes) {
        QStringList out;
        for (int i : indexes) out << label(array, i);
        return out;
    }
    // The result captions of every count-data panel.
    QStringList countResults() {
        // Starts from the four fourfold theoretical captions and appends every scalar result and
        // the R x C result list, so one comparison covers all count-data panels at once.
        QStringList names = kFourfoldTheoretical;
        names << kFourfoldN << kFourfoldChiSquare << kFourfoldJudgement << kPairedChiSquareN << kPairedChiSquareValue
              << kPairedChiSquareJudgement << kRxCResults << kRankSumZ << kRankSumJudgement << kRiditZ
              << kRiditJudgement;
        return captions(names);
    }

private slots:
    void init() { OpenMainWindow(); }
    void cleanup() { form.reset(); }

    // One row per shared fourfold worked example, carrying its cell texts and every caption it
    // should produce.
    void fourfoldTables_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("totals");
        QTest::addColumn<QStringList>("theoretical");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("chiSquare");
        QTest::addColumn<QString>("judgement");
        for (const vz::worked::FourfoldExample& e : vz::worked::kFourfold)
            QTest::newRow(e.name) << QStrings(e.cells) << QStrings(e.totals) << QStrings(e.theoretical)
                                  << QString::fromUtf8(e.n) << QString::fromUtf8(e.chi_square)
                                  << QString::fromUtf8(e.judgement);
    }
    void fourfoldTables() {
        QFETCH(QStringList, cells);
        QFETCH(QStringList, totals);
        QFETCH(QStringList, theoretical);
        QFETCH(QString, n);
        QFETCH(QString, chiSquare);
        QFETCH(QString, judgement);
        // Choosing the method must put focus in the first cell; the counts then go through the
        // real boxes, so their filters and recalculation run as they would for a user.
        choose(vz::kFourfoldChiSquare);
        QVERIFY(box("Text11", 0)->hasFocus());
        typeCells("Text11", cells);
        QCOMPARE(captions(kFourfoldTotals), totals);
        QCOMPARE(captions(kFourfoldTheoretical), theoretical);
        QCOMPARE(caption(kFourfoldN), n);
        QCOMPARE(caption(kFourfoldChiSquare), chiSquare);
        QCOMPARE(caption(kFourfoldJudgement), judgement);
        // The paired panel is not touched by the fourfold test.
        QCOMPARE(caption(kPairedChiSquareValue), QString());
    }

    void fourfoldCaptionsReadAsDesigned() {
        choose(vz::kFourfoldChiSquare);
        // The symbol captions are checked through readingText, the text they read as, next to the
        // 0.05 and 0.01 critical values 3.84 and 6.63 of chi-square with one degree of freedom.
        QCOMPARE(find<vz::SymbolCaption>("Picture5(11)")->readingText(), QStringLiteral("χ2  0.05="));
        QCOMPARE(find<vz::SymbolCaption>("Picture5(12)")->readingText(), QStringLiteral("χ2  0.01="));
        QCOMPARE(find<vz::SymbolCaption>("Picture5(14)")->readingText(), QStringLiteral("χ2="));
        QCOMPARE(caption(kFourfoldCritical05), QStringLiteral("3.84"));
        QCOMPARE(caption(kFourfoldCritical01), QStringLiteral("6.63"));
        QCOMPARE(caption(kFourfoldTitle), QStringLiteral("计数资料卡方检验"));
        QCOMPARE(label("Label17", 3), QStringLiteral("试验组"));
    }

    void fourfoldResultsNeverOutliveTheirData() {
        choose(vz::kFourfoldChiSquare);
        // With a=20, b=10, c=15, d=25 and n=70, (ad-bc)^2 n over the product of the four margins
        // gives 350^2 x 70 / (30 x 40 x 35 x 35) = 8,575,000 / 1,470,000 = 5.8333.
        typeCells("Text11", {"20", "10", "15", "25"});
        QCOMPARE(caption(kFourfoldChiSquare), QStringLiteral("5.8333"));
        // A zero first row: no chi-square and no judgement from the earlier table; the warning.
        retype(box("Text11", 0), "0");
        retype(box("Text11", 1), "");
        QCOMPARE(caption(kFourfoldTotals[2]), QStringLiteral("0"));  // a + b
        // A first row that totals zero must clear the earlier 5.8333 rather than leave it standing
        // beside the new table.
        QCOMPARE(caption(kFourfoldChiSquare), QString());
        QCOMPARE(caption(kFourfoldJudgement), kFourfoldWarning);
        // Every cell emptied: no theoretical numbers either.
        retype(box("Text11", 2), "");
        retype(box("Text11", 3), "");
        // All four theoretical captions go blank while n still reads 0, so n is reported even when
        // no test can be made.
        QCOMPARE(captions(kFourfoldTheoretical), QStringList(4, QString()));
        QCOMPARE(caption(kFourfoldN), QStringLiteral("0"));
        QCOMPARE(caption(kFourfoldChiSquare), QString());
        QCOMPARE(caption(kFourfoldJudgement), kFourfoldWarning);
    }

    // One row per paired worked example, with its cells and the n, chi-square and judgement it
    // should show.
    void pairedTables_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("chiSquare");
        QTest::addColumn<QString>("judgement");
        for (const vz::worked::PairedChiSquareExample& e : vz::worked::kPairedChiSquare)
            QTest::newRow(e.name) << QStrings(e.cells) << QString::fromUtf8(e.n) << QString::fromUtf8(e.chi_square)
                                  << QString::fromUtf8(e.judgement);
    }
    void pairedTables() {
        QFETCH(QStringList, cells);
        QFETCH(QString, n);
        QFETCH(QString, chiSquare);
        QFETCH(QString, judgement);
        choose(vz::kPairedChiSquare);
        typeCells("Text11", cells);
        QCOMPARE(caption(kPairedChiSquareN), n);
        QCOMPARE(caption(kPairedChiSquareValue), chiSquare);
        QCOMPARE(caption(kPairedChiSquareJudgement), judgement);
        QCOMPARE(caption(kFourfoldChiSquare), QString());  // the fourfold panel is not touched
    }

    void pairedValueGoesWithItsDiscordantPairs() {
        choose(vz::kPairedChiSquare);
        // Only the discordant cells b=15 and c=5 are filled; (|b-c|-1)^2/(b+c) = 14^2/20... that
        // is (10-1)^2/20 = 81/20 = 4.05, shown as 4.0500.
        typeCells("Text11", {"", "15", "5", ""});
        QCOMPARE(caption(kPairedChiSquareValue), QStringLiteral("4.0500"));
        retype(box("Text11", 1), "");
        retype(box("Text11", 2), "");
        // Emptying both discordant cells leaves no pairs to test, so the value and the judgement
        // go blank instead of keeping 4.0500.
        QCOMPARE(caption(kPairedChiSquareValue), QString());
        QCOMPARE(caption(kPairedChiSquareJudgement), QString());
        QCOMPARE(caption(kFourfoldTotals[4]), QStringLiteral("0"));  // n
    }

    // The same Label17 headings and the title are rewritten on each method switch, so switching
    // back to the fourfold test must restore its own headings and not keep the paired ones.
    void headingsFollowTheMethod() {
        choose(vz::kPairedChiSquare);
        QCOMPARE(labels("Label17", {0, 1, 2, 3, 4}),
                 (QStringList{"治疗后", "  治疗前  ", "（+）           （-）", "（+）", "（-）"}));
        QCOMPARE(caption(kFourfoldTitle), QStringLiteral("配对资料卡方检验"));
        QCOMPARE(find<QLabel>(kTitle)->text(), QStringLiteral("配对资料卡方检验"));
        choose(vz::kFourfoldChiSquare);
        QCOMPARE(labels("Label17", {0, 1, 3, 4}), (QStringList{"组  别", "结     果", "试验组", "对照组"}));
        QCOMPARE(caption(kFourfoldTitle), QStringLiteral("计数资料卡方检验"));
    }

    void theFourfoldGridKeepsItsTotalsUnderEveryMethod() {
        // The two-sample t-test is selected: the hidden grid still filters and adds up, and no
        // panel changes.
        box("Text11", 0)->setText(QStringLiteral("5x"));
        box("Text11", 3)->setText(QStringLiteral("2.5"));
        QCOMPARE(box("Text11", 0)->text(), QStringLiteral("5"));
        QCOMPARE(caption(kFourfoldTotals[4]), QStringLiteral("7.5"));
        QCOMPARE(caption(kFourfoldN), QString());
        QCOMPARE(caption(kPairedChiSquareN), QString());
    }

    // Each row names the method to choose, one box, the keys typed and the text left: a letter, a
    // slash, a Chinese character and a blank are dropped, while a minus sign and a decimal point
    // survive even alone.
    void countBoxesFilterTheirLastCharacter_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("kept");
        QTest::newRow("fourfold letter") << int(vz::kFourfoldChiSquare) << "Text11(0)"
                                         << "12a"
                                         << "12";
        QTest::newRow("fourfold slash") << int(vz::kFourfoldChiSquare) << "Text11(1)"
                                        << "5/"
                                        << "5";
        QTest::newRow("fourfold minus") << int(vz::kFourfoldChiSquare) << "Text11(2)"
                                        << "-"
                                        << "-";
        QTest::newRow("fourfold point") << int(vz::kFourfoldChiSquare) << "Text11(3)"
                                        << "."
                                        << ".";
        QTest::newRow("fourfold Chinese") << int(vz::kPairedChiSquare) << "Text11(0)"
                                          << "3中"
                                          << "3";
        QTest::newRow("R x C letter") << int(vz::kRxCChiSquare) << "Text111(0)"
                                      << "12a"
                                      << "12";
        QTest::newRow("R x C blank") << int(vz::kRxCChiSquare) << "Text111(11)"
                                     << "4 "
                                     << "4";
        QTest::newRow("graded letter") << int(vz::kRankSumRidit) << "Text12(0)"
                                       << "1a"
                                       << "1";
        QTest::newRow("graded slash") << int(vz::kRankSumRidit) << "Text12(7)"
                                      << "1/"
                                      << "1";
        QTest::newRow("graded minus and point") << int(vz::kRankSumRidit) << "Text12(3)"
                                                << "-."
                                                << "-.";
    }
    // The method is stored as an int in the data table so one column can hold every method value,
    // and it is passed to choose as given.
    void countBoxesFilterTheirLastCharacter() {
        QFETCH(int, method);
        QFETCH(QString, boxName);
        QFETCH(QString, keys);
        QFETCH(QString, kept);
        choose(method);
        auto* b = find<QLineEdit>(boxName);
        type(b, keys);
        QCOMPARE(b->text(), kept);
    }

    void pastingIntoACountBoxKeepsItsNumber() {
        // The clipboard holds a number followed by letters; pasting it with Ctrl+V into a box of
        // each of the three grids must keep only the leading 7.
        QApplication::clipboard()->setText(QStringLiteral("7xyz"));
        const struct {
            int method;
            const char* array;
            int index;
        } boxes[] = {
            {vz::kFourfoldChiSquare, "Text11", 0}, {vz::kRxCChiSquare, "Text111", 4}, {vz::kRankSumRidit, "Text12", 5}};
        for (const auto& b : boxes) {
            choose(b.method);
            QLineEdit* target = box(b.array, b.index);
            target->setFocus();
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(target->text(), QStringLiteral("7"));
        }
        QCOMPARE(caption(kGradedTotals[1]), QStringLiteral("7"));  // the control group's total
    }

    // After Home and then 3 both grids read 312, but the caret ends at 3 in the fourfold grid and
    // at 1 in the R x C grid, where it stays just after the typed character.
    void onlyTheFourfoldGridMovesTheCaretToTheEnd() {
        choose(vz::kFourfoldChiSquare);
        QLineEdit* cell = box("Text11", 0);
        type(cell, "12");
        QTest::keyClick(cell, Qt::Key_Home);
        type(cell, "3");
        QCOMPARE(cell->text(), QStringLiteral("312"));
        QCOMPARE(cell->cursorPosition(), 3);

        choose(vz::kRxCChiSquare);
        QLineEdit* rxc = box("Text111", 0);
        type(rxc, "12");
        QTest::keyClick(rxc, Qt::Key_Home);
        type(rxc, "3");
        QCOMPARE(rxc->text(), QStringLiteral("312"));
        QCOMPARE(rxc->cursorPosition(), 1);
    }

    // Example rows are stored as doubles and turned into box texts with QString::number, which
    // writes 50.0 as 50.
    void rxcTables_data() {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QStringList>("totals");
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<bool>("warning");
        for (const vz::worked::RxCExample& e : vz::worked::kRxC) {
            QList<QStringList> rows;
            for (const std::vector<double>& row : e.rows) {
                QStringList cells;
                for (double v : row) cells << QString::number(v);
                rows << cells;
            }
            QTest::newRow(e.name) << rows << QStrings(e.totals) << QStrings(e.results) << e.warning;
        }
    }
    void rxcTables() {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QStringList, totals);
        QFETCH(QStringList, results);
        QFETCH(bool, warning);
        choose(vz::kRxCChiSquare);
        QVERIFY(box("Text111", 0)->hasFocus());
        for (int i = 0; i < rows.size(); ++i)
            for (int j = 0; j < rows[i].size(); ++j) type(box("Text111", 4 * i + j), rows[i][j]);
        QCOMPARE(captions(kRxCTotals), totals);
        QCOMPARE(captions(kRxCResults), results);
        QCOMPARE(find<QLabel>(kRxCWarning)->isVisible(), warning);
        // The theoretical numbers stay hidden after every example; only the warning label's
        // visibility depends on the example.
        QVERIFY(!find<QLabel>(RxCTheoretical(0))->isVisible());
    }

    void rxcWarningGoesWhenTheTableChanges() {
        choose(vz::kRxCChiSquare);
        // Rows 50, 2, 48 and 60, 1, 39: the second column totals 3, the first row 100 and n is
        // 200, so its theoretical value is 100 x 3 / 200 = 1.5, small enough to raise the warning.
        typeCells("Text111", {"50", "2", "48", "", "60", "1", "39"});
        QVERIFY(find<QLabel>(kRxCWarning)->isVisible());
        QCOMPARE(caption(kRxCWarning), QStringLiteral("提示：某行列中的理论数太小，不宜应用本法！"));
        QCOMPARE(caption(RxCTheoretical(1)), QStringLiteral("1.5"));
        type(box("Text111", 5), "0");  // 1 becomes 10
        // Column two now totals 12, so its smallest theoretical value is 100 x 12 / 200 = 6; the
        // warning hides and the chi-square is shown.
        QVERIFY(!find<QLabel>(kRxCWarning)->isVisible());
        QCOMPARE(caption(kRxCChiSquare), QStringLiteral("6.7985"));
        QCOMPARE(caption(kRxCJudgement), QStringLiteral("p < 0.05"));
    }

    void gradedTables_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("totals");
        QTest::addColumn<QStringList>("results");  // rank-sum z and judgement, Ridit z and judgement
        for (const vz::worked::GradedExample& e : vz::worked::kGraded) {
            // The four expected results are gathered in the same order in which gradedTables reads
            // the result captions.
            const std::array results{e.rank_sum_z, e.rank_sum_judgement, e.ridit_z, e.ridit_judgement};
            QTest::newRow(e.name) << QStrings(e.cells) << QStrings(e.totals) << QStrings(results);
        }
    }
    void gradedTables() {
        QFETCH(QStringList, cells);
        QFETCH(QStringList, totals);
        QFETCH(QStringList, results);
        choose(vz::kRankSumRidit);
        QVERIFY(box("Text12", 0)->hasFocus());
        typeCells("Text12", cells);
        QCOMPARE(captions(kGradedTotals), totals);
        QCOMPARE(captions({kRankSumZ, kRankSumJudgement, kRiditZ, kRiditJudgement}), results);
        QCOMPARE(find<vz::SymbolCaption>("Picture5(22)")->readingText(), QStringLiteral("z="));
    }

    // Only the examples whose rank-sum z is empty, the cases the test cannot compute, become rows.
    void rankSumFailuresBlankTheResultsAndKeepTheTotals_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("totals");
        for (const vz::worked::GradedExample& e : vz::worked::kGraded)
            if (QString::fromUtf8(e.rank_sum_z).isEmpty())
                QTest::newRow(e.name) << QStrings(e.cells) << QStrings(e.totals);
    }
    void rankSumFailuresBlankTheResultsAndKeepTheTotals() {
        QFETCH(QStringList, cells);
        QFETCH(QStringList, totals);
        choose(vz::kRankSumRidit);
        // Filling a computable example first means the failure case has to overwrite real results,
        // so a stale z would show up instead of passing by default.
        typeCells("Text12", QStrings(vz::worked::kGraded[0].cells));  // the worked example first
        QCOMPARE(caption(kRankSumZ), QString::fromUtf8(vz::worked::kGraded[0].rank_sum_z));
        // All eight boxes are retyped, empty entries included, so nothing of the first example
        // remains in the grid.
        for (int k = 0; k < 8; ++k) retype(box("Text12", k), cells[k]);
        QCOMPARE(captions(kGradedTotals), totals);
        QCOMPARE(captions({kRankSumZ, kRiditZ}), (QStringList{"", ""}));
        QCOMPARE(captions({kRankSumJudgement, kRiditJudgement}), (QStringList{"", ""}));
    }

    void aFourthGradeWithoutCasesShowsNoTotal() {
        // The fourth-grade total reads 0 on a fresh window, turns blank once the three-grade
        // example is typed, and shows 1 again when box 7 gets a single case.
        const vz::worked::GradedExample& three_grades = vz::worked::kGraded[1];
        choose(vz::kRankSumRidit);
        QCOMPARE(caption(kGradeFourTotal), QStringLiteral("0"));  // nothing computed yet
        typeCells("Text12", QStrings(three_grades.cells));
        QCOMPARE(caption(kGradeFourTotal), QString());
        QCOMPARE(caption(kRankSumZ), QString::fromUtf8(three_grades.rank_sum_z));
        QCOMPARE(caption(kRiditZ), QString::fromUtf8(three_grades.ridit_z));
        QCOMPARE(caption(kRiditJudgement), QString::fromUtf8(three_grades.ridit_judgement));
        type(box("Text12", 7), "1");
        QCOMPARE(caption(kGradeFourTotal), QStringLiteral("1"));
    }

    // Data is typed under three methods before switching to the fourfold test, so the checks show
    // that one switch empties all three grids and not only the one used last.
    void methodSwitchEmptiesTheCountGrids() {
        choose(vz::kRxCChiSquare);
        typeCells("Text111", {"50", "2", "48", "", "60", "1", "39"});
        QVERIFY(find<QLabel>(kRxCWarning)->isVisible());
        choose(vz::kPairedChiSquare);
        typeCells("Text11", {"", "15", "5", ""});
        choose(vz::kRankSumRidit);
        typeCells("Text12", QStrings(vz::worked::kGraded[0].cells));

        choose(vz::kFourfoldChiSquare);
        QVERIFY(box("Text11", 0)->hasFocus());
        for (int k = 0; k < 4; ++k) QCOMPARE(box("Text11", k)->text(), QString());
        for (int k = 0; k < 12; ++k) QCOMPARE(box("Text111", k)->text(), QString());
        for (int k = 0; k < 8; ++k) QCOMPARE(box("Text12", k)->text(), QString());
        // Fourfold and R x C totals empty; the graded totals recomputed on the empty boxes.
        QCOMPARE(captions(kFourfoldTotals), QStringList(5, QString()));
        QCOMPARE(captions(kRxCTotals), QStringList(8, QString()));
        QCOMPARE(captions(kGradedTotals), QStringList(7, QStringLiteral("0")));
        // countResults is read twice only to size the expected list of empty strings.
        QCOMPARE(countResults(), QStringList(countResults().size(), QString()));
        QVERIFY(find<QLabel>(kRxCWarning)->isHidden());
        // The switched-to method starts from the empty grid.
        typeCells("Text11", {"20", "10", "15", "25"});
        QCOMPARE(caption(kFourfoldChiSquare), QStringLiteral("5.8333"));
        // A second switch also moves focus to the first box of the newly chosen grid.
        choose(vz::kRxCChiSquare);
        QVERIFY(box("Text111", 0)->hasFocus());
    }
};

QTEST_MAIN(CountsTest)
#include "counts_test.moc"

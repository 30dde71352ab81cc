// The report pane driven like a user: shown by F9, the menu item and the toolbar button, the
// window widening beside the described area, the state remembered; data typed into the real boxes
// and the report read back from the pane; the tables, the paragraph and the plot on the
// clipboard; the report saved as PDF, ODT, HTML, PNG and SVG through the scripted save dialog.

#include <QAction>
#include <QChartView>
#include <QClipboard>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QToolButton>
#include <QXmlStreamReader>
#include <QtTest>
#include <numeric>

#include "app/main_window.h"
#include "app/report_files.h"
#include "app/report_pane.h"
#include "app/simulator_plot_window.h"
#include "app/simulator_window.h"
#include "gui_test_support.h"
#include "report/report_writers.h"
#include "support/worked_examples.h"

using namespace vz::test;

// Registers the plot kind with Qt's meta-type system so it can be a column of the data-driven
// tests below; QTest::addColumn and QFETCH keep each cell in a QVariant, which needs the
// declaration to compile.
Q_DECLARE_METATYPE(vz::ReportPlot::Kind)

namespace {

using Cells = QList<QStringList>;

// The cells of each table of a document as a reader sees them (the no-break blanks that keep a
// figure whole read as blanks).
QList<Cells> DocumentTables(const QTextDocument& document) {
    // Only the root frame's direct child frames are examined, so a table nested inside another
    // frame or table is not listed.
    QList<Cells> tables;
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        // Plain frames, such as a framed paragraph, are skipped; only table frames yield a Cells
        // entry.
        if (!table) continue;
        Cells cells;
        for (int r = 0; r < table->rows(); ++r) {
            QStringList row;
            for (int c = 0; c < table->columns(); ++c) {
                // For a cell covered by a span, cellAt gives the spanning cell, so its text
                // repeats in each column it covers, as a reader sees the merged cell.
                QTextCursor cursor = table->cellAt(r, c).firstCursorPosition();
                // Moving the cursor from the cell's first to its last position selects its whole
                // text; selectedText puts U+2029 between paragraphs, so an expected cell must be a
                // single paragraph to compare equal.
                cursor.setPosition(table->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
                // A figure like "t = -2.6833" may be written with no-break blanks; turning them
                // into plain blanks lets the expected rows be written with ordinary spaces.
                row << cursor.selectedText().replace(QChar(QChar::Nbsp), u' ');
            }
            cells << row;
        }
        tables << cells;
    }
    return tables;
}

// The cells of each table of an HTML text, as a word processor reads them.
QList<Cells> HtmlTables(const QString& html) {
    // The clipboard's HTML goes through Qt's own rich-text reader, so its tables come back in the
    // same Cells shape as the pane's document and can be compared with the tab-separated text.
    QTextDocument document;
    document.setHtml(html);
    return DocumentTables(document);
}

// The tab-separated lines of each table of the clipboard's text (titles and notes have no tabs).
QList<Cells> TsvTables(const QString& text) {
    QList<Cells> tables;
    // Tables are told apart by blank lines; SkipEmptyParts drops the empty pieces that a run of
    // blank lines would leave.
    for (const QString& block : text.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts)) {
        Cells cells;
        // A block that holds no tabbed line still adds an empty Cells entry, so the table count
        // only matches the HTML's when titles and notes sit inside a table's own block.
        for (const QString& line : block.split(QLatin1Char('\n')))
            if (line.contains(QLatin1Char('\t'))) cells << line.split(QLatin1Char('\t'));
        tables << cells;
    }
    return tables;
}

// A document's text with its italic, subscript and superscript runs marked as in HTML.
QString MarkedText(const QTextDocument& document) {
    // Only italics, subscripts and superscripts are marked; other formats, such as font or colour,
    // are not shown, so two documents whose fragments differ only in those compare equal.
    QString out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            QString text = it.fragment().text();
            // Italic is wrapped first and the vertical alignment outside it, so an italic
            // subscript "x" becomes "<sub><i>x</i></sub>" in both documents compared.
            if (format.fontItalic()) text = QStringLiteral("<i>%1</i>").arg(text);
            if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
                text = QStringLiteral("<sub>%1</sub>").arg(text);
            if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
                text = QStringLiteral("<sup>%1</sup>").arg(text);
            // A fragment is a run of one character format, so a word whose format changes midway
            // arrives as several fragments, each wrapped on its own.
            out += text;
        }
        // Each block ends in a newline, so a shift of text from one paragraph to the next shows as
        // a difference.
        out += QLatin1Char('\n');
    }
    // Closing and reopening the same tag is removed, so "<i>t</i><i>′</i>" reads "<i>t′</i>"; a
    // run split into fragments at different places in the two documents then gives the same text.
    for (const char* tag : {"i", "sub", "sup"})
        out.replace(QStringLiteral("</%1><%1>").arg(QLatin1String(tag)), QString());
    return out;
}

// Runs the external pdftotext tool, asking for UTF-8 and for the text on standard output ("-");
// the tool must be on the path for the PDF checks to pass.
QString PdfText(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // waitForFinished is false after 30 seconds or when the tool cannot be started; the empty text
    // then fails the following contains checks, which print it.
    if (!pdftotext.waitForFinished(30000)) return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// unzip -p writes the single entry content.xml of the ODT package to standard output, so no file
// is unpacked to disk.
QString OdtContent(const QString& path) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("content.xml")});
    // A timeout or a missing unzip gives an empty text, which fails the check for "<table:table "
    // and prints its start.
    if (!unzip.waitForFinished(30000)) return {};
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

// The borders of every cell of every table of a content.xml as LibreOffice reads them from the cell's
// automatic style: per table, per row, per cell its top, bottom, left and right border.
QList<QList<QList<QStringList>>> OdtCellBorders(const QString& content) {
    // Style names map to the four borders in the order top, bottom, left, right; they are looked
    // up only after the whole XML is read, so styles and tables may come in any order.
    QHash<QString, QStringList> styles;
    QList<QList<QList<QString>>> style_names;  // per table, per row, the cells' style names
    // Elements are matched by their qualified names as written, so the code relies on the prefixes
    // "style:", "fo:" and "table:" rather than on namespace URIs.
    QXmlStreamReader xml(content);
    // Holds the name of the style element last opened; its cell properties are recorded under that
    // name.
    QString style;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QStringView name = xml.qualifiedName();
        if (name == u"style:style") {
            // A style:style without cell properties adds nothing, so a cell naming it later looks
            // up an empty list.
            style = a.value(QStringLiteral("style:name")).toString();
        } else if (name == u"style:table-cell-properties") {
            QStringList sides;
            for (const char* side : {"fo:border-top", "fo:border-bottom", "fo:border-left", "fo:border-right"})
                sides << a.value(QLatin1String(side)).toString();
            // A border given for all sides at once (Qt writes "0pt outset") stands for every side
            // the style does not name.
            for (QString& side : sides)
                if (side.isEmpty()) side = a.value(QStringLiteral("fo:border")).toString();
            // A later style with the same name replaces the earlier entry.
            styles.insert(style, sides);
        } else if (name == u"table:table") {
            // A new table starts a new list of rows, which the following rows and cells fill.
            style_names.emplaceBack();
        } else if (name == u"table:table-row") {
            style_names.last().emplaceBack();
        } else if (name == u"table:table-cell") {
            // Only table:table-cell elements are listed; table:covered-table-cell elements under a
            // span do not match and are skipped. A cell without a style name gets an empty name.
            style_names.last().last().append(a.value(QStringLiteral("table:style-name")).toString());
        }
    }
    QList<QList<QList<QStringList>>> tables;
    for (const auto& rows : style_names) {
        QList<QList<QStringList>> table;
        for (const auto& cells : rows) {
            QList<QStringList> row;
            // A style name not found gives an empty QStringList, which fails the comparison with
            // the four expected sides.
            for (const QString& cell : cells) row << styles.value(cell);
            table << row;
        }
        tables << table;
    }
    return tables;
}

// The first entry of a zip package: its name, its compression method and its data when stored.
struct FirstZipEntry {
    // The entry's file name as stored in the header, without decoding.
    QByteArray name;
    // Stays -1 when the file cannot be read or does not start with a local file header, so the
    // comparison with 0 fails.
    int method = -1;
    // The entry's bytes as they sit in the file, which equal the data only when the method is 0
    // (stored).
    QByteArray stored;
};
// Reads the ZIP local file header of the package's first entry: the signature at offset 0, the
// method at 8, the compressed size at 18, the name length at 26, the extra length at 28, and the
// name from 30.
FirstZipEntry FirstEntry(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Only the first 4 KiB are read, enough for a header, a short name and a small stored entry.
    const QByteArray bytes = file.read(4096);
    // The fixed part of a local header is 30 bytes; anything shorter, or without the "PK\x03\x04"
    // signature, returns the default entry.
    if (bytes.size() < 30 || !bytes.startsWith("PK\x03\x04")) return {};
    // Little-endian 16-bit read: bytes 0x27 0x00 give 39.
    const auto u16 = [&](int at) { return static_cast<uchar>(bytes[at]) | static_cast<uchar>(bytes[at + 1]) << 8; };
    FirstZipEntry entry;
    entry.method = u16(8);
    const int name_size = u16(26);
    const int extra_size = u16(28);
    // Only the low 16 bits of the four-byte size are read. A writer that defers the sizes to a
    // data descriptor leaves this field zero, and stored then comes back empty.
    const int size = u16(18);  // the compressed size; the parts here are small
    // mid clamps at the end of the read bytes, so a short file gives a short name rather than
    // reading past the buffer.
    entry.name = bytes.mid(30, name_size);
    // The data follows the name and the extra field; for the mimetype entry the 39 bytes of
    // "application/vnd.oasis.opendocument.text".
    entry.stored = bytes.mid(30 + name_size + extra_size, size);
    return entry;
}

}  // namespace

// Each test gets a fresh main window from init and loses it in cleanup; the scratch folder lives
// as long as the test object, so saves with the same name in different tests overwrite one
// another.
class ReportPaneTest : public MainWindowFixture {
    Q_OBJECT

    QTemporaryDir scratch;

    // The pane, its toggle action and the browser are found again on each call, because a reopened
    // window holds new widgets.
    vz::ReportPane* pane() { return find<vz::ReportPane>("ReportPane"); }
    QAction* action() { return find<QAction>("ShowReport"); }
    // The plain text of the browser as shown, pending cells included, rather than the view's
    // document.
    QString reportText() { return find<QTextBrowser>("ReportText")->toPlainText(); }
    // The report of the typed data, its slow part included.
    void waitForReport() { QTRY_VERIFY_WITH_TIMEOUT(!form->IsReportComputing(), 20000); }
    // The worked example of the two-sample test typed into the summary boxes.
    void typeTwoSampleSummaries() {
        // The first worked example's six summary strings go into the boxes Text4 at indexes 0 to
        // 5, one each; the example must have at least six.
        const QStringList boxes = QStrings(vz::worked::kTwoSampleT.front().boxes);
        for (int k = 0; k < 6; ++k) type(box("Text4", k), boxes[k]);
    }
    // Only as many boxes as strings are typed; any further boxes keep what they held.
    void typeGroups(const QStringList& first, const QStringList& second) {
        for (int r = 0; r < first.size(); ++r) type(box("Text1", r), first[r]);
        for (int r = 0; r < second.size(); ++r) type(box("Text2", r), second[r]);
    }
    // The answer for the scripted save dialog is queued before the click. The filter index picks a
    // type; the tests use 0 to 4 for PDF, ODT, HTML, PNG and SVG, though an ending the user typed
    // overrides it.
    void saveAs(const QString& path, int filter) {
        script->saves << vz::FileChoice{path, filter};
        QTest::mouseClick(find<QPushButton>("SaveReport"), Qt::LeftButton);
    }
    // A run of the simulator of `count` values, mean 50 and SD 5, as the user types it.
    void runSimulator(int count) {
        // The simulator window itself, whose boxes are found inside it rather than in the main
        // window.
        vz::SimulatorWindow* simulator = form->simulator();
        for (const auto& [name, text] : {std::pair{"Text1", QStringLiteral("50")},
                                         {"Text2", QStringLiteral("5")},
                                         {"Text3", QString::number(count)}}) {
            auto* edit = FindControl<QLineEdit>(simulator, QLatin1String(name));
            // Each box is cleared first, so a previous run's value is not kept in front of the new
            // digits.
            edit->clear();
            TypeKeys(edit, text);
        }
        // The spy is made before the click so that a signal sent during the click itself is
        // counted.
        QSignalSpy finished(simulator, &vz::SimulatorWindow::generationFinished);
        QTest::mouseClick(FindControl<QPushButton>(simulator, "Command3"), Qt::LeftButton);
        // A count of one means the run finished within the click; otherwise it waits up to 20
        // seconds for the signal.
        QVERIFY(finished.count() == 1 || finished.wait(20000));
    }

private slots:
    // A window per test, so the pane's state and the typed data of one test do not reach the next,
    // except what the program remembers between starts.
    void init() { OpenMainWindow(); }
    void cleanup() { form.reset(); }

    // The pane starts hidden and unchecked, F9 is its shortcut, the toolbar button drives the same
    // action, and the described area keeps its designed 662 × 489.
    void hiddenAtFirstAndTheDescribedAreaAsDesigned() {
        QVERIFY(pane()->isHidden());
        QVERIFY(!action()->isChecked());
        QCOMPARE(action()->text(), QStringLiteral("结果报告"));
        QCOMPARE(action()->shortcut(), QKeySequence(Qt::Key_F9));
        QCOMPARE(form->centralWidget()->size(), QSize(662, 489));
        QCOMPARE(find<QToolButton>("ShowReportButton")->defaultAction(), action());
    }

    void shownByF9TheMenuItemAndTheToolbarTheWindowWideningBesideTheDescribedArea() {
        QWidget* client = find("Form1Client");
        // The described area's rectangle in window coordinates, taken before the pane is shown, to
        // prove it neither moves nor resizes.
        const QRect area(client->mapTo(form.get(), QPoint(0, 0)), client->size());
        // Its place on the screen too, so the window may only grow to the right and not shift its
        // left edge.
        const QPoint on_screen = client->mapToGlobal(QPoint(0, 0));
        const int width = form->width();
        const int height = form->height();

        QTest::keyClick(form.get(), Qt::Key_F9);
        QVERIFY(pane()->isVisible());
        QVERIFY(action()->isChecked());
        // The window widens by exactly the pane's width and its height stays, so the pane adds
        // room and takes none from the area.
        QCOMPARE(form->width(), width + pane()->width());
        QCOMPARE(form->height(), height);
        QCOMPARE(QRect(client->mapTo(form.get(), QPoint(0, 0)), client->size()), area);
        QCOMPARE(client->mapToGlobal(QPoint(0, 0)), on_screen);
        // QRect::right() is left + width − 1, so an area at x 0 and 662 wide ends at 661 and the
        // pane must begin at 662.
        QCOMPARE(pane()->geometry().left(), area.right() + 1);
        QCOMPARE(pane()->height(), area.height());
        QCOMPARE(find<QLabel>("ReportTitle")->text(), QStringLiteral("结果报告"));

        // Triggering the checked action hides the pane and gives the width back.
        action()->trigger();
        QVERIFY(pane()->isHidden());
        QCOMPARE(form->width(), width);
        QCOMPARE(QRect(client->mapTo(form.get(), QPoint(0, 0)), client->size()), area);

        // The toolbar button and F9 toggle the same state, so the button shows the pane and F9
        // hides it again.
        QTest::mouseClick(find<QToolButton>("ShowReportButton"), Qt::LeftButton);
        QVERIFY(pane()->isVisible());
        QCOMPARE(form->width(), width + pane()->width());
        QTest::keyClick(form.get(), Qt::Key_F9);
        QVERIFY(pane()->isHidden());
        // After the full round the area is back to its designed size.
        QCOMPARE(form->centralWidget()->size(), QSize(662, 489));
    }

    // Both states are remembered across a restart: shown then hidden, each survives
    // ReopenMainWindow.
    void theStateIsRememberedForTheNextStart() {
        action()->trigger();
        ReopenMainWindow();
        QVERIFY(pane()->isVisible());
        QVERIFY(action()->isChecked());
        action()->trigger();
        ReopenMainWindow();
        QVERIFY(pane()->isHidden());
        QVERIFY(!action()->isChecked());
    }

    // Summaries need no slow part, so the whole report, both tables and the results paragraph,
    // comes at once, with no pending text.
    void typedSummariesGiveTheWholeReportAtOnce() {
        action()->trigger();
        typeTwoSampleSummaries();
        // The main window's result caption shows the statistic without its sign, while the
        // report's table gives the signed t.
        QCOMPARE(caption(kTwoSampleResult), QStringLiteral("t = 2.6833  p < 0.05"));
        // Waits until the second table has arrived before reading the text.
        QTRY_VERIFY(reportText().contains(QStringLiteral("表2")));
        const QString text = reportText();
        // 2 * pt(-2.683282, 18) = 0.01518078
        QVERIFY2(text.contains(QStringLiteral("t = -2.6833")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("0.015")));
        QVERIFY(text.contains(QStringLiteral("10.0000±2.0000")));
        QVERIFY(text.contains(QStringLiteral("12.4000±2.0000")));
        QVERIFY(text.contains(QStringLiteral("结果描述")));
        QVERIFY(text.contains(QStringLiteral("P = 0.015")));
        // With summaries there is nothing left pending: neither the pending marker nor a running
        // computation.
        QVERIFY(!text.contains(QStringLiteral("计算中…")));
        QVERIFY(!form->IsReportComputing());

        // Every change follows: a size typed over.
        retype(box("Text4", 5), QStringLiteral("20"));
        // Waits until the old statistic is gone, proving the report followed the edit.
        QTRY_VERIFY(!reportText().contains(QStringLiteral("t = -2.6833")));
        // Degrees of freedom 10 + 20 − 2 = 28.
        QVERIFY(reportText().contains(QStringLiteral("28")));  // df 10 + 20 − 2
    }

    // Raw values bring a slow part: the first view shows it pending and a later one the figures,
    // with the box plot arriving with them.
    void valuesShowTheSlowPartAsPendingThenTheFigures() {
        action()->trigger();
        QStringList shown;
        // Each shown view's text is recorded, so the order of pending and final views can be
        // checked.
        connect(pane(), &vz::ReportPane::viewShown, this, [&] { shown << reportText(); });
        // x <- 1:5; y <- 4:8; t.test(x, y, var.equal = TRUE): t = -3, df = 8, p-value = 0.01707;
        // quantile(x, type = 6): 1.5, 3, 4.5
        typeGroups({"1", "2", "3", "4", "5"}, {"4", "5", "6", "7", "8"});
        // Waits for the slow part to end, then compares the recorded views.
        waitForReport();
        QVERIFY(!shown.isEmpty());
        QVERIFY2(shown.first().contains(QStringLiteral("计算中…")), qPrintable(shown.first()));
        const QString last = reportText();
        // The last view recorded is the one left on screen.
        QCOMPARE(shown.last(), last);
        QVERIFY2(!last.contains(QStringLiteral("计算中…")), qPrintable(last));
        // Median 3 and quartiles 1.5 and 4.5 of 1 to 5 by R's type 6: position 0.25 × 6 = 1.5
        // gives 1.5, and 0.75 × 6 = 4.5 gives 4.5.
        QVERIFY(last.contains(QStringLiteral("3.0000(1.5000, 4.5000)")));
        QVERIFY(last.contains(QStringLiteral("t = -3.0000")));
        QVERIFY(last.contains(QStringLiteral("0.017")));
        QVERIFY(last.contains(QStringLiteral("Mann–Whitney")));
        // The pending text came before any final one, and each keystroke's view before the values'.
        const auto computed = [](const QString& t) { return t.contains(QStringLiteral("1.5000, 4.5000")); };
        // The index of the first view holding computed quartiles; above zero means at least one
        // view came before the figures.
        const qsizetype first_final = std::find_if(shown.begin(), shown.end(), computed) - shown.begin();
        QVERIFY(first_final > 0);
        // The plot of the values arrived with them.
        QCOMPARE(pane()->view().plot.kind, vz::ReportPlot::Kind::kBoxPlot);
        QCOMPARE(pane()->view().plot.boxes.size(), std::size_t{2});

        // A change of one value: pending again, then the new figures.
        retype(box("Text1", 4), QStringLiteral("9"));  // 1, 2, 3, 4, 9: Q3 = 4 + 0.5 (9 - 4)
        waitForReport();
        // The changed quartile shows that the new figures replaced the old.
        QVERIFY(reportText().contains(QStringLiteral("3.0000(1.5000, 6.5000)")));
    }

    // The browser's document is updated in place between keystrokes; each check rebuilds the
    // report from its HTML and compares the marked text with what is shown.
    void theTextFollowsEveryKeystrokeAsAFreshReportWould() {
        // Between keystrokes the shown text is rewritten in place; it must read, italics
        // included, as the report's HTML read afresh.
        action()->trigger();
        // Analysis of variance first, whose report comes at once from the nine summary boxes.
        choose(vz::kAnova);
        const QStringList boxes = QStrings(vz::worked::kAnovaWorkedBoxes);
        // The check takes a label that names the step in the failure message.
        const auto check = [this](const QString& when) {
            // Lets queued updates from the last keystroke reach the browser before it is read.
            QCoreApplication::processEvents();
            QTextDocument fresh;
            // The fresh document takes the browser's default font, so both are read under the same
            // base font.
            fresh.setDefaultFont(find<QTextBrowser>("ReportText")->document()->defaultFont());
            // The view's document turned into HTML in the form Qt's rich-text reader takes, then
            // read afresh.
            fresh.setHtml(QString::fromStdString(vz::ReportHtml(pane()->view().document, vz::HtmlReader::kQtRichText)));
            const QString shown = MarkedText(*find<QTextBrowser>("ReportText")->document());
            QVERIFY2(shown == MarkedText(fresh), qPrintable(when + QLatin1Char('\n') + shown));
        };
        // The nine boxes of Text41 take the worked example's nine strings.
        for (int k = 0; k < 9; ++k) type(box("Text41", k), boxes[k]);
        check(QStringLiteral("worked example"));
        QVERIFY(reportText().contains(QStringLiteral("表2")));
        // Keystrokes that change the figures but not the report's shape, then ones that do.
        for (int k = 0; k < 9; ++k) {
            type(box("Text41", k), QStringLiteral("7"));
            check(QStringLiteral("7 after box %1").arg(k));
        }
        // Backspace removes each 7 again, so the data return to the worked example step by step.
        for (int k = 0; k < 9; ++k) {
            QTest::keyClick(box("Text41", k), Qt::Key_Backspace);
            check(QStringLiteral("7 erased from box %1").arg(k));
        }
        // Retyping the second box replaces its text with 9.
        retype(box("Text41", 1), QStringLiteral("9"));  // SDs far apart: the checks change
        check(QStringLiteral("SD retyped"));
        QTest::mouseClick(find<QPushButton>("Command16"), Qt::LeftButton);  // the LSD-t lines
        check(QStringLiteral("LSD-t"));
        // Raw values: the pending cells, then the figures from the worker.
        choose(vz::kTwoSampleT);
        typeGroups({"1", "2", "3", "4", "5"}, {"4", "5", "6", "7", "8"});
        // Checked while the slow cells are still pending, then again once the worker has filled
        // them.
        check(QStringLiteral("values typed"));
        waitForReport();
        check(QStringLiteral("values computed"));
        // Three values in the second group's first box, each checked pending and then computed.
        for (const char* v : {"1", "3", "35"}) {
            retype(box("Text2", 0), QString::fromLatin1(v));
            check(QStringLiteral("value %1 pending").arg(QLatin1String(v)));
            waitForReport();
            check(QStringLiteral("value %1 computed").arg(QLatin1String(v)));
        }
    }

    // One row per method: the boxes to type into, their texts, strings the report must hold, and
    // the plot kind expected.
    void everyMethodReportsTheTypedData_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("expected");
        // The plot column uses the meta-type declared at the top of the file.
        QTest::addColumn<vz::ReportPlot::Kind>("plot");
        // 2 * pt(-5, 2) = 0.03774955
        QTest::newRow("paired t") << int(vz::kPairedT)
                                  << QStringList{"Text1(0)", "Text1(1)", "Text1(2)", "Text2(0)", "Text2(1)", "Text2(2)"}
                                  << QStringList{"1", "2", "3", "2", "4", "5"}
                                  << QStringList{"配对", "-1.6667±0.5774", "0.038"}
                                  << vz::ReportPlot::Kind::kBeforeAfter;
        // the worked example: F = 5, P = 0.026
        QStringList anova_boxes;
        // The nine analysis-of-variance boxes, built from the array name and index.
        for (int k = 0; k < 9; ++k) anova_boxes << ArrayElement("Text41", k);
        // The second expected string of every row must vanish when the data are emptied, since the
        // test checks it after the method is chosen again.
        QTest::newRow("analysis of variance")
            << int(vz::kAnova) << anova_boxes << QStrings(vz::worked::kAnovaWorkedBoxes)
            << QStringList{"方差分析", "10.0000±2.0000", "F = 5.00", "P = 0.026"} << vz::ReportPlot::Kind::kNone;
        // chisq.test(matrix(c(20, 15, 10, 25), 2), correct = FALSE): 5.8333, p = 0.0157253
        QTest::newRow("fourfold") << int(vz::kFourfoldChiSquare)
                                  << QStringList{"Text11(0)", "Text11(1)", "Text11(2)", "Text11(3)"}
                                  << QStringList{"20", "10", "15", "25"}
                                  << QStringList{"四格表", "20 (66.7%)", "5.8333", "0.016"}
                                  << vz::ReportPlot::Kind::kPercentBars;
        // mcnemar.test(matrix(c(10, 5, 15, 20), 2)): 4.05, p = 0.04417134
        QTest::newRow("paired chi-square")
            << int(vz::kPairedChiSquare) << QStringList{"Text11(0)", "Text11(1)", "Text11(2)", "Text11(3)"}
            << QStringList{"10", "15", "5", "20"} << QStringList{"配对", "4.0500", "0.044"}
            << vz::ReportPlot::Kind::kPercentBars;
        // chisq.test(matrix(c(20, 30, 30, 20, 50, 50), 2)): 4, p = 0.1353353
        QTest::newRow("R x C") << int(vz::kRxCChiSquare) << QStringList{"Text111(0)", "Text111(1)", "Text111(2)",
                                                                        "Text111(4)", "Text111(5)", "Text111(6)"}
                               << QStringList{"20", "30", "50", "30", "20", "50"}
                               << QStringList{"R×C", "20 (20.0%)", "4.0000", "0.135"}
                               << vz::ReportPlot::Kind::kPercentBars;
        // cor.test(1:5, c(2, 4, 5, 4, 5)): r = 0.7746, p = 0.1240271
        QTest::newRow("correlation") << int(vz::kCorrelation)
                                     << QStringList{"Text1(0)", "Text1(1)", "Text1(2)", "Text1(3)", "Text1(4)",
                                                    "Text2(0)", "Text2(1)", "Text2(2)", "Text2(3)", "Text2(4)"}
                                     << QStringList{"1", "2", "3", "4", "5", "2", "4", "5", "4", "5"}
                                     << QStringList{"相关", "0.7746", "0.124"} << vz::ReportPlot::Kind::kScatter;
        // Of 5, 10, 8 and 2 (25 in all), 5 is 20.0%; of 12, 8, 4 and 1 (25), 12 is 48.0%.
        QTest::newRow("rank sum") << int(vz::kRankSumRidit)
                                  << QStringList{"Text12(0)", "Text12(1)", "Text12(2)", "Text12(3)",
                                                 "Text12(4)", "Text12(5)", "Text12(6)", "Text12(7)"}
                                  << QStringList{"5", "10", "8", "2", "12", "8", "4", "1"}
                                  << QStringList{"秩和", "5 (20.0%)", "12 (48.0%)"}
                                  << vz::ReportPlot::Kind::kStackedPercentBars;
    }
    // Types one method's data, waits for the report, checks its strings and plot, then chooses the
    // method again to empty it.
    void everyMethodReportsTheTypedData() {
        QFETCH(int, method);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, expected);
        QFETCH(vz::ReportPlot::Kind, plot);
        action()->trigger();
        // Choosing the method first sets the boxes that exist for it.
        choose(method);
        // The boxes and texts lists are paired by index and must be the same length.
        for (int k = 0; k < boxes.size(); ++k) type(box(boxes[k]), texts[k]);
        waitForReport();
        const QString text = reportText();
        // Each expected string is checked alone, and the report is printed when one is missing.
        for (const QString& e : expected) QVERIFY2(text.contains(e), qPrintable(e + QLatin1Char('\n') + text));
        QVERIFY(!text.contains(QStringLiteral("计算中…")));
        // The plot kind comes from the view rather than the chart, so a method without a plot is
        // checked as kNone.
        QCOMPARE(pane()->view().plot.kind, plot);
        // The method switch empties the data: the report says what to enter.
        choose(method);
        waitForReport();
        // Either the report has no tables, or the row's second expected figure is no longer shown.
        QVERIFY(pane()->view().document.tables.empty() || !reportText().contains(expected[1]));
    }

    // Published data typed into the real boxes, the pane read back: its table cells, P, CIs, checks
    // and results paragraph against R's figures (the R call beside each).
    void publishedDataGiveRsFigures_data() {
        // Rows of published data with R's figures; each row of each shown table is compared whole.
        QTest::addColumn<int>("method");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("texts");
        // Each expected row must equal a whole row of some shown table, cell by cell, blanks
        // included.
        QTest::addColumn<QList<QStringList>>("rows");  // each a row of one of the shown tables
        // Each check must be a whole line of the report's text.
        QTest::addColumn<QStringList>("checks");       // lines the checks hold
        // The paragraph is the line right after the results heading, compared after trimming.
        QTest::addColumn<QString>("paragraph");

        // R's sleep: extra by group (Cushny and Peebles' hypnotics, ten patients).
        const QStringList first = {"0.7", "-1.6", "-0.2", "-1.2", "-0.1", "3.4", "3.7", "0.8", "0.0", "2.0"};
        // The second ten values of R's sleep data, the second group.
        const QStringList second = {"1.9", "0.8", "1.1", "0.1", "-0.1", "4.4", "5.5", "1.6", "4.6", "3.4"};
        // The first twenty boxes: ten of the first group, then ten of the second.
        QStringList sleep_boxes;
        for (int r = 0; r < 10; ++r) sleep_boxes << ArrayElement("Text1", r);
        for (int r = 0; r < 10; ++r) sleep_boxes << ArrayElement("Text2", r);
        // Joined in the same order as the box names, so each value goes into its box.
        const QStringList sleep = first + second;
        // n, mean ± SD to four places, and the median with the type 6 quartiles, as R gives them.
        const QStringList group_rows_first = {"第1组", "10", "0.7500±1.7890", "0.3500(-0.4500, 2.3500)"};
        // The second group: mean 2.33, SD 2.0022, quartiles 0.625, 1.75 and 4.45.
        const QStringList group_rows_second = {"第2组", "10", "2.3300±2.0022", "1.7500(0.6250, 4.4500)"};

        // x <- sleep$extra[1:10]; y <- sleep$extra[11:20]; sd(x) = 1.789010, sd(y) = 2.002249;
        // quantile(x, type = 6): -0.45, 0.35, 2.35; quantile(y, type = 6): 0.625, 1.75, 4.45
        // t.test(x, y, var.equal = TRUE): t = -1.8608, df = 18, p = 0.07919, CI -3.363874 0.203874
        // t.test(x, y): df = 17.77647, p = 0.07939414, CI -3.3654832 0.2054832
        // wilcox.test(x, y): W = 25.5, p = 0.06933 (normal approximation with the continuity correction)
        // var.test(x, y): F = 0.798342618, p = 0.7427199
        // shapiro.test(x): W = 0.9258060, p = 0.4079; shapiro.test(y): W = 0.9192977, p = 0.3511
        QTest::newRow("sleep, two-sample t")
            << int(vz::kTwoSampleT) << sleep_boxes << sleep
            << QList<QStringList>{group_rows_first,
                                  group_rows_second,
                                  {"t 检验", "t = -1.8608", "18", "0.079", "均数差 = -1.5800", "-3.3639～0.2039"},
                                  {"t′ 检验（Welch 校正）", "t′ = -1.8608", "17.78", "0.079", "均数差 = -1.5800",
                                   "-3.3655～0.2055"},
                                  {"Mann–Whitney U 检验（正态近似）", "U = 25.5000", "", "0.069", "", ""},
                                  {"方差齐性 F 检验", "F = 0.7983", "9, 9", "0.743", "", ""}}
            << QStringList{"两组方差齐性检验差异无统计学意义（F 检验 P = 0.743），可采用 t 检验。",
                           "第1组的 Shapiro–Wilk 正态性检验：W = 0.9258，P = 0.408，未见偏离正态分布。",
                           "第2组的 Shapiro–Wilk 正态性检验：W = 0.9193，P = 0.351，未见偏离正态分布。"}
            << QStringLiteral(
                   "第1组（n = 10）均数±标准差为 0.75±1.79，第2组（n = 10）均数±标准差为 2.33±2.00。"
                   "第1组与第2组均数差异无统计学意义（t = -1.86，P = 0.079），均数差 -1.58"
                   "（95%CI：-3.36～0.20）。");

        // t.test(x, y, paired = TRUE): t = -4.0621, df = 9, p = 0.002833, CI -2.4598858 -0.7001142;
        // sd(x - y) = 1.229995, mean / sd = -1.284558; quantile(x - y, type = 6): -1.95, -1.3, -0.95
        // wilcox.test(x, y, paired = TRUE): V = 0, p = 0.009091 (one zero dropped, ties: normal
        // approximation with the continuity correction); shapiro.test(x - y): W = 0.8298713, p = 0.03334
        QTest::newRow("sleep, paired t")
            << int(vz::kPairedT) << sleep_boxes << sleep
            << QList<QStringList>{group_rows_first,
                                  group_rows_second,
                                  {"差值（第1组−第2组）", "10", "-1.5800±1.2300", "-1.3000(-1.9500, -0.9500)"},
                                  {"配对 t 检验", "t = -4.0621", "9", "0.003", "差值均数 = -1.5800",
                                   "-2.4599～-0.7001"},
                                  {"Wilcoxon 符号秩检验（正态近似）", "V = 0.0000", "", "0.009", "", ""}}
            << QStringList{"差值的 Shapiro–Wilk 正态性检验：W = 0.8299，P = 0.033，提示偏离正态分布。",
                           "差值偏离正态分布，建议采用 Wilcoxon 符号秩检验。"}
            << QStringLiteral(
                   "共 10 对数据，第1组均数±标准差为 0.75±1.79，第2组均数±标准差为 2.33±2.00。"
                   "配对 t 检验：第1组与第2组差异有统计学意义（t = -4.06，P = 0.003），差值均数 -1.58"
                   "（95%CI：-2.46～-0.70）。经 Wilcoxon 符号秩检验，差异有统计学意义（V = 0.00，"
                   "P = 0.009）。");

        // R's UCBAdmissions over the six departments: t <- margin.table(UCBAdmissions, c(2, 1)),
        // men 1198 admitted and 1493 rejected, women 557 and 1278.
        // chisq.test(t, correct = FALSE): X-squared = 92.20528, p = 7.8e-22; chisq.test(t): 91.60960;
        // fisher.test(t): p = 4.8e-22; the smallest expected count 711.5389.
        // OR = 1198 * 1278 / (1493 * 557) = 1.841080, exp(log(OR) +- qnorm(0.975) * sqrt(sum(1 / t))):
        // 1.624377 2.086693; RR = 1.466642 (log CI 1.35234998 1.59059235); RD = 0.1416454 (Wald CI
        // 0.1134470 0.1698439)
        QTest::newRow("UCBAdmissions, fourfold")
            << int(vz::kFourfoldChiSquare) << QStringList{"Text11(0)", "Text11(1)", "Text11(2)", "Text11(3)"}
            << QStringList{"1198", "1493", "557", "1278"}
            << QList<QStringList>{{"试验组", "1198 (44.5%)", "1493 (55.5%)", "2691"},
                                  {"对照组", "557 (30.4%)", "1278 (69.6%)", "1835"},
                                  {"合计", "1755 (38.8%)", "2771 (61.2%)", "4526"},
                                  {"Pearson χ2 检验（面板所示）", "χ2 = 92.2053", "1", "<0.001", "", ""},
                                  {"连续性校正 χ2 检验", "χ2 = 91.6096", "1", "<0.001", "", ""},
                                  {"Fisher 确切概率法", "", "", "<0.001", "", ""},
                                  {"比值比", "", "", "", "OR = 1.8411", "1.6244～2.0867"},
                                  {"相对危险度", "", "", "", "RR = 1.4666", "1.3523～1.5906"},
                                  {"率差", "", "", "", "RD = 0.1416", "0.1134～0.1698"}}
            << QStringList{"各格理论频数均不小于 5（最小理论频数 711.54）且 n ≥ 40，可采用 Pearson χ2 检验。"}
            << QStringLiteral(
                   "试验组阳性率为 44.5%（1198/2691），对照组为 30.4%（557/1835），两组阳性率差异有统计学"
                   "意义（χ2 = 92.21，P < 0.001）；OR = 1.84（95%CI：1.62～2.09），RR = 1.47"
                   "（95%CI：1.35～1.59）。");
    }
    // Types the row's data, waits for the slow part, then checks table rows, check lines and the
    // results paragraph.
    void publishedDataGiveRsFigures() {
        QFETCH(int, method);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, texts);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QStringList, checks);
        QFETCH(QString, paragraph);
        action()->trigger();
        choose(method);
        for (int k = 0; k < boxes.size(); ++k) type(box(boxes[k]), texts[k]);
        waitForReport();
        // Cells read from the browser's document, no-break blanks turned into plain ones.
        const QList<Cells> tables = DocumentTables(*find<QTextBrowser>("ReportText")->document());
        // A row counts as shown when any table holds it exactly; its position in the table is not
        // checked.
        for (const QStringList& row : rows) {
            const bool shown =
                std::any_of(tables.begin(), tables.end(), [&row](const Cells& table) { return table.contains(row); });
            QVERIFY2(shown, qPrintable(row.join(QLatin1Char('|')) + QLatin1Char('\n') + reportText()));
        }
        // Lines of the shown plain text, in which each paragraph and table cell becomes a line.
        const QStringList lines = reportText().split(QLatin1Char('\n'));
        // Whole-line equality, so a check line followed by more text on the same line fails.
        for (const QString& check : checks) QVERIFY2(lines.contains(check), qPrintable(check + u'\n' + reportText()));
        // The Chinese results heading; its next line holds the paragraph.
        const qsizetype heading = lines.indexOf(QStringLiteral("结果描述"));
        // Guards the index before it is read, so a missing heading fails here rather than reading
        // past the list.
        QVERIFY(heading >= 0 && heading + 1 < lines.size());
        QCOMPARE(lines[heading + 1].trimmed(), paragraph);
    }

    // The two-sample t test with the sleep data, switched to English and back; the Chinese text
    // kept first is the reference for the return.
    void theReportLanguageRebuildsTheReportAndWhatIsCopiedAndSaved() {
        action()->trigger();
        const QStringList first = {"0.7", "-1.6", "-0.2", "-1.2", "-0.1", "3.4", "3.7", "0.8", "0.0", "2.0"};
        const QStringList second = {"1.9", "0.8", "1.1", "0.1", "-0.1", "4.4", "5.5", "1.6", "4.6", "3.4"};
        typeGroups(first, second);
        waitForReport();
        // The complete Chinese report, kept to compare with the text after switching back.
        const QString chinese = reportText();
        QCOMPARE(pane()->reportLanguage(), vz::ReportLanguage::kChinese);

        // At once, from the figures at hand: nothing is computed again.
        pane()->SetReportLanguage(vz::ReportLanguage::kEnglish);
        QVERIFY(!form->IsReportComputing());
        const QString english = reportText();
        QVERIFY2(english.contains(QStringLiteral("Two-sample t test")), qPrintable(english));
        // t.test(x, y, var.equal = TRUE): t = -1.8608, df = 18, p-value = 0.07919, CI -3.363874 0.203874
        QVERIFY(
            english.contains(QStringLiteral("t(18) = -1.86, p = .079, mean difference -1.58, 95% CI [-3.36, 0.20]")));
        QVERIFY(english.contains(QStringLiteral("\nResults\n")));
        QVERIFY(!english.contains(QStringLiteral("结果描述")));
        const QList<Cells> tables = DocumentTables(*find<QTextBrowser>("ReportText")->document());
        // Two tables, the second with at least one data row, before the row is indexed.
        QVERIFY(tables.size() == 2 && tables[1].size() > 1);
        // The English test table writes its P without the leading zero, its mean difference as MD
        // and its CI in brackets.
        QCOMPARE(tables[1][1],
                 (QStringList{"Student's t test", "t = -1.8608", "18", ".079", "MD = -1.5800", "[-3.3639, 0.2039]"}));
        // The chart's title follows the language as well.
        QCOMPARE(find<QChartView>("ReportChart")->chart()->title(), QStringLiteral("Box plots of the two groups"));

        QTest::mouseClick(find<QPushButton>("CopyText"), Qt::LeftButton);
        // The copied paragraph is the English one.
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("The mean of Group 1 (n = 10")));
        // The copied HTML keeps the italic p.
        QVERIFY(QGuiApplication::clipboard()->mimeData()->html().contains(QStringLiteral("<i>p</i> = .079")));
        const QString base = scratch.filePath(QStringLiteral("english"));
        // Filter 0 saves PDF; the base name gets its ending from the type.
        saveAs(base, 0);
        const QString pdf = PdfText(base + QStringLiteral(".pdf"));
        QVERIFY2(pdf.contains(QStringLiteral("p = .079")), qPrintable(pdf));
        QVERIFY(pdf.contains(QStringLiteral("Results")));

        // The next change of the data is reported in English too, its pending part included.
        QStringList shown;
        // The connection is kept so it can be cut once the change is seen.
        const QMetaObject::Connection watching =
            connect(pane(), &vz::ReportPane::viewShown, this, [&] { shown << reportText(); });
        retype(box("Text1", 0), QStringLiteral("1.7"));
        waitForReport();
        // Cut here so later views are not written into the local list after the test returns.
        disconnect(watching);
        QVERIFY(!shown.isEmpty());
        // The first view after the change is the English pending text.
        QVERIFY2(shown.first().contains(QStringLiteral("Computing…")), qPrintable(shown.first()));
        QVERIFY(reportText().contains(QStringLiteral("Mann–Whitney U test (normal approximation)")));
        // The value is put back so the Chinese report compared below has the same figures as the
        // one kept at the start.
        retype(box("Text1", 0), QStringLiteral("0.7"));
        waitForReport();

        // And back: the Chinese report as it was.
        pane()->SetReportLanguage(vz::ReportLanguage::kChinese);
        // Switching back gives the very text first shown.
        QCOMPARE(reportText(), chinese);
        QCOMPARE(find<QChartView>("ReportChart")->chart()->title(), QStringLiteral("两组数据的箱线图"));
    }

    // The histogram window follows every run of the simulator while it is open, and copies its
    // chart at 2000 × 1250.
    void theSimulatorHistogramFollowsEachRunBesideTheSimulator() {
        form->ShowSimulator();
        vz::SimulatorWindow* simulator = form->simulator();
        // The simulator window's size before the plot window opens, to prove the plot does not
        // resize it.
        const QSize designed = simulator->size();
        find<QAction>("ShowSimulatorPlot")->trigger();
        vz::SimulatorPlotWindow* plot = form->simulatorPlot();
        QVERIFY(plot->isVisible());
        QCOMPARE(plot->plot().kind, vz::ReportPlot::Kind::kNone);  // no run yet
        // The copy button stays disabled while there is no plot.
        QVERIFY(!FindControl<QPushButton>(plot, "CopySimulatorChart")->isEnabled());

        const auto run = [this](int count) { runSimulator(count); };
        // Two runs, 300 and then 40 values; after each the bins sum to that run's count, so a run
        // replaces the histogram rather than adding to it.
        for (const int n : {300, 40}) {
            run(n);
            const vz::ReportPlot& shown = plot->plot();
            QCOMPARE(shown.kind, vz::ReportPlot::Kind::kHistogram);
            // The bin counts are summed as 64-bit integers, since accumulate takes its type from
            // the starting value.
            QCOMPARE(std::accumulate(shown.bin_counts.begin(), shown.bin_counts.end(), std::int64_t{0}), n);
            QVERIFY(!shown.curve.empty());
            // The curve's peak is the normal density at the requested mean, 1 / (5 √(2π)), scaled.
            const auto peak = std::max_element(shown.curve.begin(), shown.curve.end(),
                                               [](const auto& a, const auto& b) { return a.y < b.y; });
            // The peak within one unit of the requested mean 50.
            QVERIFY(std::abs(peak->x - 50) < 1);
            // Two series in the chart after each run.
            QCOMPARE(FindControl<QChartView>(plot, "SimulatorChart")->chart()->series().size(), 2);
        }
        QCOMPARE(simulator->size(), designed);  // the described window keeps its size

        QTest::mouseClick(FindControl<QPushButton>(plot, "CopySimulatorChart"), Qt::LeftButton);
        const QImage image = qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData());
        // The copied picture has the same size as the report's chart.
        QCOMPARE(image.size(), QSize(2000, 1250));

        // Closed, it follows no more runs.
        plot->close();
        // A run of 20 after the plot window is closed.
        run(20);
        // The bins still sum to the previous run's 40.
        QCOMPARE(std::accumulate(plot->plot().bin_counts.begin(), plot->plot().bin_counts.end(), std::int64_t{0}), 40);
    }

    // The simulator's save button offers PNG and SVG, appends the type's ending only when the
    // chosen name has no picture ending, and reports failures with the path.
    void theSimulatorHistogramIsSavedAsPngOrSvgAsTheReportsPlotIs() {
        form->ShowSimulator();
        find<QAction>("ShowSimulatorPlot")->trigger();
        vz::SimulatorPlotWindow* plot = form->simulatorPlot();
        auto* save = FindControl<QPushButton>(plot, "SaveSimulatorChart");
        QCOMPARE(save->text(), QStringLiteral("保存图片…"));
        // Disabled before any run, as there is nothing to draw.
        QVERIFY(!save->isEnabled());  // no run yet
        runSimulator(300);
        QVERIFY(save->isEnabled());

        // A folder of its own, so the listing below holds only this test's files.
        QTemporaryDir folder;
        // Shadows the member saveAs, since this dialog has its own button and filters (0 PNG, 1
        // SVG).
        const auto saveAs = [&](const QString& name, int filter) {
            script->saves << vz::FileChoice{folder.filePath(name), filter};
            QTest::mouseClick(save, Qt::LeftButton);
        };
        // The first save checks the dialog's title, filters and how typed names are treated.
        saveAs(QStringLiteral("直方图"), 0);
        QCOMPARE(script->titles, QStringList{QStringLiteral("保存直方图")});
        QCOMPARE(script->filters,
                 (QStringList{QStringLiteral("PNG 图片（图形）(*.png)"), QStringLiteral("SVG 图片（图形）(*.svg)")}));
        QCOMPARE(script->typed_names.first(), vz::TypedName::kGetsTypeSuffix);
        saveAs(QStringLiteral("直方图"), 1);
        // The ending .SVG overrides filter 0, so the file is written as SVG under the name kept.
        saveAs(QStringLiteral("kept.SVG"), 0);    // the ending decides, in any letter case
        // The ending .pdf is not a picture ending, so ".png" is appended, giving report.pdf.png.
        saveAs(QStringLiteral("report.pdf"), 0);  // not a picture's ending: the type's is added
        // Four successful saves, four notices.
        QCOMPARE(script->notices, QStringList(4, QStringLiteral("文件导出成功！")));
        // Sorted by name; the Chinese name sorts after the Latin ones.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{"kept.SVG", "report.pdf.png", "直方图.png", "直方图.svg"}));
        // The next dialog opens where the last file went.
        QCOMPARE(script->folders.last(), QDir(folder.path()).absolutePath());

        // The PNG is read back as a picture.
        const QImage png(folder.filePath(QStringLiteral("直方图.png")));
        QCOMPARE(png.size(), QSize(2000, 1250));
        // Dots per meter × 0.0254 gives dots per inch: 11811 × 0.0254 ≈ 300.
        QCOMPARE(qRound(png.dotsPerMeterX() * 0.0254), 300);
        // Both SVG files, however their endings were typed, hold a drawing and the chart's title.
        for (const char* name : {"直方图.svg", "kept.SVG"}) {
            QFile svg(folder.filePath(QString::fromUtf8(name)));
            QVERIFY(svg.open(QIODevice::ReadOnly));
            const QString drawing = QString::fromUtf8(svg.readAll());
            QVERIFY(drawing.contains(QStringLiteral("<svg")));
            QVERIFY(drawing.contains(QStringLiteral("模拟数据的频数分布")));
        }

        // A cancelled dialog writes nothing; a failure names the file.
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(script->notices.size(), 4);
        const QString missing = folder.filePath(QStringLiteral("no-such-folder/h.png"));
        // A subfolder that does not exist makes the write fail; the notice names the path with
        // ".png" added.
        saveAs(QStringLiteral("no-such-folder/h"), 0);
        QVERIFY2(script->notices.last().startsWith(QStringLiteral("无法导出到“%1”：").arg(missing)),
                 qPrintable(script->notices.last()));
    }

    // While the pane is hidden, typed data start no computation and the view has no tables;
    // showing it reports the data already there.
    void whileHiddenNothingIsComputed() {
        typeGroups({"1", "2", "3"}, {"4", "5", "6"});
        // Runs queued events so any report work the keystrokes scheduled would have begun.
        QCoreApplication::processEvents();
        QVERIFY(!form->IsReportComputing());
        QVERIFY(pane()->view().document.tables.empty());
        // Shown, it reports the data already there.
        action()->trigger();
        waitForReport();
        // The first table appears once the pane is shown.
        QVERIFY(reportText().contains(QStringLiteral("表1")));
    }

    // Copying tables puts the same cells on the clipboard twice: as HTML and as tab-separated
    // text.
    void tablesGoToTheClipboardAsHtmlAndTabSeparatedText() {
        action()->trigger();
        typeTwoSampleSummaries();
        waitForReport();
        QTest::mouseClick(find<QPushButton>("CopyTable"), Qt::LeftButton);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasHtml());
        QVERIFY(data->hasText());
        // The HTML read through Qt's rich-text reader must give the same tables as the
        // tab-separated text.
        const QList<Cells> html = HtmlTables(data->html());
        QCOMPARE(html.size(), 2);
        QCOMPARE(html, TsvTables(data->text()));
        // The head row of the first table.
        QCOMPARE(html[0][0], (QStringList{"组别", "n", "均数±标准差"}));
        QCOMPARE(html[0][1], (QStringList{"第1组", "10", "10.0000±2.0000"}));
        // Only the first four cells of the t test row are compared.
        QCOMPARE(html[1][1].mid(0, 4), (QStringList{"t 检验", "t = -2.6833", "18", "0.015"}));
        // The rules of the three-line table are borders of the cells.
        QVERIFY(data->html().contains(QStringLiteral("border-top:")));
        QVERIFY(data->html().contains(QStringLiteral("border-bottom:")));
        // Exactly two tables in the copied HTML.
        QCOMPARE(data->html().count(QStringLiteral("<table")), 2);
    }

    // The border widths are checked in the pane's document and in the one built for saving.
    void theRuleUnderTheHeadsIsHalfAsThickAsTheTopAndBottomRules() {
        // As Qt's rich text reads them, in the pane and in the document saved as PDF or ODT: the
        // widths in pixels at 96 dpi, scaled with the page (2 px = 1.5 pt, 1 px = 0.75 pt).
        action()->trigger();
        typeTwoSampleSummaries();
        waitForReport();
        // A separate document filled from the same view, as the saved files are.
        QTextDocument saved;
        vz::FillReportDocument(&saved, pane()->view());
        // The same checks for both documents.
        for (QTextDocument* document : {find<QTextBrowser>("ReportText")->document(), &saved}) {
            int tables = 0;
            for (QTextFrame* frame : document->rootFrame()->childFrames()) {
                auto* table = qobject_cast<QTextTable*>(frame);
                if (!table) continue;
                ++tables;
                // The last row carries the bottom rule.
                const int last = table->rows() - 1;
                // At least a head row, one body row and a last row.
                QVERIFY(last >= 2);
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCellFormat head = table->cellAt(0, c).format().toTableCellFormat();
                    const QTextTableCellFormat middle = table->cellAt(1, c).format().toTableCellFormat();
                    const QTextTableCellFormat bottom = table->cellAt(last, c).format().toTableCellFormat();
                    // A 2 px rule above the heads, 1 px under them, none between body rows, 2 px
                    // under the last row, and no vertical rules.
                    QCOMPARE(head.topBorder(), 2.0);
                    QCOMPARE(head.bottomBorder(), 1.0);
                    QCOMPARE(middle.bottomBorder(), 0.0);
                    QCOMPARE(bottom.bottomBorder(), 2.0);
                    QCOMPARE(head.leftBorder(), 0.0);
                }
            }
            // Two tables in each document.
            QCOMPARE(tables, 2);
        }
    }

    // Copying the paragraph puts its plain text and an HTML form with italic P on the clipboard.
    void theParagraphGoesToTheClipboardWithItsItalics() {
        action()->trigger();
        typeTwoSampleSummaries();
        waitForReport();
        QTest::mouseClick(find<QPushButton>("CopyText"), Qt::LeftButton);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        // The paragraph's plain text, taken from the view's document, is what the clipboard must
        // hold exactly.
        const QString paragraph = QString::fromStdString(pane()->view().document.paragraph.PlainText());
        QVERIFY(!paragraph.isEmpty());
        // Exact equality, so no title or table text may be added.
        QCOMPARE(data->text(), paragraph);
        QVERIFY(data->text().contains(QStringLiteral("P = 0.015")));
        QVERIFY(data->html().contains(QStringLiteral("<i>P</i>")));
    }

    // The chart is copied at 300 dpi, both as an image and as PNG data.
    void thePlotGoesToTheClipboardAsA300DpiPicture() {
        action()->trigger();
        // Disabled until raw values give a plot.
        QVERIFY(!find<QPushButton>("CopyChart")->isEnabled());  // no values, no plot
        typeGroups({"1", "2", "3", "4", "5"}, {"4", "5", "6", "7", "8"});
        waitForReport();
        QVERIFY(find<QPushButton>("CopyChart")->isEnabled());
        // At least two series for the two groups' box plots.
        QVERIFY(find<QChartView>("ReportChart")->chart()->series().size() >= 2);
        QTest::mouseClick(find<QPushButton>("CopyChart"), Qt::LeftButton);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasImage());
        const QImage image = qvariant_cast<QImage>(data->imageData());
        QCOMPARE(image.size(), QSize(2000, 1250));  // 640 x 400 at 96 dpi drawn at 300 dpi
        // The image carries 300 dpi, so a word processor places it at the intended size.
        QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), 300);
        // The PNG form of the same picture must have the same size and resolution.
        const QImage png = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
        QCOMPARE(png.size(), image.size());
        QCOMPARE(qRound(png.dotsPerMeterY() * 0.0254), 300);
    }

    // Filters 0, 1 and 2 write PDF, ODT and HTML, each under the same base name with its ending
    // added.
    void savedFilesHoldTheReport() {
        action()->trigger();
        typeTwoSampleSummaries();
        waitForReport();
        const QString base = scratch.filePath(QStringLiteral("报告"));
        saveAs(base, 0);
        saveAs(base, 1);
        saveAs(base, 2);
        // Three successful saves, three notices.
        QCOMPARE(script->notices, QStringList(3, QStringLiteral("文件导出成功！")));
        QCOMPARE(script->titles.first(), QStringLiteral("保存报告"));
        // The report dialog also adds the type's ending to a typed name.
        QCOMPARE(script->typed_names.first(), vz::TypedName::kGetsTypeSuffix);

        // Text read back from the PDF with pdftotext.
        const QString pdf = PdfText(base + QStringLiteral(".pdf"));
        QVERIFY2(pdf.contains(QStringLiteral("两样本")), qPrintable(pdf));  // the CJK font embedded
        QVERIFY(pdf.contains(QStringLiteral("表2")));
        QVERIFY(pdf.contains(QStringLiteral("2.6833")));
        QVERIFY(pdf.contains(QStringLiteral("10.0000±2.0000")));
        QVERIFY(pdf.contains(QStringLiteral("0.015")));
        // The digits of the paragraph and of the heads read back too (they came out blank when
        // shaped inside a CJK run).
        QVERIFY2(pdf.contains(QStringLiteral("P = 0.015")), qPrintable(pdf));
        QVERIFY(pdf.contains(QStringLiteral("95%CI")));

        // The figures of a table cell are kept whole with no-break blanks, which read as blanks.
        const QString odt = OdtContent(base + QStringLiteral(".odt")).replace(QChar(QChar::Nbsp), u' ');
        QVERIFY2(odt.contains(QStringLiteral("<table:table ")), qPrintable(odt.left(2000)));
        QVERIFY(odt.contains(QStringLiteral("12.4000±2.0000")));
        QVERIFY(odt.contains(QStringLiteral(" = -2.6833")));  // after the italic t, a span of its own
        // The three rules are borders of the cells, as LibreOffice and WPS read them: 1.5 pt above the
        // heads, 0.75 pt under them, 1.5 pt under the last row, no vertical rules.
        const QString top = QStringLiteral("1.5pt solid #000000");
        const QString under_heads = QStringLiteral("0.75pt solid #000000");
        const QString none = QStringLiteral("none");
        // Each cell's four borders, read from its automatic style.
        const auto tables = OdtCellBorders(odt);
        QCOMPARE(tables.size(), 2);
        for (const auto& table : tables) {
            QVERIFY(table.size() >= 3);
            for (qsizetype r = 0; r < table.size(); ++r) {
                QCOMPARE(table[r].size(), table[0].size());
                // The order is top, bottom, left, right: the head row has 1.5 pt above and 0.75 pt
                // below, the last row 1.5 pt below, and every other row none.
                const QStringList expected = r == 0                  ? QStringList{top, under_heads, none, none}
                                             : r == table.size() - 1 ? QStringList{none, top, none, none}
                                                                     : QStringList{none, none, none, none};
                // Every cell of a row carries the same borders.
                for (const QStringList& cell : table[r]) QCOMPARE(cell, expected);
            }
        }
        // The package opens with its type, uncompressed, as ODF asks.
        const FirstZipEntry first = FirstEntry(base + QStringLiteral(".odt"));
        // The first entry must be named mimetype.
        QCOMPARE(first.name, QByteArray("mimetype"));
        // Method 0 is stored, so its bytes are the type string itself.
        QCOMPARE(first.method, 0);
        QCOMPARE(first.stored, QByteArray("application/vnd.oasis.opendocument.text"));

        // The HTML page is read as UTF-8.
        QFile html(base + QStringLiteral(".html"));
        QVERIFY(html.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(html.readAll());
        // A full page with its document type.
        QVERIFY(page.startsWith(QStringLiteral("<!DOCTYPE html>")));
        QCOMPARE(page.count(QStringLiteral("<table")), 2);
        // The italic P comes before the figure in the HTML.
        QVERIFY(page.contains(QStringLiteral("<i>P</i> = 0.015")));
    }

    // Filters 3 and 4 write the report's plot as PNG and SVG.
    void thePlotIsSavedAsPngOrSvg() {
        action()->trigger();
        typeGroups({"1", "2", "3", "4", "5"}, {"4", "5", "6", "7", "8"});
        waitForReport();
        const QString base = scratch.filePath(QStringLiteral("plot"));
        saveAs(base, 3);
        saveAs(base, 4);
        // Two successful saves, two notices.
        QCOMPARE(script->notices, QStringList(2, QStringLiteral("文件导出成功！")));
        const QImage png(base + QStringLiteral(".png"));
        QCOMPARE(png.size(), QSize(2000, 1250));
        QCOMPARE(qRound(png.dotsPerMeterX() * 0.0254), 300);
        QFile svg(base + QStringLiteral(".svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QString drawing = QString::fromUtf8(svg.readAll());
        QVERIFY(drawing.contains(QStringLiteral("<svg")));
        // The Chinese box-plot title inside the SVG.
        QVERIFY(drawing.contains(QStringLiteral("两组数据的箱线图")));
    }

    // Each row: the name typed, the filter chosen, the file that must appear, and its first bytes.
    void theExtensionIsAddedOnlyWhenMissing_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("starts");
        // No ending: filter 1 adds .odt, and the file starts with "PK" as a ZIP package does.
        QTest::newRow("added from the type") << "a" << 1 << "a.odt" << QByteArray("PK");
        // .PDF in capitals decides over filter 2, so the file is a PDF starting "%PDF".
        QTest::newRow("kept in capitals; the ending decides") << "b.PDF" << 2 << "b.PDF" << QByteArray("%PDF");
        QTest::newRow("kept in mixed case") << "c.Html" << 0 << "c.Html" << QByteArray("<!DOCTYPE");
        // .htm counts as a web page ending, so nothing is added.
        QTest::newRow(".htm is a web page") << "d.htm" << 0 << "d.htm" << QByteArray("<!DOCTYPE");
        // .txt is no report ending, so filter 2 appends .html.
        QTest::newRow("another ending gets the type's") << "e.txt" << 2 << "e.txt.html" << QByteArray("<!DOCTYPE");
    }
    // Saves into an empty folder and checks the single file's name and magic bytes.
    void theExtensionIsAddedOnlyWhenMissing() {
        QFETCH(QString, chosen);
        QFETCH(int, filter);
        QFETCH(QString, written);
        QFETCH(QByteArray, starts);
        action()->trigger();
        typeTwoSampleSummaries();
        waitForReport();
        QTemporaryDir folder;
        saveAs(folder.filePath(chosen), filter);
        QCOMPARE(script->notices, QStringList{QStringLiteral("文件导出成功！")});
        // Exactly one file, so nothing is written under another name beside it.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{written});
        QFile file(folder.filePath(written));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The first bytes show the type that was written, whatever the name's ending.
        QVERIFY(file.read(starts.size()) == starts);
    }

    // A cancelled dialog writes nothing and shows no notice; a failed write shows a notice naming
    // the path.
    void aCancelledDialogWritesNothingAndAFailureNamesTheFile() {
        action()->trigger();
        typeTwoSampleSummaries();
        waitForReport();
        QTemporaryDir folder;
        // No answer is queued for the dialog.
        QTest::mouseClick(find<QPushButton>("SaveReport"), Qt::LeftButton);  // no answer: cancelled
        // The dialog was still shown once, with its title recorded.
        QCOMPARE(script->titles.size(), 1);
        QVERIFY(script->notices.isEmpty());
        // The folder stays empty.
        QVERIFY(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

        // A file inside a subfolder that does not exist.
        const QString missing = folder.filePath(QStringLiteral("no-such-folder/r.pdf"));
        saveAs(missing, 0);
        // A single notice for the failed save.
        QCOMPARE(script->notices.size(), 1);
        QVERIFY2(script->notices[0].startsWith(QStringLiteral("无法导出到“%1”：").arg(missing)),
                 qPrintable(script->notices[0]));
        // The notice ends with the Chinese full stop.
        QVERIFY(script->notices[0].endsWith(QStringLiteral("。")));
        // Titled with the program's prompt title.
        QCOMPARE(script->notice_titles, QStringList{QStringLiteral("提示")});
    }
};

// Makes the test program's main; the moc include after it is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_MAIN(ReportPaneTest)
#include "report_pane_test.moc"

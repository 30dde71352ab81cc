// Renders the main window with each method selected, some data typed, to PNG files for a person
// to look at: render_windows OUTDIR [zh|en]. In English ("en") every file name ends in "-en", so
// both languages can be rendered into one folder. Works on the offscreen platform and under Xvfb.

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QWidget>
#include <QtTest>

#include "app/about_box.h"
#include "app/exchange_runner.h"
#include "app/interface_language.h"
#include "app/main_window.h"
#include "app/methods.h"
#include "app/program_font.h"
#include "app/program_settings.h"
#include "app/report_chart.h"
#include "app/report_files.h"
#include "app/report_pane.h"
#include "app/simulator_plot_window.h"
#include "app/simulator_window.h"
#include "report/report_writers.h"

namespace {

void Type(QWidget* root, const QString& box, const QString& text) {
    auto* edit = root->findChild<QLineEdit*>(box);
    if (!edit) return;
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

// Until the report's slow part has arrived (at most a few seconds).
void WaitForReport(const vz::MainWindow& window) {
    QElapsedTimer clock;
    clock.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (window.IsReportComputing() && clock.elapsed() < 10000);
    QApplication::processEvents();
}

// The pane's report text at its width and its whole length, as a reader scrolls through it (the
// pane's text is the report's HTML, rewritten in place as the figures change).
void SaveWholeReportText(const vz::ReportPane& pane, const QString& file) {
    const auto* shown = pane.findChild<QTextBrowser*>(QStringLiteral("ReportText"));
    QTextBrowser whole;
    whole.setFont(shown->font());
    whole.document()->setDefaultFont(shown->document()->defaultFont());
    whole.setHtml(QString::fromStdString(vz::ReportHtml(pane.view().document, vz::HtmlReader::kQtRichText)));
    whole.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    whole.resize(shown->width(), 100);
    whole.document()->setTextWidth(shown->viewport()->width());
    whole.resize(shown->width(), qCeil(whole.document()->size().height()) + 2 * whole.frameWidth());
    whole.show();
    QApplication::processEvents();
    whole.grab().save(file);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vz::ApplyProgramFont();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const bool english = argc > 2 && QByteArray(argv[2]) == "en";
    const QString tail = english ? QStringLiteral("-en") : QString();
    QDir().mkpath(out);
    // The report pane's remembered state goes to a scratch folder, never to the user's settings.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());

    vz::MainWindow window;
    window.ApplyLanguage(english ? vz::InterfaceLanguage::kEnglish : vz::InterfaceLanguage::kChinese);
    window.show();
    QApplication::processEvents();

    // Sample data per method: box name, text.
    const QList<QList<QPair<QString, QString>>> data = {
        {{"Text1(0)", "12.5"},
         {"Text1(1)", "13.1"},
         {"Text1(2)", "11.8"},
         {"Text2(0)", "14.2"},
         {"Text2(1)", "15.0"},
         {"Text2(2)", "13.9"}},
        {{"Text1(0)", "1"},
         {"Text1(1)", "2"},
         {"Text1(2)", "3"},
         {"Text2(0)", "2"},
         {"Text2(1)", "4"},
         {"Text2(2)", "5"}},
        {{"Text30(0)", "10"},
         {"Text30(1)", "12"},
         {"Text30(2)", "11"},
         {"Text40(0)", "13"},
         {"Text40(1)", "15"},
         {"Text40(2)", "12.5"},
         {"Text50(0)", "16"},
         {"Text50(1)", "19"},
         {"Text50(2)", "17"}},
        {{"Text11(0)", "20"}, {"Text11(1)", "10"}, {"Text11(2)", "15"}, {"Text11(3)", "25"}},
        {{"Text11(0)", "15"}, {"Text11(1)", "5"}, {"Text11(2)", "3"}, {"Text11(3)", "20"}},
        {{"Text111(0)", "20"},
         {"Text111(1)", "30"},
         {"Text111(2)", "50"},
         {"Text111(4)", "30"},
         {"Text111(5)", "20"},
         {"Text111(6)", "50"}},
        {{"Text1(0)", "1"},
         {"Text1(1)", "2"},
         {"Text1(2)", "3"},
         {"Text1(3)", "4"},
         {"Text1(4)", "5"},
         {"Text2(0)", "2"},
         {"Text2(1)", "4"},
         {"Text2(2)", "5"},
         {"Text2(3)", "4"},
         {"Text2(4)", "5"}},
        {{"Text12(0)", "5"},
         {"Text12(1)", "10"},
         {"Text12(2)", "8"},
         {"Text12(3)", "2"},
         {"Text12(4)", "12"},
         {"Text12(5)", "8"},
         {"Text12(6)", "4"},
         {"Text12(7)", "1"}},
    };
    for (int method = 0; method < 8; ++method) {
        window.SwitchMethod(method);
        for (const auto& [box, text] : data[method]) Type(&window, box, text);
        QApplication::processEvents();
        const QString file = QStringLiteral("%1/form1-method%2%3.png").arg(out).arg(method).arg(tail);
        window.grab().save(file);
        qInfo("%s", qPrintable(file));
    }
    // The same data with the report pane open: the whole window, and the plot as it is copied.
    window.SetReportShown(true);
    for (int method = 0; method < 8; ++method) {
        window.SwitchMethod(method);
        for (const auto& [box, text] : data[method]) Type(&window, box, text);
        WaitForReport(window);
        const QString file = QStringLiteral("%1/form1-report-method%2%3.png").arg(out).arg(method).arg(tail);
        window.grab().save(file);
        qInfo("%s", qPrintable(file));
        // The pane, its whole text, the plot and (for two methods) the saved files, in Chinese and
        // in English ("-en").
        vz::ReportPane* pane = window.reportPane();
        for (const auto& [language, tag] :
             {std::pair{vz::ReportLanguage::kChinese, ""}, std::pair{vz::ReportLanguage::kEnglish, "-en"}}) {
            pane->SetReportLanguage(language);
            QApplication::processEvents();
            const auto name = [&](const char* what, const char* suffix) {
                return QStringLiteral("%1/%2%3-method%4%5")
                    .arg(out, QLatin1String(what), QLatin1String(tag) + tail)
                    .arg(method)
                    .arg(QLatin1String(suffix));
            };
            pane->grab().save(name("report-pane", ".png"));
            SaveWholeReportText(*pane, name("report-text", ".png"));
            const vz::ReportView& view = pane->view();
            if (view.plot.kind != vz::ReportPlot::Kind::kNone)
                vz::ReportPlotImage(view.plot).save(name("report-plot", ".png"));
            // The saved report of the two-sample test and of the analysis of variance, to open as well.
            if (method == vz::kTwoSampleT || method == vz::kAnova) {
                for (const char* suffix : {".pdf", ".odt", ".svg"})
                    vz::WriteReportFile(vz::ReportFileTargetFor(name("report", suffix), 0), view);
            }
        }
        pane->SetReportLanguage(english ? vz::ReportLanguage::kEnglish : vz::ReportLanguage::kChinese);
    }
    window.SetReportShown(false);
    // The 文件 menu and its recent workbooks (under a method that imports).
    window.SwitchMethod(vz::kTwoSampleT);
    vz::SetRecentWorkbooks({QDir::homePath() + QStringLiteral("/研究数据/血压 治疗组与对照组.xlsx"),
                            QDir::homePath() + QStringLiteral("/研究数据/2024 & 2025/随访.xls"),
                            QStringLiteral("/tmp/data.xlsx")});
    if (auto* file_menu = window.findChild<QMenu*>(QStringLiteral("文件"))) {
        file_menu->popup(window.mapToGlobal(QPoint(0, 0)));
        QApplication::processEvents();
        file_menu->grab().save(out + QStringLiteral("/file-menu.png"));
        window.recentFilesMenu()->popup(file_menu->geometry().topRight());
        QApplication::processEvents();
        window.recentFilesMenu()->grab().save(out + QStringLiteral("/recent-files-menu.png"));
        window.recentFilesMenu()->hide();
        file_menu->hide();
    }
    // The about box, and the first screens of the two shipped pages.
    window.ShowAboutBox();
    QApplication::processEvents();
    if (auto* about = window.findChild<vz::AboutBox*>())
        about->grab().save(out + QStringLiteral("/form3%1.png").arg(tail));
    for (const char* page : {"help", "tutorial"}) {
        QTextBrowser browser;
        browser.resize(900, 1200);
        browser.setSource(QUrl(QStringLiteral("qrc:/help/%1%2.html").arg(QLatin1String(page), english ? "_en" : "")));
        browser.show();
        QApplication::processEvents();
        browser.grab().save(QStringLiteral("%1/%2%3.png").arg(out, QLatin1String(page), tail));
    }

    // The simulator window after a run of ten values.
    window.ShowSimulator();
    vz::SimulatorWindow* simulator = window.simulator();
    Type(simulator, "Text1", "50.00");
    Type(simulator, "Text2", "5.00");
    Type(simulator, "Text3", "10");
    QSignalSpy finished(simulator, &vz::SimulatorWindow::generationFinished);
    QTest::mouseClick(simulator->findChild<QPushButton*>("Command3"), Qt::LeftButton);
    finished.wait(5000);
    const QString file = QStringLiteral("%1/form4%2.png").arg(out, tail);
    simulator->grab().save(file);
    qInfo("%s", qPrintable(file));

    // The histogram of a larger run in its window beside the simulator.
    window.ShowSimulatorPlot();
    simulator->findChild<QLineEdit*>("Text3")->clear();
    Type(simulator, "Text3", "2000");
    QTest::mouseClick(simulator->findChild<QPushButton*>("Command3"), Qt::LeftButton);
    finished.wait(20000);
    QApplication::processEvents();
    window.simulatorPlot()->grab().save(out + QStringLiteral("/simulator-plot%1.png").arg(tail));
    vz::ReportPlotImage(window.simulatorPlot()->plot())
        .save(out + QStringLiteral("/simulator-plot-300dpi%1.png").arg(tail));

    // The progress dialog of a long paste, once it shows work done.
    window.SwitchMethod(vz::kTwoSampleT);
    QString lines;
    for (int i = 0; i < 300'000; ++i) lines += QString::number(i % 997 + 0.25) + QStringLiteral("\r\n");
    QGuiApplication::clipboard()->setText(lines);
    window.SetProgressDelay(std::chrono::milliseconds(0));
    QObject::connect(window.exchangeRunner(), &vz::ExchangeRunner::progressShown, [&](QDialog* dialog) {
        auto* bar = dialog->findChild<QProgressBar*>(QStringLiteral("ExchangeProgressBar"));
        QObject::connect(bar, &QProgressBar::valueChanged, dialog, [dialog, &out, tail](int value) {
            if (value <= 0 || dialog->property("grabbed").toBool()) return;
            dialog->setProperty("grabbed", true);
            dialog->grab().save(out + QStringLiteral("/exchange-progress%1.png").arg(tail));
        });
    });
    window.PasteGroup(1);
    return 0;
}

/*
 * Parses the command line, carries its options out once the event loop runs, and renders the
 * window's state as tab-separated lines. With --print-state the window's prompts are replaced by
 * PrintedPrompts before anything else runs, so notices and questions from the import land on
 * standard output. A zero-delay timer then imports the workbook and, with --print-state, prints
 * WindowStateText and ends the program. Escaped keeps every printed item on one line.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "app/entry_grid.h"
#include "app/main_window.h"
#include "app/result_panel.h"
#include "app/user_prompts.h"

namespace vz {

namespace {

QString Escaped(QString text) {
    // The backslash is escaped first; done later, it would also double the backslashes just added
    // for tabs and line breaks. Example: a tab becomes \t, while a literal backslash followed by t
    // becomes \\t, so the two stay distinct.
    return text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('\t'), QStringLiteral("\\t"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

void PrintLine(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    // Flushed at each line, so a script reading through a pipe gets each line as soon as it is
    // printed.
    std::fflush(stdout);
}

// The prompts of --print-state: every file dialog is cancelled, every notice is printed.
class PrintedPrompts final : public UserPrompts {
public:
    // An empty choice is a cancelled dialog.
    FileChoice SaveFile(QWidget*, const QString&, const QString&, const QStringList&, TypedName) override { return {}; }
    QString OpenFile(QWidget*, const QString&, const QString&, const QStringList&) override { return {}; }
    void Notice(QWidget*, const QString& title, const QString& text) override {
        PrintLine(QStringLiteral("notice\t%1\t%2").arg(Escaped(title), Escaped(text)));
    }
    // A script cannot answer: the question is printed and answered no, which keeps what is there.
    bool Ask(QWidget*, const QString& title, const QString& question) override {
        PrintLine(QStringLiteral("question\t%1\t%2").arg(Escaped(title), Escaped(question)));
        return false;
    }
};

}  // namespace

StartOptions ReadStartArguments(const QStringList& arguments) {
    // In the language the windows will show (--help is read before any window is made).
    const auto text = [](const char* source) { return QCoreApplication::translate("vz::CommandLine", source); };
    QCommandLineParser parser;
    parser.setApplicationDescription(text(QT_TRANSLATE_NOOP("vz::CommandLine", "Vizezuv 医学统计计算器")));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption print_state(
        QStringLiteral("print-state"),
        text(QT_TRANSLATE_NOOP("vz::CommandLine",
                               "启动（并导入工作簿）后把窗口的状态打印到标准输出，然后退出；提示信息也打印出来。")));
    parser.addOption(print_state);
    parser.addPositionalArgument(
        QStringLiteral("workbook"),
        text(QT_TRANSLATE_NOOP("vz::CommandLine", "启动时导入的 Excel 工作簿（.xls 或 .xlsx）")),
        QStringLiteral("[workbook]"));
    parser.process(arguments);
    const QStringList positional = parser.positionalArguments();
    // More than one workbook ends the program with a message before any window is made.
    if (positional.size() > 1) {
        std::fputs(qPrintable(text(QT_TRANSLATE_NOOP("vz::CommandLine", "只能导入一个工作簿。")) + u'\n'), stderr);
        std::exit(EXIT_FAILURE);
    }
    StartOptions options;
    // Made absolute here, against the working directory at start.
    if (!positional.isEmpty()) options.workbook = QFileInfo(positional.first()).absoluteFilePath();
    options.print_state = parser.isSet(print_state);
    return options;
}

void StartWithOptions(MainWindow& window, const StartOptions& options) {
    // Set before the timer runs, so any prompt raised by the import is printed.
    if (options.print_state) window.SetUserPrompts(std::make_shared<PrintedPrompts>());
    // The options are copied into the lambda because it runs after this function returns; the
    // window is captured by reference and must outlive the event loop's first pass.
    QTimer::singleShot(0, &window, [&window, options] {
        if (!options.workbook.isEmpty()) window.ImportWorkbookFile(options.workbook);
        if (options.print_state) {
            PrintLine(WindowStateText(window));
            QCoreApplication::exit(0);
        }
    });
}

QString WindowStateText(MainWindow& window) {
    QStringList lines;
    lines << QStringLiteral("title\t%1").arg(Escaped(window.windowTitle()));
    if (const auto* title = window.findChild<QLabel*>(QStringLiteral("Label1")))
        lines << QStringLiteral("method\t%1").arg(Escaped(title->text()));
    const int method = window.CurrentMethod();
    if (HasRawDataGrid(method)) {
        // kAnova shows the three-group grid, every other method with a raw-data grid the two-group
        // grid.
        EntryGrid* grid = method == kAnova ? window.threeGroupGrid() : window.twoGroupGrid();
        for (int c = 0; c < grid->columns(); ++c) {
            std::vector<std::string> rows = grid->model().list(c).texts();
            while (!rows.empty() && rows.back().empty()) rows.pop_back();
            QString line = QStringLiteral("group%1").arg(c + 1);
            for (const std::string& row : rows) line += QLatin1Char('\t') + Escaped(QString::fromStdString(row));
            lines << line;
        }
    }
    const ResultPanel* panel = window.resultPanel(method);
    for (const QWidget* control : panel->findChildren<QWidget*>()) {
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(control))
            text = label->text();
        else if (const auto* box = qobject_cast<const QLineEdit*>(control))
            text = box->text();
        // isVisibleTo skips controls hidden inside the window, such as the hidden slope and
        // intercept labels of the correlation panel.
        if (text.isEmpty() || !control->isVisibleTo(&window)) continue;
        lines << QStringLiteral("caption\t%1\t%2").arg(Escaped(control->objectName()), Escaped(text));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace vz

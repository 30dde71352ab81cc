// The interface language: English and back to Chinese from the menu 语言 / Language, at once and
// in every open window; the captions of every method in English; Chinese exactly as before after
// the way back; objectNames that never change; the choice remembered; the texts the libraries make
// shown in English, and the locale a first start follows.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <map>

#include "app/about_box.h"
#include "app/anova_panel.h"
#include "app/interface_language.h"
#include "app/library_texts.h"
#include "app/main_window.h"
#include "app/report_pane.h"
#include "app/simulator_plot_window.h"
#include "app/simulator_window.h"
#include "app/web_pages.h"
#include "exchange/failure_reasons.h"
#include "exchange/workbook.h"
#include "gui_test_support.h"
#include "simulator/simulation_plan.h"
#include "stats/counts/fourfold_chi_square.h"
#include "support/worked_examples.h"

using namespace vz::test;

namespace {

// Settings key of the remembered language. An absent key means no choice was made, and the locale
// decides at the next start.
const QString kLanguageKey = QStringLiteral("interface/language");

// Chinese characters and the full-width punctuation that goes with them.
bool HasChinese(const QString& text) {
    // Three blocks: CJK ideographs 4E00–9FFF, CJK symbols and punctuation 3000–303F, and
    // half/full-width forms FF00–FFEF. E.g. "，" (FF0C) counts, while "×" (00D7) and "↓" (2193) do
    // not, so English texts using them pass.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3000 && u <= 0x303F) || (u >= 0xFF00 && u <= 0xFFEF)) return true;
    }
    return false;
}

// Every text a user can read on an object: its caption, title, window title and tool tip.
QStringList ReadableTexts(const QObject* object) {
    // An object can match several casts. A QPushButton gives its text and its tool tip, a QMenu
    // its title and tool tip, and a window also adds its title; empty texts are kept here and
    // dropped by the callers that need that.
    QStringList texts;
    if (const auto* label = qobject_cast<const QLabel*>(object)) texts << label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(object)) texts << button->text();
    if (const auto* action = qobject_cast<const QAction*>(object)) texts << action->text() << action->toolTip();
    if (const auto* menu = qobject_cast<const QMenu*>(object)) texts << menu->title();
    if (const auto* widget = qobject_cast<const QWidget*>(object)) {
        texts << widget->toolTip();
        if (widget->isWindow()) texts << widget->windowTitle();
    }
    return texts;
}

// The objects of a window and of every window it owns (about box, simulator, menus).
QList<QObject*> ObjectsOf(QObject* root) {
    // findChildren searches recursively, so windows parented to root come along with their
    // controls. Root is prepended so its own title and tool tip count too.
    QList<QObject*> objects = root->findChildren<QObject*>();
    objects.prepend(root);
    return objects;
}

// Every readable text of every object, by object, in a fixed order: what a change of language
// and back must leave exactly as it was.
QStringList TextSnapshot(QObject* root) {
    // Entries look like Command3|Generate. Empty texts are dropped, so a tool tip that was never
    // set adds nothing, and comparing two snapshots as lists also checks their order.
    QStringList snapshot;
    for (const QObject* object : ObjectsOf(root))
        for (const QString& text : ReadableTexts(object))
            if (!text.isEmpty()) snapshot << object->objectName() + QLatin1Char('|') + text;
    return snapshot;
}

// Sorted, so only the names and how often each occurs matter, not the order of creation. Empty
// names and repeats stay in the list.
QStringList ObjectNames(QObject* root) {
    QStringList names;
    for (const QObject* object : ObjectsOf(root)) names << object->objectName();
    std::sort(names.begin(), names.end());
    return names;
}

// The English captions a method shows beside the ones every method shares: the title, its button
// and its panel's and grid's fixed captions by objectName.
struct MethodInEnglish {
    // Index of the method, used both with choose and in the button name Command1(method).
    int method;
    const char* title;
    const char* button;
    // objectName to an English text that must be among the readable texts of that control. The
    // same name, e.g. Label16(0), reads differently under different methods.
    std::map<QString, QString> captions;
};

// Appended to the English title only for methods that have a raw-data grid.
const QString kHint = QStringLiteral(" (Enter/↓: next value; right-click: copy or paste)");

const std::vector<MethodInEnglish>& MethodsInEnglish() {
    // Built once on first use and returned by reference for the life of the program.
    static const std::vector<MethodInEnglish> methods = {
        {vz::kTwoSampleT,
         "Two-sample t test",
         "Two-sample t test",
         {{"Label3(10)", "Mean (X1)="},
          {"Label4(0)", "SD (S1)="},
          {"Label5(0)", "Size (N1)="},
          {"Label3(11)", "Mean (X2)="},
          {"Label4(1)", "SD (S2)="},
          {"Label5(1)", "Size (N2)="},
          {"Label5(2)", "Result:"},
          {"Label2(0)", "No."},
          {"Label2(1)", "Group 1"},
          {"Label2(2)", "Group 2"}}},
        {vz::kPairedT,
         "Paired t test",
         "Paired t test",
         {{"Label13(0)", "Pairs (N)="},
          {"Label13(1)", "Mean diff. (d)="},
          {"Label13(2)", "SD of diff. (Sd)="},
          {"Label5(11)", "Result:"}}},
        {vz::kAnova,
         "One-way ANOVA (F test)",
         "One-way ANOVA",
         {{"Label3(13)", "Mean  X1="},
          {"Label4(3)", "SD  S1="},
          {"Label5(32)", "Size  N1="},
          {"Label3(12)", "X2="},
          {"Label5(33)", "Result:"},
          {"Command15", "Pairwise q test"},
          {"Command16", "Pairwise LSD-t test"},
          {"Label2(3)", "No."},
          {"Label2(6)", "Group 3"}}},
        {vz::kFourfoldChiSquare,
         "Chi-square test for a fourfold table",
         "Fourfold chi-square",
         {{"Label16(0)", "Fourfold chi-square test"},
          {"Label17(0)", "Group"},
          {"Label17(1)", "Outcome"},
          {"Label17(3)", "Treated"},
          {"Label17(4)", "Control"},
          {"Label17(5)", "Total"},
          {"Label17(6)", "Total"},
          {"Label19(1)", "Expected a (T)="},
          {"Label19(4)", "Expected d (T)="},
          {"Label19(6)", "Total n="},
          {"Label5(22)", "Result:"}}},
        {vz::kPairedChiSquare,
         "Paired chi-square test",
         "Paired chi-square",
         {{"Label16(0)", "Paired chi-square test"},
          {"Label17(0)", "After"},
          {"Label17(1)", "Before"},
          {"Label17(3)", "(+)"},
          {"Label17(4)", "(-)"},
          {"Label19(0)", "Pairs n="},
          {"Label5(18)", "Result:"}}},
        {vz::kRxCChiSquare,
         "Chi-square test of several rates (R×C table)",
         "R×C chi-square",
         {{"Label9", "Chi-square test of rates (R×C)"},
          {"Label17(13)", "Group"},
          {"Label17(12)", "C1"},
          {"Label17(27)", "Total"},
          {"Label19(10)", "Total n="},
          {"Label5(39)", "Result:"},
          {"Label22", "Note: some expected counts are too small; this test is not suitable!"}}},
        {vz::kCorrelation,
         "Linear correlation and regression",
         "Linear correlation",
         {{"Label13(11)", "Pairs N="}, {"Label5(12)", "Result:"}, {"Label13(13)", "Equation:"}}},
        {vz::kRankSumRidit,
         "Rank-sum test and Ridit analysis",
         "Rank-sum and Ridit",
         {{"Label16(1)", "Rank-sum test and Ridit analysis"},
          {"Label17(21)", "Group"},
          {"Label17(24)", "(++++)"},
          {"Label17(18)", "Treated"},
          {"Label17(16)", "Total"},
          {"Label5(42)", "Rank-sum test"},
          {"Label5(46)", "Ridit analysis"},
          {"Label5(45)", "Result:"}}},
    };
    return methods;
}

}  // namespace

// Each slot starts from a first start under a Chinese locale. cleanup removes the remembered
// choice and installs Chinese again, so a slot that ends in English does not leak into the next
// one.
class LanguageTest : public MainWindowFixture {
    Q_OBJECT

    void chooseLanguage(const char* item) { find<QAction>(QString::fromUtf8(item))->trigger(); }
    // Reads the same organization and application settings that ForgetSettings clears; an absent
    // key reads as an empty string.
    QString remembered() {
        return QSettings(QStringLiteral("Vizezuv"), QStringLiteral("Vizezuv")).value(kLanguageKey).toString();
    }
    // Every readable text of the windows that is still Chinese in English; the language menu (its
    // title, also its action's tip, and the item 中文) reads the same in both languages.
    QStringList chineseLeft() {
        // These three texts read the same in both languages, so they are exempt.
        const QStringList same = {"语言 / &Language", "语言 / Language", "中文"};
        QStringList left;
        for (const QObject* object : ObjectsOf(form.get()))
            for (const QString& text : ReadableTexts(object))
                if (HasChinese(text) && !same.contains(text)) left << object->objectName() + QLatin1Char('|') + text;
        return left;
    }
    // Opens every window the main window owns, so that their texts are there to be changed.
    void openEveryWindow() {
        // The windows are opened before the switch, so the change has to reach windows that
        // already exist, not only ones made later.
        form->ShowAboutBox();
        form->ShowSimulator();
        form->ShowSimulatorPlot();
        form->SetReportShown(true);
    }

private slots:
    void init() { OpenMainWindow(); }
    // The window goes first, then the key, then the language, so nothing of this slot's choice
    // reaches the next slot.
    void cleanup() {
        form.reset();
        QSettings(QStringLiteral("Vizezuv"), QStringLiteral("Vizezuv")).remove(kLanguageKey);
        vz::InstallLanguage(vz::InterfaceLanguage::kChinese);
    }

    // Every Chinese region maps to Chinese whatever its script, while C and any non-Chinese locale
    // map to English.
    void localesChooseTheLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("chinese");
        QTest::newRow("mainland China") << "zh_CN" << true;
        QTest::newRow("Taiwan") << "zh_TW" << true;
        QTest::newRow("Hong Kong") << "zh_HK" << true;
        QTest::newRow("Singapore") << "zh_SG" << true;
        QTest::newRow("C") << "C" << false;
        QTest::newRow("United States") << "en_US" << false;
        QTest::newRow("Germany") << "de_DE" << false;
        QTest::newRow("Japan") << "ja_JP" << false;
    }
    void localesChooseTheLanguage() {
        QFETCH(QString, locale);
        QFETCH(bool, chinese);
        QCOMPARE(vz::LanguageOfLocale(QLocale(locale)) == vz::InterfaceLanguage::kChinese, chinese);
    }

    void aFirstStartFollowsTheLocale() {
        // The fixture's window is dropped so each window below is created under the locale set
        // just before it.
        form.reset();
        for (const auto& [locale, language] :
             {std::pair{QLocale(QLocale::English, QLocale::UnitedStates), vz::InterfaceLanguage::kEnglish},
              std::pair{QLocale(QLocale::Chinese, QLocale::Taiwan), vz::InterfaceLanguage::kChinese}}) {
            QLocale::setDefault(locale);
            // With nothing remembered, the window takes its language from the default locale when
            // it is built: checked through the English action's check mark and the first method
            // button.
            vz::MainWindow window;
            QCOMPARE(vz::CurrentLanguage(), language);
            QCOMPARE(window.findChild<QAction*>(QStringLiteral("English"))->isChecked(),
                     language == vz::InterfaceLanguage::kEnglish);
            QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->text(),
                     language == vz::InterfaceLanguage::kEnglish ? QStringLiteral("Two-sample t test")
                                                                 : QStringLiteral("两样本均数t检验"));
        }
        // Chinese again before the check, as the fixture sets it for the other slots.
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        QVERIFY(remembered().isEmpty());  // following the locale is not a choice
    }

    void everyMethodSwitchesBothWays() {
        // For each method: choose Chinese, take a snapshot, switch, check the title, button and
        // captions, then switch back and compare. Choosing Chinese first makes every round start
        // from Chinese, whatever the previous round left.
        for (const MethodInEnglish& m : MethodsInEnglish()) {
            chooseLanguage("中文");
            choose(m.method);
            const QStringList chinese = TextSnapshot(form.get());
            chooseLanguage("English");
            const QString hint = vz::HasRawDataGrid(m.method) ? kHint : QString();
            QCOMPARE(caption(kTitle), QString::fromUtf8(m.title) + hint);
            QCOMPARE(find<QPushButton>(ArrayElement("Command1", m.method))->text(), QString::fromUtf8(m.button));
            for (const auto& [name, english] : m.captions) {
                // FindControl aborts the whole run when no object under the window has that name.
                const QObject* control = find<QObject>(name);
                const QStringList texts = ReadableTexts(control);
                // On failure, prints the name and all its texts so the wrong translation shows at
                // once.
                QVERIFY2(texts.contains(english), qPrintable(name + QStringLiteral(": ") + texts.join(u',')));
            }
            // Joined so that a failure lists every leftover Chinese text at once.
            QCOMPARE(chineseLeft().join(u'\n'), QString());
            // Back in Chinese every text reads exactly as it did.
            chooseLanguage("中文");
            QCOMPARE(TextSnapshot(form.get()), chinese);
        }
    }

    void everyOpenWindowFollowsAtOnce() {
        openEveryWindow();
        // Taken with every window open, so their texts are part of the round trip.
        const QStringList chinese = TextSnapshot(form.get());
        chooseLanguage("English");
        // Nothing but the data and the report's own texts is left in Chinese, in any window.
        QCOMPARE(chineseLeft().join(u'\n'), QString());
        QCOMPARE(find<vz::AboutBox>("Form3")->windowTitle(), QStringLiteral("About"));
        QCOMPARE(caption("Label5"), QStringLiteral("Homepage:"));  // the about box's; Label5 alone is unique
        QCOMPARE(form->simulator()->windowTitle(), QStringLiteral("Normal data simulator"));
        QCOMPARE(FindControl<QPushButton>(form->simulator(), "Command3")->text(), QStringLiteral("Generate"));
        QCOMPARE(form->simulatorPlot()->windowTitle(), QStringLiteral("Histogram of simulated data"));
        QCOMPARE(FindControl<QPushButton>(form->reportPane(), "CopyTable")->text(), QStringLiteral("Copy tables"));
        // Context-menu actions are picked by position: the first of PM3 and the second of PM5.
        QCOMPARE(find<QMenu>("PM3")->actions()[0]->text(), QStringLiteral("Copy group 1 data"));
        QCOMPARE(find<QMenu>("PM5")->actions()[1]->text(), QStringLiteral("Paste group 3 data"));
        QCOMPARE(box("Text30", 0)->toolTip(), QStringLiteral("Press Enter or ↓ to type the next value"));
        QCOMPARE(form->menuBar()->actions()[0]->text(), QStringLiteral("&File"));
        chooseLanguage("中文");
        QCOMPARE(TextSnapshot(form.get()), chinese);
    }

    void objectNamesNeverChange() {
        openEveryWindow();
        // Taken with every window open. Choosing every method while in English must neither rename
        // nor add any object before the second comparison.
        const QStringList names = ObjectNames(form.get());
        chooseLanguage("English");
        QCOMPARE(ObjectNames(form.get()), names);
        for (int method = 0; method < vz::kMethodCount; ++method) choose(method);
        chooseLanguage("中文");
        QCOMPARE(ObjectNames(form.get()), names);
    }

    void theChoiceIsRememberedForTheNextStart() {
        // Empty because OpenMainWindow forgot all settings.
        QVERIFY(remembered().isEmpty());
        chooseLanguage("English");
        QCOMPARE(remembered(), QStringLiteral("en"));
        QVERIFY(find<QAction>("English")->isChecked());
        QVERIFY(!find<QAction>("中文")->isChecked());
        // The next start is English although the locale is Chinese.
        form.reset();
        // Reopening keeps the settings, so the remembered choice overrides the Chinese locale.
        ReopenMainWindow();
        QCOMPARE(vz::CurrentLanguage(), vz::InterfaceLanguage::kEnglish);
        QVERIFY(find<QAction>("English")->isChecked());
        QCOMPARE(form->menuBar()->actions()[0]->text(), QStringLiteral("&File"));
        chooseLanguage("中文");
        QCOMPARE(remembered(), QStringLiteral("zh"));
        form.reset();
        // An English locale at the next start, yet the remembered choice of Chinese must win. The
        // locale is put back right after the window is built.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        ReopenMainWindow();
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        QCOMPARE(vz::CurrentLanguage(), vz::InterfaceLanguage::kChinese);
        QCOMPARE(form->menuBar()->actions()[0]->text(), QStringLiteral("文件(&F)"));
    }

    // The libraries' verdicts and comparison lines in English, and again in the other language
    // when the language changes while they are shown.
    void libraryCaptionsFollowTheLanguage() {
        // Example 1's pairs typed row by row into Text1 and Text2. The label named by
        // kCorrelationCaptions[6] must show the example's seventh caption, the judgement.
        choose(vz::kCorrelation);
        const vz::worked::CorrelationExample& perfect = vz::worked::kCorrelation[1];
        for (std::size_t r = 0; r < perfect.x.size(); ++r) {
            type(box("Text1", static_cast<int>(r)), QLatin1String(perfect.x[r]));
            type(box("Text2", static_cast<int>(r)), QLatin1String(perfect.y[r]));
        }
        const QString judgement = kCorrelationCaptions[6];
        QCOMPARE(caption(judgement), QString::fromUtf8(perfect.captions[6]));
        chooseLanguage("English");
        QCOMPARE(caption(judgement), QStringLiteral("Perfect positive correlation"));
        chooseLanguage("中文");
        QCOMPARE(caption(judgement), QString::fromUtf8(perfect.captions[6]));

        chooseLanguage("English");
        choose(vz::kAnova);
        // Nine worked ANOVA values go into Text41(0..8) while English is on, so the q-test lines
        // appear in English straight away.
        for (int k = 0; k < 9; ++k)
            type(find<QLineEdit>(ArrayElement("Text41", k)), QLatin1String(vz::worked::kAnovaWorkedBoxes[k]));
        QCOMPARE(captions(kComparisonLines),
                 (QStringList{"Group 1 vs 2: q = 2.2361  p > 0.05", "Group 1 vs 3: q = 4.4721  p < 0.05",
                              "Group 2 vs 3: q = 2.2361  p > 0.05"}));
        // The LSD-t button replaces the lines. The labels are translated, but the panel's
        // ComparisonLines keeps the wording the Chinese interface shows.
        QTest::mouseClick(find<QPushButton>(kPairwiseLsdTButton), Qt::LeftButton);
        QCOMPARE(caption(kComparisonLines[0]), QStringLiteral("Group 1 vs 2: LSD-t=1.5811 p=0.1398"));
        // The lines the report reads stay the computation's own.
        QCOMPARE(form->findChild<vz::AnovaPanel*>()->ComparisonLines()[0],
                 std::string(vz::worked::kLsdTWorked.lines[0]));
        chooseLanguage("中文");
        QCOMPARE(captions(kComparisonLines), QStrings(vz::worked::kLsdTWorked.lines));

        chooseLanguage("English");
        choose(vz::kFourfoldChiSquare);
        // Fourfold example 2 typed into Text11(0..3); its warning must appear in English.
        const vz::worked::FourfoldExample& small = vz::worked::kFourfold[2];
        for (int k = 0; k < 4; ++k) type(box("Text11", k), QLatin1String(small.cells[static_cast<std::size_t>(k)]));
        QCOMPARE(caption(kFourfoldJudgement), QStringLiteral("This test is not suitable when n < 40 or T < 1."));
    }

    // The notices of the simulator and of the exchange, which the libraries word.
    void libraryMessagesAreShownInEnglish() {
        // Generate with empty boxes gives the incomplete-data notice, worded in English through
        // the scripted prompts.
        chooseLanguage("English");
        form->ShowSimulator();
        QTest::mouseClick(FindControl<QPushButton>(form->simulator(), "Command3"), Qt::LeftButton);
        QCOMPARE(script->notice_titles.last(), QStringLiteral("Vizezuv"));
        QCOMPARE(script->notices.last(), QStringLiteral("Please fill in all the data!"));

        QTemporaryDir folder;
        // A plain-text file named .xls, so the import must fail with a message that names the
        // file.
        const QString damaged = folder.filePath(QStringLiteral("damaged.xls"));
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("this is not a workbook");
        file.close();
        // The scripted open dialog answers with this path. The menu action is found by its Chinese
        // objectName, which stays the same while its caption is English.
        script->opens << damaged;
        find<QAction>("导入")->trigger();
        QCOMPARE(script->titles.last(), QStringLiteral("Open"));
        QCOMPARE(script->filters,
                 (QStringList{"Microsoft Excel workbook (*.xls)", "Microsoft Excel 2007 workbook (*.xlsx)"}));
        QCOMPARE(script->notice_titles.last(), QStringLiteral("Notice"));
        QCOMPARE(script->notices.last(),
                 QStringLiteral("Cannot import “%1”: the file is damaged or is not an Excel workbook.").arg(damaged));

        // The save is answered with out.xlsx. The notice comes only at the export's end, hence
        // awaitExchange before reading it.
        script->saves << vz::FileChoice{folder.filePath(QStringLiteral("out.xlsx")), 1};
        find<QAction>("导出")->trigger();
        awaitExchange();
        QCOMPARE(script->notices.last(), QStringLiteral("File exported successfully!"));
    }

    // Every fixed text and pattern of the libraries has its English; the messages the libraries
    // really make come out without a Chinese character, their parts (names, numbers, reasons)
    // in place.
    void everyLibraryTextHasItsEnglish() {
        chooseLanguage("English");
        // The placeholders %1 to %3 of each source are filled with digits before translating, so
        // the pattern is checked in the form a made message would reach it.
        for (const QString& source : vz::LibraryTextSources()) {
            QString sample = source;
            sample.replace(QStringLiteral("%1"), QStringLiteral("1"))
                .replace(QStringLiteral("%2"), QStringLiteral("2"));
            sample.replace(QStringLiteral("%3"), QStringLiteral("3"));
            const QString english = vz::TranslateLibraryText(sample);
            QVERIFY2(!HasChinese(english), qPrintable(source));
        }
        struct Case {
            const char* name;
            std::string made;
            const char* english;
        };
        // The refusal message CheckSimulationInputs gives for six box texts.
        const auto refusal = [](std::array<const char*, 6> boxes) {
            return vz::CheckSimulationInputs({boxes[0], boxes[1], boxes[2], boxes[3], boxes[4], boxes[5]}).message;
        };
        // Among these, the % inside the export path must survive translation, and a text not in
        // the table or a plain verdict must pass through unchanged.
        const std::vector<Case> cases = {
            {"fourfold warning", vz::kFourfoldWarning, "This test is not suitable when n < 40 or T < 1."},
            {"size below 2", refusal({"50", "5", "1", "2", "", ""}),
             "The size must be at least 2 (a single value has no SD)."},
            {"mean below the range", refusal({"5", "1", "10", "0", "", "8"}),
             "The mean cannot be less than 8 (no generated value is less than 8)."},
            {"unreachable mean", refusal({"5.55", "1", "10", "0", "", ""}),
             "With a size of 10 and 0 decimals, the mean of the data cannot be exactly 5.55. Please change the "
             "mean, the size or the decimals."},
            {"reason inside an export message",
             "无法导出到“/tmp/a%2b.xls”：" + vz::workbook::TextTooLongReason(4, 1) + "。",
             "Cannot export to “/tmp/a%2b.xls”: the text in row 5, column 2 is longer than 32767 characters."},
            {"system error", vz::workbook::SystemErrorText(EIO), "system error: Input/output error"},
            {"not in the table", "未知的文字", "未知的文字"},
            {"a verdict", "p < 0.05", "p < 0.05"},
        };
        for (const Case& c : cases) QCOMPARE(vz::TranslateLibraryText(c.made), QString::fromUtf8(c.english));
        // An import of an empty file, as the exchange words it.
        QTemporaryDir folder;
        const QString empty = folder.filePath(QStringLiteral("empty.xlsx"));
        // The temporary QFile closes at the end of the statement, leaving an empty file.
        QFile(empty).open(QIODevice::WriteOnly);
        const vz::ImportedSheet sheet = vz::ReadWorkbook(QFile::encodeName(empty).toStdString(), 2);
        QVERIFY(!sheet.outcome.ok);
        QCOMPARE(vz::TranslateLibraryText(sheet.outcome.message),
                 QStringLiteral("Cannot import “%1”: the file is empty.").arg(empty));
    }

    // Qt's own texts (message box buttons, file dialogs) follow: Chinese from Qt's translations.
    void qtsOwnTextsFollowTheLanguage() {
        // Qt's Cancel reads in Chinese before any switch, so Qt's Chinese translations are in
        // place with the Chinese interface.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
        chooseLanguage("English");
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        chooseLanguage("中文");
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    }

    // The shipped help pages come in both languages; the one of the interface language opens.
    void helpPagesFollowTheLanguage() {
        // For each page: the Chinese URL, then the English one, then back. The English URL must
        // differ, open as a local file marked lang="en", and the URL must return to the Chinese
        // one.
        for (vz::WebPage page : {vz::WebPage::kTutorial, vz::WebPage::kHelp}) {
            const QUrl chinese = vz::WebPageUrl(page);
            chooseLanguage("English");
            const QUrl english = vz::WebPageUrl(page);
            chooseLanguage("中文");
            QVERIFY(english != chinese);
            QFile file(english.toLocalFile());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString html = QString::fromUtf8(file.readAll());
            QVERIFY(html.contains(QStringLiteral("<html lang=\"en\"")));
            QCOMPARE(vz::WebPageUrl(page), chinese);
        }
    }
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"

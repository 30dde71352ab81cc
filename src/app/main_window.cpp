/*
 * Builds the main window and switches it between the statistical methods. The constructor builds,
 * in order, the menus, toolbar, method buttons, entry grids and result panels. It then applies the
 * start language, installs the entry filter and shows the two-sample t method empty. SwitchMethod
 * records an undo step when data has been entered, then calls ShowEmptyMethod. That method resets
 * every grid and panel and shows only the chosen method's panel and entry container. Edits in the
 * two-group and three-group grids are routed by signal to the current method's computation. The
 * simulator and about windows are made on first use and then reused.
 */
#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "app/about_box.h"
#include "app/anova_panel.h"
#include "app/correlation_panel.h"
#include "app/entry_box.h"
#include "app/entry_grid.h"
#include "app/exchange_runner.h"
#include "app/fourfold_grid.h"
#include "app/fourfold_panel.h"
#include "app/graded_grid.h"
#include "app/interface_language.h"
#include "app/methods.h"
#include "app/paired_chi_square_panel.h"
#include "app/paired_t_panel.h"
#include "app/program_version.h"
#include "app/rank_sum_ridit_panel.h"
#include "app/result_panel.h"
#include "app/rxc_grid.h"
#include "app/rxc_panel.h"
#include "app/simulator_window.h"
#include "app/toolbar.h"
#include "app/twips.h"
#include "app/two_sample_panel.h"
#include "app/ui_text.h"
#include "app/user_prompts.h"
#include "app/web_pages.h"
#include "entry/group_summary.h"
#include "stats/measurement/correlation.h"
#include "stats/measurement/paired_t.h"

// The icons, pictures and help pages are compiled into the program's library.
static void InitResources() { Q_INIT_RESOURCE(vizezuv); }

namespace vz {

namespace {

// The client area's fixed size in twips, converted to pixels for central_.
constexpr int kClientWidthTwips = 9930;
constexpr int kClientHeightTwips = 7335;
// Top of each method button in twips, indexed by method. The last two are swapped, so method 7's
// button sits above method 6's. The simulator button at 3540 and Command4 and Command5 below
// continue the same column.
constexpr int kButtonTops[kMethodCount] = {180, 600, 1020, 1440, 1860, 2280, 3120, 2700};

}  // namespace

MainWindow::MainWindow() {
    // Registers the compiled-in resources before the window icon just below loads one of them.
    InitResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vizezuv V") + ProgramVersion());
    setWindowIcon(QIcon(QStringLiteral(":/images/vizezuv.svg")));

    // The described client area, with room to its right for the report pane.
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("Form1Body"));
    auto* row = new QHBoxLayout(body_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    central_ = new QWidget(body_);
    central_->setObjectName(QStringLiteral("Form1Client"));
    // The client widget keeps a fixed size and is pinned top-left in a row with no margins or
    // spacing.
    central_->setFixedSize(TwipsToPixels(kClientWidthTwips), TwipsToPixels(kClientHeightTwips));
    row->addWidget(central_, 0, Qt::AlignLeft | Qt::AlignTop);
    setCentralWidget(body_);

    // Order matters here. BuildSimulatorButton finds Frame2 by name, so it must follow
    // BuildMethodButtons. ShowEmptyMethod, called at the end, uses every grid and panel built
    // here.
    BuildMenus();
    BuildToolbar();
    BuildMethodButtons();
    BuildSimulatorButton();
    BuildContainers();
    BuildPanels();
    BuildGroupMenusAndExchange();
    BuildReportPane();
    BuildFileHandling();
    BuildLanguageMenu();
    ApplyLanguage(StartLanguage());

    // Loading the window: the entry filter on every box of the five groups, 15 empty rows in each
    // list, rows numbered 1 to 10, method 0 shown.
    entry_filter_ = new EntryBoxFilter(this);
    InstallEntryFilter();
    InstallOwnUndoKeys();
    ShowEmptyMethod(kTwoSampleT);
    // With SetFixedSize the window takes its layout's size hint and cannot be resized by the user.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    PlaceOnScreen();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildMenus() {
    file_menu_ = menuBar()->addMenu(QString());
    // The source text is kept with the widget, so RetranslateUiTexts can set it again when the
    // language changes. The objectName stays Chinese in every language.
    SetUiTitle(file_menu_, this, QT_TR_NOOP("文件(&F)"));
    file_menu_->setObjectName(QStringLiteral("文件"));
    import_action_ = file_menu_->addAction(QString());
    SetUiText(import_action_, this, QT_TR_NOOP("从Excel导入数据"));
    import_action_->setObjectName(QStringLiteral("导入"));
    export_action_ = file_menu_->addAction(QString());
    SetUiText(export_action_, this, QT_TR_NOOP("导出数据到Excel"));
    export_action_->setObjectName(QStringLiteral("导出"));
    QAction* separator = file_menu_->addSeparator();
    separator->setObjectName(QStringLiteral("fg"));
    exit_action_ = file_menu_->addAction(QString());
    SetUiText(exit_action_, this, QT_TR_NOOP("退出"));
    exit_action_->setObjectName(QStringLiteral("退出"));
    // Exit goes through ExitProgram, the same path that closing the window takes.
    connect(exit_action_, &QAction::triggered, this, &MainWindow::ExitProgram);

    BuildEditMenu();

    help_menu_ = menuBar()->addMenu(QString());
    SetUiTitle(help_menu_, this, QT_TR_NOOP("帮助(&H)"));
    help_menu_->setObjectName(QStringLiteral("帮助"));
    QAction* home = help_menu_->addAction(QString());
    SetUiText(home, this, QT_TR_NOOP("访问作者主页"));
    home->setObjectName(QStringLiteral("访问作者主页"));
    connect(home, &QAction::triggered, this, [] { OpenWebPage(WebPage::kHome); });
    QAction* about = help_menu_->addAction(QString());
    SetUiText(about, this, QT_TR_NOOP("版本信息"));
    about->setObjectName(QStringLiteral("版本信息"));
    connect(about, &QAction::triggered, this, &MainWindow::ShowAboutBox);
    QAction* tutorial = help_menu_->addAction(QString());
    SetUiText(tutorial, this, QT_TR_NOOP("医学Zivored"));
    tutorial->setObjectName(QStringLiteral("医学Zivored"));
    connect(tutorial, &QAction::triggered, this, [] { OpenWebPage(WebPage::kTutorial); });
}

void MainWindow::BuildToolbar() {
    toolbar_ = new ToolbarStrip(central_);
    // Index 2 and any index above 4 are ignored; the first two reuse the menu actions, so the
    // toolbar and the menu run the same code.
    connect(toolbar_, &ToolbarStrip::activated, this, [this](int index) {
        switch (index) {
            case 0:
                import_action_->trigger();
                break;
            case 1:
                export_action_->trigger();
                break;
            case 3:
                OpenWebPage(WebPage::kTutorial);
                break;
            case 4:
                OpenWebPage(WebPage::kHelp);
                break;
            default:
                break;
        }
    });
}

void MainWindow::BuildMethodButtons() {
    auto* frame2 = new QFrame(central_);
    frame2->setObjectName(QStringLiteral("Frame2"));
    frame2->setFrameShape(QFrame::StyledPanel);
    PlaceTwips(frame2, 60, 780, 2355, 4875);
    for (int i = 0; i < kMethodCount; ++i) {
        auto* button = new QPushButton(MethodCaption(i), frame2);
        button->setObjectName(IndexedName("Command1", i));
        PlaceTwips(button, 120, kButtonTops[i], 2065, 390);
        // i is captured by value, so each button switches to its own method.
        connect(button, &QPushButton::clicked, this, [this, i] { SwitchMethod(i); });
        method_buttons_[static_cast<std::size_t>(i)] = button;
    }
    // Command4's caption is a fixed name, not a translatable text.
    auto* command4 = new QPushButton(QStringLiteral("Zivored"), frame2);
    command4->setObjectName(QStringLiteral("Command4"));
    PlaceTwips(command4, 120, 3960, 2065, 390);
    connect(command4, &QPushButton::clicked, this, [] { OpenWebPage(WebPage::kTutorial); });
    auto* command5 = new QPushButton(frame2);
    SetUiText(command5, this, QT_TR_NOOP("推荐给朋友"));
    command5->setObjectName(QStringLiteral("Command5"));
    PlaceTwips(command5, 120, 4380, 2065, 390);
    connect(command5, &QPushButton::clicked, this, [] { OpenWebPage(WebPage::kRecommendation); });

    auto* frame3 = new QFrame(central_);
    frame3->setObjectName(QStringLiteral("Frame3"));
    frame3->setFrameShape(QFrame::StyledPanel);
    PlaceTwips(frame3, 2460, 780, 7395, 495);
    title_ = new QLabel(frame3);
    title_->setObjectName(QStringLiteral("Label1"));
    PlaceTwips(title_, 60, 150, 7275, 285);

    auto* picture1 = new QFrame(central_);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setFrameShape(QFrame::StyledPanel);
    PlaceTwips(picture1, 60, 5700, 2355, 1575);
    auto* image1 = new QLabel(picture1);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(QPixmap(QStringLiteral(":/images/picture1.png")));
    image1->setAlignment(Qt::AlignCenter);
    // The image is given the frame's rectangle once, at build time.
    image1->setGeometry(picture1->rect());
}

void MainWindow::BuildSimulatorButton() {
    // The button goes into Frame2, which is found by its object name.
    auto* button = new QPushButton(findChild<QFrame*>(QStringLiteral("Frame2")));
    SetUiText(button, this, QT_TR_NOOP("模拟正态数据生成工具"));
    button->setObjectName(QStringLiteral("Command2"));
    PlaceTwips(button, 120, 3540, 2065, 390);
    connect(button, &QPushButton::clicked, this, &MainWindow::ShowSimulator);
}

void MainWindow::ShowSimulator() {
    // Made once on the first click and kept afterwards, so its inputs and output survive hiding.
    // Each finished run is passed to UpdateSimulatorPlot.
    if (!simulator_) {
        simulator_ = new SimulatorWindow(this);
        // The prompts are handed over once, at creation.
        simulator_->SetUserPrompts(prompts_);
        connect(simulator_, &SimulatorWindow::generationFinished, this, &MainWindow::UpdateSimulatorPlot);
    }
    simulator_->show();
    simulator_->raise();
    simulator_->activateWindow();
}

void MainWindow::BuildContainers() {
    two_group_grid_ = new EntryGrid(central_, EntryGridLayout::TwoGroup(),
                                    {&two_group_lists_.list(0), &two_group_lists_.list(1)}, refreshing_entries_);
    three_group_grid_ = new EntryGrid(central_, EntryGridLayout::ThreeGroup(),
                                      {&anova_lists_[0], &anova_lists_[1], &anova_lists_[2]}, refreshing_entries_);
    BuildCountGrids();
    // Both entry grids get the same sunken panel frame.
    for (QFrame* f : {static_cast<QFrame*>(two_group_grid_), static_cast<QFrame*>(three_group_grid_)}) {
        f->setFrameShape(QFrame::Panel);
        f->setFrameShadow(QFrame::Sunken);
    }
    // The row is dropped; only the edited column, that is the group, matters to the recomputation.
    connect(two_group_grid_, &EntryGrid::entryChanged, this,
            [this](int column, int) { OnTwoGroupEntryChanged(column); });
    // The three-group grid always summarises the edited group into the summary grid Text41.
    connect(three_group_grid_, &EntryGrid::entryChanged, this, [this](int column, int) {
        // column indexes anova_lists_ directly, so it is zero-based here. The two-group handler
        // adds one instead, for ComputeGroupStats.
        anova_panel_->SetGroupSummary(column, ComputeAnovaGroupStats(anova_lists_[static_cast<std::size_t>(column)]));
    });
}

void MainWindow::BuildPanels() {
    two_sample_panel_ = new TwoSamplePanel(central_);
    anova_panel_ = new AnovaPanel(central_);
    paired_t_panel_ = new PairedTPanel(central_);
    correlation_panel_ = new CorrelationPanel(central_);
    BuildCountPanels();
}

std::array<ResultPanel*, kMethodCount> MainWindow::Panels() const {
    // Every panel in one array, so ShowEmptyMethod can clear and hide them all in one loop.
    return {two_sample_panel_,        paired_t_panel_, anova_panel_,       fourfold_panel_,
            paired_chi_square_panel_, rxc_panel_,      correlation_panel_, rank_sum_ridit_panel_};
}

QWidget* MainWindow::EntryContainer(int method) const {
    switch (method) {
        case kTwoSampleT:
        case kPairedT:
        case kCorrelation:
            return two_group_grid_;
        case kAnova:
            return three_group_grid_;
        case kFourfoldChiSquare:
        case kPairedChiSquare:
            return fourfold_grid_;
        case kRxCChiSquare:
            return rxc_grid_;
        // Every method not named above falls to the graded grid.
        default:
            return graded_grid_;
    }
}

void MainWindow::CentreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    // adjustSize comes first so that frameGeometry has the final size. On a screen 1920 wide with
    // a frame 1000 wide, the left edge lands at area.x() + 460.
    adjustSize();
    const QRect area = screen->geometry();
    move(area.x() + (area.width() - frameGeometry().width()) / 2,
         area.y() + (area.height() - frameGeometry().height()) / 2);
}

void MainWindow::InstallEntryFilter() {
    // Only the kVisibleRows boxes of each column of the two list grids are filtered; the count
    // grids get none.
    for (EntryGrid* grid : {two_group_grid_, three_group_grid_})
        for (int c = 0; c < grid->columns(); ++c)
            for (int r = 0; r < EntryGridModel::kVisibleRows; ++r) entry_filter_->Install(grid->box(c, r));
    // The flag makes a second RemoveEntryFilter do nothing.
    filter_installed_ = true;
}

void MainWindow::RemoveEntryFilter() {
    if (!filter_installed_) return;
    for (EntryGrid* grid : {two_group_grid_, three_group_grid_})
        for (int c = 0; c < grid->columns(); ++c)
            for (int r = 0; r < EntryGridModel::kVisibleRows; ++r) entry_filter_->Remove(grid->box(c, r));
    filter_installed_ = false;
}

void MainWindow::SwitchMethod(int method) {
    // An out-of-range index is ignored, since ShowEmptyMethod indexes method_buttons_ with it.
    if (method < 0 || method >= kMethodCount) return;
    // Switching with nothing entered loses nothing and is not kept as a step.
    if (CaptureData().HoldsText()) RecordUndoStep();
    ShowEmptyMethod(method);
}

void MainWindow::ShowEmptyMethod(int method) {
    // ShowEmptyMethod itself does not check the range; only SwitchMethod does, and the constructor
    // passes a fixed method.
    current_method_ = method;

    // Every button is set to normal first, then only the chosen one is made bold, so exactly one
    // button is bold.
    for (QPushButton* b : method_buttons_) {
        QFont f = b->font();
        f.setBold(false);
        b->setFont(f);
    }
    QFont bold = method_buttons_[static_cast<std::size_t>(method)]->font();
    bold.setBold(true);
    method_buttons_[static_cast<std::size_t>(method)]->setFont(bold);

    title_->setText(MethodTitle(method));

    // Every list back to 15 empty rows, both scroll bars to 0 with maximum 5, every box empty and
    // the rows numbered 1 to 10. Nothing is left to compute on empty lists.
    two_group_grid_->Reset();
    three_group_grid_->Reset();

    UpdateExchangeActions();

    two_sample_panel_->ClearSummaryBoxes();
    ResetCountGrids();
    // Every panel is cleared, not only the one that was shown; afterwards only the new method's
    // panel is shown.
    for (ResultPanel* panel : Panels()) {
        panel->ClearResults();
        panel->hide();
    }
    resultPanel(method)->show();

    // The fourfold grid serves two methods, so its headings are set for the one chosen.
    if (method == kFourfoldChiSquare || method == kPairedChiSquare)
        fourfold_grid_->SetHeadings(method == kPairedChiSquare);
    QWidget* shown = EntryContainer(method);
    const std::initializer_list<QWidget*> containers = {two_group_grid_, three_group_grid_, rxc_grid_, fourfold_grid_,
                                                        graded_grid_};
    // Exactly one container stays visible: the one EntryContainer picks.
    for (QWidget* c : containers) c->setVisible(c == shown);

    // Focus goes to the first box of whichever grid is shown.
    if (shown == two_group_grid_)
        two_group_grid_->box(0, 0)->setFocus(Qt::OtherFocusReason);
    else if (shown == three_group_grid_)
        three_group_grid_->box(0, 0)->setFocus(Qt::OtherFocusReason);
    else if (auto* count_grid = qobject_cast<CountGrid*>(shown))
        count_grid->FocusFirstBox();
    ScheduleReport();
}

void MainWindow::OnTwoGroupEntryChanged(int column) {
    // Only the methods that use the two-group grid react. The two-sample t test updates just the
    // edited group's summary, while the paired t test and the correlation recompute from sums over
    // both lists.
    switch (current_method_) {
        case kTwoSampleT:
            // column is zero-based, while ComputeGroupStats takes group 1 or 2.
            ComputeGroupStats(column + 1);
            break;
        case kPairedT:
            paired_t_panel_->ShowCaptions(ComputePairedT(two_group_lists_.difference_sums()));
            break;
        case kCorrelation:
            correlation_panel_->ShowCaptions(RecomputeCorrelation(two_group_lists_.pair_sums()));
            break;
        default:
            break;
    }
}

void MainWindow::ComputeGroupStats(int group) {
    // group - 1 turns the group back into the list index.
    const SampleList& list = two_group_lists_.list(group - 1);
    two_sample_panel_->SetGroupSummary(group, ComputeGroupSummary(list.sums()));
}

void MainWindow::ShowAboutBox() {
    // Made on first use and reused, as the simulator is.
    if (!about_box_) about_box_ = new AboutBox(this);
    about_box_->show();
    about_box_->raise();
    about_box_->activateWindow();
}

void MainWindow::ExitProgram() {
    // An export still writing is cancelled first (through the window's close, which waits for it);
    // the program ends once the window has closed.
    if (exchange_runner_->running()) {
        close();
        return;
    }
    RememberWindowPlace();
    RemoveEntryFilter();
    QApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The close is accepted and handed to ExitProgram, so closing the window and the Exit menu
    // item end the program the same way.
    event->accept();
    ExitProgram();
}

}  // namespace vz

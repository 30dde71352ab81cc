/*
 * Builds the main window and switches it between the statistical methods. The constructor creates
 * the menus, toolbar, method buttons, the raw-data entry grids (two-group and three-group), the
 * count grids and one result panel per method, then installs the entry filter and shows the first
 * method. SwitchMethod resets every grid and panel, shows the one container and panel that belong
 * to the chosen method, and writes the method's title into label1_. Edits in the two-group grid
 * are dispatched by comparing that title with each method's title, so label1_'s text acts as the
 * record of the current method. Closing the window quits the whole application.
 */
#include "app/form1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QPixmap>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "app/anova_panel.h"
#include "app/correlation_panel.h"
#include "app/entry_box.h"
#include "app/entry_grid.h"
#include "app/form3.h"
#include "app/form4.h"
#include "app/fourfold_grid.h"
#include "app/methods.h"
#include "app/paired_t_panel.h"
#include "app/result_panel.h"
#include "app/toolbar.h"
#include "app/twips.h"
#include "app/two_sample_panel.h"
#include "app/user_prompts.h"
#include "app/web_pages.h"
#include "entry/group_summary.h"
#include "stats/measurement/correlation.h"
#include "stats/measurement/paired_t.h"

// The icons, pictures and help pages are compiled into the program's library.
static void InitResources() { Q_INIT_RESOURCE(vizezuv); }

namespace vz {

namespace {

constexpr int kClientWidthTwips = 9930;
constexpr int kClientHeightTwips = 7335;
// Indexed by method number, not by position: method 6 sits at 3120, below method 7 at 2700. The
// gap at 3540 is filled by the simulator button, and 3960 and 4380 by the two buttons below it.
constexpr int kButtonTops[kMethodCount] = {180, 600, 1020, 1440, 1860, 2280, 3120, 2700};

}  // namespace

Form1::Form1() {
    InitResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vizezuv V16.0"));
    setWindowIcon(QIcon(QStringLiteral(":/images/vizezuv.png")));

    central_ = new QWidget(this);
    central_->setObjectName(QStringLiteral("Form1Client"));
    central_->setFixedSize(TwipsToPixels(kClientWidthTwips), TwipsToPixels(kClientHeightTwips));
    setCentralWidget(central_);

    BuildMenus();
    BuildToolbar();
    BuildMethodButtons();
    // Must follow BuildMethodButtons, because it finds the button's parent frame by the name
    // "Frame2" given there.
    BuildSimulatorButton();
    // The grids come before the panels; the three-group grid's handler reaches anova_panel_ only
    // when an entry changes, by which time BuildPanels has run.
    BuildContainers();
    BuildPanels();
    BuildGroupMenusAndExchange();

    // Loading the window: the entry filter on every box of the five groups, 15 empty rows in each
    // list, rows numbered 1 to 10, method 0 shown.
    entry_filter_ = new EntryBoxSubclass(this);
    // Needs the grids and entry_filter_ to exist. SwitchMethod then needs every panel, grid and
    // toolbar item built above.
    InstallEntryFilter();
    SwitchMethod(kTwoSampleT);
    // With a fixed size constraint, the window takes its layout's size hint and cannot be resized.
    // CentreOnScreen relies on that size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    CentreOnScreen();
}

Form1::~Form1() = default;

void Form1::BuildMenus() {
    file_menu_ = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    file_menu_->setObjectName(QStringLiteral("文件"));
    import_action_ = file_menu_->addAction(QStringLiteral("从Excel导入数据"));
    import_action_->setObjectName(QStringLiteral("导入"));
    export_action_ = file_menu_->addAction(QStringLiteral("导出数据到Excel"));
    export_action_->setObjectName(QStringLiteral("导出"));
    QAction* separator = file_menu_->addSeparator();
    separator->setObjectName(QStringLiteral("fg"));
    exit_action_ = file_menu_->addAction(QStringLiteral("退出"));
    exit_action_->setObjectName(QStringLiteral("退出"));
    connect(exit_action_, &QAction::triggered, this, &Form1::ExitProgram);

    help_menu_ = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    help_menu_->setObjectName(QStringLiteral("帮助"));
    QAction* home = help_menu_->addAction(QStringLiteral("访问作者主页"));
    home->setObjectName(QStringLiteral("访问作者主页"));
    connect(home, &QAction::triggered, this, [] { OpenWebPage(WebPage::kHome); });
    QAction* about = help_menu_->addAction(QStringLiteral("版本信息"));
    about->setObjectName(QStringLiteral("版本信息"));
    connect(about, &QAction::triggered, this, &Form1::ShowAboutBox);
    QAction* tutorial = help_menu_->addAction(QStringLiteral("医学Zivored"));
    tutorial->setObjectName(QStringLiteral("医学Zivored"));
    connect(tutorial, &QAction::triggered, this, [] { OpenWebPage(WebPage::kTutorial); });
}

void Form1::BuildToolbar() {
    frame1_ = new ToolbarStrip(central_);
    // The indices are the toolbar's item positions. Items 0 and 1 go through the menu actions so
    // both paths run the same handlers. Index 2 and any other index do nothing.
    connect(frame1_, &ToolbarStrip::activated, this, [this](int index) {
        switch (index) {
        case 0: import_action_->trigger(); break;
        case 1: export_action_->trigger(); break;
        case 3: OpenWebPage(WebPage::kTutorial); break;
        case 4: OpenWebPage(WebPage::kHelp); break;
        default: break;
        }
    });
}

void Form1::BuildMethodButtons() {
    auto* frame2 = new QFrame(central_);
    frame2->setObjectName(QStringLiteral("Frame2"));
    frame2->setFrameShape(QFrame::StyledPanel);
    PlaceTwips(frame2, 60, 780, 2355, 4875);
    for (int i = 0; i < kMethodCount; ++i) {
        auto* button = new QPushButton(MethodCaption(i), frame2);
        button->setObjectName(IndexedName("Command1", i));
        PlaceTwips(button, 120, kButtonTops[i], 2065, 390);
        connect(button, &QPushButton::clicked, this, [this, i] { SwitchMethod(i); });
        // Kept by method index. SwitchMethod bolds the button with the same index.
        command1_[static_cast<std::size_t>(i)] = button;
    }
    auto* command4 = new QPushButton(QStringLiteral("Zivored"), frame2);
    command4->setObjectName(QStringLiteral("Command4"));
    PlaceTwips(command4, 120, 3960, 2065, 390);
    connect(command4, &QPushButton::clicked, this, [] { OpenWebPage(WebPage::kTutorial); });
    auto* command5 = new QPushButton(QStringLiteral("推荐给朋友"), frame2);
    command5->setObjectName(QStringLiteral("Command5"));
    PlaceTwips(command5, 120, 4380, 2065, 390);
    connect(command5, &QPushButton::clicked, this, [] { OpenWebPage(WebPage::kRecommendation); });

    auto* frame3 = new QFrame(central_);
    frame3->setObjectName(QStringLiteral("Frame3"));
    frame3->setFrameShape(QFrame::StyledPanel);
    PlaceTwips(frame3, 2460, 780, 7395, 495);
    label1_ = new QLabel(frame3);
    label1_->setObjectName(QStringLiteral("Label1"));
    PlaceTwips(label1_, 60, 150, 7275, 285);

    auto* picture1 = new QFrame(central_);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setFrameShape(QFrame::StyledPanel);
    PlaceTwips(picture1, 60, 5700, 2355, 1575);
    auto* image1 = new QLabel(picture1);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(QPixmap(QStringLiteral(":/images/picture1.png")));
    image1->setAlignment(Qt::AlignCenter);
    // Takes picture1's size as it is now, already set by PlaceTwips just above.
    image1->setGeometry(picture1->rect());
}

void Form1::BuildSimulatorButton() {
    auto* button = new QPushButton(QStringLiteral("模拟正态数据生成工具"), findChild<QFrame*>(QStringLiteral("Frame2")));
    button->setObjectName(QStringLiteral("Command2"));
    PlaceTwips(button, 120, 3540, 2065, 390);
    connect(button, &QPushButton::clicked, this, &Form1::ShowSimulator);
}

void Form1::ShowSimulator() {
    // Created on first use and kept, so later clicks bring the same window back with whatever it
    // last held.
    if (!form4_) form4_ = new Form4(this);
    form4_->show();
    form4_->raise();
    form4_->activateWindow();
}

void Form1::BuildContainers() {
    // The grids keep pointers to lists that are members of this window, and they write into those
    // lists as boxes are edited.
    picture2_ = new EntryGrid(central_, EntryGridLayout::TwoGroup(),
                              {&two_group_lists_.list(0), &two_group_lists_.list(1)}, RefreshingEntries);
    picture6_ = new EntryGrid(central_, EntryGridLayout::ThreeGroup(),
                              {&anova_lists_[0], &anova_lists_[1], &anova_lists_[2]}, RefreshingEntries);
    BuildCountGrids();
    for (QFrame* f : {static_cast<QFrame*>(picture2_), static_cast<QFrame*>(picture6_)}) {
        f->setFrameShape(QFrame::Panel);
        f->setFrameShadow(QFrame::Sunken);
    }
    // The row argument is dropped: each handler recomputes from the whole edited column or from
    // both lists.
    connect(picture2_, &EntryGrid::entryChanged, this, [this](int column, int) { OnTwoGroupEntryChanged(column); });
    // The three-group grid always summarises the edited group into the summary grid Text41.
    connect(picture6_, &EntryGrid::entryChanged, this, [this](int column, int) {
        // Column 0 to 2 picks the matching ANOVA list, and that group's statistics replace its
        // line in the summary.
        anova_panel_->SetGroupSummary(column, ComputeAnovaGroupStats(anova_lists_[static_cast<std::size_t>(column)]));
    });
}

void Form1::BuildPanels() {
    two_sample_panel_ = new TwoSamplePanel(central_);
    // Slot 0 is the two-sample method, the one the constructor shows first.
    picture4_[0] = two_sample_panel_;
    anova_panel_ = new AnovaPanel(central_);
    picture4_[kAnova] = anova_panel_;
    paired_t_panel_ = new PairedTPanel(central_);
    picture4_[kPairedT] = paired_t_panel_;
    correlation_panel_ = new CorrelationPanel(central_);
    picture4_[kCorrelation] = correlation_panel_;
    BuildCountPanels();
    // Any method without a dedicated panel gets a generic ResultPanel. SwitchMethod and its loops
    // need every slot to be filled.
    for (int k = 1; k < kMethodCount; ++k)
        if (!picture4_[static_cast<std::size_t>(k)]) picture4_[static_cast<std::size_t>(k)] = new ResultPanel(central_, k);
}

void Form1::CentreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    // Settles the fixed size first so the frame geometry used below is final. For example, a
    // 1920-pixel-wide screen and an 800-pixel frame give x = (1920 - 800) / 2 = 560.
    adjustSize();
    const QRect area = screen->geometry();
    move(area.x() + (area.width() - frameGeometry().width()) / 2,
         area.y() + (area.height() - frameGeometry().height()) / 2);
}

// Only the kVisibleRows boxes of each column exist as widgets, so these are all the boxes there
// are to filter.
void Form1::InstallEntryFilter() {
    for (EntryGrid* grid : {picture2_, picture6_})
        for (int c = 0; c < grid->columns(); ++c)
            for (int r = 0; r < EntryGridModel::kVisibleRows; ++r) entry_filter_->Install(grid->box(c, r));
    // The flag lets RemoveEntryFilter run once, even though ExitProgram can be reached both from
    // the menu and from the close event.
    filter_installed_ = true;
}

void Form1::RemoveEntryFilter() {
    if (!filter_installed_) return;
    for (EntryGrid* grid : {picture2_, picture6_})
        for (int c = 0; c < grid->columns(); ++c)
            for (int r = 0; r < EntryGridModel::kVisibleRows; ++r) entry_filter_->Remove(grid->box(c, r));
    filter_installed_ = false;
}

void Form1::SwitchMethod(int method) {
    // Out-of-range numbers are ignored, with nothing changed.
    if (method < 0 || method >= kMethodCount) return;
    current_method_ = method;

    // Every button is unbolded first, so only the chosen method's button ends up bold.
    for (QPushButton* b : command1_) {
        QFont f = b->font();
        f.setBold(false);
        b->setFont(f);
    }
    QFont bold = command1_[static_cast<std::size_t>(method)]->font();
    bold.setBold(true);
    command1_[static_cast<std::size_t>(method)]->setFont(bold);

    // Later handlers compare this text with MethodTitle to decide what to compute, so it must be
    // set before any entry can change.
    label1_->setText(MethodTitle(method));

    // Every list back to 15 empty rows, both scroll bars to 0 with maximum 5, every box empty and
    // the rows numbered 1 to 10. Nothing is left to compute on empty lists.
    picture2_->Reset();
    picture6_->Reset();

    // Import and export work only on the raw-data lists, so the menu actions and toolbar items 0
    // and 1 are on just for methods with a raw-data grid.
    const bool exchange = HasRawDataGrid(method);
    import_action_->setEnabled(exchange);
    export_action_->setEnabled(exchange);
    frame1_->item(0)->setItemEnabled(exchange);
    frame1_->item(1)->setItemEnabled(exchange);

    two_sample_panel_->ClearSummaryBoxes();
    ResetCountGrids();
    // This runs after ResetCountGrids, so whatever that recompute put on the R x C and graded
    // panels is cleared again. Their grids keep the totals.
    for (ResultPanel* panel : picture4_) {
        panel->ClearResults();
        panel->hide();
    }
    picture4_[static_cast<std::size_t>(method)]->show();

    // The fourfold grid serves two methods. Its headings are switched to the paired form only for
    // paired chi-square.
    if (method == kFourfoldChiSquare || method == kPairedChiSquare) fourfold_grid_->SetHeadings(method == kPairedChiSquare);
    QWidget* shown = nullptr;
    switch (method) {
    case kTwoSampleT:
    case kPairedT:
    case kCorrelation: shown = picture2_; break;
    case kAnova: shown = picture6_; break;
    case kFourfoldChiSquare:
    case kPairedChiSquare: shown = picture8_; break;
    case kRxCChiSquare: shown = picture7_; break;
    // Every method not listed above falls to the graded grid.
    default: shown = picture9_; break;
    }
    // Exactly one container stays visible.
    for (QWidget* c : {static_cast<QWidget*>(picture2_), static_cast<QWidget*>(picture6_), picture7_, picture8_, picture9_})
        c->setVisible(c == shown);

    if (shown == picture2_) picture2_->box(0, 0)->setFocus(Qt::OtherFocusReason);
    else if (shown == picture6_) picture6_->box(0, 0)->setFocus(Qt::OtherFocusReason);
    else if (auto* count_grid = qobject_cast<CountGrid*>(shown)) count_grid->FocusFirstBox();
}

void Form1::OnTwoGroupEntryChanged(int column) {
    const QString title = label1_->text();
    // The grid's column is 0-based and ComputeGroupStats takes a 1-based group. Paired t and
    // correlation use sums over both lists, so they ignore the column.
    if (title == MethodTitle(kTwoSampleT)) ComputeGroupStats(column + 1);
    else if (title == MethodTitle(kPairedT)) paired_t_panel_->ShowResults(ComputePairedT(two_group_lists_.difference_sums()));
    else if (title == MethodTitle(kCorrelation))
        correlation_panel_->ShowResults(RecomputeCorrelation(two_group_lists_.pair_sums()));
}

void Form1::ComputeGroupStats(int group) {
    // Group 1 or 2 maps to list 0 or 1. For example, an edit in column 1 arrives as group 2 and
    // reads list(1).
    const SampleList& list = two_group_lists_.list(group - 1);
    two_sample_panel_->SetGroupSummary(group, ComputeGroupSummary(list.sums()));
}

void Form1::ShowAboutBox() {
    // Built once and reused, as with the simulator.
    if (!form3_) form3_ = new Form3(this);
    form3_->show();
    form3_->raise();
    form3_->activateWindow();
}

void Form1::ExitProgram() {
    // The filter is taken off every box before the event loop is told to stop.
    RemoveEntryFilter();
    QApplication::quit();
}

void Form1::closeEvent(QCloseEvent* event) {
    // Closing this window ends the program, taking the about box and simulator windows with it.
    event->accept();
    ExitProgram();
}

}  // namespace vz

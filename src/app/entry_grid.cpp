/*
 * Shows two or three columns of EntryBox over an EntryGridModel, which maps the ten visible rows
 * onto list rows through a scroll offset. OnBoxTextChanged cleans each edit, stores it in the
 * model and emits entryChanged. Enter, Down and Up ask the model whether to move the focus or to
 * scroll, and a scroll refills every box. The shared refreshing_ flag is raised around Refill, so
 * textChanged signals caused by the program's setText are ignored. The scroll bar mirrors the
 * model's offset and range with its signals blocked, so only user scrolling reaches OnScrolled.
 */
#include "app/entry_grid.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>

#include "app/twips.h"
#include "app/ui_text.h"
#include "entry/entry_text.h"

namespace vz {

namespace {
const char* const kRowHeading = QT_TRANSLATE_NOOP("vz::EntryGrid", "序号");
// Row r's top is 360 + 300·r twips. For example, row 9 starts at 3060 and its 225-twip box ends at
// 3285, inside the 3375-twip frame.
constexpr int kRowTop = 360;
constexpr int kRowPitch = 300;
constexpr int kBoxHeight = 225;
}  // namespace

// No box tooltip; row heading is Label2(0) and the column headings are Label2(1) and Label2(2).
// Group 1's boxes react to Up on key release, group 2's on key press.
EntryGridLayout EntryGridLayout::TwoGroup() {
    return {"Picture2",
            "Label3",
            "VS1",
            0,
            nullptr,
            {{"Text1", 1260, 2835, 1, QT_TRANSLATE_NOOP("vz::EntryGrid", "第 1 组"), true},
             {"Text2", 4200, 2835, 2, QT_TRANSLATE_NOOP("vz::EntryGrid", "第 2 组"), false}}};
}

// Row heading is Label2(3) and the column headings are Label2(4) to Label2(6). Every box gets the
// Enter/Down tooltip, and the third column is 1815 twips wide instead of 1875.
EntryGridLayout EntryGridLayout::ThreeGroup() {
    return {"Picture6",
            "Label30",
            "VSl1",
            3,
            QT_TRANSLATE_NOOP("vz::EntryGrid", "按回车键或“↓”键输入下一个数据"),
            {{"Text30", 1260, 1875, 4, QT_TRANSLATE_NOOP("vz::EntryGrid", "第 1 组"), false},
             {"Text40", 3240, 1875, 5, QT_TRANSLATE_NOOP("vz::EntryGrid", "第 2 组"), false},
             {"Text50", 5220, 1815, 6, QT_TRANSLATE_NOOP("vz::EntryGrid", "第 3 组"), false}}};
}

EntryGrid::EntryGrid(QWidget* parent, const EntryGridLayout& layout, std::vector<SampleList*> lists, bool& refreshing)
    : QFrame(parent), model_(std::move(lists)), refreshing_(refreshing) {
    setObjectName(QLatin1String(layout.container_name));
    PlaceTwips(this, 2460, 1320, 7395, 3375);

    auto* row_heading = new QLabel(this);
    SetUiText(row_heading, this, kRowHeading);
    row_heading->setObjectName(IndexedName("Label2", layout.row_heading_index));
    PlaceTwips(row_heading, 60, 60, 1155, 255);
    row_heading->setAlignment(Qt::AlignCenter);

    // Rows start numbered 1 to 10; Refill renumbers them from the model once the grid is scrolled.
    for (int r = 0; r < EntryGridModel::kVisibleRows; ++r) {
        auto* label = new QLabel(QString::number(r + 1), this);
        label->setObjectName(IndexedName(layout.row_label_array, r));
        label->setAlignment(Qt::AlignCenter);
        PlaceTwips(label, 0, kRowTop + kRowPitch * r, 1215, kBoxHeight);
        row_labels_.push_back(label);
    }

    // boxes_ is indexed [column][row], with kVisibleRows boxes in each column.
    boxes_.resize(layout.columns.size());
    for (std::size_t c = 0; c < layout.columns.size(); ++c) {
        const auto& col = layout.columns[c];
        auto* heading = new QLabel(this);
        SetUiText(heading, this, col.heading);
        heading->setObjectName(IndexedName("Label2", col.heading_index));
        heading->setAlignment(Qt::AlignCenter);
        PlaceTwips(heading, col.left, 60, col.width, 255);
        // The grid watches its headings, so a right-button release on a heading opens the group
        // menu just as one on a box does.
        heading->installEventFilter(this);
        headings_.push_back(heading);
        for (int r = 0; r < EntryGridModel::kVisibleRows; ++r) {
            auto* box = new EntryBox(this, col.up_on_release);
            box->setObjectName(IndexedName(col.box_array, r));
            if (layout.box_tool_tip) SetUiToolTip(box, this, layout.box_tool_tip);
            PlaceTwips(box, col.left, kRowTop + kRowPitch * r, col.width, kBoxHeight);
            const int column = static_cast<int>(c);
            // column and r are captured by value: a box always reports its fixed screen position,
            // and the model maps that to a list row through the current offset.
            connect(box, &QLineEdit::textChanged, this, [this, column, r] { OnBoxTextChanged(column, r); });
            connect(box, &EntryBox::nextRowRequested, this, [this, column, r] { OnNext(column, r); });
            connect(box, &EntryBox::previousRowRequested, this, [this, column, r] { OnPrevious(column, r); });
            connect(box, &EntryBox::rightButtonReleased, this,
                    [this, column](const QPoint& p) { emit groupMenuRequested(column, p); });
            boxes_[c].push_back(box);
        }
    }

    scroll_bar_ = new QScrollBar(Qt::Vertical, this);
    scroll_bar_->setObjectName(QLatin1String(layout.scroll_bar_name));
    PlaceTwips(scroll_bar_, 7080, 0, 255, 3315);
    scroll_bar_->setSingleStep(1);
    // The page step equals the visible row count, so a page click scrolls by a full screen of
    // rows.
    scroll_bar_->setPageStep(EntryGridModel::kVisibleRows);
    connect(scroll_bar_, &QScrollBar::valueChanged, this, &EntryGrid::OnScrolled);
    SyncScrollBar();
}

void EntryGrid::SyncScrollBar() {
    // The blocker stops setRange and setValue from calling OnScrolled, which would refill the
    // boxes a second time.
    const QSignalBlocker block(scroll_bar_);
    scroll_bar_->setRange(0, model_.max_offset());
    scroll_bar_->setValue(model_.offset());
}

void EntryGrid::Reset() {
    model_.Reset();
    SyncScrollBar();
    Refill();
}

void EntryGrid::Refill() {
    // While this is set, OnBoxTextChanged in every grid sharing the flag returns at once. Text set
    // here is therefore neither cleaned nor stored back.
    refreshing_ = true;
    for (int c = 0; c < columns(); ++c)
        for (int r = 0; r < EntryGridModel::kVisibleRows; ++r)
            box(c, r)->setText(QString::fromStdString(model_.BoxText(c, r)));
    for (int r = 0; r < EntryGridModel::kVisibleRows; ++r)
        row_labels_[static_cast<std::size_t>(r)]->setText(QString::number(model_.RowNumber(r)));
    refreshing_ = false;
}

void EntryGrid::ShowReplacedList(int column) {
    model_.AfterListReplaced(column);
    SyncScrollBar();
    // The boxes show the list's first rows as they are (nothing to store back), and the selected
    // method is recomputed once from the new list.
    Refill();
    // The whole list changed, so one report for row 0 stands for the column.
    emit entryChanged(column, 0);
}

void EntryGrid::ShowImportedLists() {
    model_.AfterListsImported();
    SyncScrollBar();
    Refill();
    // One report per column, since an import replaces every list.
    for (int c = 0; c < columns(); ++c) emit entryChanged(c, 0);
}

void EntryGrid::ShowRestoredLists(GridWindow window) {
    model_.RestoreWindow(window);
    SyncScrollBar();
    Refill();
}

void EntryGrid::OnBoxTextChanged(int column, int row) {
    // A refill is showing list contents, not user input.
    if (refreshing_) return;
    EntryBox* b = box(column, row);
    const std::string typed = b->text().toStdString();
    const std::string cleaned = CleanGridEntry(typed);
    if (cleaned != typed) {
        // The cleaned text is written back with signals blocked, so this handler is not re-entered
        // for its own change.
        const QSignalBlocker block(b);
        b->setText(QString::fromStdString(cleaned));
    }
    b->PutCaretAtEnd();
    // Storing may change max_offset; the scroll bar is resynced only when it did.
    const int old_max = model_.max_offset();
    model_.StoreEntry(column, row, cleaned);
    if (model_.max_offset() != old_max) SyncScrollBar();
    emit entryChanged(column, row);
}

void EntryGrid::OnNext(int column, int row) {
    // kFocusNext moves the focus to the box below. kScrolled shifts the offset instead, so the
    // same box, still focused, now shows the next list row. Any other result does nothing.
    switch (model_.Next(row)) {
        case EntryGridModel::Move::kFocusNext:
            box(column, row + 1)->setFocus(Qt::OtherFocusReason);
            box(column, row + 1)->PutCaretAtEnd();
            break;
        case EntryGridModel::Move::kScrolled:
            SyncScrollBar();
            Refill();
            box(column, row)->PutCaretAtEnd();
            break;
        default:
            break;
    }
}

void EntryGrid::OnPrevious(int column, int row) {
    // Mirrors OnNext: the focus moves up a box, or the rows scroll so the same box shows the
    // previous list row.
    switch (model_.Previous(row)) {
        case EntryGridModel::Move::kFocusPrevious:
            box(column, row - 1)->setFocus(Qt::OtherFocusReason);
            box(column, row - 1)->PutCaretAtEnd();
            break;
        case EntryGridModel::Move::kScrolled:
            SyncScrollBar();
            Refill();
            box(column, row)->PutCaretAtEnd();
            break;
        default:
            break;
    }
}

void EntryGrid::OnScrolled(int value) {
    // The bar's value stays within [0, max_offset], because SyncScrollBar set that range from the
    // model.
    model_.SetOffset(value);
    Refill();
}

bool EntryGrid::eventFilter(QObject* watched, QEvent* event) {
    // Only right-button releases over a column heading are consumed here; every other event goes
    // on to QFrame.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            for (int c = 0; c < columns(); ++c) {
                if (watched == headings_[static_cast<std::size_t>(c)]) {
                    emit groupMenuRequested(c, mouse->globalPosition().toPoint());
                    return true;
                }
            }
        }
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace vz

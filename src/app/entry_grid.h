#pragma once
// An entry grid: ten rows of entry boxes in two or three columns over the value lists, with row
// numbers, column headings and a vertical scroll bar. The two-group grid (Picture2) and the
// three-group grid (Picture6) are both instances of this class, told apart by their layout.

#include <QFrame>
#include <QString>
#include <vector>

#include "app/entry_box.h"
#include "entry/entry_grid_model.h"

class QLabel;
class QScrollBar;

namespace vz {

struct EntryGridLayout {
    struct Column {
        const char* box_array;  // "Text1"
        int left;               // twips
        int width;              // twips
        int heading_index;      // index in the Label2 array
        const char* heading;    // a fixed text of EntryGrid
        bool up_on_release;     // group 1 of the two-group grid reacts on key release
    };
    const char* container_name;   // "Picture2"
    const char* row_label_array;  // "Label3"
    const char* scroll_bar_name;  // "VS1"
    int row_heading_index;        // index of the "序号" heading in Label2
    const char* box_tool_tip;     // a fixed text of EntryGrid, or none
    std::vector<Column> columns;

    static EntryGridLayout TwoGroup();
    static EntryGridLayout ThreeGroup();
};

class EntryGrid : public QFrame {
    Q_OBJECT
public:
    // `refreshing` is the window's RefreshingEntries flag, shared by all grids: set while boxes are
    // refilled from the lists, so that their change handling stores and computes nothing.
    EntryGrid(QWidget* parent, const EntryGridLayout& layout, std::vector<SampleList*> lists, bool& refreshing);

    EntryGridModel& model() { return model_; }
    EntryBox* box(int column, int row) const {
        return boxes_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
    }
    QScrollBar* scrollBar() const { return scroll_bar_; }
    QLabel* heading(int column) const { return headings_[static_cast<std::size_t>(column)]; }
    int columns() const { return model_.columns(); }

    // Lists emptied to 15 rows each, offset 0, maximum 5, boxes emptied, rows numbered 1 to 10.
    void Reset();
    // Fills the ten rows from the lists at the current offset (nothing stored, nothing computed).
    void Refill();
    // After a list was replaced (a paste): scroll to the top, keep every visible row backed by a
    // list row, show the first ten rows and tell the window once that the column changed. The
    // rows are shown as the list holds them, without the boxes' change handling: every row of a
    // replaced list has had the same treatment, whatever its place.
    void ShowReplacedList(int column);
    // After an import gave every list the same rows: scroll to the top, let the last window end
    // on the last row, show the first rows and tell the window once for each column.
    void ShowImportedLists();
    // After the lists were put back as they were (undo, recovery): the window where it was, the
    // boxes refilled; nothing is stored or computed.
    void ShowRestoredLists(GridWindow window);

signals:
    // A box's text was cleaned and stored in its list row.
    void entryChanged(int column, int row);
    // The right button was released over a box or the heading of a column.
    void groupMenuRequested(int column, const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnBoxTextChanged(int column, int row);
    void OnNext(int column, int row);
    void OnPrevious(int column, int row);
    void OnScrolled(int value);
    void SyncScrollBar();

    EntryGridModel model_;
    bool& refreshing_;
    std::vector<std::vector<EntryBox*>> boxes_;
    std::vector<QLabel*> row_labels_;
    std::vector<QLabel*> headings_;
    QScrollBar* scroll_bar_ = nullptr;
};

}  // namespace vz

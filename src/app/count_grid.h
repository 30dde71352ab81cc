#pragma once
// The common part of the three count-data grids (fourfold, R x C, graded data): a fixed set of
// entry boxes, total labels and headings. Every change of a box, typed, pasted or set by the
// program, removes invalid trailing characters from it and then reports the change. These boxes
// keep their ordinary clipboard and context menu.

#include <QFrame>
#include <QString>
#include <array>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;

namespace vz {

class CountGrid : public QFrame {
    Q_OBJECT
public:
    QLineEdit* box(int index) const { return boxes_[static_cast<std::size_t>(index)]; }
    // Empties every box without reporting the changes; the caller recomputes once.
    void ClearEntries();
    void FocusFirstBox();

signals:
    // A box's text changed and has been filtered.
    void cellChanged(int index);

protected:
    enum class Caret { AtEndAfterEveryChange, WhereTheEditLeavesIt };
    CountGrid(QWidget* parent, const char* name, Caret caret);

    // Boxes are added in index order; the tab order follows it.
    QLineEdit* AddBox(const char* array, int index, int left, int top, int width, int height);
    // A label with a fixed text of the derived grid's class (QT_TR_NOOP at the call), shown in the
    // interface language; or with a text that does not change with the language.
    QLabel* AddLabel(const QString& name, const char* source, int left, int top, int width, int height = 255,
                     Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    QLabel* AddLabel(const QString& name, const QString& text, int left, int top, int width, int height = 255,
                     Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    QLabel* AddTotal(int index, int left, int top, int width);
    QLabel* AddTitle(const QString& name, const char* source, int left, int top, int width);

    template <std::size_t N>
    std::array<std::string, N> BoxTexts() const {
        std::array<std::string, N> texts;
        for (std::size_t k = 0; k < N; ++k) texts[k] = BoxText(static_cast<int>(k));
        return texts;
    }
    std::string BoxText(int index) const;
    static void SetCaption(QLabel* label, const std::string& text);

private:
    void OnTextChanged(int index);

    Caret caret_;
    std::vector<QLineEdit*> boxes_;
};

}  // namespace vz

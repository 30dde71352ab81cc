/*
 * Builds the two-sample t panel: captions and six line edits for each group's mean, SD and size,
 * three t captions for the 0.05, 0.01 and 0.001 critical values, and a result line. Any change to
 * any box reruns the whole test from all six texts through the library function
 * vz::ComputeTwoSampleT, and the returned captions are written back.
 */
#include "app/two_sample_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "app/symbol_caption.h"
#include "app/twips.h"
#include "entry/entry_text.h"

namespace vz {

TwoSamplePanel::TwoSamplePanel(QWidget* parent) : ResultPanel(parent, 0) {
    AddCaption(IndexedName("Label3", 10), QT_TR_NOOP("均  数(X1)="), 240, 165);
    AddCaption(IndexedName("Label4", 0), QT_TR_NOOP("标准差(S1)="), 240, 570);
    AddCaption(IndexedName("Label5", 0), QT_TR_NOOP("例  数(N1)="), 240, 990);
    AddCaption(IndexedName("Label3", 11), QT_TR_NOOP("均  数(X2)="), 4260, 165);
    AddCaption(IndexedName("Label4", 1), QT_TR_NOOP("标准差(S2)="), 4260, 570);
    AddCaption(IndexedName("Label5", 1), QT_TR_NOOP("例  数(N2)="), 4260, 990);
    // Boxes 0–2 form the left column and 3–5 the right; k % 3 picks the row, so k = 4 sits at top
    // 540 twips, which is 36 px.
    static constexpr int kTops[3] = {120, 540, 960};
    for (int k = 0; k < 6; ++k) {
        auto* box = new QLineEdit(this);
        box->setObjectName(IndexedName("Text4", k));
        PlaceTwips(box, k < 3 ? 1500 : 5520, kTops[k % 3], 1515, 270);
        summary_boxes_[static_cast<std::size_t>(k)] = box;
        // k is captured by value, so each box reports its own index. textChanged also fires on
        // programmatic setText, so each SetGroupSummary call runs the test three times.
        connect(box, &QLineEdit::textChanged, this, [this, k] { ComputeTwoSampleT(k); });
    }

    struct Critical {
        int label;
        const char* level;
        int left;
    };
    // Each entry gives the value label's number in Label5(n), the subscript level and the left in
    // twips; the captions themselves are Picture5(0..2) in the same order.
    static constexpr Critical kCritical[3] = {{3, "0.05", 300}, {4, "0.01", 2520}, {5, "0.001", 4920}};
    for (std::size_t k = 0; k < critical_.size(); ++k) {
        const Critical& c = kCritical[k];
        SymbolGlyphs glyphs;
        glyphs.symbol = QStringLiteral("t");
        glyphs.subscript = QLatin1String(c.level);
        critical_[k] = new SymbolCaption(this, IndexedName("Picture5", static_cast<int>(k)), glyphs,
                                         IndexedName("Label5", c.label));
        // Only moved here; each caption sizes itself. A top of 1500 twips is 100 px.
        critical_[k]->move(TwipsToPixels(c.left), TwipsToPixels(1500));
    }
    AddCaption(IndexedName("Label5", 2), QT_TR_NOOP("结果判断："), 240, 2040);
    result_ = AddResultCaption(IndexedName("Label5", 6), 1260, 2040, 5400, true);
}

void TwoSamplePanel::ComputeTwoSampleT(int index) {
    ReplaceFullWidthStopsIn(summaryBox(index));
    std::array<std::string, 6> texts;
    // All six boxes are read every time, not only the one that changed.
    for (std::size_t k = 0; k < texts.size(); ++k) texts[k] = summary_boxes_[k]->text().toStdString();
    // The vz:: qualifier is needed because, inside this member, the unqualified name would find
    // the member itself rather than the free function.
    ShowCaptions(vz::ComputeTwoSampleT(texts));
}

void TwoSamplePanel::ShowCaptions(const TwoSampleTCaptions& captions) {
    critical_[0]->setValue(QString::fromStdString(captions.c05));
    critical_[1]->setValue(QString::fromStdString(captions.c01));
    critical_[2]->setValue(QString::fromStdString(captions.c001));
    result_->setText(QString::fromStdString(captions.result));
}

void TwoSamplePanel::SetGroupSummary(int group, const GroupSummaryTexts& summary) {
    // Group 1 fills boxes 0–2; any other value fills boxes 3–5.
    const int first = group == 1 ? 0 : 3;
    summaryBox(first)->setText(QString::fromStdString(summary.mean));
    summaryBox(first + 1)->setText(QString::fromStdString(summary.sd));
    summaryBox(first + 2)->setText(QString::fromStdString(summary.n));
}

void TwoSamplePanel::ClearSummaryBoxes() {
    for (QLineEdit* box : summary_boxes_) box->clear();
}

}  // namespace vz

#include "app/two_sample_panel.h"

#include <QLineEdit>

#include "app/twips.h"

namespace vz {

TwoSamplePanel::TwoSamplePanel(QWidget* parent) : ResultPanel(parent, 0) {
    AddCaption(IndexedName("Label3", 10), QStringLiteral("均  数(X1)="), 240, 165);
    AddCaption(IndexedName("Label4", 0), QStringLiteral("标准差(S1)="), 240, 570);
    AddCaption(IndexedName("Label5", 0), QStringLiteral("例  数(N1)="), 240, 990);
    AddCaption(IndexedName("Label3", 11), QStringLiteral("均  数(X2)="), 4260, 165);
    AddCaption(IndexedName("Label4", 1), QStringLiteral("标准差(S2)="), 4260, 570);
    AddCaption(IndexedName("Label5", 1), QStringLiteral("例  数(N2)="), 4260, 990);
    static constexpr int kTops[3] = {120, 540, 960};
    for (int k = 0; k < 6; ++k) {
        auto* box = new QLineEdit(this);
        box->setObjectName(IndexedName("Text4", k));
        PlaceTwips(box, k < 3 ? 1500 : 5520, kTops[k % 3], 1515, 270);
        text4_[static_cast<std::size_t>(k)] = box;
    }
}

void TwoSamplePanel::SetGroupSummary(int group, const GroupSummaryTexts& summary) {
    const int first = group == 1 ? 0 : 3;
    summaryBox(first)->setText(QString::fromStdString(summary.mean));
    summaryBox(first + 1)->setText(QString::fromStdString(summary.sd));
    summaryBox(first + 2)->setText(QString::fromStdString(summary.n));
}

void TwoSamplePanel::ClearSummaryBoxes() {
    for (QLineEdit* box : text4_) box->clear();
}

}  // namespace vz

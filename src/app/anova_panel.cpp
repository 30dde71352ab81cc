/*
 * Builds the one-way ANOVA result panel and wires its nine summary boxes to the statistics calls.
 * Any edit of a box turns full-width stops into decimal points and reruns ComputeAnovaF on the
 * texts of all nine boxes. A complete F result is kept in anova_result_ and passed at once to the
 * q test, while the LSD-t button uses the kept result. The two ShowCaptions overloads split the
 * output: F captions set the critical values and the F line, pairwise captions fill the three
 * comparison lines. Box k belongs to group k / 3 and holds the mean, SD or size by k % 3.
 */
#include "app/anova_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/symbol_caption.h"
#include "app/twips.h"
#include "app/ui_text.h"

namespace vz {

namespace {

// Twips: the box lefts of the three group columns and the box tops of the three rows.
constexpr int kBoxLefts[3] = {1500, 3600, 5700};
constexpr int kBoxTops[3] = {60, 420, 780};
constexpr int kBoxWidth = 1335;
constexpr int kBoxHeight = 270;
// Tops, in twips, of the three comparison lines inside the frame Shape1.
constexpr int kLineTops[3] = {1200, 1470, 1740};
constexpr double kFSymbolPointSize = 14;

struct SummaryCaption {
    // The array name and index together give the caption's object name through IndexedName.
    const char* array;
    int index;
    const char* text;
};
// The caption to the left of Text41(k).
constexpr SummaryCaption kSummaryCaptions[9] = {
    {"Label3", 13, QT_TRANSLATE_NOOP("vz::AnovaPanel", "均  数  X1=")},
    {"Label4", 3, QT_TRANSLATE_NOOP("vz::AnovaPanel", "标准差  S1=")},
    {"Label5", 32, QT_TRANSLATE_NOOP("vz::AnovaPanel", "例  数  N1=")},
    {"Label3", 12, "X2="},
    {"Label4", 2, "S2="},
    {"Label5", 31, "N2="},
    {"Label3", 14, "X3="},
    {"Label4", 4, "S3="},
    {"Label5", 34, "N3="},
};

}  // namespace

AnovaPanel::AnovaPanel(QWidget* parent) : ResultPanel(parent, 2) {
    // The frame of the comparison lines lies under them.
    auto* shape = new QFrame(this);
    shape->setObjectName(IndexedName("Shape1", 0));
    shape->setFrameShape(QFrame::Box);
    PlaceTwips(shape, 3360, 1140, 3675, 855);

    for (int k = 0; k < 9; ++k) {
        // Example: k = 4 is group 1, row 1: left 3600, top 420, the SD box of the second group.
        const int group = k / 3;
        const int left = kBoxLefts[group];
        const int top = kBoxTops[k % 3];
        // Captions end just before their box: the first column's are long, the others short.
        const int caption_left = group == 0 ? 60 : left - 720;
        QLabel* caption = AddCaption(IndexedName(kSummaryCaptions[k].array, kSummaryCaptions[k].index),
                                     kSummaryCaptions[k].text, caption_left, top, left - 45 - caption_left, kBoxHeight);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* box = new QLineEdit(this);
        box->setObjectName(IndexedName("Text41", k));
        PlaceTwips(box, left, top, kBoxWidth, kBoxHeight);
        // k is captured by value, so each box reports its own index.
        connect(box, &QLineEdit::textChanged, this, [this, k] { OnSummaryChanged(k); });
        summary_boxes_[static_cast<std::size_t>(k)] = box;
    }

    // The same glyphs serve both critical values; only the subscript is changed before the second
    // caption is made.
    SymbolGlyphs f{QStringLiteral("F"), kFSymbolPointSize, QString(), QStringLiteral("0.05")};
    f05_ = new SymbolCaption(this, IndexedName("Picture5", 19), f, IndexedName("Label5", 29));
    f05_->move(TwipsToPixels(240), TwipsToPixels(1200));
    f.subscript = QStringLiteral("0.01");
    f01_ = new SymbolCaption(this, IndexedName("Picture5", 18), f, IndexedName("Label5", 28));
    f01_->move(TwipsToPixels(1800), TwipsToPixels(1200));

    AddCaption(IndexedName("Label5", 33), QT_TR_NOOP("结果判断："), 240, 1680, 1020, 255);
    f_line_ = AddResultCaption(IndexedName("Label5", 26), 1260, 1680, 2070, true);

    // Object names Label10, Label11 and Label12.
    for (int p = 0; p < 3; ++p)
        comparison_[static_cast<std::size_t>(p)] =
            AddResultCaption(QStringLiteral("Label1%1").arg(p), 3420, kLineTops[p], 3585, true);

    auto* q_button = new QPushButton(this);
    SetUiText(q_button, this, QT_TR_NOOP("两两比较q检验"));
    q_button->setObjectName(QStringLiteral("Command15"));
    PlaceTwips(q_button, 3360, 2040, 1695, 375);
    connect(q_button, &QPushButton::clicked, this, &AnovaPanel::ComputePairwiseQ);
    auto* lsd_t_button = new QPushButton(this);
    SetUiText(lsd_t_button, this, QT_TR_NOOP("两两比较LSD-t检验"));
    lsd_t_button->setObjectName(QStringLiteral("Command16"));
    PlaceTwips(lsd_t_button, 5100, 2040, 1935, 375);
    connect(lsd_t_button, &QPushButton::clicked, this, &AnovaPanel::ComputePairwiseLsdT);
}

void AnovaPanel::SetGroupSummary(int group, const GroupSummaryTexts& summary) {
    // Group g's boxes are 3g, 3g + 1 and 3g + 2; group 2 writes boxes 6, 7 and 8. Nothing checks
    // that group is 0 to 2.
    const auto first = static_cast<std::size_t>(3 * group);
    summary_boxes_[first]->setText(QString::fromStdString(summary.mean));
    summary_boxes_[first + 1]->setText(QString::fromStdString(summary.sd));
    summary_boxes_[first + 2]->setText(QString::fromStdString(summary.n));
}

void AnovaPanel::ClearResults() {
    for (QLineEdit* box : summary_boxes_) box->clear();  // each emptying runs the F test, which blanks the lines
    f05_->setValue(QString());
    f01_->setValue(QString());
    f_line_->clear();
    for (QLabel* line : comparison_) line->clear();
    // Needed because the emptied boxes give an incomplete grid, and ComputeAnovaF never replaces
    // the kept result with an incomplete one.
    anova_result_.reset();
}

void AnovaPanel::OnSummaryChanged(int k) {
    // A Chinese input method's full stop becomes a decimal point; nothing else is filtered here.
    ReplaceFullWidthStopsIn(summary_boxes_[static_cast<std::size_t>(k)]);
    ComputeAnovaF();
}

AnovaSummaryTexts AnovaPanel::SummaryTexts() const {
    AnovaSummaryTexts texts;
    for (std::size_t k = 0; k < texts.size(); ++k) texts[k] = summary_boxes_[k]->text().toStdString();
    return texts;
}

void AnovaPanel::ComputeAnovaF() {
    const AnovaFCaptions f = vz::ComputeAnovaF(SummaryTexts());
    ShowCaptions(f);
    // An incomplete grid leaves anova_result_ as it was; only a complete result replaces it and
    // runs the q test.
    if (!f.result) return;
    anova_result_ = f.result;
    ComputePairwiseQ();
}

void AnovaPanel::ComputePairwiseQ() { ShowCaptions(vz::ComputePairwiseQ(SummaryTexts(), anova_result_)); }

void AnovaPanel::ComputePairwiseLsdT() { ShowCaptions(vz::ComputePairwiseLsdT(SummaryTexts(), anova_result_)); }

void AnovaPanel::ShowCaptions(const AnovaFCaptions& captions) {
    if (!captions.result) {
        f_line_->clear();
        for (QLabel* line : comparison_) line->clear();
        return;
    }
    // The critical values are written only for a complete result; an incomplete one leaves those
    // already shown.
    f05_->setValue(QString::fromStdString(captions.critical.c05));
    f01_->setValue(QString::fromStdString(captions.critical.c01));
    f_line_->setText(QString::fromStdString(captions.f_line));
}

void AnovaPanel::ShowCaptions(const PairwiseCaptions& captions) {
    if (captions.blank_f_line) f_line_->clear();
    // The comparison lines go through SetLibraryText, so ComparisonLines can read them back
    // through LibraryTextOf.
    for (std::size_t p = 0; p < comparison_.size(); ++p) SetLibraryText(comparison_[p], captions.lines[p]);
}

std::array<std::string, 3> AnovaPanel::ComparisonLines() const {
    std::array<std::string, 3> lines;
    for (std::size_t p = 0; p < lines.size(); ++p) lines[p] = LibraryTextOf(comparison_[p]);
    return lines;
}

}  // namespace vz

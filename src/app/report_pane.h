#pragma once
// The report pane ReportPane beside the main window's described area: the title "结果报告", the
// report of the current method (ReportText, the three-line tables, the checks and the results
// paragraph), its plot (ReportChart) and the buttons that copy the tables, the paragraph or the
// plot and save the report. The pane only shows what it is given; the main window decides what
// to compute and when. The report is in the pane's report language, Chinese unless set otherwise;
// what is copied and saved follows it.

#include <QFrame>
#include <memory>

#include "app/report_worker.h"

class QChart;
class QChartView;
class QLabel;
class QPushButton;
class QTextBrowser;

namespace vz {

class UserPrompts;

class ReportPane : public QFrame {
    Q_OBJECT
public:
    // The pane's width beside the described area, in pixels at 96 dpi.
    static constexpr int kWidth = 640;

    explicit ReportPane(QWidget* parent);
    ~ReportPane() override;

    void SetUserPrompts(std::shared_ptr<UserPrompts> prompts) { prompts_ = std::move(prompts); }

    // Shows the report and its plot, built in the report language. A plot of kind kNone reads
    // "计算中…" while the report is pending.
    void ShowReport(ReportSource report);
    const ReportView& view() const { return view_; }

    // Builds the shown report and its plot again in the language (Chinese or English); the copied
    // and saved files follow it. Nothing is computed again.
    void SetReportLanguage(ReportLanguage language);
    ReportLanguage reportLanguage() const { return language_; }

    // "复制表格": the tables as HTML (three-line tables whose rules are cell borders) and as
    // tab-separated text, in one clipboard entry.
    void CopyTables();
    // "复制结果描述": the results paragraph as plain text and as HTML with its italics.
    void CopyParagraph();
    // "复制图片": the plot as a PNG picture at 300 dpi.
    void CopyChart();
    // "保存报告…": PDF, ODT or HTML of the whole report, or the plot as PNG or SVG.
    void SaveReport();

signals:
    // A view was shown (the O(1) part at once, the whole report when the worker delivers it).
    void viewShown();

private:
    void ShowView(const ReportView& view);
    void ShowText(const ReportDocument& document);
    // Rewrites the figures that changed in the shown text, in place: the parser of the HTML is the
    // dearest part of a keystroke's report, and between two keystrokes the report keeps its shape.
    // False (nothing changed) when the shape differs or the shown text cannot be matched.
    bool UpdateTextInPlace(const ReportDocument& shown, const ReportDocument& next);
    void ShowPlot(const ReportPlot& plot, bool pending);
    void UpdateButtons();

    ReportSource source_;
    ReportLanguage language_ = ReportLanguage::kChinese;
    ReportView view_;
    std::shared_ptr<UserPrompts> prompts_;
    ReportDocument shown_document_;
    bool text_shown_ = false;
    bool chart_is_placeholder_ = false;  // the chart shows no plot, only a title
    QString placeholder_title_;
    QString last_folder_;

    QLabel* title_ = nullptr;
    QTextBrowser* text_ = nullptr;  // ReportText
    QChartView* chart_ = nullptr;   // ReportChart
    QPushButton* copy_table_ = nullptr;
    QPushButton* copy_text_ = nullptr;
    QPushButton* copy_chart_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace vz

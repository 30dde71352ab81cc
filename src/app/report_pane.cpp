#include "app/report_pane.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/report_chart.h"
#include "app/report_files.h"
#include "app/user_prompts.h"
#include "report/report_writers.h"

namespace vz {

namespace {

const QString kPendingTitle = QStringLiteral("计算中…");

QString HtmlDocument(const std::string& body) {
    return QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>\n%1</body></html>\n")
        .arg(QString::fromStdString(body));
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

ReportPane::ReportPane(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("ReportPane"));
    setFrameShape(QFrame::StyledPanel);
    setFixedWidth(kWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);

    title_ = new QLabel(QStringLiteral("结果报告"), this);
    title_->setObjectName(QStringLiteral("ReportTitle"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    layout->addWidget(title_);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);
    text_ = new QTextBrowser(splitter);
    text_->setObjectName(QStringLiteral("ReportText"));
    text_->setOpenLinks(false);
    text_->setMinimumHeight(80);
    chart_ = new QChartView(splitter);
    chart_->setObjectName(QStringLiteral("ReportChart"));
    chart_->setRenderHint(QPainter::Antialiasing);
    chart_->setMinimumHeight(140);
    splitter->addWidget(text_);
    splitter->addWidget(chart_);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({210, 230});
    layout->addWidget(splitter, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    copy_table_ = NewButton(this, "CopyTable", QStringLiteral("复制表格"));
    copy_text_ = NewButton(this, "CopyText", QStringLiteral("复制结果描述"));
    copy_chart_ = NewButton(this, "CopyChart", QStringLiteral("复制图片"));
    save_ = NewButton(this, "SaveReport", QStringLiteral("保存报告…"));
    for (QPushButton* b : {copy_table_, copy_text_, copy_chart_, save_}) buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(copy_table_, &QPushButton::clicked, this, &ReportPane::CopyTables);
    connect(copy_text_, &QPushButton::clicked, this, &ReportPane::CopyParagraph);
    connect(copy_chart_, &QPushButton::clicked, this, &ReportPane::CopyChart);
    connect(save_, &QPushButton::clicked, this, &ReportPane::SaveReport);

    prompts_ = NewDialogPrompts();
    ShowView({});
}

ReportPane::~ReportPane() = default;

void ReportPane::ShowView(const ReportView& view) {
    view_ = view;
    const QString html = QString::fromStdString(ReportHtml(view.document));
    if (html != shown_html_) {
        // The reader keeps their place in the report while it follows the data.
        const int scrolled = text_->verticalScrollBar()->value();
        text_->setHtml(html);
        text_->verticalScrollBar()->setValue(scrolled);
        shown_html_ = html;
    }
    ShowPlot(view.plot, view.document.pending);
    UpdateButtons();
    emit viewShown();
}

void ReportPane::ShowPlot(const ReportPlot& plot, bool pending) {
    const bool placeholder = plot.kind == ReportPlot::Kind::kNone;
    const QString title = placeholder && pending ? kPendingTitle : QString();
    // An empty chart is drawn once, not again on every keystroke while the figures are pending.
    if (placeholder && chart_is_placeholder_ && title == placeholder_title_ && chart_->chart()) return;
    QChart* previous = chart_->chart();
    std::unique_ptr<QChart> chart = NewReportChart(plot, title);
    // The pane's chart is small: its texts a size smaller than the window's, so that the axes keep
    // their labels.
    QFont small = QApplication::font();
    small.setPointSizeF(small.pointSizeF() - 1);
    chart->legend()->setFont(small);
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsFont(small);
        axis->setTitleFont(small);
    }
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart_->setChart(chart.release());
    delete previous;
    chart_is_placeholder_ = placeholder;
    placeholder_title_ = title;
}

void ReportPane::UpdateButtons() {
    copy_table_->setEnabled(!view_.document.tables.empty());
    copy_text_->setEnabled(!view_.document.paragraph.empty());
    copy_chart_->setEnabled(view_.plot.kind != ReportPlot::Kind::kNone);
    save_->setEnabled(!view_.document.heading.empty());
}

void ReportPane::CopyTables() {
    std::string tables;
    for (const ReportTable& table : view_.document.tables) tables += TableHtml(table);
    auto* data = new QMimeData;
    data->setHtml(HtmlDocument(tables));
    data->setText(QString::fromStdString(TablesTsv(view_.document)));
    QGuiApplication::clipboard()->setMimeData(data);
}

void ReportPane::CopyParagraph() {
    auto* data = new QMimeData;
    data->setHtml(HtmlDocument("<p>" + RichTextHtml(view_.document.paragraph) + "</p>\n"));
    data->setText(QString::fromStdString(view_.document.paragraph.PlainText()));
    QGuiApplication::clipboard()->setMimeData(data);
}

void ReportPane::CopyChart() {
    if (view_.plot.kind == ReportPlot::Kind::kNone) return;
    const QImage image = ReportPlotImage(view_.plot);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    auto* data = new QMimeData;
    data->setImageData(image);
    data->setData(QStringLiteral("image/png"), png);
    QGuiApplication::clipboard()->setMimeData(data);
}

void ReportPane::SaveReport() {
    const QString folder =
        !last_folder_.isEmpty() && QDir(last_folder_).exists() ? last_folder_ : QDir::homePath();
    const FileChoice choice = prompts_->SaveFile(this, QStringLiteral("保存报告"), folder, ReportFileFilters(),
                                                 TypedName::kGetsTypeSuffix);
    const QString chosen = choice.path.trimmed();
    if (chosen.isEmpty()) return;
    last_folder_ = QFileInfo(chosen).absolutePath();
    const ReportFileTarget target = ReportFileTargetFor(chosen, choice.filter);
    std::optional<QString> failure;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        failure = WriteReportFile(target, view_);
        QApplication::restoreOverrideCursor();
    }
    // The texts of the workbook export.
    prompts_->Notice(this, kNoticeTitle,
                     !failure ? QStringLiteral("文件导出成功！")
                              : QStringLiteral("无法导出到“%1”：%2。").arg(target.path, *failure));
}

}  // namespace vz

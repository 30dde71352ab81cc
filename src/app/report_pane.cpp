#include "app/report_pane.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QVBoxLayout>

#include "app/program_settings.h"
#include "app/report_chart.h"
#include "app/report_files.h"
#include "app/ui_text.h"
#include "app/user_prompts.h"
#include "report/report_writers.h"

namespace vz {

namespace {

QString HtmlDocument(const std::string& body) {
    return QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>\n%1</body></html>\n")
        .arg(QString::fromStdString(body));
}

// A button with a fixed text of the pane (QT_TR_NOOP at the call).
QPushButton* NewButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(parent);
    SetUiText(button, "vz::ReportPane", caption);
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

    title_ = new QLabel(this);
    SetUiText(title_, this, QT_TR_NOOP("结果报告"));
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
    text_->document()->setUndoRedoEnabled(false);
    text_->setMinimumHeight(80);
    chart_ = new QChartView(splitter);
    chart_->setObjectName(QStringLiteral("ReportChart"));
    chart_->setRenderHint(QPainter::Antialiasing);
    chart_->setMinimumHeight(140);
    splitter->addWidget(text_);
    splitter->addWidget(chart_);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({270, 170});
    layout->addWidget(splitter, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    copy_table_ = NewButton(this, "CopyTable", QT_TR_NOOP("复制表格"));
    copy_text_ = NewButton(this, "CopyText", QT_TR_NOOP("复制结果描述"));
    copy_chart_ = NewButton(this, "CopyChart", QT_TR_NOOP("复制图片"));
    save_ = NewButton(this, "SaveReport", QT_TR_NOOP("保存报告…"));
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

void ReportPane::ShowReport(ReportSource report) {
    source_ = std::move(report);
    ShowView(source_.View(language_));
}

void ReportPane::SetReportLanguage(ReportLanguage language) {
    if (language == language_) return;
    language_ = language;
    ShowView(source_.View(language_));
}

void ReportPane::ShowView(const ReportView& view) {
    view_ = view;
    ShowText(view.document);
    ShowPlot(view.plot, view.document.pending);
    UpdateButtons();
    emit viewShown();
}

void ReportPane::ShowText(const ReportDocument& document) {
    if (text_shown_ && document == shown_document_) return;
    if (!text_shown_ || !UpdateTextInPlace(shown_document_, document)) {
        // The reader keeps their place in the report while it follows the data.
        const int scrolled = text_->verticalScrollBar()->value();
        text_->setHtml(QString::fromStdString(ReportHtml(document, HtmlReader::kQtRichText)));
        text_->verticalScrollBar()->setValue(scrolled);
    }
    shown_document_ = document;
    text_shown_ = true;
}

namespace {

// The same tables, rows, notes, checks and paragraph in the same places: only figures differ.
bool SameShape(const ReportDocument& a, const ReportDocument& b) {
    if (a.heading != b.heading || a.empty_reason != b.empty_reason || a.pending != b.pending ||
        a.tables.size() != b.tables.size() || a.checks.size() != b.checks.size() ||
        a.paragraph.empty() != b.paragraph.empty())
        return false;
    for (std::size_t t = 0; t < a.tables.size(); ++t) {
        const ReportTable& x = a.tables[t];
        const ReportTable& y = b.tables[t];
        if (x.title != y.title || x.heads != y.heads || x.rows.size() != y.rows.size() ||
            x.notes.size() != y.notes.size())
            return false;
        for (std::size_t r = 0; r < x.rows.size(); ++r)
            if (x.rows[r].size() != y.rows[r].size()) return false;
    }
    return true;
}

// HTML's white space, which a run collapses to one blank (not the no-break or full-width blank).
bool IsHtmlBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

// The text of runs as Qt's HTML reader shows it: every run of blanks one blank, none at the start
// (a last one stays).
QString CollapsedText(const RichText& text) {
    QString out;
    bool after_blank = true;
    for (const QChar c : QString::fromStdString(text.PlainText())) {
        if (IsHtmlBlank(c) && after_blank) continue;
        out += IsHtmlBlank(c) ? QChar(u' ') : c;
        after_blank = IsHtmlBlank(c);
    }
    return out;
}

// Replaces the selected text by the runs, in the format of the text it replaces with the runs'
// italics, subscripts and superscripts; blanks collapse as they do in HTML, and in a cell whose
// figures are kept whole (white-space:nowrap) they are no-break blanks, as Qt's reader makes them.
void ReplaceSelection(QTextCursor& cursor, const RichText& text) {
    const bool no_break = cursor.block().blockFormat().nonBreakableLines();
    const QChar blank = no_break ? QChar(QChar::Nbsp) : QChar(u' ');
    QTextCursor first(cursor.document());
    first.setPosition(std::min(cursor.anchor(), cursor.position()));
    if (cursor.hasSelection()) first.movePosition(QTextCursor::NextCharacter);
    QTextCharFormat base = first.charFormat();
    base.setFontItalic(false);
    base.setVerticalAlignment(QTextCharFormat::AlignNormal);
    cursor.removeSelectedText();
    // A run of blanks keeps its first blank, in the format of the run it starts in; none is kept
    // at the start.
    std::vector<std::pair<QString, QTextCharFormat>> pieces;
    bool after_blank = true;
    for (const TextRun& run : text.runs) {
        QTextCharFormat format = base;
        format.setFontItalic(run.italic);
        if (run.shift == TextRun::Shift::kSubscript) format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        if (run.shift == TextRun::Shift::kSuperscript) format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        QString piece;
        for (const QChar c : QString::fromStdString(run.text)) {
            if (IsHtmlBlank(c) && after_blank) continue;
            piece += IsHtmlBlank(c) ? blank : c;
            after_blank = IsHtmlBlank(c);
        }
        if (!piece.isEmpty()) pieces.emplace_back(piece, format);
    }
    for (const auto& [piece, format] : pieces)
        if (!piece.isEmpty()) cursor.insertText(piece, format);
}

}  // namespace

bool ReportPane::UpdateTextInPlace(const ReportDocument& shown, const ReportDocument& next) {
    if (!SameShape(shown, next)) return false;
    QTextDocument* document = text_->document();

    // The tables in order, and the lines outside them that may change (notes, checks, the
    // paragraph), found in order by their shown text.
    QList<QTextTable*> tables;
    for (QTextFrame* frame : document->rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame)) tables << table;
    if (tables.size() != static_cast<qsizetype>(shown.tables.size())) return false;
    struct Line {
        const RichText* shown;
        const RichText* next;
        QTextBlock block;
    };
    std::vector<Line> lines;
    for (std::size_t t = 0; t < shown.tables.size(); ++t)
        for (std::size_t k = 0; k < shown.tables[t].notes.size(); ++k)
            lines.push_back({&shown.tables[t].notes[k], &next.tables[t].notes[k], {}});
    for (std::size_t k = 0; k < shown.checks.size(); ++k) lines.push_back({&shown.checks[k], &next.checks[k], {}});
    if (!shown.paragraph.empty()) lines.push_back({&shown.paragraph, &next.paragraph, {}});
    std::size_t found = 0;
    for (QTextBlock block = document->begin(); block.isValid() && found < lines.size(); block = block.next()) {
        if (QTextCursor(block).currentTable()) continue;
        // Qt's reader gives the report's last block the blank after it in the HTML.
        const QString text = CollapsedText(*lines[found].shown);
        if (block.text() == text || block.text() == text + u' ') lines[found++].block = block;
    }
    if (found != lines.size()) return false;

    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (std::size_t t = 0; t < shown.tables.size(); ++t) {
        QTextTable* table = tables[static_cast<qsizetype>(t)];
        const std::vector<std::vector<RichText>>& before = shown.tables[t].rows;
        const std::vector<std::vector<RichText>>& after = next.tables[t].rows;
        if (table->rows() != static_cast<int>(before.size()) + 1) {
            cursor.endEditBlock();
            return false;
        }
        for (std::size_t r = 0; r < before.size(); ++r) {
            for (std::size_t c = 0; c < before[r].size(); ++c) {
                if (before[r][c] == after[r][c]) continue;
                const QTextTableCell cell = table->cellAt(static_cast<int>(r) + 1, static_cast<int>(c));
                cursor.setPosition(cell.firstCursorPosition().position());
                cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                ReplaceSelection(cursor, after[r][c]);
            }
        }
    }
    // Later lines first, so that the positions of the earlier ones stay valid.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (*line->shown == *line->next) continue;
        cursor.setPosition(line->block.position());
        cursor.setPosition(line->block.position() + static_cast<int>(CollapsedText(*line->shown).size()),
                           QTextCursor::KeepAnchor);
        ReplaceSelection(cursor, *line->next);
    }
    cursor.endEditBlock();
    return true;
}

void ReportPane::ShowPlot(const ReportPlot& plot, bool pending) {
    const bool placeholder = plot.kind == ReportPlot::Kind::kNone;
    const QString title = placeholder && pending ? QString::fromUtf8(PendingText(language_)) : QString();
    // An empty chart is drawn once, not again on every keystroke while the figures are pending.
    if (placeholder && chart_is_placeholder_ && title == placeholder_title_ && chart_->chart()) return;
    QChart* previous = chart_->chart();
    std::unique_ptr<QChart> chart = NewReportChart(plot, title);
    // The pane's chart is small: its texts a size smaller than the window's, so that the axes keep
    // their labels.
    QFont small = QApplication::font();
    small.setPointSizeF(small.pointSizeF() - 1);
    chart->legend()->setFont(small);
    chart->legend()->setAlignment(Qt::AlignRight);
    QFont small_bold = small;
    small_bold.setBold(true);
    chart->setTitleFont(small_bold);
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
    CopyPlotToClipboard(view_.plot);
}

void ReportPane::SaveReport() {
    SaveReportWithDialog(this, *prompts_, tr("保存报告"), last_folder_, kReportFileFormats, view_);
}

}  // namespace vz

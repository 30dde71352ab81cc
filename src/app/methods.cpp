/*
 * Turns a method index into the caption of its button and the title shown above its data, both
 * looked up at run time through Qt's translation with the context "vz::StatMethod". Each text is
 * kept as a source string plus a disambiguation, so the same Chinese name can be translated once
 * for the button and once for the title. Only the methods with raw-data grids get the entry hint
 * added to their title. An index outside 0 .. kMethodCount − 1 yields an empty string.
 */
#include "app/methods.h"

#include <QCoreApplication>

namespace vz {

namespace {

// A text as marked for translation: the source string and the disambiguation that goes with it to
// the translator.
struct MethodText {
    const char* source;
    const char* comment;  // tells the button's caption from the title's
};

// The buttons' captions. The English ones are short forms where a method's full name does not fit
// its button; the title (Label1) has the room for the full name.
constexpr MethodText kCaptions[kMethodCount] = {
    QT_TRANSLATE_NOOP3("vz::StatMethod", "两样本均数t检验", "method button"),
    QT_TRANSLATE_NOOP3("vz::StatMethod", "配对资料t检验", "method button"),
    QT_TRANSLATE_NOOP3("vz::StatMethod", "方差分析（F检验）", "method button"),
    QT_TRANSLATE_NOOP3("vz::StatMethod", "计数资料卡方检验", "method button"),
    QT_TRANSLATE_NOOP3("vz::StatMethod", "配对资料卡方检验", "method button"),
    QT_TRANSLATE_NOOP3("vz::StatMethod", "多个样本率卡方检验", "method button"),
    QT_TRANSLATE_NOOP3("vz::StatMethod", "直线相关与回归", "method button"),
    QT_TRANSLATE_NOOP3("vz::StatMethod", "秩和检验及Ridit分析", "method button"),
};
// Same source strings as kCaptions but with the "title" disambiguation, so each language can give
// the full name here and a short form on the button.
constexpr MethodText kTitles[kMethodCount] = {
    QT_TRANSLATE_NOOP3("vz::StatMethod", "两样本均数t检验", "title"),
    QT_TRANSLATE_NOOP3("vz::StatMethod", "配对资料t检验", "title"),
    QT_TRANSLATE_NOOP3("vz::StatMethod", "方差分析（F检验）", "title"),
    QT_TRANSLATE_NOOP3("vz::StatMethod", "计数资料卡方检验", "title"),
    QT_TRANSLATE_NOOP3("vz::StatMethod", "配对资料卡方检验", "title"),
    QT_TRANSLATE_NOOP3("vz::StatMethod", "多个样本率卡方检验", "title"),
    QT_TRANSLATE_NOOP3("vz::StatMethod", "直线相关与回归", "title"),
    QT_TRANSLATE_NOOP3("vz::StatMethod", "秩和检验及Ridit分析", "title"),
};
// Shares the "title" disambiguation with kTitles and is only ever added after a title.
constexpr MethodText kEntryHint =
    QT_TRANSLATE_NOOP3("vz::StatMethod", "（按回车键或“↓”键输入下一个数据，按右键复制或粘贴数据）", "title");

// The context must match the one given to QT_TRANSLATE_NOOP3, or no translation is found and the
// source text comes back.
QString Translated(const MethodText& text) {
    return QCoreApplication::translate("vz::StatMethod", text.source, text.comment);
}

}  // namespace

QString MethodCaption(int method) {
    return method >= 0 && method < kMethodCount ? Translated(kCaptions[method]) : QString();
}

bool HasRawDataGrid(int method) {
    return method == kTwoSampleT || method == kPairedT || method == kAnova || method == kCorrelation;
}

QString MethodTitle(int method) {
    if (method < 0 || method >= kMethodCount) return {};
    const QString title = Translated(kTitles[method]);
    // The hint is added with no separator: kPairedT (1) gives its title followed directly by the
    // hint, while kFourfoldChiSquare (3) gives the title alone.
    return HasRawDataGrid(method) ? title + Translated(kEntryHint) : title;
}

}  // namespace vz

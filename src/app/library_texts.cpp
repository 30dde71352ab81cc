/*
 * Translates the texts that the Chinese-only libraries make, using a table built once from
 * kSources. A source without %n goes into a hash for exact lookup. A source with %n becomes an
 * anchored regular expression whose lazy groups capture the parts put in. TranslateLibraryText
 * tries the hash, then each pattern in order, translates each captured part in turn and puts the
 * parts into the translated pattern with FillParts. Text that matches nothing comes back
 * unchanged.
 */
#include "app/library_texts.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <vector>

namespace vz {

namespace {

// Must equal the context written in every QT_TRANSLATE_NOOP below, because the lookup pairs it
// with the stored source.
constexpr const char* kContext = "vz::LibraryTexts";

// Every text the libraries show the user, written as the libraries write it; %1, %2 ... are the parts
// they put in. A pattern's parts are matched shortest first, in the order they stand.
constexpr const char* kSources[] = {
    // stats: the verdicts and the pairwise comparison lines.
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "完全正相关"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "完全负相关"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "当n < 40或理论数(T)< 1时，不适合使用本法。"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "第%1组与第%2组比较：%3"),

    // simulator: the check of the inputs and the notices after a run.
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "提示"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "请把数据填写完整！"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "例数至少为2（一个数据没有标准差）。"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "例数不能超过1000000。"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "小数点后位数须为0到6之间的整数。"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "均数和标准差最多可带9位小数。"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "均数和标准差须小于1000000000。"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "标准差必须大于0。"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "标准差按四位小数计算，第5位及以后的小数须为0。"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "最大值和最小值须填写数字，不限时留空。"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "最小值不能大于最大值。"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "最小值与最大值之间没有可以生成的正数。"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "均数不能小于%1（生成的数据都不小于%2）。"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "均数不能大于%1（生成的数据都不大于%2）。"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts",
                      "例数为%1、小数点后%2位时，生成数据的均数无法恰好等于%3，请调整均数、例数或小数点后位数。"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "在给定的均数、例数、小数点后位数和取值范围下，生成数据的标准差达不到%1。"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "在给定的均数、例数和小数点后位数下，生成数据的标准差无法小到%1。"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "抽到的数据很少落在最小值与最大值之间，已停止生成。请放宽取值范围。"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts",
                      "未能使生成数据的均数和标准差恰好等于要求：当前均数为%1，标准差为%2。"
                      "可调整例数、小数点后位数或取值范围后重新生成。"),

    // exchange: the messages of an import or export and the reasons inside them.
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "无法导入“%1”：%2。"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "无法导出到“%1”：%2。"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "文件已损坏，或不是Excel工作簿"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "找不到读取.xls工作簿的程序vizezuv-xls-reader，请重新安装Vizezuv"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "工作簿设有打开密码（已加密），请在Excel中取消密码后再导入"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "文件是空的"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "工作簿中没有工作表"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "内存不足"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "内存不足，无法生成工作表"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "无法生成工作簿"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "写入工作簿失败（%1）"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "工作簿解压后过大（可能是恶意构造的文件）"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "这不是一个文件"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "文件过大（.xls工作簿最多读取256MB）"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts",
                      "数据有%1行，超过了.xls工作簿的65536行。请改存为.xlsx工作簿（最多1048576行）"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "数据有%1行，超过了工作簿的1048576行"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "第%1行第%2列的文字超过32767个字符"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "文件或文件夹不存在"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "没有访问权限"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "磁盘是只读的"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "磁盘空间不足"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "这是一个文件夹"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "路径中有一部分不是文件夹"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "文件名太长"),
    QT_TRANSLATE_NOOP("vz::LibraryTexts", "系统错误：%1"),
};

// A composed text: its source, the expression that recognises it, and which part each of the
// expression's groups is (1 for %1).
struct Pattern {
    // The source pointer itself, handed back to translate as the lookup key.
    const char* source;
    QRegularExpression expression;
    // parts[g] is the %n number caught by group g + 1.
    std::vector<int> parts;
};

struct Table {
    QHash<QString, const char*> fixed;
    std::vector<Pattern> patterns;
};

const Table& TheTable() {
    // Built once, on first use, by a function-local static initializer; afterwards it is only
    // read.
    static const Table table = [] {
        Table t;
        // Only one digit follows %, so %1 to %9 are recognised; FillParts reads one digit too.
        static const QRegularExpression kPart(QStringLiteral("%(\\d)"));
        for (const char* source : kSources) {
            const QString text = QString::fromUtf8(source);
            Pattern pattern{source, {}, {}};
            QString expression;
            qsizetype from = 0;
            for (QRegularExpressionMatchIterator it = kPart.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                // The literal text between parts is escaped, so characters such as ( or . in a
                // source match only themselves.
                expression += QRegularExpression::escape(text.mid(from, m.capturedStart() - from));
                // The groups are lazy and the whole expression is anchored. For 无法导入“%1”：%2。 and
                // the text 无法导入“a.xlsx”：文件是空的。, group 1 takes a.xlsx and group 2 takes 文件是空的.
                expression += QStringLiteral("(.*?)");
                pattern.parts.push_back(m.captured(1).toInt());
                from = m.capturedEnd();
            }
            // A source with no %n is a fixed text and needs no expression: it goes into the hash,
            // keyed by its Chinese text.
            if (pattern.parts.empty()) {
                t.fixed.insert(text, source);
                continue;
            }
            expression += QRegularExpression::escape(text.mid(from));
            // Anchoring makes the match cover the whole text, so a pattern never matches inside a
            // longer message.
            pattern.expression.setPattern(QRegularExpression::anchoredPattern(expression));
            t.patterns.push_back(std::move(pattern));
        }
        return t;
    }();
    return table;
}

// The translated pattern with its %1, %2 ... replaced in one pass, so that a part which itself
// holds "%2" (a file name) stays as it is.
QString FillParts(const QString& translated, const QStringList& parts) {
    QString out;
    out.reserve(translated.size());
    for (qsizetype i = 0; i < translated.size(); ++i) {
        const QChar c = translated[i];
        // A % followed by a digit outside 1..parts.size(), %0 for instance, is copied as it
        // stands, and so is a % at the very end.
        if (c == u'%' && i + 1 < translated.size() && translated[i + 1].isDigit()) {
            const int k = translated[i + 1].digitValue();
            if (k >= 1 && k <= parts.size()) {
                out += parts[k - 1];
                // Skips the digit already used.
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// Any character at or above 0x80 makes the text non-ASCII.
bool IsAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x80) return false;
    return true;
}

}  // namespace

QString TranslateLibraryText(const QString& text) {
    // Numbers, verdicts ("p < 0.05") and the F line are ASCII: nothing to look up on a keystroke.
    if (IsAscii(text)) return text;
    // The table is built here at the earliest, so an ASCII text never builds it.
    const Table& table = TheTable();
    // Fixed texts are tried first, so an exact text never reaches the regular expressions.
    if (const auto fixed = table.fixed.constFind(text); fixed != table.fixed.cend())
        return QCoreApplication::translate(kContext, fixed.value());
    // Patterns are tried in kSources order, and the first one that matches wins.
    for (const Pattern& pattern : table.patterns) {
        const QRegularExpressionMatch m = pattern.expression.match(text);
        if (!m.hasMatch()) continue;
        QStringList parts;
        for (std::size_t g = 0; g < pattern.parts.size(); ++g) {
            const int part = pattern.parts[g];
            // Parts are placed by their number, not by group order, so a pattern with %2 before %1
            // still fits. A number that is skipped leaves an empty entry.
            if (parts.size() < part) parts.resize(part);
            // Each part is translated in turn. A reason inside 无法导入 comes out translated, while a
            // file name, which is not in the table, comes back as it is.
            parts[part - 1] = TranslateLibraryText(m.captured(static_cast<int>(g) + 1));
        }
        // The translated pattern may order %1 and %2 differently from the Chinese; FillParts
        // places each part by its number.
        return FillParts(QCoreApplication::translate(kContext, pattern.source), parts);
    }
    return text;
}

// Converts from UTF-8 and takes the same path as a QString.
QString TranslateLibraryText(const std::string& text) { return TranslateLibraryText(QString::fromStdString(text)); }

QStringList LibraryTextSources() {
    // The sources in kSources order, fixed texts and patterns alike.
    QStringList sources;
    for (const char* source : kSources) sources << QString::fromUtf8(source);
    return sources;
}

}  // namespace vz

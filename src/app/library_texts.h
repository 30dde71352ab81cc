#pragma once
// The texts the pure libraries make for the user — the correlation's and the fourfold test's
// verdicts, the prefixes of the pairwise comparison lines, the simulator's refusals and notices,
// the exchange's messages — are Chinese and know nothing of languages (the libraries have no Qt).
// The windows show them through TranslateLibraryText. Its table lists every fixed text the
// libraries make and every pattern they compose ("无法导入“%1”：%2。", the parts a library puts in
// as %1, %2 ...), so lupdate finds them and their English comes from the same translation file as
// the windows' own texts. The parts are translated in turn (a reason inside a message); a file name
// or a number stays as it is, and so does a text that is not in the table.

#include <QString>
#include <QStringList>
#include <string>

namespace vz {

// The library's text in the interface language.
QString TranslateLibraryText(const QString& text);
QString TranslateLibraryText(const std::string& text);

// The Chinese sources of the table, fixed texts and patterns alike (for the tests that check that
// each one has its translation).
QStringList LibraryTextSources();

}  // namespace vz

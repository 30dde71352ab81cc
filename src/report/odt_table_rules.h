#pragma once
// The three rules of a journal's table (三线表) put into an ODF text document's content.xml as
// borders of the table cells, where LibreOffice and WPS read them: a 1.5 pt rule above the heads,
// 0.75 pt under them and 1.5 pt under the last row, no vertical rules. Qt's ODF writer leaves the
// borders of the cells out, so the report's ODT is written by Qt and its content.xml rewritten here.

#include <string>
#include <string_view>

namespace vz {

// `content` (a content.xml) with every cell of every table given a style of its own row's rules:
// the cells of the first row a 1.5 pt top and a 0.75 pt bottom border, the cells of the last row a
// 1.5 pt bottom border (a table of one row both 1.5 pt), the rows between none, and no left or right
// border anywhere. Each such style copies the cell's own automatic style (its padding, alignment)
// under a new name and replaces only its borders; nothing else of the text changes. A table inside
// a cell gets the rules of its own rows.
std::string WithThreeLineRules(std::string_view content);

}  // namespace vz

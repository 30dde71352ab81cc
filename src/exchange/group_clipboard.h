#pragma once
// The clipboard text of one data group, in both directions: plain text, one row per line, lines
// ended by carriage return and line feed.

#include <string>
#include <string_view>
#include <vector>

#include "exchange/cell_column.h"
#include "exchange/exchange_progress.h"

namespace vz {

// Every row of the group in order, each followed by CR LF; empty rows give empty lines.
std::string GroupClipboardText(const std::vector<std::string>& rows);

// The rows a paste stores. The text is split into lines (CR LF, and also a lone LF or CR as other
// programs on this platform end lines). A line holding tab-separated cells (several spreadsheet
// columns) counts with its first cell only. Each line that holds a leading number (blanks ignored,
// "12kg" -> 12) becomes the plain text of that number, zero and negative values included. Lines
// without a number are dropped before the first number and after the last; between numbers they
// become empty rows, so the rows stay aligned with the other group's. The progress counts the
// bytes of the text; after a cancel through it the rows are incomplete and to be dropped.
std::vector<std::string> ParseGroupClipboardText(std::string_view text, ExchangeProgress* progress = nullptr);

// What a row keeps of one pasted line or one imported cell: the plain text of its leading number
// (blanks ignored, "12kg" -> "12", "3*" -> "3", zero and negative values included), or the empty
// text when it holds no number ("第1组", "NA", "TRUE").
std::string GroupRowText(std::string_view line);

// The cells of an imported column, as the workbook readers hold them, made the rows of a group in
// place: every cell through GroupRowText whatever its row, as a paste treats every line, each
// keeping its row so that the groups stay paired. After a cancel through the progress the column
// is left half done.
void MakeGroupRows(CellColumn& cells, ExchangeProgress* progress = nullptr);

}  // namespace vz

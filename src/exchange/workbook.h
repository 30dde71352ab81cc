#pragma once
// Workbook files holding the data groups: the first sheet, group g in column g, values from row 1
// down, no header row. Writes .xls (BIFF8 in an OLE2 compound file) and .xlsx; reads both,
// telling them apart by their content. Every failure comes back as a message for the user that
// names the file and the reason; nothing here shows anything.

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/cell_column.h"
#include "exchange/exchange_progress.h"
#include "exchange/sheet_shape.h"

namespace vz {

namespace workbook {
class FileBeside;
}

enum class WorkbookFormat { kXls, kXlsx };

// The format a file name asks for by its ending (".xls" or ".xlsx", any letter case).
std::optional<WorkbookFormat> WorkbookFormatOfName(std::string_view path);

// The path an export writes: the chosen name when it already ends in ".xls" or ".xlsx" (any
// case; the format then follows that ending), otherwise the name with the extension of the
// format the user picked appended.
struct ExportTarget {
    std::string path;
    WorkbookFormat format;
};
ExportTarget ExportTargetFor(std::string_view chosen, WorkbookFormat picked);

struct ExchangeOutcome {
    bool ok = false;
    bool cancelled = false;  // the user cancelled through the progress: nothing to tell
    std::string message;     // for the user when !ok and not cancelled
};

// Writes the columns into the first sheet of a new workbook at `path`: a numeric text becomes a
// number cell, any other text a text cell, an empty text no cell. Rows run to the last non-empty
// text; a sheet that would need more rows than the format holds is not written. The file is
// written beside the target under a temporary name and renamed into place, so a failure or a
// cancel leaves an existing file as it was and no file behind.
ExchangeOutcome WriteWorkbook(const std::string& path, WorkbookFormat format, std::span<const SheetColumn> columns,
                              ExchangeProgress* progress = nullptr);
// The same for columns held as vectors of texts.
ExchangeOutcome WriteWorkbook(const std::string& path, WorkbookFormat format,
                              std::span<const WorkbookColumn* const> columns, ExchangeProgress* progress = nullptr);

// The same export in two steps, for a writer on a worker thread whose user may still cancel: the
// workbook is written in full beside the target, and only PutInPlace (on the thread that knows
// the user's last word) renames it onto the target. Dropped without that, it removes its file.
class WrittenWorkbook {
public:
    WrittenWorkbook();
    WrittenWorkbook(WrittenWorkbook&&) noexcept;
    WrittenWorkbook& operator=(WrittenWorkbook&&) noexcept;
    ~WrittenWorkbook();

    // Of the writing; PutInPlace only when ok.
    const ExchangeOutcome& outcome() const { return outcome_; }
    ExchangeOutcome PutInPlace();

private:
    friend WrittenWorkbook WriteWorkbookBeside(const std::string&, WorkbookFormat, std::span<const SheetColumn>,
                                               ExchangeProgress*);
    std::string path_;
    ExchangeOutcome outcome_;
    std::unique_ptr<workbook::FileBeside> file_;
};
WrittenWorkbook WriteWorkbookBeside(const std::string& path, WorkbookFormat format,
                                    std::span<const SheetColumn> columns, ExchangeProgress* progress = nullptr);
WrittenWorkbook WriteWorkbookBeside(const std::string& path, WorkbookFormat format,
                                    std::span<const WorkbookColumn* const> columns,
                                    ExchangeProgress* progress = nullptr);

struct ImportedSheet {
    ExchangeOutcome outcome;
    // When ok: `column_count` columns of exactly R + kImportFillerRows rows each, R being the last
    // row that holds a cell in those columns. A number cell gives the plain text of its value.
    std::vector<CellColumn> columns;
    std::size_t used_rows = 0;  // R
};

// Reads the first worksheet of the workbook at `path` (a BIFF .xls or an .xlsx, whatever the
// file's name says). A cancel through the progress gives no columns and outcome.cancelled.
ImportedSheet ReadWorkbook(const std::string& path, int column_count, ExchangeProgress* progress = nullptr);
// The same for a workbook held in memory (the name is used only in messages).
ImportedSheet ReadWorkbookBytes(std::string_view bytes, const std::string& name, int column_count);

}  // namespace vz

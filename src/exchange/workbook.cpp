// The front of the workbook files: the format of a name, the reader a file's content asks for and
// the writer its extension asks for, and the messages that name the file.

#include "exchange/workbook.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "exchange/atomic_file.h"
#include "exchange/compound_file.h"
#include "exchange/failure_reasons.h"
#include "exchange/scratch_file.h"
#include "exchange/sheet_cells.h"
#include "exchange/xls_reader.h"
#include "exchange/xls_writer.h"
#include "exchange/xlsx_reader.h"
#include "exchange/xlsx_writer.h"

namespace vz {

namespace {

using namespace workbook;

// Lowers only the text's letters, so `ending` must be given in lowercase; a text shorter than the
// ending never matches.
bool EndsWithNoCase(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    const std::string_view tail = text.substr(text.size() - ending.size());
    return std::equal(tail.begin(), tail.end(), ending.begin(),
                      [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

// Import and export messages put the file's name in quotes before the reason.
std::string ImportFailure(const std::string& name, std::string_view reason) {
    return "无法导入“" + name + "”：" + std::string(reason) + "。";
}

std::string ExportFailure(const std::string& name, std::string_view reason) {
    return "无法导出到“" + name + "”：" + std::string(reason) + "。";
}

constexpr std::size_t kMiB = 1024 * 1024;
constexpr std::size_t kXlsMaxFileBytes = 256 * kMiB;

// The count is one past the last non-empty text in any column, so trailing empty texts are never
// written. Each column is scanned from its end only down to the best count so far: a column with a
// text at index 2 gives 3, then a 10-row column of empty texts checks only k = 10 down to 4 and
// leaves 3.
std::size_t RowsToWrite(std::span<const SheetColumn> columns) {
    std::size_t rows = 0;
    for (const SheetColumn& column : columns)
        for (std::size_t k = column.size(); k > rows; --k)
            if (!column.Text(k - 1).empty()) {
                rows = k;
                break;
            }
    return rows;
}

// Each SheetColumn refers to the vector it is made over, so the vectors must outlive the returned
// columns.
std::vector<SheetColumn> ColumnsOver(std::span<const WorkbookColumn* const> texts) {
    std::vector<SheetColumn> columns;
    columns.reserve(texts.size());
    for (const WorkbookColumn* column : texts) columns.push_back(SheetColumn::Over(*column));
    return columns;
}

// substr clamps to the string, so bytes shorter than the magic never match.
bool HasPrefix(std::string_view bytes, std::string_view magic) { return bytes.substr(0, magic.size()) == magic; }
constexpr std::string_view kZipMagic("PK\x03\x04", 4);
constexpr std::string_view kEmptyZipMagic("PK\x05\x06", 4);
constexpr std::string_view kOle2Magic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// A cancel gives no message, any other error becomes the import message, and on success every
// column gets the same length.
ImportedSheet Finish(SheetCells cells, const std::string& name, int column_count) {
    ImportedSheet sheet;
    if (cells.error == kCancelled) {
        sheet.outcome.cancelled = true;
        return sheet;
    }
    if (!cells.error.empty()) {
        sheet.outcome.message = ImportFailure(name, cells.error);
        return sheet;
    }
    // Columns the reader did not give are added empty, and any beyond column_count are dropped.
    cells.columns.resize(static_cast<std::size_t>(column_count));
    for (const CellColumn& column : cells.columns) {
        std::size_t used = column.size();
        while (used > sheet.used_rows && column.Text(used - 1).empty()) --used;
        sheet.used_rows = std::max(sheet.used_rows, used);
    }
    for (CellColumn& column : cells.columns) {
        // Every column ends up exactly used_rows + kImportFillerRows long: 5 used rows give 19.
        column.Resize(sheet.used_rows + kImportFillerRows);
        // Room made for more rows than the sheet holds (its stated size was larger) is given back,
        // and so is that of texts put again.
        column.ShrinkToFit();
    }
    sheet.columns = std::move(cells.columns);
    sheet.outcome.ok = true;
    return sheet;
}

}  // namespace

std::optional<WorkbookFormat> WorkbookFormatOfName(std::string_view path) {
    if (EndsWithNoCase(path, ".xls")) return WorkbookFormat::kXls;
    if (EndsWithNoCase(path, ".xlsx")) return WorkbookFormat::kXlsx;
    return std::nullopt;
}

ExportTarget ExportTargetFor(std::string_view chosen, WorkbookFormat picked) {
    // Example: "a.XLS" stays as it is with kXls whatever was picked, and "data" with kXlsx picked
    // becomes "data.xlsx".
    if (const auto named = WorkbookFormatOfName(chosen)) return {std::string(chosen), *named};
    return {std::string(chosen) + (picked == WorkbookFormat::kXls ? ".xls" : ".xlsx"), picked};
}

WrittenWorkbook::WrittenWorkbook() = default;
WrittenWorkbook::WrittenWorkbook(WrittenWorkbook&&) noexcept = default;
WrittenWorkbook& WrittenWorkbook::operator=(WrittenWorkbook&&) noexcept = default;
WrittenWorkbook::~WrittenWorkbook() = default;

ExchangeOutcome WrittenWorkbook::PutInPlace() {
    // Returns the stored outcome unchanged when writing failed or the file was already put in
    // place, so a second call repeats the first result.
    if (!outcome_.ok || !file_) return outcome_;
    const std::string error = file_->PutInPlace();
    // The file is let go whether or not the rename succeeded, so the rename is tried at most once.
    file_.reset();
    outcome_ =
        error.empty() ? ExchangeOutcome{true, false, {}} : ExchangeOutcome{false, false, ExportFailure(path_, error)};
    return outcome_;
}

WrittenWorkbook WriteWorkbookBeside(const std::string& path, WorkbookFormat format,
                                    std::span<const SheetColumn> columns, ExchangeProgress* progress) {
    WrittenWorkbook written;
    written.path_ = path;
    const std::size_t rows = RowsToWrite(columns);
    // The .xls limit is checked first so its message can point to .xlsx; both checks come before
    // any file is made.
    if (format == WorkbookFormat::kXls && rows > kXlsMaxRows) {
        written.outcome_.message =
            ExportFailure(path, "数据有" + std::to_string(rows) +
                                    "行，超过了.xls工作簿的65536行。请改存为.xlsx工作簿（最多1048576行）");
        return written;
    }
    if (rows > kXlsxMaxRows) {
        written.outcome_.message = ExportFailure(path, "数据有" + std::to_string(rows) + "行，超过了工作簿的1048576行");
        return written;
    }

    auto file = std::make_unique<FileBeside>(path);
    // The writer fills the temporary path given to the lambda and returns an empty text on
    // success, otherwise the reason.
    const std::string error = file->Write([&](const std::string& temp) {
        return format == WorkbookFormat::kXls ? WriteXlsFile(temp, columns, rows, progress)
                                              : WriteXlsxFile(temp, columns, rows, progress);
    });
    // A cancel seen after the writer returned still counts; only on success is the file moved into
    // `written` to wait for PutInPlace.
    if (error == kCancelled || IsCancelled(progress)) {
        written.outcome_.cancelled = true;
    } else if (!error.empty()) {
        written.outcome_.message = ExportFailure(path, error);
    } else {
        written.outcome_.ok = true;
        written.file_ = std::move(file);
    }
    return written;
}

WrittenWorkbook WriteWorkbookBeside(const std::string& path, WorkbookFormat format,
                                    std::span<const WorkbookColumn* const> columns, ExchangeProgress* progress) {
    return WriteWorkbookBeside(path, format, ColumnsOver(columns), progress);
}

ExchangeOutcome WriteWorkbook(const std::string& path, WorkbookFormat format, std::span<const SheetColumn> columns,
                              ExchangeProgress* progress) {
    WrittenWorkbook written = WriteWorkbookBeside(path, format, columns, progress);
    return written.PutInPlace();
}

ExchangeOutcome WriteWorkbook(const std::string& path, WorkbookFormat format,
                              std::span<const WorkbookColumn* const> columns, ExchangeProgress* progress) {
    return WriteWorkbook(path, format, ColumnsOver(columns), progress);
}

ImportedSheet ReadWorkbook(const std::string& path, int column_count, ExchangeProgress* progress) {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return Finish({SystemErrorText(errno), {}}, path, column_count);
    struct stat st {};
    char head[8] = {};
    const bool stated = fstat(fd, &st) == 0;
    const ssize_t got = stated && S_ISREG(st.st_mode) ? read(fd, head, sizeof head) : -1;
    // errno is taken before close, which may change it.
    const int read_error = errno;
    close(fd);
    // A directory or other non-regular file is refused before its size or content is looked at.
    if (!stated || !S_ISREG(st.st_mode)) return Finish({"这不是一个文件", {}}, path, column_count);
    if (got < 0) return Finish({SystemErrorText(read_error), {}}, path, column_count);
    // An empty file gets its own reason before the magic is tested.
    if (st.st_size == 0) return Finish({kEmptyFile, {}}, path, column_count);
    // The magic holds fewer than 8 bytes when the file is that short, and HasPrefix then fails for
    // the longer signatures.
    const std::string_view magic(head, static_cast<std::size_t>(got));

    if (HasPrefix(magic, kZipMagic) || HasPrefix(magic, kEmptyZipMagic))
        return Finish(ReadXlsxFile(path, column_count, progress), path, column_count);
    if (HasPrefix(magic, kOle2Magic)) {
        // The size limit applies only to compound files; zip content goes to the .xlsx reader
        // whatever its size.
        if (static_cast<std::size_t>(st.st_size) > kXlsMaxFileBytes)
            return Finish({"文件过大（.xls工作簿最多读取256MB）", {}}, path, column_count);
        // An .xlsx encrypted with a password is a compound file holding an "EncryptedPackage".
        if (CompoundFileHasStream(path, "EncryptedPackage")) return Finish({kEncrypted, {}}, path, column_count);
        return Finish(ReadXlsFile(path, column_count, progress), path, column_count);
    }
    return Finish({kDamaged, {}}, path, column_count);
}

ImportedSheet ReadWorkbookBytes(std::string_view bytes, const std::string& name, int column_count) {
    if (bytes.empty()) return Finish({kEmptyFile, {}}, name, column_count);
    if (HasPrefix(bytes, kZipMagic) || HasPrefix(bytes, kEmptyZipMagic))
        return Finish(ReadXlsxMemory(bytes, column_count), name, column_count);
    if (!HasPrefix(bytes, kOle2Magic)) return Finish({kDamaged, {}}, name, column_count);
    // The .xls reader works on files: the bytes go to a private temporary file first.
    ScratchFile file("vizezuv-import-");
    if (!file.created()) return Finish({SystemErrorText(file.error()), {}}, name, column_count);
    // The scratch file goes through ReadWorkbook, without progress, so the same checks apply; it
    // is removed when `file` goes out of scope.
    ImportedSheet sheet = file.WriteAndClose(bytes) ? ReadWorkbook(file.path(), column_count)
                                                    : Finish({SystemErrorText(file.error()), {}}, name, column_count);
    if (!sheet.outcome.ok) {
        // Messages from reading the scratch file name its path; the first occurrence is replaced
        // by the caller's name.
        const std::size_t at = sheet.outcome.message.find(file.path());
        if (at != std::string::npos) sheet.outcome.message.replace(at, file.path().size(), name);
    }
    return sheet;
}

}  // namespace vz

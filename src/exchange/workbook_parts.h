#pragma once
// The pieces the workbook readers and writers share inside this library.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/workbook.h"

namespace vz::workbook {

// Reasons shown after the file's name in a message.
inline constexpr const char* kDamaged = "文件已损坏，或不是Excel工作簿";
inline constexpr const char* kEncrypted = "工作簿设有打开密码（已加密），请在Excel中取消密码后再导入";
inline constexpr const char* kEmptyFile = "文件是空的";
inline constexpr const char* kNoWorksheet = "工作簿中没有工作表";

// The cells a reader found in the first columns of the first worksheet; columns may differ in
// length. `error` is empty on success, else the reason.
struct SheetCells {
    std::string error;
    std::vector<WorkbookColumn> columns;
};

// Stores a cell's text, growing the column as needed (row and column counted from 0).
void PutCell(SheetCells& cells, std::size_t row, std::size_t column, std::string text);

SheetCells ReadXlsxFile(const std::string& path, int column_count);
SheetCells ReadXlsxMemory(std::string_view bytes, int column_count);
SheetCells ReadXlsFile(const std::string& path, int column_count);

// The writers put the cells into `path` (a temporary file the caller renames); `rows` is the
// number of rows to write. An empty result is success, otherwise the reason.
std::string WriteXlsxFile(const std::string& path, std::span<const WorkbookColumn* const> columns, std::size_t rows);
std::string WriteXlsFile(const std::string& path, std::span<const WorkbookColumn* const> columns, std::size_t rows);

// The reason given when a text is longer than a cell holds (32767 characters).
std::string TextTooLongReason(std::size_t row, std::size_t column);
// Sets up libgsf once per process.
void EnsureGsf();

// Writes a compound file holding one stream; an empty result is success, otherwise the reason.
std::string WriteCompoundFile(const std::string& path, const char* stream_name, const std::string& stream);

// A text written as a number cell: a numeric text with a finite value.
bool NumberCellValue(std::string_view text, double& value);

// The text a spreadsheet date serial shows as a date, a date and time or a time
// ("2024-01-05", "2024-01-05 13:30:00", "13:30:00"); the plain number when the serial is out of
// the calendar's range.
enum class DateKind { kNone, kDate, kDateTime, kTime };
std::string DateSerialText(double serial, DateKind kind, bool date1904);
// Whether a number format shows a date, a time or both (the first section of the code).
DateKind DateKindOfFormatCode(std::string_view code);
DateKind DateKindOfBuiltInFormat(int id);

// The reason for a failed system call, in words for the user.
std::string SystemErrorText(int error_number);

}  // namespace vz::workbook

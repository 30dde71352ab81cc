// The .xlsx writer: libxlsxwriter in its constant-memory mode, which streams the rows in order.

#include <xlsxwriter.h>

#include "exchange/workbook_parts.h"

namespace vz::workbook {

std::string WriteXlsxFile(const std::string& path, std::span<const WorkbookColumn* const> columns, std::size_t rows) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
    if (!book) return "无法创建工作簿";
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    std::string error;
    if (!sheet) error = "无法创建工作表";
    for (std::size_t r = 0; error.empty() && r < rows; ++r) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const WorkbookColumn& column = *columns[c];
            if (r >= column.size() || column[r].empty()) continue;
            const std::string& text = column[r];
            double value = 0;
            const auto row = static_cast<lxw_row_t>(r);
            const auto col = static_cast<lxw_col_t>(c);
            const lxw_error e = NumberCellValue(text, value) ? worksheet_write_number(sheet, row, col, value, nullptr)
                                                             : worksheet_write_string(sheet, row, col, text.c_str(), nullptr);
            if (e == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED) {
                error = TextTooLongReason(r, c);
                break;
            }
            if (e != LXW_NO_ERROR) {
                error = std::string("写入单元格失败（") + lxw_strerror(e) + "）";
                break;
            }
        }
    }
    const lxw_error closed = workbook_close(book);  // also frees the workbook
    if (error.empty() && closed != LXW_NO_ERROR) error = std::string("写入工作簿失败（") + lxw_strerror(closed) + "）";
    return error;
}

}  // namespace vz::workbook

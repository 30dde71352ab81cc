// vizezuv-xls-reader PATH COLUMNS: FreeXL's reading of the first COLUMNS columns of the first
// worksheet of the .xls file at PATH, sent on standard output. The program starts it as a process
// of its own (freexl_child.h): a damaged workbook that upsets FreeXL (its memory errors were
// found by fuzzing) costs this process, never the program.
//
// It writes records, each a kind byte and 32-bit little-endian numbers:
//   'C' row column length text   a cell (row and column counted from 0)
//   'E' length text              the reason the file cannot be read (failure_reasons.h); the last
//   'D'                          every cell sent; the last
// and exits 0. Dates come as FreeXL gives them ("2024-01-05", "2024-01-05 13:30:00", "13:30:00");
// FreeXL passes over formula cells and reads booleans as 1 and 0 and errors as empty cells.

#include <freexl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "exchange/failure_reasons.h"
#include "exchange/little_endian.h"

namespace vz::workbook {
namespace {

// The records, written out in pieces of about 64 KiB; a failed write (the program has stopped
// listening) ends the process.
class Records {
public:
    void Cell(unsigned int row, unsigned short column, std::string_view text) {
        if (text.empty()) return;
        out_ += 'C';
        PutU32(out_, row);
        PutU32(out_, column);
        PutU32(out_, static_cast<std::uint32_t>(text.size()));
        out_ += text;
        if (out_.size() >= 65536) Flush();
    }
    void Failure(std::string_view reason) {
        out_ += 'E';
        PutU32(out_, static_cast<std::uint32_t>(reason.size()));
        out_ += reason;
        Flush();
    }
    void Done() {
        out_ += 'D';
        Flush();
    }

private:
    void Flush() {
        for (std::size_t at = 0; at < out_.size();) {
            const ssize_t n = write(STDOUT_FILENO, out_.data() + at, out_.size() - at);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) _exit(1);
            at += static_cast<std::size_t>(n);
        }
        out_.clear();
    }
    std::string out_;
};

class FreeXlHandle {
public:
    ~FreeXlHandle() {
        if (handle_) freexl_close(handle_);
    }
    const void** out() { return &handle_; }
    const void* get() const { return handle_; }

private:
    const void* handle_ = nullptr;
};

std::string OpenFailure(int code) {
    switch (code) {
        case FREEXL_FILE_NOT_FOUND:
            return SystemErrorText(ENOENT);
        case FREEXL_INSUFFICIENT_MEMORY:
            return kOutOfMemory;
        default:
            return kDamaged;
    }
}

// Sends the cells, then 'D'; or 'E' and the reason.
void SendCells(const char* path, unsigned short column_count, Records& records) {
    FreeXlHandle xls;
    if (const int opened = freexl_open(path, xls.out()); opened != FREEXL_OK)
        return records.Failure(OpenFailure(opened));
    unsigned int info = 0;
    if (freexl_get_info(xls.get(), FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        return records.Failure(kEncrypted);
    if (freexl_get_info(xls.get(), FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0)
        return records.Failure(kNoWorksheet);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(xls.get(), 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(xls.get(), &rows, &columns) != FREEXL_OK)
        return records.Failure(kDamaged);
    const unsigned short read_columns = std::min(columns, column_count);
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < read_columns; ++c) {
            FreeXL_CellValue value{};
            if (freexl_get_cell_value(xls.get(), r, c, &value) != FREEXL_OK) return records.Failure(kDamaged);
            switch (value.type) {
                case FREEXL_CELL_INT:
                    records.Cell(r, c, std::to_string(value.value.int_value));
                    break;
                case FREEXL_CELL_DOUBLE:
                    records.Cell(r, c, PlainText(value.value.double_value));
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    if (value.value.text_value) records.Cell(r, c, value.value.text_value);
                    break;
                default:
                    break;
            }
        }
    }
    records.Done();
}

}  // namespace
}  // namespace vz::workbook

int main(int argc, char** argv) {
    unsigned short column_count = 0;
    const std::string_view columns = argc == 3 ? argv[2] : "";
    const auto [end, error] = std::from_chars(columns.data(), columns.data() + columns.size(), column_count);
    if (argc != 3 || error != std::errc() || end != columns.data() + columns.size() || column_count == 0) {
        static constexpr char kUsage[] = "usage: vizezuv-xls-reader PATH COLUMNS (started by vizezuv)\n";
        [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, kUsage, sizeof kUsage - 1);
        return 2;
    }
    vz::workbook::Records records;
    vz::workbook::SendCells(argv[1], column_count, records);
    // Straight out, FreeXL's handle closed: no exit handlers (a leak check of FreeXL's own) to run.
    _exit(0);
}

#include "exchange/freexl_child.h"

#include <fcntl.h>
#include <freexl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>

#include "core/number_text.h"
#include "exchange/failure_reasons.h"
#include "exchange/little_endian.h"

namespace vz::workbook {

namespace {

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

// The cells FreeXL reads, in this process.
SheetCells ReadWithFreeXl(const std::string& path, int column_count) {
    SheetCells cells;
    cells.columns.resize(static_cast<std::size_t>(column_count));
    FreeXlHandle xls;
    if (const int opened = freexl_open(path.c_str(), xls.out()); opened != FREEXL_OK) {
        cells.error = OpenFailure(opened);
        return cells;
    }
    unsigned int info = 0;
    if (freexl_get_info(xls.get(), FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        cells.error = kEncrypted;
        return cells;
    }
    if (freexl_get_info(xls.get(), FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0) {
        cells.error = kNoWorksheet;
        return cells;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(xls.get(), 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(xls.get(), &rows, &columns) != FREEXL_OK) {
        cells.error = kDamaged;
        return cells;
    }
    const unsigned short read_columns = std::min<unsigned short>(columns, static_cast<unsigned short>(column_count));
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < read_columns; ++c) {
            FreeXL_CellValue value{};
            if (freexl_get_cell_value(xls.get(), r, c, &value) != FREEXL_OK) {
                cells.error = kDamaged;
                return cells;
            }
            switch (value.type) {
                case FREEXL_CELL_INT:
                    PutCell(cells, r, c, std::to_string(value.value.int_value));
                    break;
                case FREEXL_CELL_DOUBLE:
                    PutCell(cells, r, c, PlainText(value.value.double_value));
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    if (value.value.text_value) PutCell(cells, r, c, value.value.text_value);
                    break;
                default:
                    break;
            }
        }
    }
    return cells;
}

}  // namespace

// The child sends the cells back through a pipe as records of row, column, length and text, or
// "E" and the reason.
SheetCells ReadWithFreeXlApart(const std::string& path, int column_count, ExchangeProgress* progress) {
    SheetCells cells;
    cells.columns.resize(static_cast<std::size_t>(column_count));
    int fds[2];
    if (pipe(fds) != 0) {
        cells.error = SystemErrorText(errno);
        return cells;
    }
    const pid_t child = fork();
    if (child < 0) {
        cells.error = SystemErrorText(errno);
        close(fds[0]);
        close(fds[1]);
        return cells;
    }
    if (child == 0) {
        close(fds[0]);
        // What FreeXL or a sanitizer might print about a damaged file is of no use to the user.
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) dup2(quiet, STDERR_FILENO);
        const SheetCells read = ReadWithFreeXl(path, column_count);
        std::string out;
        if (!read.error.empty()) {
            out = "E" + read.error;
        } else {
            out = "C";
            for (std::size_t c = 0; c < read.columns.size(); ++c) {
                for (std::size_t r = 0; r < read.columns[c].size(); ++r) {
                    const std::string_view text = read.columns[c].Text(r);
                    if (text.empty()) continue;
                    PutU32(out, static_cast<std::uint32_t>(r));
                    PutU32(out, static_cast<std::uint32_t>(c));
                    PutU32(out, static_cast<std::uint32_t>(text.size()));
                    out += text;
                }
            }
        }
        for (std::size_t at = 0; at < out.size();) {
            const ssize_t n = write(fds[1], out.data() + at, out.size() - at);
            if (n <= 0) _exit(1);
            at += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    // A child that stops sending for a minute is stuck in the damaged file and is ended; so is one
    // whose reading the user cancelled (looked at every tenth of a second).
    constexpr int kLookMs = 100;
    constexpr int kStuckMs = 60'000;
    std::string in;
    char buffer[65536];
    pollfd waiting{fds[0], POLLIN, 0};
    int silent_ms = 0;
    bool cancelled = false;
    for (;;) {
        cancelled = IsCancelled(progress);
        const int ready = cancelled ? 0 : poll(&waiting, 1, kLookMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0 && !cancelled && (silent_ms += kLookMs) < kStuckMs) continue;
        if (ready <= 0) {
            kill(child, SIGKILL);
            in.clear();
            break;
        }
        silent_ms = 0;
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        in.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    if (cancelled) {
        cells.error = kCancelled;
        return cells;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || in.empty()) {
        cells.error = kDamaged;
        return cells;
    }
    if (in[0] == 'E') {
        cells.error = in.substr(1);
        return cells;
    }
    for (std::size_t at = 1; at < in.size();) {
        if (at + 12 > in.size()) break;
        const std::size_t row = U32(in, at), column = U32(in, at + 4), length = U32(in, at + 8);
        at += 12;
        if (length > in.size() - at) break;
        PutCell(cells, row, column, std::string_view(in).substr(at, length));
        if (!cells.error.empty()) break;
        at += length;
    }
    return cells;
}

}  // namespace vz::workbook

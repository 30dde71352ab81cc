// The .xls reader: FreeXL reads the BIFF records of the compound file. Dates come as FreeXL gives
// them ("2024-01-05", "2024-01-05 13:30:00", "13:30:00"). FreeXL passes over formula cells and
// reads booleans as 1 and 0 and errors as empty cells; a second pass over the first worksheet's
// records supplies the cached results of formulas and the booleans and errors as a spreadsheet
// shows them ("TRUE", "#DIV/0!"), and the texts of the shared strings, decoded by our own check
// of the records.

#include <freexl.h>
#include <fcntl.h>
#include <gsf/gsf.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "exchange/workbook_parts.h"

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
    case FREEXL_FILE_NOT_FOUND: return SystemErrorText(ENOENT);
    case FREEXL_INSUFFICIENT_MEMORY: return "内存不足";
    default: return kDamaged;
    }
}

std::uint16_t U16(const std::string& s, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8);
}
std::uint32_t U32(const std::string& s, std::size_t at) {
    return U16(s, at) | static_cast<std::uint32_t>(U16(s, at + 2)) << 16;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | cp >> 6));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | cp >> 12));
        out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | cp >> 18));
        out.push_back(static_cast<char>(0x80 | (cp >> 12 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The text of a STRING record (a formula's text result) as UTF-8.
std::string StringRecordText(const std::string& body) {
    if (body.size() < 3) return {};
    const std::size_t count = U16(body, 0);
    const bool wide = (body[2] & 0x01) != 0;
    std::string out;
    for (std::size_t i = 0, at = 3; i < count && at + (wide ? 1 : 0) < body.size(); ++i, at += wide ? 2 : 1) {
        std::uint32_t unit = wide ? U16(body, at) : static_cast<unsigned char>(body[at]);
        if (unit >= 0xD800 && unit < 0xDC00 && at + 3 < body.size() && i + 1 < count) {
            const std::uint32_t low = U16(body, at + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
                ++i;
            }
        }
        AppendUtf8(out, unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit);
    }
    return out;
}

std::string ErrorText(unsigned code) {
    switch (code) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    case 0x2A: return "#N/A";
    default: return "#N/A";
    }
}

// The workbook stream of a compound file ("Workbook", or "Book" in files before BIFF8), read
// through libgsf; empty when there is none.
struct WorkbookStreamOf {
    std::string name;
    std::string bytes;
};
WorkbookStreamOf ReadWorkbookStream(const std::string& path) {
    EnsureGsf();
    WorkbookStreamOf stream;
    GsfInput* input = gsf_input_stdio_new(path.c_str(), nullptr);
    if (!input) return stream;
    GsfInfile* ole = gsf_infile_msole_new(input, nullptr);
    g_object_unref(input);
    if (!ole) return stream;
    for (const char* name : {"Workbook", "Book"}) {
        GsfInput* workbook = gsf_infile_child_by_name(ole, name);
        if (!workbook) continue;
        const gsf_off_t size = gsf_input_size(workbook);
        if (size > 0) {
            stream.bytes.resize(static_cast<std::size_t>(size));
            if (gsf_input_read(workbook, stream.bytes.size(), reinterpret_cast<guint8*>(stream.bytes.data())))
                stream.name = name;
            else
                stream.bytes.clear();
        }
        g_object_unref(workbook);
        break;
    }
    g_object_unref(ole);
    return stream;
}

// Whether a BIFF8 string (count, flags, characters, then its rich-text runs and extension)
// starting at `at` of the record body fits in it.
bool StringFits(const std::string& body, std::size_t at, bool count_is_byte) {
    const std::size_t header = count_is_byte ? 2 : 3;
    if (at + header > body.size()) return false;
    const std::size_t count = count_is_byte ? static_cast<unsigned char>(body[at]) : U16(body, at);
    const unsigned flags = static_cast<unsigned char>(body[at + header - 1]);
    std::size_t end = at + header;
    std::size_t extra = 0;
    if (flags & 0x08) {  // rich text: a count of formatting runs of 4 bytes each
        if (end + 2 > body.size()) return false;
        extra += 4 * static_cast<std::size_t>(U16(body, end));
        end += 2;
    }
    if (flags & 0x04) {  // phonetic extension of a stated size
        if (end + 4 > body.size()) return false;
        extra += U32(body, end);
        end += 4;
    }
    return end + count * ((flags & 0x01) ? 2 : 1) + extra <= body.size();
}

// Walks the shared strings of an SST record and its CONTINUE records: every string must end
// inside them. `records` are the bodies; the first is the SST record. Decodes each string to
// UTF-8 into `texts` (a surrogate pair may be split by a CONTINUE record; a lone surrogate
// becomes U+FFFD).
bool ReadSharedStrings(const std::vector<std::string>& records, std::uint32_t& unique, std::vector<std::string>& texts) {
    if (records.front().size() < 8) return false;
    unique = U32(records.front(), 4);
    std::size_t r = 0, at = 8;
    // Takes `n` raw bytes, moving on through the CONTINUE records.
    const auto skip = [&](std::size_t n) {
        while (n > 0) {
            if (at == records[r].size()) {
                if (++r == records.size()) return false;
                at = 0;
            }
            const std::size_t take = std::min(n, records[r].size() - at);
            at += take;
            n -= take;
        }
        return true;
    };
    for (std::uint32_t i = 0; i < unique; ++i) {
        if (at == records[r].size()) {
            if (++r == records.size()) return false;
            at = 0;
        }
        if (at + 3 > records[r].size()) return false;
        std::size_t count = U16(records[r], at);
        unsigned flags = static_cast<unsigned char>(records[r][at + 2]);
        at += 3;
        std::size_t extra = 0;
        if (flags & 0x08) {
            if (at + 2 > records[r].size()) return false;
            extra += 4 * static_cast<std::size_t>(U16(records[r], at));
            at += 2;
        }
        if (flags & 0x04) {
            if (at + 4 > records[r].size()) return false;
            extra += U32(records[r], at);
            at += 4;
        }
        std::string& text = texts.emplace_back();
        std::uint32_t high = 0;  // a high surrogate waiting for its low half
        // The characters; a CONTINUE record in between starts with a new flags byte.
        while (count > 0) {
            if (at == records[r].size()) {
                if (++r == records.size() || records[r].empty()) return false;
                flags = static_cast<unsigned char>(records[r][0]);
                at = 1;
            }
            const std::size_t width = (flags & 0x01) ? 2 : 1;
            const std::size_t take = std::min(count, (records[r].size() - at) / width);
            if (take == 0) return false;
            for (std::size_t k = 0; k < take; ++k) {
                const std::uint32_t unit = width == 2 ? U16(records[r], at + 2 * k) : static_cast<unsigned char>(records[r][at + k]);
                if (high != 0 && unit >= 0xDC00 && unit < 0xE000) {
                    AppendUtf8(text, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
                    high = 0;
                    continue;
                }
                if (high != 0) AppendUtf8(text, 0xFFFD);
                high = unit >= 0xD800 && unit < 0xDC00 ? unit : 0;
                if (high == 0) AppendUtf8(text, unit >= 0xDC00 && unit < 0xE000 ? 0xFFFD : unit);
            }
            at += take * width;
            count -= take;
        }
        if (high != 0) AppendUtf8(text, 0xFFFD);
        if (!skip(extra)) return false;
    }
    return true;
}

// Whether every record of the stream lies whole inside it and within the format's record size,
// and every string FreeXL converts ends inside its record. FreeXL trusts the lengths it reads.
// `shared` gets the decoded texts of the shared strings.
bool RecordsAreSound(const std::string& stream, std::vector<std::string>& shared) {
    std::uint16_t version = 0;
    std::vector<std::string> sst;
    std::uint32_t unique = 0;
    bool in_sst = false;
    const auto read_sst = [&] {
        in_sst = false;
        shared.clear();
        return ReadSharedStrings(sst, unique, shared);
    };
    std::size_t at = 0;
    while (at + 4 <= stream.size()) {
        const std::uint16_t type = U16(stream, at);
        const std::size_t length = U16(stream, at + 2);
        if (at + 4 + length > stream.size() || length > 8224) return false;
        const std::string body = stream.substr(at + 4, length);
        at += 4 + length;
        if (in_sst && type == 0x003C) {
            sst.push_back(body);
            continue;
        }
        if (in_sst && !read_sst()) return false;
        const bool biff8 = version == 0x0600;
        switch (type) {
        case 0x0809:
            if (body.size() < 4) return false;
            if (version == 0) version = U16(body, 0);
            break;
        case 0x0085:  // sheet name
            if (body.size() < 7 || (biff8 ? !StringFits(body, 6, true) : 7u + static_cast<unsigned char>(body[6]) > body.size()))
                return false;
            break;
        case 0x041E:  // number format
            if (biff8 ? !StringFits(body, 2, false) : (body.size() < 3 || 3u + static_cast<unsigned char>(body[2]) > body.size()))
                return false;
            break;
        case 0x0204:  // text cell
        case 0x00D6:  // rich text cell
            if (biff8 ? !StringFits(body, 6, false) : (body.size() < 8 || 8u + U16(body, 6) > body.size())) return false;
            break;
        case 0x00FC:
            sst.assign(1, body);
            in_sst = true;
            break;
        case 0x00FD:  // text cell from the shared strings
            if (body.size() < 10 || U32(body, 6) >= unique) return false;
            break;
        case 0x00BD:  // several RK numbers
            if (body.size() < 6 || (body.size() - 6) % 6 != 0) return false;
            break;
        default: break;
        }
    }
    if (in_sst && !read_sst()) return false;
    return at == stream.size() || stream.find_first_not_of('\0', at) == std::string::npos;
}

// The pass over the first worksheet's records for what FreeXL leaves out or misreads: formula
// results, booleans and errors, and the texts of the shared strings (FreeXL garbles a string
// that goes on through more than one CONTINUE record, as texts of more than about 8,000
// characters do); `shared` are those texts, decoded by RecordsAreSound.
void ReadCellsFreeXlMisses(const std::string& stream, const std::vector<std::string>& shared, SheetCells& cells) {
    const auto record_at = [&](std::size_t at, std::uint16_t& type, std::string& body) {
        if (at + 4 > stream.size()) return false;
        type = U16(stream, at);
        const std::size_t length = U16(stream, at + 2);
        if (at + 4 + length > stream.size()) return false;
        body.assign(stream, at + 4, length);
        return true;
    };
    std::uint16_t type = 0;
    std::string body;
    // Globals: a BIFF8 BOF, then the sheet list; the first worksheet's BOF offset.
    if (!record_at(0, type, body) || type != 0x0809 || body.size() < 4 || U16(body, 0) != 0x0600) return;
    std::size_t sheet = 0;
    for (std::size_t at = 0; sheet == 0 && record_at(at, type, body); at += 4 + body.size()) {
        if (type == 0x000A) break;                                            // end of the globals
        if (type == 0x0085 && body.size() >= 6 && body[5] == 0) sheet = U32(body, 0);  // a worksheet
    }
    if (sheet == 0 || !record_at(sheet, type, body) || type != 0x0809) return;
    int depth = 0;
    bool string_follows = false;
    std::size_t string_row = 0, string_column = 0;
    for (std::size_t at = sheet; record_at(at, type, body); at += 4 + body.size()) {
        if (type == 0x0809) ++depth;
        if (type == 0x000A && --depth == 0) break;
        if (depth != 1) continue;  // records of an embedded chart
        if (type == 0x0207 && string_follows) {
            PutCell(cells, string_row, string_column, StringRecordText(body));
            string_follows = false;
            continue;
        }
        string_follows = false;
        if (type == 0x00FD && body.size() >= 10) {
            if (const std::uint32_t index = U32(body, 6); index < shared.size()) PutCell(cells, U16(body, 0), U16(body, 2), shared[index]);
            continue;
        }
        if ((type != 0x0006 && type != 0x0205) || body.size() < 8) continue;
        const std::size_t row = U16(body, 0), column = U16(body, 2);
        if (type == 0x0205) {
            PutCell(cells, row, column, body[7] ? ErrorText(static_cast<unsigned char>(body[6])) : body[6] ? "TRUE" : "FALSE");
        } else if (body.size() >= 14 && U16(body, 12) == 0xFFFF) {
            switch (body[6]) {
            case 0x00:
                string_follows = true;
                string_row = row;
                string_column = column;
                break;
            case 0x01: PutCell(cells, row, column, body[8] ? "TRUE" : "FALSE"); break;
            case 0x02: PutCell(cells, row, column, ErrorText(static_cast<unsigned char>(body[8]))); break;
            default: break;
            }
        } else if (body.size() >= 14) {
            double value = 0;
            std::uint64_t bits = U32(body, 6) | static_cast<std::uint64_t>(U32(body, 10)) << 32;
            std::memcpy(&value, &bits, sizeof value);
            PutCell(cells, row, column, PlainText(value));
        }
    }
}

// The cells FreeXL reads from a clean compound file.
SheetCells ReadWithFreeXl(const std::string& clean, int column_count) {
    SheetCells cells;
    cells.columns.resize(static_cast<std::size_t>(column_count));
    FreeXlHandle xls;
    if (const int opened = freexl_open(clean.c_str(), xls.out()); opened != FREEXL_OK) {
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
            case FREEXL_CELL_INT: PutCell(cells, r, c, std::to_string(value.value.int_value)); break;
            case FREEXL_CELL_DOUBLE: PutCell(cells, r, c, PlainText(value.value.double_value)); break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                if (value.value.text_value) PutCell(cells, r, c, value.value.text_value);
                break;
            default: break;
            }
        }
    }
    return cells;
}

// FreeXL runs in a child process: a damaged workbook that upsets it (its memory errors were found
// by fuzzing) costs the child, never the program. The child sends the cells back through a pipe
// as records of row, column, length and text, or "E" and the reason.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

SheetCells ReadWithFreeXlApart(const std::string& clean, int column_count) {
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
        const SheetCells read = ReadWithFreeXl(clean, column_count);
        std::string out;
        if (!read.error.empty()) {
            out = "E" + read.error;
        } else {
            out = "C";
            for (std::size_t c = 0; c < read.columns.size(); ++c) {
                for (std::size_t r = 0; r < read.columns[c].size(); ++r) {
                    const std::string& text = read.columns[c][r];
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
    // A child that stops sending for a minute is stuck in the damaged file and is ended.
    std::string in;
    char buffer[65536];
    pollfd waiting{fds[0], POLLIN, 0};
    for (;;) {
        const int ready = poll(&waiting, 1, 60'000);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            kill(child, SIGKILL);
            in.clear();
            break;
        }
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        in.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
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
        PutCell(cells, row, column, in.substr(at, length));
        at += length;
    }
    return cells;
}

}  // namespace

SheetCells ReadXlsFile(const std::string& path, int column_count) {
    SheetCells cells;
    cells.columns.resize(static_cast<std::size_t>(column_count));
    // FreeXL gets the workbook stream in a fresh compound file written by libgsf, never the file
    // itself: FreeXL's own reading of damaged containers and record framing is not safe.
    const WorkbookStreamOf stream = ReadWorkbookStream(path);
    std::vector<std::string> shared;
    if (stream.name.empty() || !RecordsAreSound(stream.bytes, shared)) {
        cells.error = kDamaged;
        return cells;
    }
    const char* tmpdir = std::getenv("TMPDIR");
    std::string clean = std::string(tmpdir && *tmpdir ? tmpdir : "/tmp") + "/vizezuv-xls-XXXXXX";
    const int fd = mkstemp(clean.data());
    if (fd < 0) {
        cells.error = SystemErrorText(errno);
        return cells;
    }
    close(fd);
    struct Remove {
        const std::string& path;
        ~Remove() { unlink(path.c_str()); }
    } remove_clean{clean};
    if (const std::string error = WriteCompoundFile(clean, stream.name.c_str(), stream.bytes); !error.empty()) {
        cells.error = error;
        return cells;
    }
    cells = ReadWithFreeXlApart(clean, column_count);
    if (!cells.error.empty()) return cells;
    ReadCellsFreeXlMisses(stream.bytes, shared, cells);
    return cells;
}

}  // namespace vz::workbook

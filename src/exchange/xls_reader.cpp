// The .xls reader: FreeXL reads the BIFF records of the compound file. Dates come as FreeXL gives
// them ("2024-01-05", "2024-01-05 13:30:00", "13:30:00"). FreeXL passes over formula cells and
// reads booleans as 1 and 0 and errors as empty cells; a second pass over the first worksheet's
// records supplies the cached results of formulas and the booleans and errors as a spreadsheet
// shows them ("TRUE", "#DIV/0!").

#include <freexl.h>
#include <gsf/gsf.h>

#include <cstdint>
#include <cstring>

#include <algorithm>
#include <cerrno>
#include <string>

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

// The BIFF8 workbook stream of the compound file, or nothing.
std::string WorkbookStream(const std::string& path) {
    EnsureGsf();
    std::string stream;
    GsfInput* input = gsf_input_stdio_new(path.c_str(), nullptr);
    if (!input) return stream;
    GsfInfile* ole = gsf_infile_msole_new(input, nullptr);
    g_object_unref(input);
    if (!ole) return stream;
    GsfInput* workbook = gsf_infile_child_by_name(ole, "Workbook");
    g_object_unref(ole);
    if (!workbook) return stream;
    const gsf_off_t size = gsf_input_size(workbook);
    if (size > 0) {
        stream.resize(static_cast<std::size_t>(size));
        if (!gsf_input_read(workbook, stream.size(), reinterpret_cast<guint8*>(stream.data()))) stream.clear();
    }
    g_object_unref(workbook);
    return stream;
}

// The pass over the first worksheet's records for what FreeXL leaves out: formula results,
// booleans and errors.
void ReadFormulaResults(const std::string& path, SheetCells& cells) {
    const std::string stream = WorkbookStream(path);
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

}  // namespace

SheetCells ReadXlsFile(const std::string& path, int column_count) {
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
    ReadFormulaResults(path, cells);
    return cells;
}

}  // namespace vz::workbook

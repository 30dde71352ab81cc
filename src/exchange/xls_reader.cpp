// The .xls reader: FreeXL reads the BIFF records of the compound file, in a child process. FreeXL
// passes over formula cells and reads booleans as 1 and 0 and errors as empty cells; a second pass
// over the first worksheet's records supplies the cached results of formulas and the booleans and
// errors as a spreadsheet shows them ("TRUE", "#DIV/0!"), and the texts of the shared strings,
// decoded by our own check of the records.

#include "exchange/xls_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "exchange/biff_records.h"
#include "exchange/compound_file.h"
#include "exchange/failure_reasons.h"
#include "exchange/freexl_child.h"
#include "exchange/little_endian.h"
#include "exchange/scratch_file.h"

namespace vz::workbook {

namespace {

// The pass over the first worksheet's records for what FreeXL leaves out or misreads: formula
// results, booleans and errors, and the texts of the shared strings (FreeXL garbles a string
// that goes on through more than one CONTINUE record, as texts of more than about 8,000
// characters do); `shared` are those texts, decoded by BiffRecordsAreSound.
void ReadCellsFreeXlMisses(std::string_view stream, const std::vector<std::string>& shared, SheetCells& cells) {
    BiffRecord record;
    const std::string_view& body = record.body;
    // Globals: a BIFF8 BOF, then the sheet list; the first worksheet's BOF offset.
    if (!BiffRecordAt(stream, 0, record) || record.type != 0x0809 || body.size() < 4 || U16(body, 0) != 0x0600) return;
    std::size_t sheet = 0;
    for (std::size_t at = 0; sheet == 0 && BiffRecordAt(stream, at, record); at += 4 + body.size()) {
        if (record.type == 0x000A) break;                                                     // end of the globals
        if (record.type == 0x0085 && body.size() >= 6 && body[5] == 0) sheet = U32(body, 0);  // a worksheet
    }
    if (sheet == 0 || !BiffRecordAt(stream, sheet, record) || record.type != 0x0809) return;
    int depth = 0;
    bool string_follows = false;
    std::size_t string_row = 0, string_column = 0;
    for (std::size_t at = sheet; BiffRecordAt(stream, at, record); at += 4 + body.size()) {
        const std::uint16_t type = record.type;
        if (type == 0x0809) ++depth;
        if (type == 0x000A && --depth == 0) break;
        if (depth != 1) continue;  // records of an embedded chart
        if (type == 0x0207 && string_follows) {
            PutCell(cells, string_row, string_column, BiffStringRecordText(body));
            string_follows = false;
            continue;
        }
        string_follows = false;
        if (type == 0x00FD && body.size() >= 10) {
            if (const std::uint32_t index = U32(body, 6); index < shared.size())
                PutCell(cells, U16(body, 0), U16(body, 2), shared[index]);
            continue;
        }
        if ((type != 0x0006 && type != 0x0205) || body.size() < 8) continue;
        const std::size_t row = U16(body, 0), column = U16(body, 2);
        if (type == 0x0205) {
            PutCell(cells, row, column,
                    body[7]   ? BiffErrorText(static_cast<unsigned char>(body[6]))
                    : body[6] ? "TRUE"
                              : "FALSE");
        } else if (body.size() >= 14 && U16(body, 12) == 0xFFFF) {
            switch (body[6]) {
                case 0x00:
                    string_follows = true;
                    string_row = row;
                    string_column = column;
                    break;
                case 0x01:
                    PutCell(cells, row, column, body[8] ? "TRUE" : "FALSE");
                    break;
                case 0x02:
                    PutCell(cells, row, column, BiffErrorText(static_cast<unsigned char>(body[8])));
                    break;
                default:
                    break;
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

SheetCells ReadXlsFile(const std::string& path, int column_count, ExchangeProgress* progress) {
    SheetCells cells;
    cells.columns.resize(static_cast<std::size_t>(column_count));
    // FreeXL gets the workbook stream ("Workbook", or "Book" in files before BIFF8) in a fresh
    // compound file written by libgsf, never the file itself: FreeXL's own reading of damaged
    // containers and record framing is not safe.
    const CompoundStream stream = ReadCompoundStream(path, {"Workbook", "Book"});
    std::vector<std::string> shared;
    if (stream.name.empty() || !BiffRecordsAreSound(stream.bytes, shared)) {
        cells.error = kDamaged;
        return cells;
    }
    ScratchFile clean("vizezuv-xls-");
    if (!clean.created()) {
        cells.error = SystemErrorText(clean.error());
        return cells;
    }
    clean.Close();
    const std::string for_freexl = BiffStreamWithBlankSharedStrings(stream.bytes);
    if (const std::string error = WriteCompoundFile(clean.path(), stream.name.c_str(), for_freexl); !error.empty()) {
        cells.error = error;
        return cells;
    }
    if (IsCancelled(progress)) return {kCancelled, {}};
    cells = ReadWithFreeXlApart(clean.path(), column_count, progress);
    if (!cells.error.empty()) return cells;
    ReadCellsFreeXlMisses(stream.bytes, shared, cells);
    if (progress)
        for (const WorkbookColumn& column : cells.columns) progress->SetRows(std::max(progress->rows(), column.size()));
    return cells;
}

}  // namespace vz::workbook

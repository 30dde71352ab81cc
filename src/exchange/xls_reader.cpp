// The .xls reader: FreeXL reads the BIFF records of the compound file, in a child process. FreeXL
// passes over formula cells, reads booleans as 1 and 0 and errors as empty cells, and tells dates
// from numbers by a rule of its own (in BIFF5 from number formats it misreads); a second pass over
// the first worksheet's records supplies the cached results of formulas, the booleans and errors
// as a spreadsheet shows them ("TRUE", "#DIV/0!"), the numbers, with dates by the same rule as the
// .xlsx reader ("2024-01-05"), and the texts of the shared strings, decoded by our own check of the
// records. FreeXL's cells that remain are the texts of BIFF5 and of the text records of BIFF8.

#include "exchange/xls_reader.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/biff_records.h"
#include "exchange/compound_file.h"
#include "exchange/failure_reasons.h"
#include "exchange/freexl_child.h"
#include "exchange/little_endian.h"
#include "exchange/scratch_file.h"
#include "exchange/spreadsheet_dates.h"

namespace vz::workbook {

namespace {

// The pass over the first worksheet's records of a BIFF5 or BIFF8 stream for what FreeXL leaves
// out or misreads: formula results, booleans and errors, numbers, and the texts of the shared
// strings (FreeXL garbles a string that goes on through more than one CONTINUE record, as texts
// of more than about 8,000 characters do); `shared` are those texts, decoded by BiffRecordsAreSound.
void ReadCellsFreeXlMisses(std::string_view stream, const std::vector<std::string>& shared, SheetCells& cells) {
    BiffGlobals globals;
    if (!ReadBiffGlobals(stream, globals) || globals.first_sheet == 0) return;
    BiffRecord record;
    const std::string_view& body = record.body;
    if (!BiffRecordAt(stream, globals.first_sheet, record) || record.type != 0x0809) return;
    BiffCodePage code_page(globals.code_page);
    // The text of a number in a cell of format `xf`: a date where the format shows one.
    const auto number_text = [&](std::uint16_t xf, double value) {
        return DateSerialText(value, xf < globals.xf_dates.size() ? globals.xf_dates[xf] : DateKind::kNone,
                              globals.date1904);
    };
    int depth = 0;
    bool string_follows = false;
    std::size_t string_row = 0, string_column = 0;
    for (std::size_t at = globals.first_sheet; BiffRecordAt(stream, at, record); at += 4 + body.size()) {
        const std::uint16_t type = record.type;
        if (type == 0x0809) ++depth;
        if (type == 0x000A && --depth == 0) break;
        if (depth != 1) continue;  // records of an embedded chart
        if (type == 0x0207 && string_follows) {
            PutCell(cells, string_row, string_column, BiffStringRecordText(body, globals.version, code_page));
            string_follows = false;
            continue;
        }
        // The ARRAY, SHRFMLA or TABLE record of an array, shared or table formula comes between
        // the formula and its text.
        if (string_follows && (type == 0x0221 || type == 0x04BC || type == 0x0236)) continue;
        string_follows = false;
        if (type == 0x00FD && body.size() >= 10) {
            if (const std::uint32_t index = U32(body, 6); index < shared.size())
                PutCell(cells, U16(body, 0), U16(body, 2), shared[index]);
            continue;
        }
        if (type == 0x0203 && body.size() >= 14) {  // NUMBER
            PutCell(cells, U16(body, 0), U16(body, 2), number_text(U16(body, 4), F64(body, 6)));
            continue;
        }
        if (type == 0x027E && body.size() >= 10) {  // RK
            PutCell(cells, U16(body, 0), U16(body, 2), number_text(U16(body, 4), BiffRkValue(U32(body, 6))));
            continue;
        }
        if (type == 0x00BD && body.size() >= 6) {  // MULRK: a row's run of RK numbers
            const std::size_t row = U16(body, 0), first = U16(body, 2), count = (body.size() - 6) / 6;
            for (std::size_t k = 0; k < count; ++k)
                PutCell(cells, row, first + k, number_text(U16(body, 4 + 6 * k), BiffRkValue(U32(body, 6 + 6 * k))));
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
            PutCell(cells, row, column, number_text(U16(body, 4), F64(body, 6)));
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
    const std::string for_freexl = BiffStreamForFreeXl(stream.bytes);
    if (const std::string error = WriteCompoundFile(clean.path(), stream.name.c_str(), for_freexl); !error.empty()) {
        cells.error = error;
        return cells;
    }
    if (IsCancelled(progress)) return {kCancelled, {}};
    cells = ReadWithFreeXlApart(clean.path(), column_count, progress);
    if (!cells.error.empty()) return cells;
    ReadCellsFreeXlMisses(stream.bytes, shared, cells);
    if (progress)
        for (const CellColumn& column : cells.columns) progress->SetRows(std::max(progress->rows(), column.size()));
    return cells;
}

}  // namespace vz::workbook

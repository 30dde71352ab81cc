// The .xls writer: a BIFF8 workbook stream (globals and one worksheet) built in memory and stored
// as the "Workbook" stream of an OLE2 compound file.

#include "exchange/xls_writer.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/utf_text.h"
#include "exchange/cell_writing.h"
#include "exchange/compound_file.h"
#include "exchange/failure_reasons.h"
#include "exchange/little_endian.h"

namespace vz::workbook {

namespace {

constexpr std::size_t kMaxRecordBody = 8224;
constexpr std::uint16_t kCellXf = 15;  // the default cell format (XF 0 to 14 are style formats)

enum RecordType : std::uint16_t {
    kEof = 0x000A,
    kDateMode = 0x0022,
    kFont = 0x0031,
    kWindow1 = 0x003D,
    kContinue = 0x003C,
    kCodePage = 0x0042,
    kBoundSheet = 0x0085,
    kBookBool = 0x00DA,
    kPrecision = 0x000E,
    kXf = 0x00E0,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kExtSst = 0x00FF,
    kDimensions = 0x0200,
    kNumber = 0x0203,
    kWindow2 = 0x023E,
    kStyle = 0x0293,
    kBof = 0x0809,
};

void PutBytes(std::string& out, std::initializer_list<unsigned> bytes) {
    for (unsigned b : bytes) PutU8(out, b);
}

void Record(std::string& stream, RecordType type, const std::string& body) {
    PutU16(stream, type);
    PutU16(stream, static_cast<unsigned>(body.size()));
    stream += body;
}

// The shared string table: the SST record and its CONTINUE records, with where each string
// starts, for the EXTSST index.
struct StringTable {
    std::vector<std::string> records;  // bodies; the first is the SST record
    struct Place {
        std::size_t record;
        std::size_t offset;  // in the body
    };
    std::vector<Place> places;

    StringTable(const std::vector<std::u16string>& strings, std::uint32_t total) {
        records.emplace_back();
        PutU32(records.back(), total);
        PutU32(records.back(), static_cast<std::uint32_t>(strings.size()));
        for (const std::u16string& s : strings) {
            // A string header (count and flags) and its first character stay in one record.
            if (records.back().size() + 3 + (s.empty() ? 0 : 2) > kMaxRecordBody) records.emplace_back();
            places.push_back({records.size() - 1, records.back().size()});
            PutU16(records.back(), static_cast<unsigned>(s.size()));
            PutU8(records.back(), 0x01);  // 16-bit characters
            for (std::size_t i = 0; i < s.size();) {
                std::size_t room = (kMaxRecordBody - records.back().size()) / 2;
                if (room == 0) {
                    // The rest of the string continues in a new record, which repeats the flags.
                    records.emplace_back();
                    PutU8(records.back(), 0x01);
                    room = (kMaxRecordBody - 1) / 2;
                }
                const std::size_t n = std::min(room, s.size() - i);
                for (std::size_t k = 0; k < n; ++k) PutU16(records.back(), s[i + k]);
                i += n;
            }
        }
    }

    // Appends the SST and CONTINUE records and then the EXTSST index to the stream.
    void AppendTo(std::string& stream) const {
        std::vector<std::size_t> starts;
        for (std::size_t r = 0; r < records.size(); ++r) {
            starts.push_back(stream.size());
            Record(stream, r == 0 ? kSst : kContinue, records[r]);
        }
        const std::size_t per_bucket = std::max<std::size_t>(8, places.size() / 128 + 1);
        std::string ext;
        PutU16(ext, static_cast<unsigned>(per_bucket));
        for (std::size_t i = 0; i < places.size(); i += per_bucket) {
            const Place& p = places[i];
            PutU32(ext, static_cast<std::uint32_t>(starts[p.record] + 4 + p.offset));
            PutU16(ext, static_cast<unsigned>(4 + p.offset));
            PutU16(ext, 0);
        }
        Record(stream, kExtSst, ext);
    }
};

std::string Bof(unsigned substream) {
    std::string body;
    PutU16(body, 0x0600);      // BIFF8
    PutU16(body, substream);   // 0x0005 workbook globals, 0x0010 worksheet
    PutU16(body, 0x0DBB);      // build
    PutU16(body, 0x07CC);      // year
    PutU32(body, 0x00000041);  // file history flags
    PutU32(body, 0x00000006);  // lowest version that can read all records
    return body;
}

void AppendGlobals(std::string& stream, std::size_t& sheet_offset_at) {
    Record(stream, kBof, Bof(0x0005));
    std::string body;
    PutU16(body, 1200);  // strings are UTF-16
    Record(stream, kCodePage, body);
    body.clear();
    PutBytes(body, {0x68, 0x01, 0x0E, 0x01, 0x5C, 0x3A, 0xBE, 0x23, 0x38, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00,
                    0x58, 0x02});
    Record(stream, kWindow1, body);
    body.clear();
    PutU16(body, 0);  // dates count from 1900
    Record(stream, kDateMode, body);
    body.clear();
    PutU16(body, 1);  // full precision
    Record(stream, kPrecision, body);
    body.clear();
    PutU16(body, 0);
    Record(stream, kBookBool, body);
    // Five fonts (the fifth is never referred to, index 4 being skipped by the format).
    for (int i = 0; i < 5; ++i) {
        body.clear();
        PutU16(body, 200);     // 10 points
        PutU16(body, 0);       // plain
        PutU16(body, 0x7FFF);  // automatic colour
        PutU16(body, 400);     // normal weight
        PutU16(body, 0);
        PutBytes(body, {0, 0, 0, 0});
        PutBytes(body, {5, 0, 'A', 'r', 'i', 'a', 'l'});
        Record(stream, kFont, body);
    }
    // Fifteen style formats, then the default cell format.
    for (int i = 0; i <= 15; ++i) {
        body.clear();
        if (i == 15) {
            PutBytes(body, {0, 0, 0, 0, 0x01, 0x00, 0x20, 0, 0, 0x00});
        } else {
            PutBytes(body, {i == 0 ? 0u : 1u, 0, 0, 0, 0xF5, 0xFF, 0x20, 0, 0, i == 0 ? 0x00u : 0xF4u});
        }
        PutBytes(body, {0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20});
        Record(stream, kXf, body);
    }
    body.clear();
    PutBytes(body, {0x00, 0x80, 0x00, 0xFF});  // built-in style "Normal" on XF 0
    Record(stream, kStyle, body);
    body.clear();
    PutU32(body, 0);  // offset of the sheet's BOF, filled in later
    PutBytes(body, {0x00, 0x00, 6, 0x00, 'S', 'h', 'e', 'e', 't', '1'});
    sheet_offset_at = stream.size() + 4;
    Record(stream, kBoundSheet, body);
}

}  // namespace

std::string WriteXlsFile(const std::string& path, std::span<const SheetColumn> columns, std::size_t rows,
                         ExchangeProgress* progress) {
    if (progress) progress->StartStage(rows);
    // Shared strings first: every text cell refers to the table by index.
    std::vector<std::u16string> strings;
    std::uint32_t text_cells = 0;
    std::string cells;
    cells.reserve(rows * columns.size() * 18);
    std::size_t first_row = rows;
    for (std::size_t r = 0; r < rows; ++r) {
        if (progress && r % kRowsPerProgressStep == 0) {
            if (progress->cancelled()) return kCancelled;
            progress->SetRows(r);
            progress->SetDone(r);
        }
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const SheetColumn& column = columns[c];
            if (r >= column.size()) continue;
            const std::string_view text = column.Text(r);
            if (text.empty()) continue;
            first_row = std::min(first_row, r);
            std::string body;
            PutU16(body, static_cast<unsigned>(r));
            PutU16(body, static_cast<unsigned>(c));
            PutU16(body, kCellXf);
            double value = 0;
            if (NumberCellValue(text, value)) {
                PutF64(body, value);
                Record(cells, kNumber, body);
            } else {
                std::u16string wide = Utf8ToUtf16(text);
                if (wide.size() > kMaxCellCharacters) return TextTooLongReason(r, c);
                PutU32(body, static_cast<std::uint32_t>(strings.size()));
                strings.push_back(std::move(wide));
                ++text_cells;
                Record(cells, kLabelSst, body);
            }
        }
    }

    std::string stream;
    std::size_t sheet_offset_at = 0;
    AppendGlobals(stream, sheet_offset_at);
    StringTable(strings, text_cells).AppendTo(stream);
    Record(stream, kEof, {});

    const auto sheet_start = static_cast<std::uint32_t>(stream.size());
    for (int i = 0; i < 4; ++i)
        stream[sheet_offset_at + static_cast<std::size_t>(i)] = static_cast<char>(sheet_start >> (8 * i));
    Record(stream, kBof, Bof(0x0010));
    std::string body;
    PutU32(body, static_cast<std::uint32_t>(rows == 0 ? 0 : first_row));
    PutU32(body, static_cast<std::uint32_t>(rows));
    PutU16(body, 0);
    PutU16(body, rows == 0 ? 0 : static_cast<unsigned>(columns.size()));
    PutU16(body, 0);
    Record(stream, kDimensions, body);
    body.clear();
    PutBytes(body, {0xB6, 0x06, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Record(stream, kWindow2, body);
    stream += cells;
    Record(stream, kEof, {});
    if (progress) {
        progress->SetRows(rows);
        progress->SetDone(rows);
    }

    return WriteCompoundFile(path, "Workbook", stream);
}

}  // namespace vz::workbook

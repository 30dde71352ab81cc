// The .xlsx writer. A workbook of ours is one worksheet of numbers and texts, so the package is
// small and fixed: the content types, two relationship parts, the workbook, a one-style style
// sheet, the worksheet and, when there are texts, the shared string table. We compose the XML
// directly and libzip zips the parts.
//
// Texts go into the shared string table, each distinct text once, as spreadsheet programs write
// them: readers that take an inline string's markup or escapes literally (R's openxlsx, openpyxl,
// gnumeric) read the table as they read LibreOffice's.
//
// Speed is the point of doing it here: a million rows x 2 columns are about 94 MB of worksheet
// XML. Numbers are written with std::to_chars (the shortest digits that read back as the same
// double), and the worksheet is deflated at zlib's fastest level, which for this XML costs a
// third of the default level's time for a file about 15% larger. The XML is deflated a megabyte
// at a time on a thread of its own while the next megabyte is composed (deflated_part.h), so only
// the compressed part is ever held whole.

#include "exchange/xlsx_writer.h"

#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/cell_writing.h"
#include "exchange/deflated_part.h"
#include "exchange/failure_reasons.h"
#include "exchange/xlsx_text_escapes.h"

namespace vz::workbook {
namespace {

constexpr std::string_view kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)";
constexpr std::string_view kSharedStringsType =
    R"(<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>)";
constexpr std::string_view kContentTypesEnd = R"(</Types>)";

constexpr std::string_view kPackageRelationships =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";

constexpr std::string_view kWorkbook =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<bookViews><workbookView/></bookViews>)"
    R"(<sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets>)"
    R"(</workbook>)";

constexpr std::string_view kWorkbookRelationships =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)";
constexpr std::string_view kSharedStringsRelationship =
    R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)";
constexpr std::string_view kRelationshipsEnd = R"(</Relationships>)";

constexpr std::string_view kStyles =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<fonts count="1"><font><sz val="11"/><name val="Calibri"/><family val="2"/></font></fonts>)"
    R"(<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>)"
    R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
    R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
    R"(<cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></cellXfs>)"
    R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>)"
    R"(</styleSheet>)";

constexpr std::string_view kSheetStart =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)";

// "A", "B", ..., "Z", "AA", ...
void AppendColumnName(std::string& out, std::size_t column) {
    char letters[16];
    std::size_t n = 0;
    for (std::size_t k = column + 1; k > 0; k = (k - 1) / 26) letters[n++] = static_cast<char>('A' + (k - 1) % 26);
    while (n > 0) out += letters[--n];
}

// The shortest digits that read back as the same double, written as spreadsheet programs write
// them: plainly from 0.00001 up to 10^15 (1000000, not 1e+06), else in the "1E+300" form.
void AppendNumber(std::string& out, double value) {
    const double magnitude = std::fabs(value);
    const bool plain = magnitude == 0 || (magnitude >= 1e-5 && magnitude < 1e15);
    char digits[64];
    char* const end = std::to_chars(digits, digits + sizeof digits, value,
                                    plain ? std::chars_format::fixed : std::chars_format::scientific)
                          .ptr;
    for (char* p = digits; p != end; ++p)
        if (*p == 'e') *p = 'E';
    out.append(digits, end);
}

// The worksheet goes to the deflater a megabyte at a time.
constexpr std::size_t kSheetChunk = 1 << 20;
constexpr int kFastestLevel = 1;

// The shared string table: each distinct text once, in the order of first use, in the form
// LibreOffice writes (<si><t xml:space="preserve">, escaped as AppendEscapedCellText does). The
// texts are looked up by views of the columns' own texts, which outlive the table, in an
// open-addressing hash table of 8-byte slots: a million distinct texts cost one cache miss each,
// where a node-based map costs several and as many allocations.
class SharedStringTable {
public:
    static constexpr std::size_t kTooLong = static_cast<std::size_t>(-1);

    // The index of the text, added when new; kTooLong when a new text is longer than a cell holds.
    std::size_t IndexOf(std::string_view text) {
        ++uses_;
        if (2 * (texts_.size() + 1) > slots_.size()) Grow();
        const auto hash = static_cast<std::uint32_t>(std::hash<std::string_view>{}(text));
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = hash & mask;
        for (; slots_[at].index != kFree; at = (at + 1) & mask)
            if (slots_[at].hash == hash && texts_[slots_[at].index] == text) return slots_[at].index;
        slots_[at] = {hash, static_cast<std::uint32_t>(texts_.size())};
        texts_.push_back(text);
        items_ += R"(<si><t xml:space="preserve">)";
        if (AppendEscapedCellText(items_, text) > kMaxCellCharacters) return kTooLong;
        items_ += "</t></si>";
        return texts_.size() - 1;
    }
    bool empty() const { return texts_.empty(); }

    // The part: the counts of uses and of distinct texts, then the texts.
    std::string Xml() const {
        std::string xml;
        xml.reserve(items_.size() + 300);
        xml += R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
        xml += "\n";
        xml += R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count=")";
        xml += std::to_string(uses_);
        xml += R"(" uniqueCount=")";
        xml += std::to_string(texts_.size());
        xml += R"(">)";
        xml += items_;
        xml += "</sst>";
        return xml;
    }

private:
    static constexpr std::uint32_t kFree = 0xFFFFFFFF;
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t index = kFree;  // into texts_
    };

    // Doubles the slots (at least 16), keeping the table at most half full.
    void Grow() {
        std::vector<Slot> old(std::max<std::size_t>(16, 2 * slots_.size()));
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.index == kFree) continue;
            std::size_t at = slot.hash & mask;
            while (slots_[at].index != kFree) at = (at + 1) & mask;
            slots_[at] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::vector<std::string_view> texts_;
    std::string items_;  // the <si> elements
    std::size_t uses_ = 0;
};

// The worksheet part, deflated into `sheet` a chunk at a time as it is composed, its texts entered
// in `strings`; `error` is set when a text does not fit in a cell.
void WriteSheetXml(std::span<const SheetColumn> columns, std::size_t rows, SharedStringTable& strings,
                   DeflatedPart& sheet, std::string& error, ExchangeProgress* progress) {
    std::size_t used_columns = 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const SheetColumn& column = columns[c];
        for (std::size_t r = std::min(rows, column.size()); r > 0; --r)
            if (!column.Text(r - 1).empty()) {
                used_columns = c + 1;
                break;
            }
    }

    std::string xml;
    xml.reserve(2 * kSheetChunk);
    xml += kSheetStart;
    xml += R"(<dimension ref="A1)";
    if (rows > 0 && used_columns > 0) {
        xml += ':';
        AppendColumnName(xml, used_columns - 1);
        xml += std::to_string(rows);
    }
    xml += R"("/><sheetData>)";

    char row_number[24], index_text[24];
    for (std::size_t r = 0; r < rows; ++r) {
        if (progress && r % kRowsPerProgressStep == 0) {
            if (progress->cancelled()) {
                error = kCancelled;
                return;
            }
            progress->SetRows(r);
            progress->SetDone(r);
        }
        std::string_view row_text;  // empty until the row has a cell
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const SheetColumn& column = columns[c];
            if (r >= column.size()) continue;
            const std::string_view text = column.Text(r);
            if (text.empty()) continue;
            if (row_text.empty()) {
                row_text =
                    std::string_view(row_number, std::to_chars(row_number, row_number + sizeof row_number, r + 1).ptr);
                xml += R"(<row r=")";
                xml += row_text;
                xml += R"(">)";
            }
            xml += R"(<c r=")";
            AppendColumnName(xml, c);
            xml += row_text;
            double value = 0;
            if (NumberCellValue(text, value)) {
                xml += R"("><v>)";
                AppendNumber(xml, value);
                xml += "</v></c>";
            } else {
                const std::size_t index = strings.IndexOf(text);
                if (index == SharedStringTable::kTooLong) {
                    error = TextTooLongReason(r, c);
                    return;
                }
                xml += R"(" t="s"><v>)";
                xml.append(index_text, std::to_chars(index_text, index_text + sizeof index_text, index).ptr);
                xml += "</v></c>";
            }
        }
        if (!row_text.empty()) xml += "</row>";
        if (xml.size() >= kSheetChunk) {
            sheet.Append(xml);
            xml.reserve(2 * kSheetChunk);
        }
    }
    xml += "</sheetData></worksheet>";
    sheet.Append(xml);
    sheet.Finish();
}

// libzip's reason for a failure, in the user's words when it is a system error.
std::string ZipErrorText(zip_error_t* error) {
    if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0)
        return SystemErrorText(zip_error_code_system(error));
    return std::string("写入工作簿失败（") + zip_error_strerror(error) + "）";
}

// Adds one part from memory that stays alive until the archive is closed; false on failure.
bool AddPart(zip_t* archive, const char* name, std::string_view bytes, zip_uint32_t level) {
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (!source) return false;
    const zip_int64_t index = zip_file_add(archive, name, source, 0);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    return zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, level) == 0;
}

// A cancel while zip_close writes the parts.
void FollowCancel(zip_t* archive, ExchangeProgress* progress) {
    if (!progress) return;
    zip_register_cancel_callback_with_state(
        archive, [](zip_t*, void* state) { return static_cast<ExchangeProgress*>(state)->cancelled() ? 1 : 0; },
        nullptr, progress);
}

}  // namespace

std::string WriteXlsxFile(const std::string& path, std::span<const SheetColumn> columns, std::size_t rows,
                          ExchangeProgress* progress) {
    if (progress) progress->StartStage(rows);
    std::unique_ptr<DeflatedPart> sheet;
    std::string shared_strings, content_types, workbook_relationships;
    std::string error;
    try {
        sheet = std::make_unique<DeflatedPart>(kFastestLevel);
        SharedStringTable strings;
        WriteSheetXml(columns, rows, strings, *sheet, error, progress);
        // The shared strings are known whole only once the sheet has been composed.
        content_types = kContentTypes;
        workbook_relationships = kWorkbookRelationships;
        if (error.empty() && !strings.empty()) {
            shared_strings = strings.Xml();
            content_types += kSharedStringsType;
            workbook_relationships += kSharedStringsRelationship;
        }
        content_types += kContentTypesEnd;
        workbook_relationships += kRelationshipsEnd;
    } catch (const std::bad_alloc&) {
        return "内存不足，无法生成工作表";
    }
    if (!error.empty()) return error;
    if (progress) {
        progress->SetRows(rows);
        progress->SetDone(rows);
    }

    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        zip_error_t open_error;
        zip_error_init_with_code(&open_error, code);
        error = ZipErrorText(&open_error);
        zip_error_fini(&open_error);
        return error;
    }
    FollowCancel(archive, progress);
    constexpr zip_uint32_t kDefaultLevel = 0;  // zlib's default for the small parts
    const bool added = AddPart(archive, "[Content_Types].xml", content_types, kDefaultLevel) &&
                       AddPart(archive, "_rels/.rels", kPackageRelationships, kDefaultLevel) &&
                       AddPart(archive, "xl/workbook.xml", kWorkbook, kDefaultLevel) &&
                       AddPart(archive, "xl/_rels/workbook.xml.rels", workbook_relationships, kDefaultLevel) &&
                       AddPart(archive, "xl/styles.xml", kStyles, kDefaultLevel) &&
                       (shared_strings.empty() || AddPart(archive, "xl/sharedStrings.xml", shared_strings,
                                                          static_cast<zip_uint32_t>(kFastestLevel))) &&
                       sheet->AddTo(archive, "xl/worksheets/sheet1.xml");
    if (!added || zip_close(archive) != 0) {
        error = IsCancelled(progress) ? kCancelled : ZipErrorText(zip_get_error(archive));
        zip_discard(archive);
        return error;
    }
    return {};
}

}  // namespace vz::workbook

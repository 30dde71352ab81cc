// The .xlsx writer. A workbook of ours is one worksheet of numbers and texts, so the package is
// small and fixed: the content types, two relationship parts, the workbook, a one-style style
// sheet and the worksheet. We compose the worksheet's XML directly and libzip zips the parts.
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
#include <memory>
#include <new>
#include <string>
#include <string_view>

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
    R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
    R"(</Types>)";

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
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(</Relationships>)";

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

bool IsXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The worksheet part, deflated into `sheet` a chunk at a time as it is composed; `error` is set
// when a text does not fit in a cell.
void WriteSheetXml(std::span<const WorkbookColumn* const> columns, std::size_t rows, DeflatedPart& sheet,
                   std::string& error, ExchangeProgress* progress) {
    std::size_t used_columns = 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const WorkbookColumn& column = *columns[c];
        for (std::size_t r = std::min(rows, column.size()); r > 0; --r)
            if (!column[r - 1].empty()) {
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

    char row_number[24];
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
            const WorkbookColumn& column = *columns[c];
            if (r >= column.size() || column[r].empty()) continue;
            if (row_text.empty()) {
                row_text =
                    std::string_view(row_number, std::to_chars(row_number, row_number + sizeof row_number, r + 1).ptr);
                xml += R"(<row r=")";
                xml += row_text;
                xml += R"(">)";
            }
            const std::string& text = column[r];
            xml += R"(<c r=")";
            AppendColumnName(xml, c);
            xml += row_text;
            double value = 0;
            if (NumberCellValue(text, value)) {
                xml += R"("><v>)";
                AppendNumber(xml, value);
                xml += "</v></c>";
            } else {
                const bool keep_blanks = IsXmlBlank(text.front()) || IsXmlBlank(text.back());
                xml += keep_blanks ? R"(" t="inlineStr"><is><t xml:space="preserve">)" : R"(" t="inlineStr"><is><t>)";
                if (AppendEscapedCellText(xml, text) > kMaxCellCharacters) {
                    error = TextTooLongReason(r, c);
                    return;
                }
                xml += "</t></is></c>";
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

std::string WriteXlsxFile(const std::string& path, std::span<const WorkbookColumn* const> columns, std::size_t rows,
                          ExchangeProgress* progress) {
    if (progress) progress->StartStage(rows);
    std::unique_ptr<DeflatedPart> sheet;
    std::string error;
    try {
        sheet = std::make_unique<DeflatedPart>(kFastestLevel);
        WriteSheetXml(columns, rows, *sheet, error, progress);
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
    const bool added = AddPart(archive, "[Content_Types].xml", kContentTypes, kDefaultLevel) &&
                       AddPart(archive, "_rels/.rels", kPackageRelationships, kDefaultLevel) &&
                       AddPart(archive, "xl/workbook.xml", kWorkbook, kDefaultLevel) &&
                       AddPart(archive, "xl/_rels/workbook.xml.rels", kWorkbookRelationships, kDefaultLevel) &&
                       AddPart(archive, "xl/styles.xml", kStyles, kDefaultLevel) &&
                       sheet->AddTo(archive, "xl/worksheets/sheet1.xml");
    if (!added || zip_close(archive) != 0) {
        error = IsCancelled(progress) ? kCancelled : ZipErrorText(zip_get_error(archive));
        zip_discard(archive);
        return error;
    }
    return {};
}

}  // namespace vz::workbook

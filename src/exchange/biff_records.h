#pragma once
// The records of a BIFF workbook stream (the "Workbook" stream of an .xls file, "Book" in files
// of Excel 5 and 95): walking them, checking that they are sound before FreeXL is given them, and
// decoding their strings, numbers and number formats.

#include <iconv.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/spreadsheet_dates.h"

namespace vz::workbook {

// The versions in a BOF record: BIFF5 (Excel 5 and 95, whose texts are 8-bit in the workbook's
// code page) and BIFF8 (Excel 97 to 2003, UTF-16 texts).
inline constexpr std::uint16_t kBiff5 = 0x0500;
inline constexpr std::uint16_t kBiff8 = 0x0600;

// One record: its type and its body.
struct BiffRecord {
    std::uint16_t type = 0;
    std::string_view body;
};

// The record whose header starts at `at`; false when the header or the body would run past the
// end of the stream. The next record starts at at + 4 + record.body.size().
bool BiffRecordAt(std::string_view stream, std::size_t at, BiffRecord& record);

// Whether every record of the stream lies whole inside it and within the format's record size,
// and every string FreeXL converts ends inside its record (FreeXL trusts the lengths it reads).
// `shared` gets the shared strings decoded to UTF-8.
bool BiffRecordsAreSound(std::string_view stream, std::vector<std::string>& shared);

// The stream FreeXL is given: every shared string a single blank (the SST record and its CONTINUE
// records replaced by a table of as many one-blank strings), the EXTSST index (offsets into the old
// table) and the FORMAT records left out, and the sheets' stream offsets in the BOUNDSHEET records
// moved by the change of length. FreeXL reads uninitialised memory in a string that goes on through
// CONTINUE records (texts of more than about 8,000 characters) and then fails at random; it reads
// a BIFF5 FORMAT record's length from the wrong byte, running past the record, and refuses the
// workbook when those bytes are no text in its code page (as in many a Chinese workbook). The
// cells of shared strings take their texts from our own decoding, and numbers their dates from our
// own reading of the number formats. The stream must have passed BiffRecordsAreSound.
std::string BiffStreamForFreeXl(std::string_view stream);

// Decodes the 8-bit texts of a BIFF5 workbook, written in the code page its CODEPAGE record names
// (1252, Western European, when the number is not one iconv knows), to UTF-8. A byte the code page
// does not map becomes U+FFFD.
class BiffCodePage {
public:
    explicit BiffCodePage(std::uint16_t code_page);
    ~BiffCodePage();
    BiffCodePage(const BiffCodePage&) = delete;
    BiffCodePage& operator=(const BiffCodePage&) = delete;
    std::string Text(std::string_view bytes);

private:
    iconv_t converter_;
};

// What the globals of a BIFF5 or BIFF8 stream tell about the cells of its first worksheet.
struct BiffGlobals {
    std::uint16_t version = 0;       // kBiff5 or kBiff8
    std::size_t first_sheet = 0;     // where the BOF record of the first worksheet starts; 0: none
    std::uint16_t code_page = 1252;  // of BIFF5's texts
    bool date1904 = false;           // the date system (DATEMODE)
    std::vector<DateKind> xf_dates;  // for each cell format (XF), whether its number format shows a date
};
// Reads the globals; false when the stream does not open with the BOF of BIFF5 or BIFF8 globals.
bool ReadBiffGlobals(std::string_view stream, BiffGlobals& globals);

// The value of an RK number (a compressed double or 30-bit integer, perhaps in hundredths).
double BiffRkValue(std::uint32_t rk);

// The text of a STRING record (a formula's text result) as UTF-8: UTF-16 or 8-bit characters
// with a flags byte in BIFF8, characters in the code page in BIFF5.
std::string BiffStringRecordText(std::string_view body, std::uint16_t version, BiffCodePage& code_page);

// The text a spreadsheet shows for an error code ("#DIV/0!").
std::string BiffErrorText(unsigned code);

}  // namespace vz::workbook

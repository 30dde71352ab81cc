#pragma once
// The records of a BIFF workbook stream (the "Workbook" stream of an .xls file): walking them,
// checking that they are sound before FreeXL is given them, and decoding their strings.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vz::workbook {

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

// The stream with every shared string a single blank: the SST record and its CONTINUE records
// replaced by a table of as many one-blank strings, the EXTSST index (offsets into the old table) left out and
// the sheets' stream offsets in the BOUNDSHEET records moved by the change of length. FreeXL reads
// uninitialised memory in a string that goes on through CONTINUE records (texts of more than
// about 8,000 characters) and then fails at random; it is given this copy, and the cells of shared
// strings take their texts from our own decoding. The stream must have passed BiffRecordsAreSound.
std::string BiffStreamWithBlankSharedStrings(std::string_view stream);

// The text of a STRING record (a formula's text result) as UTF-8.
std::string BiffStringRecordText(std::string_view body);

// The text a spreadsheet shows for an error code ("#DIV/0!").
std::string BiffErrorText(unsigned code);

}  // namespace vz::workbook

// The copy of a workbook stream that FreeXL is given: every shared string one blank, the sheets'
// offsets moved with the shorter string table.

#include "exchange/biff_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "exchange/compound_file.h"
#include "exchange/little_endian.h"
#include "exchange/workbook.h"
#include "scratch_dir.h"

namespace vz::workbook {
namespace {

struct Walk {
    std::vector<std::uint16_t> types;
    std::vector<std::uint32_t> sheet_offsets;
};

Walk WalkRecords(const std::string& stream) {
    Walk walk;
    BiffRecord record;
    for (std::size_t at = 0; BiffRecordAt(stream, at, record); at += 4 + record.body.size()) {
        walk.types.push_back(record.type);
        if (record.type == 0x0085) walk.sheet_offsets.push_back(U32(record.body, 0));
    }
    return walk;
}

TEST(BiffRecords, SharedStringsBecomeBlanksAndTheSheetsMoveWithThem) {
    // Two long texts (each through several CONTINUE records) and a thousand short ones.
    std::vector<std::string> texts = {"1", std::string(20000, 'x'), "", ""};
    for (int i = 0; i < 9000; ++i) texts[3] += "中";
    for (int i = 0; i < 1000; ++i) texts.push_back("t" + std::to_string(i));
    testing_support::ScratchDir dir;
    const std::string path = dir / "strings.xls";
    const WorkbookColumn column(texts.begin(), texts.end());
    const std::vector<const WorkbookColumn*> columns = {&column};
    ASSERT_TRUE(WriteWorkbook(path, WorkbookFormat::kXls, columns).ok);
    const CompoundStream original = ReadCompoundStream(path, {"Workbook"});
    std::vector<std::string> shared;
    ASSERT_TRUE(BiffRecordsAreSound(original.bytes, shared));
    ASSERT_EQ(shared.size(), 1002u);

    const std::string copy = BiffStreamWithBlankSharedStrings(original.bytes);
    std::vector<std::string> blanks;
    ASSERT_TRUE(BiffRecordsAreSound(copy, blanks));
    EXPECT_EQ(blanks, std::vector<std::string>(1002, " "));
    const Walk before = WalkRecords(original.bytes);
    const Walk after = WalkRecords(copy);
    EXPECT_NE(std::find(before.types.begin(), before.types.end(), 0x00FF), before.types.end());
    EXPECT_EQ(std::find(after.types.begin(), after.types.end(), 0x00FF), after.types.end());  // no EXTSST
    // Every sheet offset still points at the sheet's BOF, and the sheets' records are untouched.
    ASSERT_EQ(after.sheet_offsets.size(), before.sheet_offsets.size());
    for (std::size_t s = 0; s < after.sheet_offsets.size(); ++s) {
        BiffRecord bof;
        ASSERT_TRUE(BiffRecordAt(copy, after.sheet_offsets[s], bof));
        EXPECT_EQ(bof.type, 0x0809);
        EXPECT_EQ(copy.substr(after.sheet_offsets[s]), original.bytes.substr(before.sheet_offsets[s]));
    }
}

}  // namespace
}  // namespace vz::workbook

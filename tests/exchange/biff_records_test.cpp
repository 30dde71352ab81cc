// The records of a workbook stream: the copy FreeXL is given (every shared string one blank, no
// number formats, the sheets' offsets moved with the shorter globals), the texts of Excel 95's code
// pages and the compressed numbers.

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

bool Holds(const Walk& walk, std::uint16_t type) {
    return std::find(walk.types.begin(), walk.types.end(), type) != walk.types.end();
}

// Every sheet offset of the copy still points at the sheet's BOF, and the sheets' records are
// untouched.
void ExpectSheetsUnmoved(const std::string& original, const std::string& copy) {
    const Walk before = WalkRecords(original);
    const Walk after = WalkRecords(copy);
    ASSERT_EQ(after.sheet_offsets.size(), before.sheet_offsets.size());
    for (std::size_t s = 0; s < after.sheet_offsets.size(); ++s) {
        BiffRecord bof;
        ASSERT_TRUE(BiffRecordAt(copy, after.sheet_offsets[s], bof));
        EXPECT_EQ(bof.type, 0x0809);
        EXPECT_EQ(copy.substr(after.sheet_offsets[s]), original.substr(before.sheet_offsets[s]));
    }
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

    const std::string copy = BiffStreamForFreeXl(original.bytes);
    std::vector<std::string> blanks;
    ASSERT_TRUE(BiffRecordsAreSound(copy, blanks));
    EXPECT_EQ(blanks, std::vector<std::string>(1002, " "));
    EXPECT_TRUE(Holds(WalkRecords(original.bytes), 0x00FF));
    EXPECT_FALSE(Holds(WalkRecords(copy), 0x00FF));  // no EXTSST
    ExpectSheetsUnmoved(original.bytes, copy);
}

TEST(BiffRecords, NumberFormatsAreLeftOutOfFreeXlsCopy) {
    // Excel 95 (no shared strings) and Excel 97.
    for (const auto& [name, stream] :
         {std::pair{"formulas_biff7.xls", "Book"}, std::pair{"formulas.xls", "Workbook"}}) {
        const CompoundStream original = ReadCompoundStream(testing_support::TestData(name), {stream});
        ASSERT_EQ(original.name, stream) << name;
        const std::string copy = BiffStreamForFreeXl(original.bytes);
        EXPECT_TRUE(Holds(WalkRecords(original.bytes), 0x041E)) << name;
        EXPECT_FALSE(Holds(WalkRecords(copy), 0x041E)) << name;
        std::vector<std::string> shared;
        EXPECT_TRUE(BiffRecordsAreSound(copy, shared)) << name;
        ExpectSheetsUnmoved(original.bytes, copy);
    }
}

TEST(BiffRecords, TextsOfExcel95AreReadInTheirCodePage) {
    const struct {
        std::uint16_t code_page;
        std::string bytes;
        std::string text;
    } cases[] = {
        {1252, "caf\xE9 \x80", "café €"},
        {936, "\xD6\xD0\xCE\xC4\xD7\xE9", "中文组"},
        {936, "a\xD6", "a\xEF\xBF\xBD"},    // a character cut short at the end
        {932, "\x93\xFA\x96\x7B", "日本"},  // Shift JIS
        {1251, "\xCC\xE8\xF0", "Мир"},
        {9999, "caf\xE9", "café"},  // a code page iconv does not know: 1252
        {1252, "", ""},
    };
    for (const auto& c : cases) {
        BiffCodePage code_page(c.code_page);
        EXPECT_EQ(code_page.Text(c.bytes), c.text) << c.code_page;
    }
    // A STRING record (a formula's text) of each version.
    BiffCodePage gbk(936);
    EXPECT_EQ(BiffStringRecordText(std::string("\x04\x00\xD6\xD0\xCE\xC4", 6), kBiff5, gbk), "中文");
    EXPECT_EQ(BiffStringRecordText(std::string("\x02\x00\x01\x2D\x4E\x87\x65", 7), kBiff8, gbk), "中文");
    EXPECT_EQ(BiffStringRecordText(std::string("\x03\x00\x00"
                                               "abc",
                                               6),
                                   kBiff8, gbk),
              "abc");
}

TEST(BiffRecords, RkNumbers) {
    const struct {
        std::uint32_t rk;
        double value;
    } cases[] = {
        {0x40290000, 12.5},          // the upper half of a double
        {0x40290001, 0.125},         // the same in hundredths
        {(45296u << 2) | 2, 45296},  // an integer
        {0xFFFFFFFE, -1},            // a negative integer
        {(123u << 2) | 3, 1.23},     // an integer in hundredths
    };
    for (const auto& c : cases) EXPECT_EQ(BiffRkValue(c.rk), c.value) << std::hex << c.rk;
}

// A run of numbers in a row stored as one MULRK record, as Excel writes them: each takes its
// format from its own XF (a date here), which FreeXL, given no number formats, cannot tell.
TEST(BiffRecords, ARunOfNumbersInOneRecordReadsLikeSingleNumbers) {
    const CompoundStream original = ReadCompoundStream(testing_support::TestData("formulas.xls"), {"Workbook"});
    ASSERT_FALSE(original.name.empty());
    // Row 10 holds three RK records (1, 2, 3); the second cell of row 2 has a date format.
    std::string stream = original.bytes;
    BiffRecord record;
    std::size_t first = 0;
    std::uint16_t date_xf = 0, general_xf = 0;
    for (std::size_t at = 0; BiffRecordAt(stream, at, record); at += 4 + record.body.size()) {
        if (record.type == 0x027E && U16(record.body, 0) == 9 && U16(record.body, 2) == 0) first = at;
        if (record.type == 0x027E && U16(record.body, 0) == 9) general_xf = U16(record.body, 4);
        if (record.type == 0x027E && U16(record.body, 0) == 1 && U16(record.body, 2) == 0)
            date_xf = U16(record.body, 4);
    }
    ASSERT_NE(first, 0u);
    ASSERT_NE(date_xf, general_xf);
    std::string mulrk;
    PutU16(mulrk, 0x00BD);
    PutU16(mulrk, 24);
    PutU16(mulrk, 9);  // row 10, from column A
    PutU16(mulrk, 0);
    for (const auto& [xf, rk] : {std::pair{general_xf, 0x40290000u}, std::pair{date_xf, (45297u << 2) | 2},
                                 std::pair{general_xf, static_cast<std::uint32_t>(-250 * 4) | 3}}) {
        PutU16(mulrk, xf);
        PutU32(mulrk, rk);
    }
    PutU16(mulrk, 2);  // to column C
    stream.replace(first, 3 * 14, mulrk);

    testing_support::ScratchDir dir;
    const std::string path = dir / "mulrk.xls";
    ASSERT_EQ(WriteCompoundFile(path, "Workbook", stream), "");
    const ImportedSheet sheet = ReadWorkbook(path, 3);
    ASSERT_TRUE(sheet.outcome.ok) << sheet.outcome.message;
    EXPECT_EQ(sheet.columns[0].Text(9), "12.5");
    EXPECT_EQ(sheet.columns[1].Text(9), "2024-01-06");
    EXPECT_EQ(sheet.columns[2].Text(9), "-2.5");
}

}  // namespace
}  // namespace vz::workbook

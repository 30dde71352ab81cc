// Reading workbooks made by another spreadsheet program, and damaged or hostile files.

#include <zip.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>

#include "exchange/failure_reasons.h"
#include "exchange/freexl_child.h"
#include "exchange/workbook.h"
#include "scratch_dir.h"

namespace vz {
namespace {

using testing_support::PartOf;
using testing_support::ReadFileBytes;
using testing_support::ScratchDir;
using testing_support::TestData;
using testing_support::WriteFileBytes;
using Column = std::vector<std::string>;

// The cells of the fixture as a spreadsheet shows them; the fourth column and the second sheet
// are not read.
Column Padded(Column values, std::size_t rows) {
    values.resize(rows);
    return values;
}

void ExpectMixedSheet(const ImportedSheet& sheet) {
    ASSERT_TRUE(sheet.outcome.ok) << sheet.outcome.message;
    EXPECT_EQ(sheet.used_rows, 10u);
    ASSERT_EQ(sheet.columns.size(), 3u);
    const std::size_t rows = 10 + kImportFillerRows;
    EXPECT_EQ(sheet.columns[0].Texts(), Padded({"12.5", "0", "-3", "2024-01-05", "", "7", "123456789012345",
                                                "2024-01-05 13:30:00", "", "-0.0001"},
                                               rows));
    EXPECT_EQ(sheet.columns[1].Texts(), Padded({"abc", "TRUE", "#DIV/0!", "25", "#N/A", "x,y", "", "13:30:00"}, rows));
    EXPECT_EQ(sheet.columns[2].Texts(), Padded({"中文", "3.25", "", "textformula", "", "1E-05"}, rows));
}

TEST(WorkbookRead, ReadsTheFirstSheetOfAGenuineXls) { ExpectMixedSheet(ReadWorkbook(TestData("mixed.xls"), 3)); }

TEST(WorkbookRead, ReadsTheFirstSheetOfAGenuineXlsx) { ExpectMixedSheet(ReadWorkbook(TestData("mixed.xlsx"), 3)); }

// Formula results, booleans and errors read as a spreadsheet shows them, the same from .xls
// (Excel 97 to 2003), Excel 95 .xls and .xlsx: dates by the cell's number format whether a number
// or a formula holds them (and no date where "mmHg" in quotes has an m and an H), the text of an
// array formula, the Excel 95 workbook's texts in its code page (GBK).
TEST(WorkbookRead, FormulaResultsReadTheSameFromEveryFormat) {
    const std::vector<Column> expected = {
        {"中文", "2024-01-05", "2024-01-05 13:30:00", "12.5", "#N/A", "#REF!", "#NULL!", "3", "", "1"},
        {"中文组", "2024-01-06", "2024-01-05 13:30:00", "25", "#DIV/0!", "13:30:00", "#VALUE!", "中文3", "120", "2"},
        {"TRUE", "FALSE", "TRUE", "FALSE", "#N/A", "#NUM!", "#NAME?", "中文3", "60", "3"},
    };
    for (const char* name : {"formulas.xls", "formulas_biff7.xls", "formulas.xlsx"}) {
        const ImportedSheet sheet = ReadWorkbook(TestData(name), 3);
        ASSERT_TRUE(sheet.outcome.ok) << name << ": " << sheet.outcome.message;
        EXPECT_EQ(sheet.used_rows, 10u) << name;
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_EQ(sheet.columns[c].Texts(), Padded(expected[c], 10 + kImportFillerRows))
                << name << " column " << c + 1;
    }
}

TEST(WorkbookRead, ReadsSharedAndRichStrings) {
    const ImportedSheet sheet = ReadWorkbook(TestData("shared_strings.xlsx"), 2);
    ASSERT_TRUE(sheet.outcome.ok) << sheet.outcome.message;
    EXPECT_EQ(sheet.used_rows, 4u);
    EXPECT_EQ(sheet.columns[0].Texts(), Padded({"组1", "2.5", "组1"}, 18));
    EXPECT_EQ(sheet.columns[1].Texts(), Padded({"abcd", "", "", "-4.75"}, 18));
}

TEST(WorkbookRead, FewerColumnsReadFewerRows) {
    // Only the first column: its last value is in row 10.
    const ImportedSheet sheet = ReadWorkbook(TestData("mixed.xlsx"), 1);
    ASSERT_TRUE(sheet.outcome.ok);
    EXPECT_EQ(sheet.columns.size(), 1u);
    EXPECT_EQ(sheet.used_rows, 10u);
}

// Rewrites parts of a genuine package: each pair is a part name and its new content.
std::string RewritePackage(const std::string& source, const std::vector<std::pair<std::string, std::string>>& parts,
                           const ScratchDir& dir) {
    const std::string path = dir / "rewritten.xlsx";
    WriteFileBytes(path, ReadFileBytes(source));
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), 0, &error);
    EXPECT_NE(zip, nullptr);
    for (const auto& [name, content] : parts) {
        char* copy = static_cast<char*>(malloc(content.size()));
        memcpy(copy, content.data(), content.size());
        zip_source_t* src = zip_source_buffer(zip, copy, content.size(), 1);
        EXPECT_GE(zip_file_add(zip, name.c_str(), src, ZIP_FL_OVERWRITE), 0);
    }
    EXPECT_EQ(zip_close(zip), 0);
    return path;
}

TEST(WorkbookRead, TheFirstSheetIsTheFirstInTheWorkbooksOrderNotInTheFile) {
    // The workbook's relationships swapped: its first sheet is now stored as sheet2.xml.
    ScratchDir dir;
    std::string rels = PartOf(TestData("mixed.xlsx"), "xl/_rels/workbook.xml.rels");
    const auto swap = [&](const std::string& a, const std::string& b) {
        const std::size_t at = rels.find(a);
        ASSERT_NE(at, std::string::npos);
        rels.replace(at, a.size(), b);
    };
    swap("worksheets/sheet1.xml", "worksheets/sheetX.xml");
    swap("worksheets/sheet2.xml", "worksheets/sheet1.xml");
    swap("worksheets/sheetX.xml", "worksheets/sheet2.xml");
    const ImportedSheet sheet =
        ReadWorkbook(RewritePackage(TestData("mixed.xlsx"), {{"xl/_rels/workbook.xml.rels", rels}}, dir), 2);
    ASSERT_TRUE(sheet.outcome.ok) << sheet.outcome.message;
    EXPECT_EQ(sheet.used_rows, 1u);
    EXPECT_EQ(sheet.columns[0].Text(0), "555");
}

// Every hostile or damaged file is refused with a message naming the file.
void ExpectRefused(const ImportedSheet& sheet, const std::string& name, const std::string& reason) {
    EXPECT_FALSE(sheet.outcome.ok);
    EXPECT_TRUE(sheet.columns.empty());
    EXPECT_NE(sheet.outcome.message.find(name), std::string::npos) << sheet.outcome.message;
    EXPECT_NE(sheet.outcome.message.find(reason), std::string::npos) << sheet.outcome.message;
}

TEST(WorkbookRead, DamagedFilesAreRefusedWithTheirReason) {
    ScratchDir dir;
    const std::string xls = ReadFileBytes(TestData("mixed.xls"));
    const std::string xlsx = ReadFileBytes(TestData("mixed.xlsx"));
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty.xlsx", "", "文件是空的"},
        {"text.xlsx", "12.5\r\n3\r\n", "不是Excel工作簿"},
        {"half.xlsx", xlsx.substr(0, xlsx.size() / 2), "不是Excel工作簿"},
        {"tail-cut.xlsx", xlsx.substr(0, xlsx.size() - 10), "不是Excel工作簿"},
        {"half.xls", xls.substr(0, xls.size() / 2), "不是Excel工作簿"},
        {"header-only.xls", xls.substr(0, 512), "不是Excel工作簿"},
        {"zip-of-nothing.xlsx", std::string("PK\x05\x06", 4) + std::string(18, '\0'), "不是Excel工作簿"},
    };
    for (const auto& c : cases) {
        const std::string path = dir / c.name;
        WriteFileBytes(path, c.bytes);
        ExpectRefused(ReadWorkbook(path, 2), path, c.reason);
        ExpectRefused(ReadWorkbookBytes(c.bytes, c.name, 2), c.name, c.reason);
    }
    ExpectRefused(ReadWorkbook(dir / "missing.xlsx", 2), dir / "missing.xlsx", "不存在");
}

TEST(WorkbookRead, AWorkbookThatUpsetsFreeXlIsRefused) {
    // Found by fuzzing: FreeXL's handling of this damaged stream corrupts its memory, which only
    // its child process notices.
    const std::string path = TestData("freexl_upset.xls");
    ExpectRefused(ReadWorkbook(path, 3), path, "不是Excel工作簿");
}

TEST(WorkbookRead, EntityExpansionIsRefusedBeforeItStarts) {
    ScratchDir dir;
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE worksheet [\n<!ENTITY a \"aaaaaaaaaa\">\n";
    for (char e = 'b'; e <= 'j'; ++e) {
        laughs += std::string("<!ENTITY ") + e + " \"";
        for (int i = 0; i < 10; ++i) laughs += std::string("&") + static_cast<char>(e - 1) + ";";
        laughs += "\">\n";
    }
    laughs +=
        "]>\n<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&j;</t></is></c></row></sheetData></worksheet>";
    for (const char* part : {"xl/worksheets/sheet1.xml", "xl/workbook.xml", "xl/styles.xml", "_rels/.rels"}) {
        const std::string path = RewritePackage(TestData("mixed.xlsx"), {{part, laughs}}, dir);
        ExpectRefused(ReadWorkbook(path, 2), path, "不是Excel工作簿");
    }
}

TEST(WorkbookRead, OnlyThePredefinedEntitiesAndCharacterReferencesAreRead) {
    ScratchDir dir;
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const std::string open =
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    const std::string close = "</sheetData></worksheet>";
    const std::string sheet = "xl/worksheets/sheet1.xml";

    const std::string fine = RewritePackage(
        TestData("mixed.xlsx"),
        {{sheet, head + open +
                     "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a&amp;b&lt;&#x4E2D;&#25991;</t></is></c>"
                     "<c r=\"B1\" t=\"inlineStr\"><is><t><![CDATA[x<y]]></t></is></c></row>"
                     "<row r=\"2\"><c r=\"A2\"><v> 2.5 </v></c><c r=\"B2\" t=\"str\"><f>A2*2</f><v>5</v></c></row>" +
                     close}},
        dir);
    const ImportedSheet read = ReadWorkbook(fine, 2);
    ASSERT_TRUE(read.outcome.ok) << read.outcome.message;
    EXPECT_EQ(read.used_rows, 2u);
    EXPECT_EQ(read.columns[0].Text(0), "a&b<中文");
    EXPECT_EQ(read.columns[1].Text(0), "x<y");
    EXPECT_EQ(read.columns[0].Text(1), "2.5");
    EXPECT_EQ(read.columns[1].Text(1), "5");

    // An undeclared entity, an external DTD (never fetched) and a truncated sheet are refused.
    for (const std::string& body :
         {head + open + "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&nbsp;</t></is></c></row>" + close,
          head + "<!DOCTYPE worksheet SYSTEM \"http://127.0.0.1:9/x.dtd\">" + open + close,
          head + open + "<row r=\"1\"><c r=\"A1\"><v>1</v></c>"}) {
        const std::string path = RewritePackage(TestData("mixed.xlsx"), {{sheet, body}}, dir);
        ExpectRefused(ReadWorkbook(path, 2), path, "不是Excel工作簿");
    }
}

TEST(WorkbookRead, AZipBombIsStoppedWithoutInflatingIt) {
    // The sheet inflates to 2 GiB; its size is stated honestly.
    const std::string bomb = TestData("zip_bomb.xlsx");
    ExpectRefused(ReadWorkbook(bomb, 2), bomb, "解压后过大");

    // The same with the stated size lowered, so only the inflating itself can tell.
    std::string bytes = ReadFileBytes(bomb);
    const std::string name = "xl/worksheets/sheet1.xml";
    const auto patch_u32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    };
    std::size_t local = bytes.find(std::string("PK\x03\x04", 4));
    while (bytes.compare(local + 30, name.size(), name) != 0)
        local = bytes.find(std::string("PK\x03\x04", 4), local + 4);
    patch_u32(local + 22, 1450);
    std::size_t c = bytes.find(std::string("PK\x01\x02", 4));
    while (bytes.compare(c + 46, name.size(), name) != 0) c = bytes.find(std::string("PK\x01\x02", 4), c + 4);
    patch_u32(c + 24, 1450);
    ExpectRefused(ReadWorkbookBytes(bytes, "lying.xlsx", 2), "lying.xlsx", "解压后过大");
}

TEST(WorkbookRead, AnEncryptedXlsxIsNamedAsSuch) {
    const std::string path = TestData("encrypted.xlsx");
    ExpectRefused(ReadWorkbook(path, 2), path, "已加密");
}

TEST(WorkbookRead, AnEncryptedXlsIsNamedAsSuch) {
    const std::string path = TestData("encrypted.xls");
    ExpectRefused(ReadWorkbook(path, 2), path, "已加密");
}

// FreeXL's child process ended at once when the user has cancelled: no cells, no child left.
TEST(WorkbookRead, ACancelEndsTheChildThatReadsAnXls) {
    ExchangeProgress cancelled;
    cancelled.Cancel();
    const workbook::SheetCells cells = workbook::ReadWithFreeXlApart(TestData("mixed.xls"), 3, &cancelled);
    EXPECT_EQ(cells.error, workbook::kCancelled);
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);  // every child awaited
    EXPECT_EQ(errno, ECHILD);

    ExchangeProgress going_on;
    EXPECT_EQ(workbook::ReadWithFreeXlApart(TestData("mixed.xls"), 3, &going_on).error, "");
}

}  // namespace
}  // namespace vz

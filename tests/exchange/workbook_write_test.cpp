// Writing workbooks: what comes back when we read them, what other programs read from them, and
// what a failed or refused export leaves behind.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "exchange/workbook.h"
#include "scratch_dir.h"

namespace vz {
namespace {

using testing_support::PartOf;
using testing_support::ReadFileBytes;
using testing_support::ScratchDir;
using testing_support::WriteFileBytes;
using Column = std::vector<std::string>;

std::vector<const WorkbookColumn*> Pointers(const std::vector<Column>& columns) {
    std::vector<const WorkbookColumn*> out;
    for (const Column& c : columns) out.push_back(&c);
    return out;
}

ExchangeOutcome Write(const std::string& path, WorkbookFormat format, const std::vector<Column>& columns) {
    const auto pointers = Pointers(columns);
    return WriteWorkbook(path, format, pointers);
}

std::size_t FilesIn(const std::filesystem::path& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(WorkbookWrite, TheExtensionIsAppendedOnlyWhenMissing) {
    const struct {
        const char* chosen;
        WorkbookFormat picked;
        const char* path;
        WorkbookFormat format;
    } cases[] = {
        {"/d/data", WorkbookFormat::kXls, "/d/data.xls", WorkbookFormat::kXls},
        {"/d/old.xls", WorkbookFormat::kXls, "/d/old.xls", WorkbookFormat::kXls},
        {"/d/OLD.XLS", WorkbookFormat::kXlsx, "/d/OLD.XLS", WorkbookFormat::kXls},
        {"/d/new.xlsx", WorkbookFormat::kXls, "/d/new.xlsx", WorkbookFormat::kXlsx},
        {"/d/data.v2", WorkbookFormat::kXlsx, "/d/data.v2.xlsx", WorkbookFormat::kXlsx},
        {"/d/data.csv", WorkbookFormat::kXls, "/d/data.csv.xls", WorkbookFormat::kXls},
    };
    for (const auto& c : cases) {
        const ExportTarget target = ExportTargetFor(c.chosen, c.picked);
        EXPECT_EQ(target.path, c.path);
        EXPECT_EQ(target.format, c.format) << c.chosen;
    }
    EXPECT_EQ(WorkbookFormatOfName("DATA.XLSX"), WorkbookFormat::kXlsx);
    EXPECT_EQ(WorkbookFormatOfName("a.Xls"), WorkbookFormat::kXls);
    EXPECT_EQ(WorkbookFormatOfName("data.csv"), std::nullopt);
    EXPECT_EQ(WorkbookFormatOfName("xls"), std::nullopt);
}

class WorkbookRoundTrip : public ::testing::TestWithParam<WorkbookFormat> {
protected:
    std::string Name(const std::string& stem) const {
        return dir / (stem + (GetParam() == WorkbookFormat::kXls ? ".xls" : ".xlsx"));
    }
    ScratchDir dir;
};

TEST_P(WorkbookRoundTrip, GroupsOfUnequalLengthComeBackExactly) {
    // Three groups with blank filler below, as the lists hold them.
    std::vector<Column> groups = {
        {"12.5", "-3", "0", "1000000.1234", "0.0001", "-987654.3210", "", "7"},
        {"3.50", "1e3", "-0.5", "abc", "中文", "-"},
        {"123456789012.345", "2"},
    };
    for (Column& g : groups) g.resize(g.size() + 14);
    const std::string path = Name("groups");
    const ExchangeOutcome written = Write(path, GetParam(), groups);
    ASSERT_TRUE(written.ok) << written.message;

    const ImportedSheet sheet = ReadWorkbook(path, 3);
    ASSERT_TRUE(sheet.outcome.ok) << sheet.outcome.message;
    EXPECT_EQ(sheet.used_rows, 8u);
    const std::vector<Column> expected = {
        {"12.5", "-3", "0", "1000000.1234", "0.0001", "-987654.321", "", "7"},
        {"3.5", "1000", "-0.5", "abc", "中文", "-"},
        {"123456789012.345", "2"},
    };
    for (std::size_t g = 0; g < 3; ++g) {
        Column want = expected[g];
        want.resize(8 + kImportFillerRows);
        EXPECT_EQ(sheet.columns[g].Texts(), want) << "group " << g + 1;
    }
}

TEST_P(WorkbookRoundTrip, AnEmptySheetReadsAsFillerOnly) {
    const std::string path = Name("empty");
    ASSERT_TRUE(Write(path, GetParam(), {Column(15), Column(15)}).ok);
    const ImportedSheet sheet = ReadWorkbook(path, 2);
    ASSERT_TRUE(sheet.outcome.ok) << sheet.outcome.message;
    EXPECT_EQ(sheet.used_rows, 0u);
    ASSERT_EQ(sheet.columns.size(), 2u);
    for (const CellColumn& column : sheet.columns) EXPECT_EQ(column.Texts(), Column(kImportFillerRows));
}

TEST_P(WorkbookRoundTrip, TheLargestSheetOfTheFormatComesBackWhole) {
    const std::size_t rows = GetParam() == WorkbookFormat::kXls ? kXlsMaxRows : 1'000'000;
    Column big(rows + 14);
    for (std::size_t i = 0; i < rows; ++i)
        big[i] = std::to_string(static_cast<long long>(i) - 500) + "." + std::to_string(i % 10000);
    Column small = {"1", "2"};
    const std::string path = Name("large");
    ASSERT_TRUE(Write(path, GetParam(), {big, small}).ok);
    const ImportedSheet sheet = ReadWorkbook(path, 2);
    ASSERT_TRUE(sheet.outcome.ok) << sheet.outcome.message;
    ASSERT_EQ(sheet.used_rows, rows);
    const Column read = sheet.columns[0].Texts();
    for (std::size_t i = 0; i < rows; ++i) {
        const double want = std::strtod(big[i].c_str(), nullptr);
        ASSERT_EQ(std::strtod(read[i].c_str(), nullptr), want) << "row " << i + 1;
    }
    EXPECT_EQ(sheet.columns[1].Text(1), "2");
    EXPECT_EQ(sheet.columns[1].Text(2), "");
}

// Rows that hold their texts end to end in one buffer and give views of it, as a data group's
// rows may: the writers read them through SheetColumn::Over, where they lie.
class PackedRows {
public:
    explicit PackedRows(const Column& texts) {
        for (const std::string& t : texts) {
            starts_.push_back(buffer_.size());
            buffer_ += t;
        }
        starts_.push_back(buffer_.size());
    }
    std::size_t size() const { return starts_.size() - 1; }
    std::string_view Text(std::size_t r) const {
        return std::string_view(buffer_).substr(starts_[r], starts_[r + 1] - starts_[r]);
    }

private:
    std::string buffer_;
    std::vector<std::size_t> starts_;
};

TEST_P(WorkbookRoundTrip, ColumnsReadWhereTheirTextsLieWriteTheSameWorkbookAsCopiedTexts) {
    // Numbers, a repeated text and distinct ones (the shared strings), gaps, columns of unequal
    // lengths and one longer than the rest with only empty texts below its data.
    std::vector<Column> groups = {
        {"12.5", "治疗组", "", "-3", "治疗组", "1e3", "abc"},
        {"对照组", "0.0001", "7", "", "", "对照组"},
        {"", "", "x"},
    };
    groups[2].resize(30);
    const std::vector<PackedRows> packed(groups.begin(), groups.end());
    std::vector<SheetColumn> columns;
    for (const PackedRows& rows : packed) columns.push_back(SheetColumn::Over(rows));

    const std::string copied = Name("copied"), in_place = Name("in-place");
    ASSERT_TRUE(Write(copied, GetParam(), groups).ok);
    ASSERT_TRUE(WriteWorkbook(in_place, GetParam(), columns).ok);
    if (GetParam() == WorkbookFormat::kXls) {
        EXPECT_EQ(ReadFileBytes(in_place), ReadFileBytes(copied));
    } else {
        for (const char* part : {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "[Content_Types].xml"})
            EXPECT_EQ(PartOf(in_place, part), PartOf(copied, part)) << part;
    }
    const ImportedSheet sheet = ReadWorkbook(in_place, 3);
    ASSERT_TRUE(sheet.outcome.ok) << sheet.outcome.message;
    EXPECT_EQ(sheet.used_rows, 7u);
    EXPECT_EQ(sheet.columns[0].Text(4), "治疗组");
    EXPECT_EQ(sheet.columns[2].Text(2), "x");
}

TEST_P(WorkbookRoundTrip, ReplacingAFileLeavesNoTemporaryFileBehind) {
    const std::string path = Name("again");
    WriteFileBytes(path, "old contents");
    ASSERT_TRUE(Write(path, GetParam(), {{"5"}}).ok);
    EXPECT_EQ(FilesIn(dir.path()), 1u);
    EXPECT_EQ(ReadWorkbook(path, 1).columns[0].Text(0), "5");
}

TEST_P(WorkbookRoundTrip, AFailedWriteNamesTheFileAndChangesNothing) {
    // The target is a folder: the finished file cannot be renamed onto it.
    const std::string folder = Name("folder");
    std::filesystem::create_directory(folder);
    const ExchangeOutcome onto_folder = Write(folder, GetParam(), {{"5"}});
    EXPECT_FALSE(onto_folder.ok);
    EXPECT_NE(onto_folder.message.find(folder), std::string::npos) << onto_folder.message;
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(FilesIn(dir.path()), 1u);

    const std::string nowhere = dir / "missing/data.xls";
    const ExchangeOutcome missing = Write(nowhere, GetParam(), {{"5"}});
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.message.find(nowhere), std::string::npos);
    EXPECT_NE(missing.message.find("不存在"), std::string::npos) << missing.message;
}

TEST_P(WorkbookRoundTrip, TextsComeBackCharacterForCharacter) {
    // Markup characters, blanks at either end, a tab, CR LF, a control character, a text that
    // looks like the package's own _xHHHH_ escape, a character beyond the first plane.
    const Column texts = {"a&b<c>\"d'", "  lead",
                          "trail ",     "tab\there",
                          "cr\r\nlf",   std::string("bell\x07", 5),
                          "_x0041_ x",  "\xF0\x9F\x98\x80 emoji",
                          "1 2 3 a"};
    const std::string path = Name("texts");
    ASSERT_TRUE(Write(path, GetParam(), {texts}).ok);
    const ImportedSheet sheet = ReadWorkbook(path, 1);
    ASSERT_TRUE(sheet.outcome.ok) << sheet.outcome.message;
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(sheet.columns[0].Text(i), texts[i]) << "row " << i + 1;
}

TEST_P(WorkbookRoundTrip, ATextLongerThanACellHoldsWritesNothing) {
    // 32767 characters fit (Chinese ones take three bytes each); one more does not.
    std::string longest;
    for (int i = 0; i < 32767; ++i) longest += "中";
    const std::string path = Name("long");
    ASSERT_TRUE(Write(path, GetParam(), {{"1", longest}}).ok);
    const ImportedSheet sheet = ReadWorkbook(path, 1);
    ASSERT_TRUE(sheet.outcome.ok) << sheet.outcome.message;
    EXPECT_EQ(sheet.columns[0].Text(1), longest);

    WriteFileBytes(path, "keep me");
    const ExchangeOutcome refused = Write(path, GetParam(), {{"1", longest + "x"}});
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.message.find("第2行第1列的文字超过32767个字符"), std::string::npos) << refused.message;
    EXPECT_EQ(ReadFileBytes(path), "keep me");
    EXPECT_EQ(FilesIn(dir.path()), 1u);
}

TEST_P(WorkbookRoundTrip, ACancelledWriteLeavesNoFileAndAnExistingOneAsItWas) {
    const std::string existing = Name("kept");
    WriteFileBytes(existing, "keep me");
    ExchangeProgress progress;
    progress.Cancel();
    const std::vector<Column> groups = {{"1", "2"}};
    const auto pointers = Pointers(groups);
    for (const std::string& path : {existing, Name("new")}) {
        const ExchangeOutcome outcome = WriteWorkbook(path, GetParam(), pointers, &progress);
        EXPECT_FALSE(outcome.ok);
        EXPECT_TRUE(outcome.cancelled);
        EXPECT_EQ(outcome.message, "");
    }
    EXPECT_EQ(ReadFileBytes(existing), "keep me");
    EXPECT_EQ(FilesIn(dir.path()), 1u);
}

TEST_P(WorkbookRoundTrip, AWorkbookWrittenBesideItsTargetReplacesItOnlyWhenPutInPlace) {
    const std::string path = Name("target");
    WriteFileBytes(path, "old contents");
    const std::vector<Column> groups = {{"5"}};
    const auto pointers = Pointers(groups);
    {
        WrittenWorkbook dropped = WriteWorkbookBeside(path, GetParam(), pointers);
        ASSERT_TRUE(dropped.outcome().ok) << dropped.outcome().message;
        EXPECT_EQ(FilesIn(dir.path()), 2u);  // the new workbook waits beside the target
        EXPECT_EQ(ReadFileBytes(path), "old contents");
    }
    EXPECT_EQ(FilesIn(dir.path()), 1u);  // dropped: gone, the target as it was
    EXPECT_EQ(ReadFileBytes(path), "old contents");

    WrittenWorkbook kept = WriteWorkbookBeside(path, GetParam(), pointers);
    // Moved on (as from the worker thread to the window), it is still the same file.
    WrittenWorkbook moved = std::move(kept);
    EXPECT_TRUE(moved.PutInPlace().ok);
    EXPECT_EQ(FilesIn(dir.path()), 1u);
    EXPECT_EQ(ReadWorkbook(path, 1).columns[0].Text(0), "5");
}

TEST_P(WorkbookRoundTrip, TheProgressCountsEveryRowWrittenAndRead) {
    const std::size_t rows = 50'000;
    Column values(rows);
    for (std::size_t i = 0; i < rows; ++i) values[i] = std::to_string(i % 1000) + ".25";
    const std::string path = Name("counted");
    ExchangeProgress writing;
    const std::vector<Column> groups = {values};
    ASSERT_TRUE(WriteWorkbook(path, GetParam(), Pointers(groups), &writing).ok);
    EXPECT_EQ(writing.rows(), rows);
    EXPECT_EQ(writing.total(), rows);
    EXPECT_EQ(writing.done(), rows);

    ExchangeProgress reading;
    const ImportedSheet sheet = ReadWorkbook(path, 1, &reading);
    ASSERT_TRUE(sheet.outcome.ok) << sheet.outcome.message;
    EXPECT_EQ(reading.rows(), rows);
    if (GetParam() == WorkbookFormat::kXlsx) {  // the worksheet's bytes; an .xls reads in one piece
        EXPECT_GT(reading.total(), rows);
        EXPECT_EQ(reading.done(), reading.total());
    }

    ExchangeProgress cancelled;
    cancelled.Cancel();
    const ImportedSheet none = ReadWorkbook(path, 1, &cancelled);
    EXPECT_FALSE(none.outcome.ok);
    EXPECT_TRUE(none.outcome.cancelled);
    EXPECT_EQ(none.outcome.message, "");
    EXPECT_TRUE(none.columns.empty());
}

INSTANTIATE_TEST_SUITE_P(BothFormats, WorkbookRoundTrip, ::testing::Values(WorkbookFormat::kXls, WorkbookFormat::kXlsx),
                         [](const auto& info) { return info.param == WorkbookFormat::kXls ? "xls" : "xlsx"; });

TEST(WorkbookWrite, XlsRefusesMoreRowsThanItHoldsAndSuggestsXlsx) {
    ScratchDir dir;
    const std::string path = dir / "long.xls";
    WriteFileBytes(path, "keep me");
    Column group(kXlsMaxRows + 1, "1");
    const ExchangeOutcome refused = Write(path, WorkbookFormat::kXls, {group});
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.message.find("65537"), std::string::npos) << refused.message;
    EXPECT_NE(refused.message.find(".xlsx"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(path), "keep me");
    EXPECT_EQ(FilesIn(dir.path()), 1u);

    // Blank filler below the last value does not count.
    Column fits(kXlsMaxRows, "1");
    fits.resize(kXlsMaxRows + 14);
    EXPECT_TRUE(Write(path, WorkbookFormat::kXls, {fits}).ok);
    EXPECT_FALSE(Write(dir / "long.xlsx", WorkbookFormat::kXlsx, {Column(kXlsxMaxRows + 1, "1")}).ok);
}

// What other programs expect of the package: the usual parts, sizes in the local headers (no
// Zip64 records, which some spreadsheet programs refuse in small files), numbers written plainly.
TEST(WorkbookWrite, OurXlsxIsAnOrdinaryPackage) {
    ScratchDir dir;
    const std::string path = dir / "plain.xlsx";
    ASSERT_TRUE(
        Write(path, WorkbookFormat::kXlsx,
              {{"1000000", "0.00001", "1e300", "-0.5", "3.50", "", "abc", "abc"}, {"2", "", "", "", "", "", " a&b "}})
            .ok);
    const std::string bytes = ReadFileBytes(path);
    ASSERT_GE(bytes.size(), 30u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x03\x04", 4));
    EXPECT_EQ(bytes[4], 20) << "version needed to extract";
    EXPECT_EQ(bytes.find(std::string("\x01\x00", 2) + std::string(1, '\x10')), std::string::npos)
        << "a Zip64 extra field";

    EXPECT_NE(PartOf(path, "[Content_Types].xml").find("/xl/worksheets/sheet1.xml"), std::string::npos);
    EXPECT_NE(PartOf(path, "xl/workbook.xml").find("<sheet name=\"Sheet1\""), std::string::npos);
    EXPECT_NE(PartOf(path, "xl/_rels/workbook.xml.rels").find("styles.xml"), std::string::npos);
    const std::string sheet = PartOf(path, "xl/worksheets/sheet1.xml");
    EXPECT_NE(sheet.find(R"(<dimension ref="A1:B8"/>)"), std::string::npos) << sheet;
    for (const char* cell : {R"(<c r="A1"><v>1000000</v>)", R"(<c r="A2"><v>0.00001</v>)", R"(<c r="A3"><v>1E+300</v>)",
                             R"(<c r="A4"><v>-0.5</v>)", R"(<c r="A5"><v>3.5</v>)", R"(<c r="B1"><v>2</v>)",
                             R"(<row r="7"><c r="A7" t="s"><v>0</v></c><c r="B7" t="s"><v>1</v></c></row>)",
                             R"(<row r="8"><c r="A8" t="s"><v>0</v></c></row>)"})
        EXPECT_NE(sheet.find(cell), std::string::npos) << cell << "\n" << sheet;
    EXPECT_EQ(sheet.find(R"(<row r="6")"), std::string::npos) << "a row without cells";
    // Texts are shared strings, each distinct text once, as spreadsheet programs write them.
    EXPECT_NE(PartOf(path, "[Content_Types].xml").find("/xl/sharedStrings.xml"), std::string::npos);
    EXPECT_NE(PartOf(path, "xl/_rels/workbook.xml.rels").find("Target=\"sharedStrings.xml\""), std::string::npos);
    const std::string strings = PartOf(path, "xl/sharedStrings.xml");
    EXPECT_NE(
        strings.find(R"(count="3" uniqueCount="2">)"
                     R"(<si><t xml:space="preserve">abc</t></si><si><t xml:space="preserve"> a&amp;b </t></si></sst>)"),
        std::string::npos)
        << strings;

    // A sheet of numbers has no string table.
    ASSERT_TRUE(Write(path, WorkbookFormat::kXlsx, {{"1", "2"}}).ok);
    EXPECT_EQ(PartOf(path, "xl/sharedStrings.xml"), "");
    EXPECT_EQ(PartOf(path, "[Content_Types].xml").find("sharedStrings"), std::string::npos);
    EXPECT_EQ(PartOf(path, "xl/_rels/workbook.xml.rels").find("sharedStrings"), std::string::npos);
}

// Groups of numbers and texts for other programs to read: texts with markup characters, blanks at
// either end, a literal escape of the package, Chinese, a formula's look, a tab, CR LF, a long text
// and many equal texts.
std::vector<Column> InterchangeGroups() {
    std::string long_text;
    for (int i = 0; i < 400; ++i) long_text += "第" + std::to_string(i) + "例 ";
    Column texts = {"a&b<c>", "  lead", "trail  ", "_x0041_", "中文组", "=1+2", "tab\there", "cr\r\nlf", long_text};
    for (int i = 0; i < 30; ++i) texts.push_back(i % 2 ? "对照组" : "治疗组");
    return {{"12.5", "-3", "", "0.0001", "中文"}, {"1000000.1234", "abc", "7"}, {"", "", "", "", "", "-2"}, texts};
}

// Compares what another program read (rows of cells) with the groups: numbers by value (a program
// may print more digits than were written), texts exactly. `unread` is a text the program is known
// to show otherwise in any workbook, which is passed over.
void ExpectGroupsRead(const std::vector<std::vector<std::string>>& cells, const std::vector<Column>& groups,
                      const std::string& reader, const std::string& unread = "") {
    std::size_t rows = 0;
    for (const Column& g : groups) rows = std::max(rows, g.size());
    ASSERT_EQ(cells.size(), rows) << reader;
    for (std::size_t r = 0; r < rows; ++r) {
        ASSERT_EQ(cells[r].size(), groups.size()) << reader << " row " << r + 1;
        for (std::size_t c = 0; c < groups.size(); ++c) {
            const std::string want = r < groups[c].size() ? groups[c][r] : "";
            const std::string& got = cells[r][c];
            char* end = nullptr;
            const double number = std::strtod(want.c_str(), &end);
            if (!want.empty() && *end == '\0') {
                EXPECT_EQ(std::strtod(got.c_str(), nullptr), number) << reader << " " << got;
            } else if (unread.empty() || want != unread) {
                EXPECT_EQ(got, want) << reader << " row " << r + 1 << " column " << c + 1;
            }
        }
    }
}

// CSV as gnumeric writes it: a field in quotes may hold commas, line breaks and doubled quotes.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (quoted) {
            if (ch == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (ch == '"') {
                quoted = false;
            } else {
                field += ch;
            }
        } else if (ch == '"') {
            quoted = true;
        } else if (ch == ',') {
            row.push_back(std::move(field));
            field.clear();
        } else if (ch == '\n') {
            row.push_back(std::move(field));
            field.clear();
            rows.push_back(std::move(row));
            row.clear();
        } else {
            field += ch;
        }
    }
    return rows;
}

// Another spreadsheet program reads what we write: gnumeric's ssconvert turns it into CSV.
TEST(WorkbookWrite, GnumericReadsOurWorkbooks) {
    if (std::system("command -v ssconvert >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ssconvert (gnumeric) is not installed";
    ScratchDir dir;
    const std::vector<Column> groups = InterchangeGroups();
    for (const auto& [name, format] :
         {std::pair{"ours.xls", WorkbookFormat::kXls}, std::pair{"ours.xlsx", WorkbookFormat::kXlsx}}) {
        const std::string path = dir / name;
        ASSERT_TRUE(Write(path, format, groups).ok);
        const std::string csv = path + ".csv";
        const std::string command = "ssconvert '" + path + "' '" + csv + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        // gnumeric leaves the escape of a literal "_x0041_" in a .xlsx text undecoded, in
        // LibreOffice's workbooks as in ours ("_x005F_x0041_").
        ExpectGroupsRead(ParseCsv(ReadFileBytes(csv)), groups, name, format == WorkbookFormat::kXlsx ? "_x0041_" : "");
    }
}

TEST(WorkbookWrite, ANewFileGetsTheUsualModeAndAReplacedFileKeepsItsOwn) {
    ScratchDir dir;
    const mode_t before = umask(027);
    const std::string fresh = dir / "fresh.xlsx";
    ASSERT_TRUE(Write(fresh, WorkbookFormat::kXlsx, {{"1"}}).ok);
    EXPECT_EQ(std::filesystem::status(fresh).permissions(), std::filesystem::perms::owner_read |
                                                                std::filesystem::perms::owner_write |
                                                                std::filesystem::perms::group_read);
    const std::string own = dir / "own.xls";
    WriteFileBytes(own, "old");
    std::filesystem::permissions(own, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(Write(own, WorkbookFormat::kXls, {{"1"}}).ok);
    EXPECT_EQ(std::filesystem::status(own).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    umask(before);
}

// A library reads what we write: openpyxl (Python), as R's openxlsx and most scripts' readers do,
// takes the texts from the shared string table.
TEST(WorkbookWrite, OpenpyxlReadsOurXlsx) {
    std::string python;
    for (const char* candidate : {"python3", "/usr/bin/python3"})
        if (std::system((std::string(candidate) + " -c 'import openpyxl' >/dev/null 2>&1").c_str()) == 0) {
            python = candidate;
            break;
        }
    if (python.empty()) GTEST_SKIP() << "openpyxl (python3-openpyxl) is not installed";
    ScratchDir dir;
    const std::vector<Column> groups = InterchangeGroups();
    const std::string path = dir / "ours.xlsx";
    ASSERT_TRUE(Write(path, WorkbookFormat::kXlsx, groups).ok);
    // One line per row, a tab between cells: "-" for no cell, "n" and the number, "s" and the
    // text's UTF-8 bytes in hexadecimal (so that tabs and line breaks in it survive).
    const std::string script = dir / "read.py";
    WriteFileBytes(script,
                   "import sys, openpyxl\n"
                   "sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                   "for row in sheet.iter_rows(max_col=int(sys.argv[2]), values_only=True):\n"
                   "    print('\\t'.join('-' if v is None else 's' + v.encode('utf-8').hex() if isinstance(v, str)\n"
                   "                     else 'n' + repr(float(v)) for v in row))\n");
    const std::string out = dir / "read.txt";
    const std::string command = python + " '" + script + "' '" + path + "' 4 > '" + out + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<std::vector<std::string>> cells;
    const std::string lines = ReadFileBytes(out);
    for (std::size_t start = 0; start < lines.size();) {
        const std::size_t end = lines.find('\n', start);
        std::vector<std::string>& row = cells.emplace_back();
        for (std::size_t at = start; at <= end;) {
            const std::size_t tab = std::min(lines.find('\t', at), end);
            const std::string token = lines.substr(at, tab - at);
            std::string value;
            if (!token.empty() && token[0] == 'n') value = token.substr(1);
            if (!token.empty() && token[0] == 's')
                for (std::size_t k = 1; k + 1 < token.size(); k += 2)
                    value += static_cast<char>(std::stoi(token.substr(k, 2), nullptr, 16));
            row.push_back(value);
            at = tab + 1;
        }
        start = end + 1;
    }
    ExpectGroupsRead(cells, groups, "openpyxl");
}

}  // namespace
}  // namespace vz

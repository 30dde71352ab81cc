// The .xls reader's own process: what the program makes of the records a reader sends, and of a
// reader that fails, lies, hangs or is not there. Stand-in readers are shell scripts sending
// prepared bytes.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "exchange/failure_reasons.h"
#include "exchange/freexl_child.h"
#include "exchange/little_endian.h"
#include "scratch_dir.h"

namespace vz {
namespace {

using testing_support::ScratchDir;
using testing_support::TestData;
using testing_support::WriteFileBytes;

std::string CellRecord(std::uint32_t row, std::uint32_t column, const std::string& text) {
    std::string out = "C";
    workbook::PutU32(out, row);
    workbook::PutU32(out, column);
    workbook::PutU32(out, static_cast<std::uint32_t>(text.size()));
    return out + text;
}

std::string FailureRecord(const std::string& reason) {
    std::string out = "E";
    workbook::PutU32(out, static_cast<std::uint32_t>(reason.size()));
    return out + reason;
}

// Three cells of the first two columns and one of a column not asked for.
const std::string kCells =
    CellRecord(0, 0, "12.5") + CellRecord(2, 0, "中文") + CellRecord(1, 1, "-3") + CellRecord(0, 5, "not asked for");

// A stand-in reader: `script` runs with $R naming a file that holds `reply`; it refuses to run
// unless given the path and the two columns the tests ask for.
std::string StandIn(const ScratchDir& dir, const std::string& script, const std::string& reply) {
    const std::string program = dir / "reader", reply_file = dir / "reply";
    WriteFileBytes(reply_file, reply);
    WriteFileBytes(program, "#!/bin/sh\n[ \"$1\" = book.xls ] && [ \"$2\" = 2 ] || exit 9\nR='" + reply_file + "'\n" +
                                script + "\n");
    chmod(program.c_str(), 0700);
    return program;
}

TEST(XlsReaderProcess, WholeRepliesGiveTheirCellsAndAnythingElseNone) {
    struct Case {
        const char* what;
        std::string script;
        std::string reply;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"whole", "cat \"$R\"", kCells + "D", ""},
        {"in two writes, a record cut in two", "head -c 20 \"$R\"; sleep 0.3; tail -c +21 \"$R\"", kCells + "D", ""},
        {"a reason", "cat \"$R\"", FailureRecord(workbook::kEncrypted), workbook::kEncrypted},
        {"a reason after some cells", "cat \"$R\"", kCells + FailureRecord(workbook::kDamaged), workbook::kDamaged},
        {"no end", "cat \"$R\"", kCells, workbook::kDamaged},
        {"a record cut short", "cat \"$R\"", kCells + "D" + CellRecord(3, 0, "7").substr(0, 9), workbook::kDamaged},
        {"more after the end", "cat \"$R\"", kCells + "D" + CellRecord(3, 0, "7"), workbook::kDamaged},
        {"an unknown record", "cat \"$R\"", kCells + "X" + "D", workbook::kDamaged},
        {"an empty reason", "cat \"$R\"", FailureRecord(""), workbook::kDamaged},
        {"an exit status", "cat \"$R\"; exit 1", kCells + "D", workbook::kDamaged},
        {"killed", "cat \"$R\"; kill -9 $$", kCells + "D", workbook::kDamaged},
        {"nothing", "true", "", workbook::kDamaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        const workbook::SheetCells cells =
            workbook::ReadWithReaderProgram(StandIn(dir, c.script, c.reply), "book.xls", 2);
        EXPECT_EQ(cells.error, c.error);
        ASSERT_EQ(cells.columns.size(), 2u);
        if (c.error.empty()) {
            EXPECT_EQ(cells.columns[0].Texts(), (std::vector<std::string>{"12.5", "", "中文"}));
            EXPECT_EQ(cells.columns[1].Texts(), (std::vector<std::string>{"", "-3"}));
        } else {
            EXPECT_EQ(cells.columns[0].size() + cells.columns[1].size(), 0u) << "cells kept from a failed read";
        }
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a reader left unawaited";
    }
}

TEST(XlsReaderProcess, AMissingReaderIsNamed) {
    ScratchDir dir;
    EXPECT_EQ(workbook::ReadWithReaderProgram(dir / "absent", "book.xls", 2).error, workbook::kReaderMissing);
    EXPECT_EQ(workbook::ReadWithReaderProgram("", "book.xls", 2).error, workbook::kReaderMissing);
    WriteFileBytes(dir / "not-a-program", "#!/bin/sh\n");
    EXPECT_EQ(workbook::ReadWithReaderProgram(dir / "not-a-program", "book.xls", 2).error, workbook::kReaderMissing);
}

// A cancel ends a reader that sends nothing, at once (well before the minute a silent reader is
// allowed), and the reader is awaited.
TEST(XlsReaderProcess, ACancelEndsAReaderThatHangs) {
    ScratchDir dir;
    const std::string program = StandIn(dir, "exec sleep 120", "");
    ExchangeProgress progress;
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        progress.Cancel();
    });
    const auto start = std::chrono::steady_clock::now();
    const workbook::SheetCells cells = workbook::ReadWithReaderProgram(program, "book.xls", 2, &progress);
    canceller.join();
    EXPECT_EQ(cells.error, workbook::kCancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

// The reader the build made is the one a program in the build tree finds, and it reads a genuine
// workbook; anything but a path and a column count it refuses.
TEST(XlsReaderProcess, TheBuiltReaderIsFoundAndReads) {
    const std::string& program = workbook::XlsReaderProgram();
    ASSERT_FALSE(program.empty());
    EXPECT_EQ(access(program.c_str(), X_OK), 0) << program;
    const workbook::SheetCells cells = workbook::ReadWithFreeXlApart(TestData("mixed.xls"), 2);
    EXPECT_EQ(cells.error, "");
    ASSERT_EQ(cells.columns.size(), 2u);
    EXPECT_EQ(cells.columns[0].Text(0), "12.5");
    EXPECT_EQ(cells.columns[1].Text(0), "abc");
    for (const std::string& arguments : {std::string(""), std::string(" book.xls"), std::string(" book.xls 0"),
                                         std::string(" book.xls 2x"), std::string(" book.xls 2 3")}) {
        const int status = std::system((program + arguments + " >/dev/null 2>&1").c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << arguments;
    }
}

}  // namespace
}  // namespace vz

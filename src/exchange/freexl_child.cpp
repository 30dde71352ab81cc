#include "exchange/freexl_child.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string_view>
#include <utility>

#include "exchange/failure_reasons.h"
#include "exchange/little_endian.h"

extern char** environ;

namespace vz::workbook {

namespace {

constexpr const char* kProgramName = "vizezuv-xls-reader";

// What the reader has sent so far, taken into the cells record by record (the records are
// described in xls_reader_program.cpp).
class Reply {
public:
    // Takes every whole record of `pending_` plus `bytes` into `cells`.
    void Take(std::string_view bytes, SheetCells& cells) {
        pending_.append(bytes);
        const std::string_view in = pending_;
        std::size_t at = 0;
        while (at < in.size() && !broken_ && cells.error.empty()) {
            if (ended_) {
                broken_ = true;
                break;
            }
            const std::size_t left = in.size() - at;
            if (in[at] == 'D') {
                ended_ = true;
                at += 1;
            } else if (in[at] == 'C') {
                if (left < 13 || U32(in, at + 9) > left - 13) break;
                PutCell(cells, U32(in, at + 1), U32(in, at + 5), in.substr(at + 13, U32(in, at + 9)));
                at += 13 + U32(in, at + 9);
            } else if (in[at] == 'E') {
                if (left < 5 || U32(in, at + 1) > left - 5) break;
                cells.error = std::string(in.substr(at + 5, U32(in, at + 1)));
                if (cells.error.empty()) broken_ = true;
                ended_ = true;
                at += 5 + U32(in, at + 1);
            } else {
                broken_ = true;
            }
        }
        pending_.erase(0, at);
    }
    // The reader has said all it had to say, and nothing else.
    bool Whole() const { return ended_ && !broken_ && pending_.empty(); }
    bool Broken() const { return broken_; }

private:
    std::string pending_;
    bool ended_ = false;
    bool broken_ = false;
};

SheetCells Failed(std::string reason, int column_count) {
    SheetCells cells;
    cells.error = std::move(reason);
    cells.columns.resize(static_cast<std::size_t>(column_count));
    return cells;
}

// A pipe whose two ends are neither standard input, output nor error (the reader's output is put
// on its standard output, which a descriptor of that number could not be), both closed on exec.
bool MakePipe(int fds[2]) {
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    for (int i = 0; i < 2; ++i) {
        if (fds[i] > STDERR_FILENO) continue;
        const int moved = fcntl(fds[i], F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        close(fds[i]);
        fds[i] = moved;
    }
    if (fds[0] >= 0 && fds[1] >= 0) return true;
    const int error = errno;
    for (int i = 0; i < 2; ++i)
        if (fds[i] >= 0) close(fds[i]);
    errno = error;
    return false;
}

}  // namespace

const std::string& XlsReaderProgram() {
    static const std::string program = []() -> std::string {
        namespace fs = std::filesystem;
        std::error_code error;
        const fs::path self = fs::read_symlink("/proc/self/exe", error);
        if (error) return {};
        const fs::path installed = self.parent_path().parent_path() / "libexec" / "vizezuv" / kProgramName;
        if (access(installed.c_str(), X_OK) == 0) return installed.string();
#ifdef VIZEZUV_BUILD_DIR
        // Only a program inside the build tree looks there: an installed one never runs a file
        // from a folder some build once used.
        const fs::path build = fs::weakly_canonical(VIZEZUV_BUILD_DIR, error);
        if (error) return {};
        if (std::mismatch(build.begin(), build.end(), self.begin(), self.end()).first == build.end())
            return (build / "libexec" / "vizezuv" / kProgramName).string();
#endif
        return {};
    }();
    return program;
}

SheetCells ReadWithFreeXlApart(const std::string& path, int column_count, ExchangeProgress* progress) {
    return ReadWithReaderProgram(XlsReaderProgram(), path, column_count, progress);
}

SheetCells ReadWithReaderProgram(const std::string& program, const std::string& path, int column_count,
                                 ExchangeProgress* progress) {
    if (program.empty()) return Failed(kReaderMissing, column_count);
    int fds[2];
    if (!MakePipe(fds)) return Failed(SystemErrorText(errno), column_count);
    // The reader's output goes to the pipe; what FreeXL or a sanitizer might print about a damaged
    // file is of no use to the user.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string columns = std::to_string(column_count);
    std::string program_arg = program, path_arg = path;
    char* argv[] = {program_arg.data(), path_arg.data(), columns.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return Failed(spawned == ENOENT || spawned == EACCES ? kReaderMissing : SystemErrorText(spawned), column_count);
    }

    SheetCells cells;
    cells.columns.resize(static_cast<std::size_t>(column_count));
    Reply reply;
    // A reader that stops sending for a minute is stuck in the damaged file and is ended; so is
    // one whose reading the user cancelled (looked at every tenth of a second).
    constexpr int kLookMs = 100;
    constexpr int kStuckMs = 60'000;
    char buffer[65536];
    pollfd waiting{fds[0], POLLIN, 0};
    int silent_ms = 0;
    bool cancelled = false;
    bool ended_early = false;
    for (;;) {
        cancelled = IsCancelled(progress);
        const int ready = cancelled ? 0 : poll(&waiting, 1, kLookMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0 && !cancelled && (silent_ms += kLookMs) < kStuckMs) continue;
        if (ready <= 0) {
            ended_early = true;
            break;
        }
        silent_ms = 0;
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        reply.Take(std::string_view(buffer, static_cast<std::size_t>(n)), cells);
        if (reply.Broken() || !cells.error.empty()) {
            ended_early = true;
            break;
        }
    }
    if (ended_early) kill(child, SIGKILL);
    close(fds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    if (cancelled) return Failed(kCancelled, column_count);
    // The reason the reader gave, or the one a cell it sent gave (more than a column holds).
    if (!cells.error.empty()) return Failed(std::move(cells.error), column_count);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !reply.Whole()) return Failed(kDamaged, column_count);
    return cells;
}

}  // namespace vz::workbook

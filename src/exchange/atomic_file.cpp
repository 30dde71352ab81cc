#include "exchange/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "exchange/failure_reasons.h"

namespace vz::workbook {

namespace {

// A file created beside the target under a unique hidden name, removed again unless it was
// renamed onto the target.
class TempFileBeside {
public:
    explicit TempFileBeside(const std::string& target) {
        const std::size_t slash = target.rfind('/');
        const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
        const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
        path_ = dir + "." + name + ".XXXXXX";
        const int fd = mkstemp(path_.data());
        if (fd < 0) {
            error_ = errno;
            path_.clear();
            return;
        }
        // The finished file gets the mode the target has, or a new file's usual mode.
        struct stat st {};
        mode_t mode;
        if (stat(target.c_str(), &st) == 0) {
            mode = st.st_mode & 07777;
        } else {
            const mode_t mask = umask(0);
            umask(mask);
            mode = 0666 & ~mask;
        }
        fchmod(fd, mode);
        close(fd);
    }
    TempFileBeside(const TempFileBeside&) = delete;
    TempFileBeside& operator=(const TempFileBeside&) = delete;
    ~TempFileBeside() {
        if (!path_.empty()) unlink(path_.c_str());
    }

    bool created() const { return !path_.empty(); }
    int error() const { return error_; }
    const std::string& path() const { return path_; }

    // Flushes the written file to the disk and renames it onto the target: 0, or the errno.
    int CommitTo(const std::string& target) {
        const int fd = open(path_.c_str(), O_RDONLY);
        if (fd < 0) return errno;
        const int synced = fsync(fd) == 0 ? 0 : errno;
        close(fd);
        if (synced != 0) return synced;
        if (rename(path_.c_str(), target.c_str()) != 0) return errno;
        path_.clear();
        return 0;
    }

private:
    std::string path_;
    int error_ = 0;
};

}  // namespace

std::string WriteFileAtomically(const std::string& target,
                                const std::function<std::string(const std::string& path)>& write) {
    TempFileBeside temp(target);
    if (!temp.created()) return SystemErrorText(temp.error());
    if (std::string error = write(temp.path()); !error.empty()) return error;
    if (const int e = temp.CommitTo(target); e != 0) return SystemErrorText(e);
    return {};
}

}  // namespace vz::workbook

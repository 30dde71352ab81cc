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

// The process's file mode mask, read without changing it: umask() itself can only be read by
// setting it, which would let a file another thread creates meanwhile get every permission.
mode_t CurrentUmask() {
    mode_t mask = 022;
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (unsigned value = 0; std::sscanf(line, "Umask: %o", &value) == 1) {
                mask = static_cast<mode_t>(value) & 0777;
                break;
            }
        std::fclose(status);
    }
    return mask;
}

}  // namespace

FileBeside::FileBeside(const std::string& target) : target_(target) {}

FileBeside::~FileBeside() {
    if (!temp_.empty()) unlink(temp_.c_str());
}

std::string FileBeside::Write(const std::function<std::string(const std::string& path)>& write) {
    const std::size_t slash = target_.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    std::string temp = dir + "." + name + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return SystemErrorText(errno);
    temp_ = temp;
    // The finished file gets the mode the target has, or a new file's usual mode.
    struct stat st {};
    mode_t mode;
    if (stat(target_.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode = 0666 & ~CurrentUmask();
    }
    fchmod(fd, mode);
    close(fd);

    if (std::string error = write(temp_); !error.empty()) return error;
    const int written = open(temp_.c_str(), O_RDONLY);
    if (written < 0) return SystemErrorText(errno);
    const int synced = fsync(written) == 0 ? 0 : errno;
    close(written);
    return synced == 0 ? std::string() : SystemErrorText(synced);
}

std::string FileBeside::PutInPlace() {
    if (temp_.empty()) return SystemErrorText(ENOENT);
    if (rename(temp_.c_str(), target_.c_str()) != 0) return SystemErrorText(errno);
    temp_.clear();
    return {};
}

}  // namespace vz::workbook

/*
 * Makes a uniquely named file in $TMPDIR (or /tmp when that is unset or empty), keeps its
 * descriptor until Close or WriteAndClose, and unlinks the file on destruction.
 */
#include "exchange/scratch_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace vz::workbook {

ScratchFile::ScratchFile(std::string_view prefix) {
    const char* tmpdir = std::getenv("TMPDIR");
    path_ = std::string(tmpdir && *tmpdir ? tmpdir : "/tmp") + "/" + std::string(prefix) + "XXXXXX";
    // mkstemp rewrites the trailing XXXXXX of path_ in place; clearing path_ on failure makes
    // created() false and skips the destructor's unlink.
    fd_ = mkstemp(path_.data());
    if (fd_ < 0) {
        error_ = errno;
        path_.clear();
    }
}

ScratchFile::~ScratchFile() {
    Close();
    if (!path_.empty()) unlink(path_.c_str());
}

bool ScratchFile::WriteAndClose(std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd_, bytes.data() + written, bytes.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    Close();
    if (written == bytes.size()) return true;
    error_ = errno;
    return false;
}

void ScratchFile::Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

}  // namespace vz::workbook

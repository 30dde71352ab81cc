#pragma once
// A private scratch file in the temporary folder ($TMPDIR, else /tmp), removed again when it goes
// out of scope.

#include <string>
#include <string_view>

namespace vz::workbook {

class ScratchFile {
public:
    // Creates the file under a unique name starting with `prefix` ("vizezuv-xls-"), open for writing.
    explicit ScratchFile(std::string_view prefix);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    bool created() const { return !path_.empty(); }
    int error() const { return error_; }  // the errno when it was not created or not written
    const std::string& path() const { return path_; }

    // Writes the bytes and closes the file; false when not all were written.
    bool WriteAndClose(std::string_view bytes);
    // Closes the file for others to write it by its path.
    void Close();

private:
    std::string path_;
    int fd_ = -1;
    int error_ = 0;
};

}  // namespace vz::workbook

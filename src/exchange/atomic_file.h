#pragma once
// Replacing a file in one step: the new content is written to a temporary file beside the target
// and renamed onto it, so a failure leaves an existing file as it was.

#include <functional>
#include <string>

namespace vz::workbook {

// A new content for `target`, written beside it under a unique hidden name in the same folder
// (with the target's mode, or a new file's usual mode) and flushed to the disk, then renamed onto
// the target. Until it is put in place the target stays as it was, and a file dropped before then
// (failed, or no longer wanted) removes its temporary file.
class FileBeside {
public:
    explicit FileBeside(const std::string& target);
    ~FileBeside();
    FileBeside(const FileBeside&) = delete;
    FileBeside& operator=(const FileBeside&) = delete;

    // Creates the temporary file, lets `write` fill it by its path (returning an empty text on
    // success, otherwise the reason) and flushes it to the disk. The result is empty on success,
    // otherwise the reason.
    std::string Write(const std::function<std::string(const std::string& path)>& write);
    // Renames the written file onto the target: empty on success, otherwise the reason.
    std::string PutInPlace();

private:
    std::string target_;
    std::string temp_;  // while it exists
};

}  // namespace vz::workbook

#pragma once
// Replacing a file in one step: the new content is written to a temporary file beside the target
// and renamed onto it, so a failure leaves an existing file as it was.

#include <functional>
#include <string>

namespace vz::workbook {

// Creates a temporary file beside `target` (a unique hidden name in the same folder, with the
// target's mode, or a new file's usual mode), lets `write` fill it by its path, flushes it to the
// disk and renames it onto the target. `write` returns an empty text on success, otherwise the
// reason. The result is empty on success, otherwise the reason; the temporary file is removed
// whenever it was not renamed.
std::string WriteFileAtomically(const std::string& target,
                                const std::function<std::string(const std::string& path)>& write);

}  // namespace vz::workbook

// Any bytes as an .xlsx workbook: the reader must refuse or read them, never crash, hang or
// exhaust memory.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "exchange/workbook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vz::ImportedSheet sheet =
        vz::ReadWorkbookBytes(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.xlsx", 3);
    if (sheet.outcome.ok != sheet.outcome.message.empty()) std::abort();
    if (sheet.outcome.ok &&
        (sheet.columns.size() != 3 || sheet.columns[0].size() != sheet.used_rows + vz::kImportFillerRows))
        std::abort();
    return 0;
}

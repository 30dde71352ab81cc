// Any bytes as an .xlsx workbook: the reader must refuse or read them, never crash, hang or
// exhaust memory, and a sheet it reads has the shape an import expects.

#include <cstddef>
#include <cstdint>

#include "exchange/workbook.h"
#include "imported_sheet_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vz::ImportedSheet sheet =
        vz::ReadWorkbookBytes(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.xlsx", 3);
    CheckImportedSheet(sheet, 3);
    return 0;
}

// Any bytes as a BIFF .xls workbook (libgsf's reading of the compound file, the check of the
// records, FreeXL in vizezuv-xls-reader and the pass over the formula records): the reader must
// refuse or read them, never crash, hang or exhaust memory, and a sheet it reads has the shape an
// import expects. libgsf loses a few bytes of GLib's on some damaged compound files; leaks are not
// looked for here (the .xlsx target looks for ours).

#include <cstddef>
#include <cstdint>

#include <sanitizer/lsan_interface.h>

#include "exchange/workbook.h"
#include "imported_sheet_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const __lsan::ScopedDisabler no_leak_checks;
    const vz::ImportedSheet sheet =
        vz::ReadWorkbookBytes(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.xls", 3);
    CheckImportedSheet(sheet, 3);
    return 0;
}

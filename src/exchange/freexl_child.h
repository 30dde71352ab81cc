#pragma once
// FreeXL's reading of an .xls file, done by the program vizezuv-xls-reader in a process of its
// own: a damaged workbook that upsets FreeXL (its memory errors were found by fuzzing) costs that
// process, never the program. It is started with posix_spawn, never a bare fork: a forked copy of
// a threaded program may find a lock (the allocator's) held for ever by a thread it does not have.

#include <string>

#include "exchange/exchange_progress.h"
#include "exchange/sheet_cells.h"

namespace vz::workbook {

// The cells FreeXL reads from the first `column_count` columns of the first worksheet of the
// compound file at `path`, which should be one we wrote ourselves from records we checked. Dates
// come as FreeXL gives them ("2024-01-05", "2024-01-05 13:30:00", "13:30:00"); FreeXL passes over
// formula cells and reads booleans as 1 and 0 and errors as empty cells. A reader that dies, sends
// anything but whole records ending in its last, or stops sending for a minute (it is then ended)
// gives kDamaged and no cells; a cancel through the progress ends it at once and gives kCancelled.
SheetCells ReadWithFreeXlApart(const std::string& path, int column_count, ExchangeProgress* progress = nullptr);

// The same, run by the reader program at `program` (the tests give it stand-ins); an empty or
// missing `program` gives kReaderMissing.
SheetCells ReadWithReaderProgram(const std::string& program, const std::string& path, int column_count,
                                 ExchangeProgress* progress = nullptr);

// The reader program installed with this one (../libexec/vizezuv/vizezuv-xls-reader from the
// program's folder) or, for a program run in the build tree (the tests, benchmarks and fuzz
// targets), the one the build made; empty when there is none.
const std::string& XlsReaderProgram();

}  // namespace vz::workbook

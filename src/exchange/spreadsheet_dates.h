#pragma once
// Dates in spreadsheets: a number cell whose number format shows a date or a time holds a serial,
// days since the start of the workbook's date system (1900 or 1904) with the time of day as the
// fraction.

#include <string>
#include <string_view>

namespace vz::workbook {

enum class DateKind { kNone, kDate, kDateTime, kTime };

// The text a spreadsheet date serial shows as a date, a date and time or a time
// ("2024-01-05", "2024-01-05 13:30:00", "13:30:00"); the plain number when the serial is out of
// the calendar's range.
std::string DateSerialText(double serial, DateKind kind, bool date1904);
// Whether a number format shows a date, a time or both (the first section of the code).
DateKind DateKindOfFormatCode(std::string_view code);
DateKind DateKindOfBuiltInFormat(int id);

}  // namespace vz::workbook

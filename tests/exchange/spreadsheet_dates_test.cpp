// Spreadsheet date serials and the number formats that show them as dates. The calendar dates
// were checked against Python's datetime (1899-12-30 plus the serial from 1900-03-01 on,
// 1904-01-01 plus the serial in the 1904 system).

#include "exchange/spreadsheet_dates.h"

#include <gtest/gtest.h>

namespace vz::workbook {
namespace {

TEST(SpreadsheetDates, SerialsAsTheCalendarShowsThem) {
    const struct {
        double serial;
        DateKind kind;
        bool date1904;
        const char* text;
    } cases[] = {
        {45296, DateKind::kDate, false, "2024-01-05"},
        {45296.5625, DateKind::kDateTime, false, "2024-01-05 13:30:00"},
        {45296.5625, DateKind::kTime, false, "13:30:00"},
        {45296.5625, DateKind::kDate, false, "2024-01-05"},  // a date format shows no time
        {1, DateKind::kDate, false, "1900-01-01"},
        {59, DateKind::kDate, false, "1900-02-28"},
        {60, DateKind::kDate, false, "1900-02-29"},  // the leap day the 1900 system counts
        {61, DateKind::kDate, false, "1900-03-01"},
        {0, DateKind::kDate, false, "1899-12-31"},
        {2958465.99, DateKind::kDateTime, false, "9999-12-31 23:45:36"},
        {1.9999999999, DateKind::kDateTime, false, "1900-01-02 00:00:00"},  // rounded to the second
        {0, DateKind::kDate, true, "1904-01-01"},
        {43834, DateKind::kDate, true, "2024-01-05"},
        {43834.25, DateKind::kDateTime, true, "2024-01-05 06:00:00"},
        // Outside the calendar, or not a date: the plain number.
        {-1, DateKind::kDate, false, "-1"},
        {2958466, DateKind::kDate, false, "2958466"},
        {45296.5, DateKind::kNone, false, "45296.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateSerialText(c.serial, c.kind, c.date1904), c.text) << c.serial << (c.date1904 ? " (1904)" : "");
}

TEST(SpreadsheetDates, FormatCodesShowDatesTimesOrNeither) {
    const std::pair<const char*, DateKind> cases[] = {
        {"yyyy-mm-dd", DateKind::kDate},
        {"yyyy\\-mm\\-dd", DateKind::kDate},
        {"mmm", DateKind::kDate},  // "m" alone is a month
        {"[$-409]mmmm d, yyyy", DateKind::kDate},
        {"h:mm", DateKind::kTime},
        {"mm:ss", DateKind::kTime},  // "m" beside seconds is minutes
        {"[h]:mm:ss", DateKind::kTime},
        {"[mm]", DateKind::kTime},
        {"m/d/yy h:mm", DateKind::kDateTime},
        {"0.00", DateKind::kNone},
        {"General", DateKind::kNone},
        {"\"day\" 0.00", DateKind::kNone},  // quoted text is not a code
        {"\\d0", DateKind::kNone},          // nor an escaped character
        {"_d0", DateKind::kNone},
        {"*d0", DateKind::kNone},
        {"[Red]0.00", DateKind::kNone},
        {"0.00;[Red]yyyy", DateKind::kNone},  // only the first section counts
    };
    for (const auto& [code, kind] : cases) EXPECT_EQ(DateKindOfFormatCode(code), kind) << code;
}

TEST(SpreadsheetDates, BuiltInFormats) {
    const std::pair<int, DateKind> cases[] = {
        {0, DateKind::kNone},  {2, DateKind::kNone},   {14, DateKind::kDate},     {17, DateKind::kDate},
        {18, DateKind::kTime}, {21, DateKind::kTime},  {22, DateKind::kDateTime}, {45, DateKind::kTime},
        {47, DateKind::kTime}, {49, DateKind::kNone},  {57, DateKind::kDate},     {58, DateKind::kDate},
        {59, DateKind::kNone}, {164, DateKind::kNone},
    };
    for (const auto& [id, kind] : cases) EXPECT_EQ(DateKindOfBuiltInFormat(id), kind) << id;
}

}  // namespace
}  // namespace vz::workbook

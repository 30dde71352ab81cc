/*
 * Turns spreadsheet serials into date and time texts, and decides from a number format, given by
 * its code or its built-in id, whether it shows a date, a time or both. The xls reader pairs them:
 * a cell format's DateKind picks which parts DateSerialText prints.
 */
#include "exchange/spreadsheet_dates.h"

#include <cmath>
#include <cstdio>

#include "core/number_text.h"

namespace vz::workbook {

namespace {

// Days since 1970-01-01 to the civil date (proleptic Gregorian calendar).
void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    // Shifts the count so its years begin in March (month indices map back to 1–12 at the end),
    // putting any leap day last; era counts whole 400-year cycles of 146097 days, rounded down for
    // negative counts.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March-based year before, so the civil year is one more.
    if (m <= 2) ++y;
}

constexpr long long kDays1899To1970 = 25569;  // serial of 1970-01-01 in the 1900 system
constexpr long long kDays1904To1970 = 24107;  // the same in the 1904 system
constexpr double kLastSerial = 2958466;       // 10000-01-01

}  // namespace

std::string DateSerialText(double serial, DateKind kind, bool date1904) {
    if (kind == DateKind::kNone || !std::isfinite(serial) || serial < 0 || serial >= kLastSerial)
        return PlainText(serial);
    // Rounding to whole seconds first lets a fraction just under a day carry into the next date at
    // 00:00:00. Example: 45296.5625 gives day 45296 and 48600 seconds, 13:30:00, and 45296 − 25569
    // = 19727 days after 1970-01-01 is 2024-01-05.
    const long long seconds = std::llround(serial * 86400.0);
    long long days = seconds / 86400;
    const long long of_day = seconds % 86400;
    char text[48];
    std::string out;
    if (kind != DateKind::kTime) {
        long long y;
        unsigned m, d;
        if (!date1904 && days == 60) {
            y = 1900, m = 2, d = 29;  // the leap day the 1900 system counts although it never was
        } else {
            // Example: serial 1 becomes day 2, and 2 − 25569 gives 1900-01-01; serial 61 is not
            // shifted and gives 1900-03-01.
            if (!date1904 && days < 60) ++days;  // before that day the serials run one behind
            CivilFromDays(days - (date1904 ? kDays1904To1970 : kDays1899To1970), y, m, d);
        }
        std::snprintf(text, sizeof text, "%04lld-%02u-%02u", y, m, d);
        out = text;
    }
    if (kind != DateKind::kDate) {
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", of_day / 3600, of_day / 60 % 60, of_day % 60);
        if (!out.empty()) out += ' ';
        out += text;
    }
    return out;
}

DateKind DateKindOfFormatCode(std::string_view code) {
    bool date = false, time = false, month = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        // Only the first section counts; quoted text, a character after \, _ or *, and bracketed
        // parts are passed over, so the d in "[Red]0.00" or in a quoted "days" marks no date.
        if (c == ';') break;
        if (c == '"') {
            const std::size_t close = code.find('"', i + 1);
            // An unclosed quote or bracket ends the scan with what was seen so far.
            if (close == std::string_view::npos) break;
            i = close;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == '[') {
            const std::size_t close = code.find(']', i + 1);
            if (close == std::string_view::npos) break;
            const std::string_view inside = code.substr(i + 1, close - i - 1);
            // A bracket of only h, m and s letters, as in "[h]:mm", is an elapsed time.
            if (!inside.empty() && inside.find_first_not_of("hHmMsS") == std::string_view::npos) time = true;
            i = close;
        } else {
            switch (c) {
                case 'y':
                case 'Y':
                case 'd':
                case 'D':
                    date = true;
                    break;
                case 'h':
                case 'H':
                case 's':
                case 'S':
                    time = true;
                    break;
                case 'm':
                case 'M':
                    month = true;
                    break;
                default:
                    break;
            }
        }
    }
    // Example: "mm:ss" gives kTime, "yyyy-mm-dd" kDate and "m/d/yy h:mm" kDateTime.
    if (month && !time) date = true;  // "m" is a month unless hours or seconds stand beside it
    if (date && time) return DateKind::kDateTime;
    if (date) return DateKind::kDate;
    return time ? DateKind::kTime : DateKind::kNone;
}

DateKind DateKindOfBuiltInFormat(int id) {
    // Only the ids listed here give a date or time kind; every other id gives kNone.
    if (id == 22) return DateKind::kDateTime;
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || id == 36 || (id >= 50 && id <= 54) || id == 57 || id == 58)
        return DateKind::kDate;
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 35) || (id >= 45 && id <= 47) || id == 55 || id == 56)
        return DateKind::kTime;
    return DateKind::kNone;
}

}  // namespace vz::workbook

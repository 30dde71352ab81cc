/*
 * Converts between doubles and the program's number texts. PlainText writes a double with up to 15
 * significant digits, and IsPlainTextForm recognizes exactly that output. The leading-number
 * readers squeeze out blanks and then take the first number from free text. LeadingNumberLength is
 * shared by TryReadLeadingNumber and HasLeadingNumber, so both agree on where a number ends.
 * IsNumericText is the stricter whole-text check that gates FormatFourDecimals, which rounds the
 * decimal digits of the text itself rather than going through a double.
 */
#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/blank_text.h"

namespace vz {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest prefix of s that is a number in the leading-number sense (0 if none).
std::size_t LeadingNumberLength(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // Digits before and after the point are counted together, so "5." and ".5" qualify, while a
    // lone "." or "-" gives 0.
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    // An exponent is taken only when at least one digit follows the e and its optional sign: "12e"
    // and "12e+" stop at length 2, while "1e5" takes all 3 characters.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j])) ++j;
            i = j;
        }
    }
    return i;
}

// The text with every blank, tab and line break taken out (leading-number reading ignores them).
std::string WithoutBlanks(std::string_view text) {
    std::string packed;
    packed.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') packed.push_back(c);
    return packed;
}

}  // namespace

std::string PlainText(double value) {
    if (!std::isfinite(value)) return {};
    // -0.0 compares equal to 0, so it too gives "0", never "-0".
    if (value == 0) return "0";
    char buf[64];
    // Round to 15 significant digits first; the form is chosen from the rounded magnitude.
    // to_chars gives printf's "%.14e" digits, at a fraction of snprintf's cost.
    const std::to_chars_result written =
        std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::scientific, 14);
    *written.ptr = '\0';
    // The exponent after 'e' decides the layout; the mantissa digits are collected separately,
    // skipping the sign and the point.
    char* e = nullptr;
    const long exponent = std::strtol(std::strchr(buf, 'e') + 1, &e, 10);
    std::string mantissa;  // the 15 significant digits without the point
    for (const char* p = buf; *p && *p != 'e'; ++p)
        if (IsDigit(*p)) mantissa.push_back(*p);
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    std::string out = value < 0 ? "-" : "";
    // Exponent form: 0.00001 has mantissa "1" and exponent -5, giving "1E-05". Because rounding
    // comes first, 999999999999999.9 becomes 1.00000000000000e+15 and is written "1E+15".
    if (exponent < -4 || exponent >= 15) {
        out += mantissa.substr(0, 1);
        if (mantissa.size() > 1) out.append(".").append(mantissa, 1);
        std::snprintf(buf, sizeof buf, "E%c%02ld", exponent < 0 ? '-' : '+', std::labs(exponent));
        out += buf;
        return out;
    }
    // Below 1: exponent -2 with mantissa "123" gives "0.0123", with one zero after the point.
    if (exponent < 0) {
        out.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(mantissa);
        return out;
    }
    const auto int_digits = static_cast<std::size_t>(exponent + 1);
    // Integer part: 1200 is mantissa "12" with exponent 3, padded to "1200"; 12.5 is mantissa
    // "125" with exponent 1, split as "12.5".
    if (mantissa.size() <= int_digits) {
        out += mantissa + std::string(int_digits - mantissa.size(), '0');
    } else {
        out.append(mantissa, 0, int_digits).append(".").append(mantissa, int_digits);
    }
    return out;
}

bool IsPlainTextForm(std::string_view s) {
    const bool negative = !s.empty() && s.front() == '-';
    if (negative) s.remove_prefix(1);
    const std::size_t point = s.find('.');
    const std::string_view integer = s.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
    // Rejects a leading zero ("007") and, below, an empty or zero-ending fraction ("5.", "12.50"),
    // since PlainText never writes these forms.
    if (integer.empty() || (integer.size() > 1 && integer.front() == '0')) return false;
    if (point != std::string_view::npos && (fraction.empty() || fraction.back() == '0')) return false;
    for (char c : integer)
        if (!IsDigit(c)) return false;
    for (char c : fraction)
        if (!IsDigit(c)) return false;
    if (integer != "0") return integer.size() + fraction.size() <= 15;  // below 10^15, 15 digits at most
    if (fraction.empty()) return !negative;                             // "0", never "-0"
    // The fraction ends in a nonzero digit, so find_first_not_of always finds one. Three leading
    // zeros ("0.0001") is the most PlainText writes without exponent form, so "0.00001" fails.
    const std::size_t zeros = fraction.find_first_not_of('0');
    return zeros <= 3 && fraction.size() - zeros <= 15;  // from 0.0001 on, 15 significant digits at most
}

double ReadLeadingNumber(std::string_view text) { return TryReadLeadingNumber(text).value_or(0); }

std::optional<double> TryReadLeadingNumber(std::string_view text) {
    // packed must outlive the view number, which points into it.
    const std::string packed = WithoutBlanks(text);
    const std::size_t n = LeadingNumberLength(packed);
    if (n == 0) return std::nullopt;
    std::string_view number(packed.data(), n);
    // from_chars does not accept a leading '+', so it is dropped here.
    if (number.front() == '+') number.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value untouched: fall back on strtod's saturation.
        value = std::strtod(std::string(number).c_str(), nullptr);
    }
    return value;
}

bool HasLeadingNumber(std::string_view text) { return LeadingNumberLength(WithoutBlanks(text)) > 0; }

bool IsNumericText(std::string_view text) {
    // Unlike the leading-number reading, the whole trimmed text must be the number and inner
    // blanks are not removed: "1 234" and "12kg" fail, while "5." and ".5" pass.
    const std::string_view s = TrimBlanks(text);
    if (s.empty()) return false;
    std::size_t i = 0;
    if (s[i] == '+' || s[i] == '-') ++i;
    std::size_t digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i])) {
            ++digits;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (i == s.size()) return true;
    if (s[i] != 'e' && s[i] != 'E') return false;
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // An exponent needs at least one digit: "1e" and "1e-" fail.
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (!IsDigit(s[i])) return false;
    return true;
}

std::string AddLeadingZero(std::string_view text) {
    if (!text.empty() && text.front() == '.') return std::string("0").append(text);
    // Here every "-." pair in the text gains its zero, not only the first. "+.5" and a point after
    // leading blanks are left as they are.
    if (text.size() >= 2 && text[0] == '-' && text[1] == '.') {
        std::string out;
        out.reserve(text.size() + 4);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '-' && i + 1 < text.size() && text[i + 1] == '.') {
                out += "-0.";
                ++i;
            } else {
                out.push_back(text[i]);
            }
        }
        return out;
    }
    return std::string(text);
}

std::string FormatFourDecimals(std::string_view text) {
    std::string t = AddLeadingZero(text);
    // Non-numeric texts, the empty one included, come back repaired but unformatted.
    if (!IsNumericText(t)) return t;

    // Exact decimal rounding on the text itself, so 0.12345 gives 0.1235 and 2.00005 gives
    // 2.0001 whatever their binary neighbours are.
    const std::string_view s = TrimBlanks(t);
    std::size_t i = 0;
    bool negative = false;
    // The sign is set aside and the rounding below works on the magnitude, which is what makes
    // halves round away from zero.
    if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
    std::string digits;
    long long point_at = -1;  // number of digits before the point
    for (; i < s.size() && (IsDigit(s[i]) || s[i] == '.'); ++i) {
        if (s[i] == '.')
            point_at = static_cast<long long>(digits.size());
        else
            digits.push_back(s[i]);
    }
    // Without a point, all digits are integer digits.
    if (point_at < 0) point_at = static_cast<long long>(digits.size());
    // IsNumericText has already checked this part, so after the e there is an optional sign and at
    // least one digit.
    if (i < s.size()) {  // exponent
        long long exponent = 0;
        ++i;
        bool exp_negative = false;
        if (s[i] == '+' || s[i] == '-') exp_negative = s[i++] == '-';
        // Accumulation stops once the exponent reaches 100000, which keeps the long long from
        // overflowing on very long exponents.
        for (; i < s.size(); ++i)
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
        point_at += exp_negative ? -exponent : exponent;
    }
    // Place the point: pad with zeros so that at least one integer digit and five decimals exist.
    if (point_at <= 0) {
        // Example "1.5e-3": digits are "15" and point_at is 1 - 3 = -2. Three zeros go in front,
        // giving "00015" with point_at 1, and one zero is appended below to reach six digits,
        // printing "0.0015".
        digits.insert(0, static_cast<std::size_t>(1 - point_at), '0');
        point_at = 1;
    }
    if (static_cast<long long>(digits.size()) < point_at + 5)
        digits.append(static_cast<std::size_t>(point_at + 5 - static_cast<long long>(digits.size())), '0');
    // Keep point_at + 4 digits, rounding half away from zero on the next one.
    const auto keep = static_cast<std::size_t>(point_at + 4);
    // For "0.12345", keep is 5 and digits[5] is '5', so "01234" becomes "01235", printed as
    // "0.1235".
    const bool round_up = digits[keep] >= '5';
    digits.resize(keep);
    if (round_up) {
        std::size_t k = keep;
        while (k > 0) {
            --k;
            if (digits[k] == '9') {
                digits[k] = '0';
            } else {
                ++digits[k];
                break;
            }
            // When every kept digit was 9, "9.99995" becomes "10.0000": the new leading 1 moves
            // the point one place right.
            if (k == 0) {
                digits.insert(digits.begin(), '1');
                ++point_at;
            }
        }
    }
    std::string integer = digits.substr(0, static_cast<std::size_t>(point_at));
    const std::string fraction = digits.substr(static_cast<std::size_t>(point_at));
    const std::size_t first = integer.find_first_not_of('0');
    // Leading integer zeros are dropped ("007.5" gives "7.5000"), but a single zero stays.
    integer = first == std::string::npos ? "0" : integer.substr(first);
    // A negative value that rounds to zero, such as "-0.00001", prints without a sign.
    const bool is_zero = integer == "0" && fraction == "0000";
    std::string out = negative && !is_zero ? "-" : "";
    out.append(integer).append(".").append(fraction);
    return out;
}

}  // namespace vz

#include "report/report_numbers.h"

#include <cmath>
#include <cstdlib>

#include "core/number_text.h"

namespace vz {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Rounds a plain number text ("-12.345", "1.5E-05", "2E+16") to `decimals` places, halves away
// from zero, and writes it with exactly that many decimals.
std::string RoundDecimalText(const std::string& text, int decimals) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    std::string digits;    // every digit of the mantissa, without the point
    long long point = -1;  // the number of digits before the point
    for (; i < text.size() && (IsDigit(text[i]) || text[i] == '.'); ++i) {
        if (text[i] == '.')
            point = static_cast<long long>(digits.size());
        else
            digits.push_back(text[i]);
    }
    if (point < 0) point = static_cast<long long>(digits.size());
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) point += std::strtoll(text.c_str() + i + 1, nullptr, 10);

    // At least one digit before the point and one beyond the last kept decimal.
    if (point <= 0) {
        digits.insert(0, static_cast<std::size_t>(1 - point), '0');
        point = 1;
    }
    const auto keep = static_cast<std::size_t>(point + decimals);
    if (digits.size() < keep + 1) digits.append(keep + 1 - digits.size(), '0');
    const bool round_up = digits[keep] >= '5';
    digits.resize(keep);
    if (round_up) {
        std::size_t k = keep;
        for (;;) {
            if (k == 0) {
                digits.insert(digits.begin(), '1');
                ++point;
                break;
            }
            --k;
            if (digits[k] != '9') {
                ++digits[k];
                break;
            }
            digits[k] = '0';
        }
    }
    std::string integer = digits.substr(0, static_cast<std::size_t>(point));
    const std::string fraction = digits.substr(static_cast<std::size_t>(point));
    const std::size_t first = integer.find_first_not_of('0');
    integer = first == std::string::npos ? "0" : integer.substr(first);
    const bool zero = integer == "0" && fraction.find_first_not_of('0') == std::string::npos;
    std::string out = negative && !zero ? "-" : "";
    out += integer;
    if (decimals > 0) out.append(".").append(fraction);
    return out;
}

// The P levels of the panels' verdicts that a rounded P must not reach from below.
constexpr double kVerdictLevels[] = {0.05, 0.01};
constexpr int kMaxPDecimals = 6;

}  // namespace

std::string FormatStatistic(double value, int decimals) {
    if (std::isnan(value) || decimals < 0 || decimals > 15) return {};
    if (std::isinf(value)) return value > 0 ? "\xE2\x88\x9E" : "-\xE2\x88\x9E";
    return RoundDecimalText(PlainText(value), decimals);
}

std::string WithoutLeadingZero(std::string text) {
    const std::size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.compare(at, 2, "0.") == 0) text.erase(at, 1);
    return text;
}

std::string FormatP(double p, PStyle style, ReportLanguage language) {
    if (!(p >= 0 && p <= 1)) return {};
    const bool english = language == ReportLanguage::kEnglish;
    const std::string letter = english ? "p" : "P";
    const auto figure = [english](const std::string& text) { return english ? WithoutLeadingZero(text) : text; };
    const auto shown = [&](const char* relation, const std::string& text) {
        return style == PStyle::kSentence ? letter + " " + relation + " " + figure(text)
                                          : (relation[0] == '=' ? "" : relation) + figure(text);
    };
    if (p < 0.001) return shown("<", "0.001");
    std::string text = FormatStatistic(p, kPDecimals);
    if (text == "1.000") return shown(">", "0.999");
    for (const double level : kVerdictLevels) {
        if (!(p < level)) continue;
        for (int decimals = kPDecimals + 1; ReadLeadingNumber(text) >= level; ++decimals) {
            // Within a millionth below the level: say no more than that it is below.
            if (decimals > kMaxPDecimals) return shown("<", FormatStatistic(level, kPDecimals - 1));
            text = FormatStatistic(p, decimals);
        }
    }
    return shown("=", text);
}

std::string FormatCi(double low, double high, int decimals, ReportLanguage language) {
    if (std::isnan(low) || std::isnan(high)) return {};
    const std::string a = FormatStatistic(low, decimals);
    const std::string b = FormatStatistic(high, decimals);
    if (a.empty() || b.empty()) return {};
    if (language == ReportLanguage::kEnglish) return "[" + a + ", " + b + "]";
    return a + std::string(kCiSeparator) + b;
}

}  // namespace vz

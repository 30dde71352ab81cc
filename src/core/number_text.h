#pragma once
// The number texts shared by every entry box and result panel.

#include <optional>
#include <string>
#include <string_view>

namespace vz {

// The general number-to-text conversion: up to 15 significant digits, "." as decimal point, no
// thousands separators, no trailing zeros, exponent form (1E-05, 1.5E+16) for magnitudes below
// 0.0001 or from 10^15 on. NaN and infinities give the empty text.
std::string PlainText(double value);

// True when the text is exactly the plain text of its own value (what PlainText gives): an
// optional "-", no leading zeros, no trailing zeros after the point, at most 15 significant
// digits, and a magnitude that is not written in exponent form. Lets readers keep such texts as
// they are instead of converting them twice.
bool IsPlainTextForm(std::string_view text);

// Reads the longest leading numeric part of a text (optional sign, digits, one decimal point,
// optional exponent). Blanks, tabs and line feeds anywhere are ignored, so "1 234" reads 1234;
// "12kg" reads 12; a text without a leading number reads 0.
double ReadLeadingNumber(std::string_view text);
// The same reading, telling a text without a leading number (nullopt) from one that reads 0.
std::optional<double> TryReadLeadingNumber(std::string_view text);

// True when the text has a leading numeric part in the sense of ReadLeadingNumber, so that a text
// reading as 0 ("0", "0.0000") can be told from one without a number ("", "-", "abc").
bool HasLeadingNumber(std::string_view text);

// True for a numeric text: optional surrounding blanks, optional sign, digits with at most one
// decimal point (at least one digit, or a lone point after the leading-zero repair), optional
// exponent part.
bool IsNumericText(std::string_view text);

// Repairs a text that begins with a bare decimal point: ".5" -> "0.5", "-.5" -> "-0.5".
std::string AddLeadingZero(std::string_view text);

// AddLeadingZero, then the number rendered with exactly four decimals, halves away from zero.
// A text that is not numeric (including the empty text) is returned repaired but otherwise as is.
std::string FormatFourDecimals(std::string_view text);

// Shorthand for the common caption path: the plain text of a value, then four decimals.
inline std::string FormatFourDecimals(double value) { return FormatFourDecimals(PlainText(value)); }

}  // namespace vz

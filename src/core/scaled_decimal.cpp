/*
 * Converts exactly between scaled integers and decimal text, with no floating point involved.
 * DecimalPlaces tells how many decimals a text carries, and PowerOfTen gives the matching scale.
 * ScaledText and ScaledTextTrimmed write an Int128 back out digit by digit.
 */
#include "core/scaled_decimal.h"

namespace vz {

int DecimalPlaces(std::string_view text) {
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) return 0;
    // A second point ends the count: "1.2.3" gives 1.
    const std::size_t next = text.find('.', point + 1);
    const std::size_t end = next == std::string_view::npos ? text.size() : next;
    return static_cast<int>(end - point - 1);
}

Int128 PowerOfTen(int exponent) {
    // An exponent of 0 or below gives 1.
    Int128 p = 1;
    for (int i = 0; i < exponent; ++i) p *= 10;
    return p;
}

std::string ScaledText(Int128 scaled, int decimals) {
    const bool negative = scaled < 0;
    UInt128 magnitude = negative ? static_cast<UInt128>(-scaled) : static_cast<UInt128>(scaled);
    std::string digits;
    // The do-while ensures that 0 still yields the digit "0".
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    const auto places = static_cast<std::size_t>(decimals);
    // Zeros are padded to places + 1 digits so that at least one integer digit precedes the point:
    // (-5, 2) gives "005", then "-0.05".
    if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
    if (places > 0) digits.insert(digits.size() - places, 1, '.');
    return negative ? "-" + digits : digits;
}

std::string ScaledTextTrimmed(Int128 scaled, int decimals) {
    std::string text = ScaledText(scaled, decimals);
    // With decimals > 0 the text always holds a point, so trimming stops there and never removes
    // integer zeros: (0, 2) goes from "0.00" to "0." to "0".
    if (decimals > 0) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

}  // namespace vz

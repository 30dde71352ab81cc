#pragma once
// Decimal numbers held as integers of a power of ten (5003 at two decimals is 50.03), written out
// exactly: the simulator's values, totals of counts, fixed-point values shown in full.

#include <string>
#include <string_view>

#include "core/fixed4.h"

namespace vz {

// The decimal count of a number text: the length of the part between the first "." and the next
// "." (or the end); 0 without a ".". "12.50" gives 2, "12" gives 0.
int DecimalPlaces(std::string_view text);

// 10^exponent for 0 <= exponent <= 36.
Int128 PowerOfTen(int exponent);

// The text of scaled / 10^decimals with exactly that many decimals: (5003, 2) -> "50.03",
// (7, 3) -> "0.007", (42, 0) -> "42".
std::string ScaledText(Int128 scaled, int decimals);

// The same without trailing zeros after the point (nor the point itself): (1250, 2) -> "12.5",
// (1200, 2) -> "12".
std::string ScaledTextTrimmed(Int128 scaled, int decimals);

}  // namespace vz

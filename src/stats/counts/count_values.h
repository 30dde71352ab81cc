#pragma once
// The cell values of the R x C and graded-data grids: each box reads as the number at the start
// of its text ("12", "2.5", "1.2.3" reads 1.2); a text without one ("", "-", ".") counts 0.

#include <array>
#include <cstddef>
#include <string>

#include "core/number_text.h"

namespace vz {

template <std::size_t N>
std::array<double, N> ReadCountValues(const std::array<std::string, N>& texts) {
    std::array<double, N> values{};
    for (std::size_t k = 0; k < N; ++k) values[k] = ReadLeadingNumber(texts[k]);
    return values;
}

}  // namespace vz

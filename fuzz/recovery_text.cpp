// Any recovery file found at the start: it is read whole or refused, and a file that is read,
// written out again, reads back to the same text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "entry/entered_data_text.h"

namespace {
constexpr int kMethods = 8;

std::string TextOf(const vz::EnteredData& data) {
    std::string text;
    vz::WriteEnteredDataText(data, [&](std::string_view piece) {
        text.append(piece);
        return true;
    });
    return text;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto read = vz::ReadEnteredDataText(input, kMethods);
    if (!read) return 0;
    const std::string written = TextOf(*read);
    const auto again = vz::ReadEnteredDataText(written, kMethods);
    if (!again || TextOf(*again) != written) std::abort();
    return 0;
}

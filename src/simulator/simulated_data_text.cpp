/*
 * Builds the texts a simulator save writes: a file name ending in .txt, and output text whose line
 * breaks are all CR LF. The file text is the normalised output plus one closing CR LF, so it uses
 * a single break style.
 */
#include "simulator/simulated_data_text.h"

#include <algorithm>
#include <cctype>

#include "core/blank_text.h"

namespace vz {

std::string SimulatedDataFileName(std::string_view chosen) {
    std::string name(TrimBlanks(chosen));
    constexpr std::string_view kExtension = ".txt";
    const bool has_extension =
        name.size() >= kExtension.size() &&
        std::equal(kExtension.begin(), kExtension.end(), name.end() - static_cast<std::ptrdiff_t>(kExtension.size()),
                   [](char e, char c) { return e == std::tolower(static_cast<unsigned char>(c)); });
    if (!has_extension) name += kExtension;
    return name;
}

std::string WithCrLfBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            // A CR directly followed by LF is one break; skipping the LF keeps "\r\n" from
            // becoming two breaks.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string SimulatedDataFileText(std::string_view output) { return WithCrLfBreaks(output) + "\r\n"; }

}  // namespace vz

/*
 * Tests the helpers that prepare simulated data for saving: the chosen name is trimmed and gets
 * ".txt" unless it already ends with it in any letter case, and the text gets CR LF after every
 * line, whatever break it used.
 */
#include "simulator/simulated_data_text.h"

#include <gtest/gtest.h>

namespace vz {
namespace {

TEST(SimulatedDataFileName, TxtIsAppendedOnlyWhenMissing) {
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/data", "/tmp/data.txt"},
        {"/tmp/data.txt", "/tmp/data.txt"},
        {"/tmp/DATA.TXT", "/tmp/DATA.TXT"},
        {"  /tmp/data  ", "/tmp/data.txt"},
        {"/tmp/data.txt.bak", "/tmp/data.txt.bak.txt"},
        {"/tmp/数据", "/tmp/数据.txt"},
        {"/tmp/txt", "/tmp/txt.txt"},
    };
    for (const auto& [chosen, name] : cases) EXPECT_EQ(SimulatedDataFileName(chosen), name) << chosen;
}

TEST(SimulatedDataFileText, EveryLineEndsWithCrLf) {
    EXPECT_EQ(SimulatedDataFileText("1.23\r\n4.56\r\n7.89"), "1.23\r\n4.56\r\n7.89\r\n");
    EXPECT_EQ(SimulatedDataFileText("1.23\n4.56\r7.89"), "1.23\r\n4.56\r\n7.89\r\n");
    // Even empty text is saved as one line.
    EXPECT_EQ(SimulatedDataFileText(""), "\r\n");
    EXPECT_EQ(WithCrLfBreaks("1\n\n2"), "1\r\n\r\n2");
}

}  // namespace
}  // namespace vz

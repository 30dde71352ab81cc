#include "core/utf_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vz {
namespace {

constexpr char16_t kFffd = 0xFFFD;

TEST(UtfText, WellFormedUtf8DecodesToItsUnits) {
    const std::pair<std::string, std::u16string> cases[] = {
        {"", u""},
        {"abc", u"abc"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},  // NUL is a character like any other
        {"\x7F", u"\x7F"},
        {"\xC2\x80", u"\x0080"},  // smallest two-byte form
        {"\xDF\xBF", u"\x07FF"},
        {"\xE0\xA0\x80", u"\x0800"},  // smallest three-byte form
        {"\xE4\xB8\xAD\xE6\x96\x87", u"中文"},
        {"\xED\x9F\xBF", u"\xD7FF"},                    // just below the surrogates
        {"\xEE\x80\x80", u"\xE000"},                    // just above them
        {"\xEF\xBF\xBE\xEF\xBF\xBF", u"\xFFFE\xFFFF"},  // noncharacters are kept
        {"\xF0\x90\x80\x80", u"\xD800\xDC00"},          // U+10000, a surrogate pair
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
        {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},  // U+10FFFF, the last code point
    };
    for (const auto& [utf8, units] : cases) EXPECT_EQ(Utf8ToUtf16(utf8), units) << utf8;
}

TEST(UtfText, EachByteOfAMalformedSequenceBecomesOneReplacementCharacter) {
    const std::pair<std::string, std::u16string> cases[] = {
        {"\x80", {kFffd}},  // a stray continuation byte
        {"a\xBF"
         "b",
         {u'a', kFffd, u'b'}},
        {"\xC0\x80", {kFffd, kFffd}},             // overlong NUL
        {"\xC1\xBF", {kFffd, kFffd}},             // overlong U+007F
        {"\xE0\x80\x80", {kFffd, kFffd, kFffd}},  // overlong three-byte form
        {"\xE0\x9F\xBF", {kFffd, kFffd, kFffd}},
        {"\xF0\x80\x80\x80", {kFffd, kFffd, kFffd, kFffd}},  // overlong four-byte form
        {"\xF0\x8F\xBF\xBF", {kFffd, kFffd, kFffd, kFffd}},
        {"\xED\xA0\x80", {kFffd, kFffd, kFffd}},                 // a high surrogate encoded in UTF-8
        {"\xED\xBF\xBF", {kFffd, kFffd, kFffd}},                 // a low one
        {"\xED\xA0\xBD\xED\xB8\x80", std::u16string(6, kFffd)},  // a pair encoded half by half
        {"\xF4\x90\x80\x80", {kFffd, kFffd, kFffd, kFffd}},      // beyond U+10FFFF
        {"\xF5\x80\x80\x80", {kFffd, kFffd, kFffd, kFffd}},
        {"\xFE\xFF", {kFffd, kFffd}},
        {"\xE4\xB8", {kFffd, kFffd}},  // cut short by the end
        {"\xF0\x9F\x98", {kFffd, kFffd, kFffd}},
        {"\xE4\xB8"
         "A",
         {kFffd, kFffd, u'A'}},  // cut short by another character
        {"\xE4"
         "\xE4\xB8\xAD",
         {kFffd, u'中'}},  // a lead byte, then a whole character
        {"\xC3"
         "\xC3\xA9",
         {kFffd, u'\xE9'}},
    };
    for (const auto& [utf8, units] : cases) {
        std::string shown;
        for (unsigned char c : utf8) shown += std::to_string(c) + " ";
        EXPECT_EQ(Utf8ToUtf16(utf8), units) << shown;
    }
}

TEST(UtfText, OnlyAByteOrderMarkAtTheStartIsDropped) {
    EXPECT_EQ(Utf8ToUtf16("\xEF\xBB\xBF"
                          "a"),
              u"a");
    EXPECT_EQ(Utf8ToUtf16("\xEF\xBB\xBF"), u"");
    EXPECT_EQ(Utf8ToUtf16("\xEF\xBB\xBF\xEF\xBB\xBF"), u"\xFEFF");  // only the first
    EXPECT_EQ(Utf8ToUtf16("a\xEF\xBB\xBF"), u"a\xFEFF");
    EXPECT_EQ(Utf8ToUtf16("\xEF\xBB"), (std::u16string{kFffd, kFffd}));
}

TEST(UtfText, CodePointsAreAppendedInTheShortestForm) {
    const std::pair<char32_t, std::string> cases[] = {
        {0x00, std::string(1, '\0')},
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x4E2D, "\xE4\xB8\xAD"},
        {0xFFFD, "\xEF\xBF\xBD"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& [code_point, utf8] : cases) {
        std::string out = "x";
        AppendUtf8(out, code_point);
        EXPECT_EQ(out, "x" + utf8) << std::hex << static_cast<unsigned>(code_point);
    }
}

TEST(UtfText, Utf16JoinsSurrogatePairsAndReplacesLoneSurrogates) {
    const struct {
        std::u16string units;
        std::string replaced;  // lone surrogates as U+FFFD
        std::string question;  // lone surrogates as "?"
    } cases[] = {
        {u"", "", ""},
        {u"a中", "a\xE4\xB8\xAD", "a\xE4\xB8\xAD"},
        {u"\xD83D\xDE00", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {u"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {u"\xD800", "\xEF\xBF\xBD", "?"},  // a high surrogate at the end
        {u"\xDC00"
         "a",
         "\xEF\xBF\xBD"
         "a",
         "?a"},  // a low surrogate first
        {u"\xD83D"
         "a",
         "\xEF\xBF\xBD"
         "a",
         "?a"},  // a high one before a plain character
        {u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80", "?\xF0\x9F\x98\x80"},  // the second high one pairs
        {u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD", "??"},                           // the wrong order is no pair
        {u"\xFEFF"
         "a",
         "\xEF\xBB\xBF"
         "a",
         "\xEF\xBB\xBF"
         "a"},  // a byte-order mark stays
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf16ToUtf8(c.units), c.replaced);
        EXPECT_EQ(Utf16ToUtf8(c.units, U'?'), c.question);
        std::string appended = "head";
        AppendUtf16AsUtf8(appended, c.units);
        EXPECT_EQ(appended, "head" + c.replaced);
    }
}

TEST(UtfText, WellFormedTextsSurviveTheRoundTrip) {
    for (const std::string text : {"", "plain", "中文 and ASCII", "\xF0\x9F\x98\x80\xF0\x9F\x98\x81", "tab\tCR\r\nLF",
                                   "\xEF\xBF\xBE", "\xC2\x80\xDF\xBF\xE0\xA0\x80\xF4\x8F\xBF\xBF"})
        EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
    // A malformed text comes back with its replacement characters, and then stays as it is.
    const std::string repaired =
        Utf16ToUtf8(Utf8ToUtf16("a\xFF"
                                "b\xE4\xB8"));
    EXPECT_EQ(repaired,
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(repaired)), repaired);
}

}  // namespace
}  // namespace vz

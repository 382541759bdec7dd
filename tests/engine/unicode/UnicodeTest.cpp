/*
 * Checks the encoding and decoding of single code points as UTF-8, and the expansion of backslash
 * sequences, from tables of cases.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/unicode/Unicode.h"

namespace {

using eng::unicode::AppendUtf8;
using eng::unicode::DecodeUtf8;
using eng::unicode::Unescape;

TEST(Utf8, AppendWritesEachLengthAndDecodesBack) {
    struct Case {
        char32_t cp;
        const char* utf8;
    };
    // Mostly the edges where the length changes: 0x7F takes one byte and 0x80 two, 0x7FF two and
    // 0x800 three, 0x10000 four.
    const Case cases[] = {
        {U'A', "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {U'é', "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {U'中', "\xE4\xB8\xAD"},
        {0xFFFD, "\xEF\xBF\xBD"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const Case& c : cases) {
        // The leading character shows that appending keeps existing text; decoding then starts at
        // 1 and must stop at the end.
        std::string out = "<";
        AppendUtf8(out, c.cp);
        EXPECT_EQ(out, std::string("<") + c.utf8) << std::hex << static_cast<uint32_t>(c.cp);
        size_t pos = 1;
        char32_t back = 0;
        EXPECT_TRUE(DecodeUtf8(out, pos, back));
        EXPECT_EQ(back, c.cp);
        EXPECT_EQ(pos, out.size());
    }
}

TEST(Unescape, BackslashSequences) {
    struct Case {
        const char* in;
        std::string out;
    };
    // A surrogate pair joins into one character, while a lone half becomes U+FFFD. Unknown or too
    // short sequences lose just the backslash, and a backslash at the very end stays.
    const Case cases[] = {
        {R"(say \"hi\")", "say \"hi\""},
        {R"(a\nb\tc\rd)", "a\nb\tc\rd"},
        {R"(\f\v\a\b\e)", "\f\v\a\b\x1B"},
        {R"(\u4E2D\u6587)", "\xE4\xB8\xAD\xE6\x96\x87"},
        {R"(\uD83D\uDE00)", "\xF0\x9F\x98\x80"},
        {R"(\uD83Dx)", "\xEF\xBF\xBDx"},
        {R"(\uDE00)", "\xEF\xBF\xBD"},
        {R"(\x41\q\/)", "Aq/"},
        {R"(\\)", "\\"},
        {R"(a\\b\tc\{)", "a\\b\tc{"},
        {R"(end\)", "end\\"},
        {R"(\u12)", "u12"},
    };
    for (const Case& c : cases) EXPECT_EQ(Unescape(c.in), c.out) << c.in;
}

}  // namespace

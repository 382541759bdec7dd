// Viewer comments break into lines of 28 characters, then 27, counting characters and
// never splitting a UTF-8 sequence.
#include "game/live/CommentLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/unicode/Unicode.h"

namespace {

// Lines of a broken text, each counted in characters.
std::vector<size_t> LineLengths(const std::string& text) {
    // The count starts with one zero, so empty text gives {0}, as the "empty" case expects, and
    // each newline opens another line at zero.
    std::vector<size_t> out{0};
    for (size_t pos = 0; pos < text.size();) {
        if (text[pos] == '\n') {
            out.push_back(0);
            ++pos;
            continue;
        }
        char32_t cp = 0;
        // Decoding moves pos past the whole sequence, so a four-byte character adds one to its
        // line, not four.
        eng::unicode::DecodeUtf8(text, pos, cp);
        ++out.back();
    }
    return out;
}

std::string Repeat(const std::string& piece, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += piece;
    return out;
}

// One failed decode is enough: a newline put inside a multi-byte sequence would leave its first
// bytes incomplete and return false here.
bool ValidUtf8(const std::string& text) {
    for (size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        if (!eng::unicode::DecodeUtf8(text, pos, cp)) return false;
    }
    return true;
}

TEST(CommentLinesTest, LinesHold28CharactersThen27) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<size_t> lines;
    };
    // The later lines hold one character less than the first: 83 letters give 28 + 27 + 27 + 1.
    const std::vector<Case> cases = {
        {"empty", "", {0}},
        {"27 letters", Repeat("a", 27), {27}},
        {"28 letters stay one line", Repeat("a", 28), {28}},
        {"29 letters", Repeat("a", 29), {28, 1}},
        {"60 letters", Repeat("a", 60), {28, 27, 5}},
        {"83 letters", Repeat("a", 83), {28, 27, 27, 1}},
        {"30 Chinese characters", Repeat("\xE4\xBD\xA0", 30), {28, 2}},
        {"four-byte characters", Repeat("\xF0\x9F\x98\x80", 29), {28, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string broken = CommentLines::Break(c.text);
        EXPECT_EQ(LineLengths(broken), c.lines);
        EXPECT_TRUE(ValidUtf8(broken));
        // No input holds a newline, so taking them out of the result must give back the input,
        // with nothing lost, added or reordered.
        std::string joined;
        for (char ch : broken)
            if (ch != '\n') joined += ch;
        EXPECT_EQ(joined, c.text);
    }
}

TEST(CommentLinesTest, ABrokenByteCountsAsOneCharacterAndStays) {
    // The 27 letters and the broken byte make 28 characters, which fills the first line, so the
    // break falls right before "bc".
    const std::string text = Repeat("a", 27) + "\xFF" + "bc";
    EXPECT_EQ(CommentLines::Break(text), Repeat("a", 27) + "\xFF" + "\nbc");
}

}  // namespace

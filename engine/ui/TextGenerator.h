#pragma once
// Lays plain text out in a rectangle: lines broken at "\n" and, when wrapping, at spaces
// and between CJK characters (a word longer than the line breaks between letters); lines
// aligned by the anchor; lines that do not fit dropped when truncating; the largest size
// that fits chosen for best fit. Each glyph advances the pen by its own advance.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/UiTypes.h"

namespace eng {

enum class HorizontalWrapMode : uint8_t { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode : uint8_t { Truncate = 0, Overflow = 1 };

struct TextSettings {
    Font* font = nullptr;
    int fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    Rect extents;  // the rectangle, in the text's local space
};

struct TextLine {
    int start = 0;    // first character (index into TextLayout::chars)
    int end = 0;      // one past the last, the line break excluded
    float width = 0;  // without trailing spaces
    float x = 0;      // left end after alignment
    float baseline = 0;
};

struct TextGlyph {
    int index = 0;  // into TextLayout::chars
    char32_t ch = 0;
    float x = 0;  // pen position
    float baseline = 0;
    GlyphMetrics metrics;  // at the laid-out size
};

struct TextLayout {
    int fontSize = 0;  // the size used (best fit may choose it)
    FontFaceMetrics face;
    std::vector<char32_t> chars;
    std::vector<TextLine> lines;    // the shown lines
    std::vector<TextGlyph> glyphs;  // every character of the shown lines, spaces included
    float width = 0;                // widest shown line
    float height = 0;               // from the first line's top to the last line's bottom
};

class TextGenerator {
public:
    static TextLayout Populate(std::string_view utf8, const TextSettings& settings);
    // Widest line without wrapping, at settings.fontSize.
    static float PreferredWidth(std::string_view utf8, const TextSettings& settings);
    // Height of all lines, wrapped at the extents' width when wrapping, at settings.fontSize.
    static float PreferredHeight(std::string_view utf8, const TextSettings& settings);

    // Invalid bytes read as U+FFFD.
    static std::vector<char32_t> DecodeUtf8(std::string_view utf8);
    static bool IsWhitespace(char32_t ch);
    // Characters between which a line may break without a space (ideographs, kana, ...).
    static bool IsCjk(char32_t ch);
};

}  // namespace eng

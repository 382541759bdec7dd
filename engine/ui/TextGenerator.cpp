/*
 * Turns UTF-8 text into positioned lines and glyphs. Text is decoded to code points, measured at
 * one size, broken into lines and then placed in the rectangle with y pointing up. Best fit
 * repeats the measuring and breaking at several sizes before the final pass. The preferred sizes
 * share the same measuring and breaking, so they agree with Populate at the plain font size. Line
 * and glyph indices refer to the decoded characters, not to bytes.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/unicode/Unicode.h"

namespace eng {
namespace {

// Slack for float rounding, so that text measured as exactly filling the rectangle is not wrapped
// or dropped.
constexpr float kEps = 1e-3f;

// Closing marks that must not start a line.
bool IsClosingMark(char32_t c) {
    switch (c) {
        case U'，':
        case U'。':
        case U'、':
        case U'；':
        case U'：':
        case U'！':
        case U'？':
        case U'）':
        case U'」':
        case U'』':
        case U'】':
        case U'》':
        case U'〉':
        case U'…':
        case U'・':
        case U'ー':
        case U',':
        case U'.':
        case U'!':
        case U'?':
        case U';':
        case U':':
        case U')':
            return true;
        default:
            return false;
    }
}

// Parallel arrays with one entry per decoded character. Newlines and characters the font lacks
// have exists false and no advance.
struct Measured {
    std::vector<float> advance;
    std::vector<GlyphMetrics> metrics;
    std::vector<bool> exists;
};

Measured Measure(const std::vector<char32_t>& chars, Font* font, int size) {
    Measured m;
    m.advance.resize(chars.size());
    m.metrics.resize(chars.size());
    m.exists.resize(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        GlyphMetrics g;
        bool ok = chars[i] != U'\n' && font->Glyph(chars[i], size, g);
        m.exists[i] = ok;
        m.metrics[i] = ok ? g : GlyphMetrics{};
        m.advance[i] = ok ? g.advance : 0;
    }
    return m;
}

// Characters from start up to but not including end. The width leaves out trailing white space, so
// it does not shift aligned text.
struct RawLine {
    int start, end;
    float width;
};

float Width(const std::vector<char32_t>& chars, const Measured& m, int start, int end) {
    while (end > start && TextGenerator::IsWhitespace(chars[static_cast<size_t>(end - 1)])) --end;
    float w = 0;
    for (int i = start; i < end; ++i) w += m.advance[static_cast<size_t>(i)];
    return w;
}

// Breaks greedily in one pass. breakEnd is where the current line would end and breakNext where
// the following one would start; they differ by the white space dropped between. With advances of
// 10 and a width of 35, "ab cd" overflows at 'c' (30 + 10), giving "ab" and "cd". Empty text has
// no lines.
std::vector<RawLine> BreakLines(const std::vector<char32_t>& chars, const Measured& m, bool wrap,
                                float maxWidth) {
    std::vector<RawLine> lines;
    int n = static_cast<int>(chars.size());
    if (n == 0) return lines;
    int lineStart = 0;
    float width = 0;
    int breakEnd = -1, breakNext = -1;  // the last place this line may end
    for (int i = 0; i < n; ++i) {
        char32_t c = chars[static_cast<size_t>(i)];
        if (c == U'\n') {
            lines.push_back({lineStart, i, Width(chars, m, lineStart, i)});
            lineStart = i + 1;
            width = 0;
            breakEnd = breakNext = -1;
            continue;
        }
        bool space = TextGenerator::IsWhitespace(c);
        if (!space && i > lineStart) {
            char32_t prev = chars[static_cast<size_t>(i - 1)];
            // CJK text may break between characters, but a closing mark keeps hold of the one
            // before it. Three ideographs and a full stop, 10 wide each in a width of 30, break
            // before the third ideograph.
            bool cjkJoint = (TextGenerator::IsCjk(c) || TextGenerator::IsCjk(prev)) &&
                            !TextGenerator::IsWhitespace(prev) && !IsClosingMark(c);
            if (cjkJoint) {
                breakEnd = i;
                breakNext = i;
            }
        }
        float adv = m.advance[static_cast<size_t>(i)];
        // White space does not start a new line but hangs past the edge. Requiring i > lineStart
        // puts at least one character on each wrapped line, so a glyph wider than the rectangle
        // cannot stall the loop.
        if (wrap && !space && i > lineStart && width + adv > maxWidth + kEps) {
            // Without an earlier break the word is split right before this character.
            int end = i, next = i;
            if (breakNext > lineStart) {
                end = breakEnd;
                next = breakNext;
            }
            lines.push_back({lineStart, end, Width(chars, m, lineStart, end)});
            while (next < i && TextGenerator::IsWhitespace(chars[static_cast<size_t>(next)]))
                ++next;
            lineStart = next;
            width = 0;
            // Characters after the break move to the new line, so their advances are counted
            // again.
            for (int k = lineStart; k < i; ++k) width += m.advance[static_cast<size_t>(k)];
            breakEnd = breakNext = -1;
        }
        width += adv;
        if (space) {
            // In a run of spaces breakEnd stays at the first one while breakNext moves past the
            // last: "a  b" gives 1 and 3.
            if (i == lineStart || !TextGenerator::IsWhitespace(chars[static_cast<size_t>(i - 1)]))
                breakEnd = i;
            breakNext = i + 1;
        }
    }
    // Text ending in a newline gets an empty last line here, which counts towards the height.
    lines.push_back({lineStart, n, Width(chars, m, lineStart, n)});
    return lines;
}

float BlockHeight(size_t lineCount, const FontFaceMetrics& face, float spacing) {
    if (lineCount == 0) return 0;
    // Spacing applies between lines, not to the first: 3 lines of height 20 at spacing 1.5 take 20
    // + 2 * 30 = 80.
    return face.lineHeight + static_cast<float>(lineCount - 1) * face.lineHeight * spacing;
}

bool Fits(const std::vector<char32_t>& chars, const TextSettings& s, int size) {
    Measured m = Measure(chars, s.font, size);
    bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    auto lines = BreakLines(chars, m, wrap, s.extents.width);
    FontFaceMetrics face = s.font->FaceMetrics(size);
    if (BlockHeight(lines.size(), face, s.lineSpacing) > s.extents.height + kEps) return false;
    for (auto& l : lines)
        if (l.width > s.extents.width + kEps) return false;
    return true;
}

}  // namespace

// The newline is left out because BreakLines handles it as a forced break.
bool TextGenerator::IsWhitespace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\r' || c == U'\u00A0' || c == U'\u3000' ||
           c == U'\u2009';
}

bool TextGenerator::IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

std::vector<char32_t> TextGenerator::DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        // Malformed input becomes U+FFFD. The loop has no step of its own and relies on the
        // decoder to advance i, also on failure.
        out.push_back(unicode::DecodeUtf8(s, i, cp) ? cp : 0xFFFD);
    }
    return out;
}

TextLayout TextGenerator::Populate(std::string_view utf8, const TextSettings& s) {
    TextLayout out;
    out.chars = DecodeUtf8(utf8);
    if (!s.font) return out;
    int size = std::max(1, s.fontSize);
    if (s.bestFit) {
        int lo = std::max(1, std::min(s.minSize, s.maxSize)),
            hi = std::max(1, std::max(s.minSize, s.maxSize));
        // The largest size that fits, or the smallest allowed.
        int best = lo;
        while (lo <= hi) {
            int mid = lo + (hi - lo) / 2;
            if (Fits(out.chars, s, mid)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = best;
    }
    out.fontSize = size;
    out.face = s.font->FaceMetrics(size);
    Measured m = Measure(out.chars, s.font, size);
    bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    auto lines = BreakLines(out.chars, m, wrap, s.extents.width);
    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        size_t keep = lines.size();
        // Whole lines are dropped from the bottom, possibly down to none when even the first is
        // too tall.
        while (keep > 0 && BlockHeight(keep, out.face, s.lineSpacing) > s.extents.height + kEps)
            --keep;
        lines.resize(keep);
    }
    float step = out.face.lineHeight * s.lineSpacing;
    out.height = BlockHeight(lines.size(), out.face, s.lineSpacing);
    float vf = VerticalFraction(s.alignment), hf = HorizontalFraction(s.alignment);
    // The fraction shares out the free height. With y -50, height 100, text height 40 and fraction
    // 0.5, top is 50 - 30 = 20. Overflowing text makes the free height negative and spills out at
    // both ends.
    float top = s.extents.y + s.extents.height - (s.extents.height - out.height) * vf;
    for (size_t li = 0; li < lines.size(); ++li) {
        const RawLine& r = lines[li];
        TextLine line;
        line.start = r.start;
        line.end = r.end;
        line.width = r.width;
        line.x = s.extents.x + (s.extents.width - r.width) * hf;
        line.baseline = top - static_cast<float>(li) * step - out.face.ascent;
        out.width = std::max(out.width, r.width);
        float pen = line.x;
        for (int i = r.start; i < r.end; ++i) {
            auto k = static_cast<size_t>(i);
            // A missing character takes no room, but i keeps later glyphs matched to their
            // characters.
            if (!m.exists[k]) continue;
            out.glyphs.push_back({i, out.chars[k], pen, line.baseline, m.metrics[k]});
            pen += m.advance[k];
        }
        out.lines.push_back(line);
    }
    return out;
}

float TextGenerator::PreferredWidth(std::string_view utf8, const TextSettings& s) {
    if (!s.font) return 0;
    auto chars = DecodeUtf8(utf8);
    Measured m = Measure(chars, s.font, std::max(1, s.fontSize));
    float w = 0;
    // With wrapping off just newlines split the text, so the limit of 0 is not used.
    for (auto& l : BreakLines(chars, m, false, 0)) w = std::max(w, l.width);
    return w;
}

float TextGenerator::PreferredHeight(std::string_view utf8, const TextSettings& s) {
    if (!s.font) return 0;
    int size = std::max(1, s.fontSize);
    auto chars = DecodeUtf8(utf8);
    Measured m = Measure(chars, s.font, size);
    auto lines =
        BreakLines(chars, m, s.horizontalOverflow == HorizontalWrapMode::Wrap, s.extents.width);
    // Neither truncation nor best fit counts here: this is the height the text wants at its plain
    // size.
    return BlockHeight(lines.size(), s.font->FaceMetrics(size), s.lineSpacing);
}

}  // namespace eng

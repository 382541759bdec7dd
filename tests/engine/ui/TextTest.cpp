/*
 * Checks text layout against numbers worked out by hand, then glyph drawing with a real font. The
 * earlier tests use a fixed-width font, so line breaks, positions and sizes follow from simple
 * arithmetic; they change a setting, have the layout built and read the result. The TrueType tests
 * load the bundled font, or skip when it is not there, and compare glyphs and texture coordinates
 * with the font's atlas. Two of them run a whole frame, because they look at the draw list.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "engine/ui/Text.h"
#include "engine/ui/TtfFont.h"
#include "engine/ui/UiSystem.h"
#include "engine/unicode/Unicode.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

// With the fixed font at size 20 every Latin letter is 10 wide, CJK 20, lines 20 high with
// the baseline 16 below the line's top.
class TextTest : public uitest::UiTest {
protected:
    // The 80 x 100 rectangle holds eight Latin or four CJK characters a line, and five lines.
    // Expected values below rest on these numbers.
    TextTest() {
        canvas = MakeCanvas();
        font = std::make_shared<FixedFont>();
        text = MakeRect("text", canvas, {80, 100})->gameObject()->AddComponent<Text>();
        text->SetFont(font);
        text->SetFontSize(20);
    }
    // GetMesh comes first because it brings the layout up to date; cachedLayout only hands out
    // what was built last. A line is a range of code points with its end excluded, so each one is
    // encoded back to UTF-8 for comparison.
    std::vector<std::string> Lines() {
        text->GetMesh();
        const TextLayout& l = text->cachedLayout();
        std::vector<std::string> out;
        for (auto& line : l.lines) {
            std::string s;
            for (int i = line.start; i < line.end; ++i) {
                eng::unicode::AppendUtf8(s, l.chars[static_cast<size_t>(i)]);
            }
            out.push_back(s);
        }
        return out;
    }

    RectTransform* canvas;
    std::shared_ptr<FixedFont> font;
    Text* text;
};

TEST_F(TextTest, WrapsAtSpacesAndBreaksWordsLongerThanTheLine) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"hello world", {"hello", "world"}},
        {"hello wo", {"hello wo"}},  // exactly 80 wide
        {"abcdefghijk", {"abcdefgh", "ijk"}},
        {"a  b\nc", {"a  b", "c"}},
        {"one two three", {"one two", "three"}},
        {"你好世界朋友再见", {"你好世界", "朋友再见"}},
        // A closing mark never starts a line: it takes the character before it along.
        {"你好世界，朋友", {"你好世", "界，朋友"}},
    };
    // "one two" is 70 wide and " three" would make it 130, so the line breaks there. The space at
    // a break belongs to neither line, while the double space inside "a  b" is kept.
    for (const Case& c : cases) {
        text->SetText(c.text);
        EXPECT_EQ(Lines(), c.lines) << c.text;
    }
}

TEST_F(TextTest, AlignmentPlacesLinesInTheRectangle) {
    struct Case {
        TextAnchor anchor;
        float firstX, firstBaseline;
    };
    // Rectangle -40..40 by -50..50; two lines 50 wide, 40 high in all.
    const Case cases[] = {
        {TextAnchor::UpperLeft, -40, 34},
        {TextAnchor::MiddleCenter, -25, 4},
        {TextAnchor::LowerRight, -10, -26},
    };
    text->SetText("hello world");
    // The baseline is the block's top less 16. Upper: 50 - 16 = 34. Middle: the 40 high block
    // starts at 20, giving 4. Lower: it starts at -10, giving -26. A 50 wide line starts at -40,
    // at -25 when centred, or at 40 - 50 = -10.
    for (const Case& c : cases) {
        text->SetAlignment(c.anchor);
        text->GetMesh();
        const TextLayout& l = text->cachedLayout();
        ASSERT_EQ(l.lines.size(), 2u);
        EXPECT_FLOAT_EQ(l.lines[0].x, c.firstX) << int(c.anchor);
        EXPECT_FLOAT_EQ(l.lines[0].baseline, c.firstBaseline) << int(c.anchor);
        EXPECT_FLOAT_EQ(l.lines[1].baseline, c.firstBaseline - 20) << int(c.anchor);
    }
    // One quad per visible glyph, from the baseline up to the ascent.
    text->SetAlignment(TextAnchor::UpperLeft);
    const UIMesh& m = text->GetMesh();
    // Ten letters with four vertices each; the space where the line breaks adds none.
    ASSERT_EQ(m.vertices.size(), 40u);
    EXPECT_EQ(m.vertices[0].position, (Vec3{-40, 34, 0}));
    // Vertex 2 is the corner opposite vertex 0: one advance of 10 to the right and the ascent of
    // 16 up.
    EXPECT_EQ(m.vertices[2].position, (Vec3{-30, 50, 0}));
}

TEST_F(TextTest, OverflowSettingsDecideWrappingAndTruncation) {
    text->SetText("hello world");
    text->rectTransform()->SetSizeDelta({80, 30});
    // Two lines need 40 but the height is 30, so the second is dropped whole.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"hello"}));
    text->SetVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(Lines().size(), 2u);
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"hello world"}));
    text->SetVerticalOverflow(VerticalWrapMode::Truncate);
    text->rectTransform()->SetSizeDelta({80, 10});
    // Wrapping is still off, so there is a single line of 20; it does not fit into 10 either, and
    // even the first line is dropped.
    EXPECT_TRUE(Lines().empty());
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
    text->SetText("hello world");
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(10);
    text->SetResizeTextMaxSize(40);
    text->GetMesh();
    // At 32 "hello" is exactly 80 wide and two lines are 64 high; at 33 words must break.
    EXPECT_EQ(text->renderedFontSize(), 32);
    text->SetText(std::string(200, 'x'));
    text->GetMesh();
    // At size 10 a line takes 16 letters, so 200 need 13 lines, 130 high in a rectangle of 100.
    // Nothing in the range fits, and the minimum is used all the same.
    EXPECT_EQ(text->renderedFontSize(), 10);
}

TEST_F(TextTest, PreferredSizesAndLineSpacing) {
    text->SetText("hello world");
    // The preferred width is that of the unwrapped text, 11 characters of 10, although the
    // rectangle is 80 wide. The preferred height does count the wrapping at 80: two lines of 20.
    EXPECT_FLOAT_EQ(text->preferredWidth(), 110);
    EXPECT_FLOAT_EQ(text->preferredHeight(), 40);
    text->SetLineSpacing(1.5f);
    // Spacing stretches the step from line to line but adds nothing after the last: 1.5 * 20 + 20
    // = 50.
    EXPECT_FLOAT_EQ(text->preferredHeight(), 50);
    text->SetText("");
    EXPECT_FLOAT_EQ(text->preferredWidth(), 0);
    // Empty text takes no height at all, not the height of one line.
    EXPECT_FLOAT_EQ(text->preferredHeight(), 0);
}

TEST_F(TextTest, DecodesUtf8AndReplacesBrokenBytes) {
    // Sequences of one to four bytes, then a byte that is never valid and a three-byte sequence
    // cut off after two. Each broken byte gives its own U+FFFD, hence three at the end.
    auto chars = TextGenerator::DecodeUtf8("a\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x98\x80\xFF\xE4\xBD");
    EXPECT_EQ(chars,
              (std::vector<char32_t>{U'a', U'é', U'你', U'\U0001F600', 0xFFFD, 0xFFFD, 0xFFFD}));
    // An overlong encoding of U+0000 must not decode to a zero character; both of its bytes are
    // replaced.
    EXPECT_EQ(TextGenerator::DecodeUtf8("\xC0\x80"), (std::vector<char32_t>{0xFFFD, 0xFFFD}));
}

TEST_F(TextTest, TrueTypeFontMeasuresAndDrawsThroughItsAtlas) {
    if (!std::filesystem::exists(TtfFont::kBundledFontPath))
        GTEST_SKIP() << "the bundled font is missing: run scripts/setup";
    std::string error;
    auto ttf = TtfFont::Load(TtfFont::kBundledFontPath, 0, &error);
    ASSERT_TRUE(ttf) << error;
    FontFaceMetrics face = ttf->FaceMetrics(32);
    EXPECT_GT(face.lineHeight, 30);
    EXPECT_GT(face.ascent, face.descent);
    GlyphMetrics a, ni;
    ASSERT_TRUE(ttf->Glyph(U'A', 32, a));
    ASSERT_TRUE(ttf->Glyph(U'你', 32, ni));
    EXPECT_GT(a.advance, 10);
    EXPECT_GT(ni.advance, a.advance);

    text->SetFont(ttf);
    text->SetFontSize(32);
    text->rectTransform()->SetSizeDelta({400, 100});
    text->SetText("Hi 你好");
    // A whole frame is needed here, since the draw list belongs to the UI system and not to the
    // text.
    Step();
    const DrawList& dl = world->Extension<UiSystem>().drawList();
    ASSERT_EQ(dl.batches.size(), 1u);
    // Four visible glyphs with two triangles each; the space draws nothing.
    EXPECT_EQ(dl.TriangleCount(), 8u);
    ASSERT_EQ(dl.batches[0].texture, ttf->atlas());
    // Some glyph coverage landed in the atlas, and the quads sample inside it.
    const Texture& atlas = *ttf->atlas();
    int covered = 0;
    // Starts at 3 and steps by 4 to read the fourth channel of each pixel, which holds the
    // coverage.
    for (size_t i = 3; i < atlas.pixels.size(); i += 4) covered += atlas.pixels[i] > 0;
    EXPECT_GT(covered, 100);
    for (auto& v : dl.vertices) {
        EXPECT_GE(v.uv0.x, 0);
        EXPECT_LE(v.uv0.y, 1);
    }

    std::string bad;
    EXPECT_FALSE(TtfFont::FromBytes({1, 2, 3, 4}, 0, &bad));
    EXPECT_FALSE(bad.empty());
}

// Works for GlyphImage and GlyphMetrics alike, as both have these four bounds, and lets one
// EXPECT_EQ compare them together.
template <class Glyph>
std::array<float, 4> Box(const Glyph& g) {
    return {g.minX, g.maxX, g.minY, g.maxY};
}

// One face serves every size: asked in any order, each size measures and draws as a font
// that only ever saw that size.
TEST_F(TextTest, TrueTypeSizesAskedInAnyOrderMatchAFontOfThatSizeAlone) {
    if (!std::filesystem::exists(TtfFont::kBundledFontPath))
        GTEST_SKIP() << "the bundled font is missing: run scripts/setup";
    auto mixed = TtfFont::Load(TtfFont::kBundledFontPath);
    ASSERT_TRUE(mixed);
    // Every size comes up twice with other sizes in between, so state left over from another size
    // would show.
    const int order[] = {16, 72, 16, 40, 72, 40};
    for (int size : order) {
        // Loaded anew for each size, so this font is never asked for a different one.
        auto alone = TtfFont::Load(TtfFont::kBundledFontPath);
        ASSERT_TRUE(alone);
        FontFaceMetrics a = alone->FaceMetrics(size), m = mixed->FaceMetrics(size);
        EXPECT_EQ(m.ascent, a.ascent) << size;
        EXPECT_EQ(m.descent, a.descent) << size;
        EXPECT_EQ(m.lineHeight, a.lineHeight) << size;
        for (char32_t ch : {U'A', U'g', U'你'}) {
            // The image first: drawing a size must not need its metrics asked before.
            GlyphImage ia, im;
            ASSERT_TRUE(alone->RenderGlyph(ch, size, ia));
            ASSERT_TRUE(mixed->RenderGlyph(ch, size, im));
            EXPECT_EQ(Box(im), Box(ia)) << size;
            GlyphMetrics ga, gm;
            ASSERT_TRUE(alone->Glyph(ch, size, ga));
            ASSERT_TRUE(mixed->Glyph(ch, size, gm));
            EXPECT_EQ(Box(gm), Box(ga)) << size;
            EXPECT_EQ(gm.advance, ga.advance) << size;
        }
    }
    FontFaceMetrics small = mixed->FaceMetrics(16), large = mixed->FaceMetrics(72);
    // 72 is 4.5 times 16; asking for more than 3 times leaves room for rounding.
    EXPECT_GT(large.lineHeight, 3 * small.lineHeight);
    GlyphMetrics none;
    EXPECT_FALSE(mixed->Glyph(U'\U0001F600', 40, none));  // the font has no emoji
}

TEST_F(TextTest, TextsBuiltBeforeTheAtlasGrewGetFreshUvsTheSameFrame) {
    if (!std::filesystem::exists(TtfFont::kBundledFontPath))
        GTEST_SKIP() << "the bundled font is missing: run scripts/setup";
    auto ttf = TtfFont::Load(TtfFont::kBundledFontPath);
    ASSERT_TRUE(ttf);
    text->SetFont(ttf);
    text->SetFontSize(64);
    text->rectTransform()->SetSizeDelta({200, 100});
    text->SetText("A");
    // Drawn after the first: enough large glyphs to outgrow the atlas' first size.
    std::string many;
    for (char32_t c = U'一'; c < U'一' + 80; ++c) eng::unicode::AppendUtf8(many, c);
    auto* big =
        MakeRect("big", canvas, {1000, 1000}, {0, -400})->gameObject()->AddComponent<Text>();
    big->SetFont(ttf);
    big->SetFontSize(64);
    big->SetText(many);
    int sizeBefore = ttf->atlas()->width * ttf->atlas()->height;
    Step();
    // Without growth the checks below would prove nothing, so the test stops here.
    ASSERT_GT(ttf->atlas()->width * ttf->atlas()->height, sizeBefore);

    GlyphImage now;
    // Asks for the glyph again to learn where it lies in the grown atlas; the first vertex drawn
    // belongs to this "A" and must agree.
    ASSERT_TRUE(ttf->RenderGlyph(U'A', 64, now));
    const DrawList& dl = world->Extension<UiSystem>().drawList();
    EXPECT_NEAR(dl.vertices[0].uv0.x, now.uv.x, 1e-6);
    EXPECT_NEAR(dl.vertices[0].uv0.y, now.uv.y, 1e-6);
    // The rebuild must be finished within that one Step, not left for the next frame.
    EXPECT_FALSE(text->verticesDirty());
}

}  // namespace

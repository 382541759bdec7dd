#pragma once
// Fonts for texts: metrics for layout (each glyph advances the pen by its own width; no
// kerning) and, for drawing, glyph images in an atlas texture. Sizes are whole pixels.
//
// TtfFont (TtfFont.h) reads TrueType through FreeType; FixedFont has made-up metrics that
// tests can count on.
#include <cstdint>
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetKinds.h"
#include "engine/core/Math.h"

namespace eng {

struct FontFaceMetrics {
    float ascent = 0;      // baseline to the top of the line
    float descent = 0;     // baseline to the bottom of the line (positive)
    float lineHeight = 0;  // baseline to baseline
};

// Pixels at the asked size; x from the pen, y up from the baseline.
struct GlyphMetrics {
    float advance = 0;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
};

// A glyph drawn into the atlas at a raster size: its box (as GlyphMetrics, at that size)
// and where it lies in the atlas texture (texture coordinates, origin bottom left).
struct GlyphImage {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    Rect uv;
};

class Font : public FontAsset {
public:
    virtual FontFaceMetrics FaceMetrics(int size) = 0;
    // False when the font has no such glyph (layout then skips the character).
    virtual bool Glyph(char32_t ch, int size, GlyphMetrics& out) = 0;
    // False when there is nothing to draw from the atlas: whitespace, a missing glyph, or
    // a font without an atlas (then the glyph box is drawn untextured).
    virtual bool RenderGlyph(char32_t ch, int rasterSize, GlyphImage& out) { return false; }
    // The atlas the glyph images live in, or none.
    virtual std::shared_ptr<Texture> atlas() const { return nullptr; }
    // Changes whenever uvs handed out before may no longer hold (the atlas grew or was
    // cleared): texts built before must build again.
    virtual uint32_t atlasRevision() const { return 0; }

    // The font of texts that have none: the one set here, else the bundled TrueType font.
    static std::shared_ptr<Font> Default();
    static void SetDefault(std::shared_ptr<Font> font);
};

// Every glyph exists. Narrow glyphs advance `advance` x size, wide ones (CJK and full-width
// forms) `wideAdvance` x size; the line is `lineHeight` x size high with `ascent` x size
// above the baseline; each glyph's box spans its advance from the baseline to the ascent.
// Whitespace has an advance and no box.
class FixedFont final : public Font {
public:
    explicit FixedFont(float advance = 0.5f, float wideAdvance = 1.0f, float ascent = 0.8f,
                       float lineHeight = 1.0f);
    FontFaceMetrics FaceMetrics(int size) override;
    bool Glyph(char32_t ch, int size, GlyphMetrics& out) override;

    static bool IsWide(char32_t ch);

private:
    float advance_, wideAdvance_, ascent_, lineHeight_;
};

}  // namespace eng

/*
 * Keeps one shared default font, loaded on first use, and computes the metrics of FixedFont as
 * fractions of the pixel size.
 */
#include "engine/ui/Font.h"

#include "engine/core/RunOnce.h"
#include "engine/core/StaticReset.h"
#include "engine/log/Log.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/TtfFont.h"

namespace eng {
namespace {
struct DefaultFontState {
    std::shared_ptr<Font> font;
    bool tried = false;
};
DefaultFontState& DefaultState() {
    static DefaultFontState s;
    // The registered reset brings back an empty state with tried false, so the next Default()
    // loads afresh.
    eng::RunOnce([] { StaticReset::Register([] { s = DefaultFontState{}; }); });
    return s;
}
}  // namespace

std::shared_ptr<Font> Font::Default() {
    DefaultFontState& s = DefaultState();
    if (!s.font && !s.tried) {
        // Set before the load, so a failed load is logged once and later calls return null without
        // trying again until a reset.
        s.tried = true;
        std::string error;
        s.font = TtfFont::Load(TtfFont::kBundledFontPath, 0, &error);
        if (!s.font) Log::Warning("No default font: " + error);
    }
    return s.font;
}

void Font::SetDefault(std::shared_ptr<Font> font) {
    DefaultFontState& s = DefaultState();
    s.font = std::move(font);
    // Counts as tried even for a null font: Default() then returns null instead of loading the
    // bundled one.
    s.tried = true;
}

FixedFont::FixedFont(float advance, float wideAdvance, float ascent, float lineHeight)
    : advance_(advance), wideAdvance_(wideAdvance), ascent_(ascent), lineHeight_(lineHeight) {}

bool FixedFont::IsWide(char32_t ch) {
    return (ch >= 0x1100 && ch <= 0x115F) || (ch >= 0x2E80 && ch <= 0xA4CF) ||
           (ch >= 0xAC00 && ch <= 0xD7A3) || (ch >= 0xF900 && ch <= 0xFAFF) ||
           (ch >= 0xFE30 && ch <= 0xFE4F) || (ch >= 0xFF00 && ch <= 0xFF60) ||
           (ch >= 0xFFE0 && ch <= 0xFFE6) || (ch >= 0x20000 && ch <= 0x3FFFD);
}

FontFaceMetrics FixedFont::FaceMetrics(int size) {
    auto s = static_cast<float>(size);
    // With the default factors, size 20 gives ascent 16, descent 4 and line height 20.
    return {ascent_ * s, (lineHeight_ - ascent_) * s, lineHeight_ * s};
}

bool FixedFont::Glyph(char32_t ch, int size, GlyphMetrics& out) {
    auto s = static_cast<float>(size);
    out = {};
    out.advance = (IsWide(ch) ? wideAdvance_ : advance_) * s;
    if (!TextGenerator::IsWhitespace(ch)) {
        out.maxX = out.advance;
        out.maxY = ascent_ * s;
    }
    return true;
}

}  // namespace eng

/*
 * Lays out a string with TextGenerator and builds one quad per visible glyph. Setters mark the
 * mesh, and where needed the layout, as dirty; OnPopulateMesh does the work later.
 * PrepareForRender must see the canvas scale and the font's atlas before the mesh is used, since
 * both affect glyph images. The font, scale and atlas revision of the last build are kept to
 * detect when it has gone stale.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace eng {

void Text::Changed() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    Changed();
}

void Text::SetFont(std::shared_ptr<Font> f) {
    if (f == font_) return;
    font_ = std::move(f);
    Changed();
    // The texture comes from the font's atlas, so the material changes with the font.
    SetMaterialDirty();
}

std::shared_ptr<Font> Text::activeFont() const {
    return font_ ? font_ : Font::Default();
}

void Text::SetFontSize(int v) {
    v = std::max(0, v);
    if (v == fontSize_) return;
    fontSize_ = v;
    Changed();
}
void Text::SetLineSpacing(float v) {
    if (v == lineSpacing_) return;
    lineSpacing_ = v;
    Changed();
}
void Text::SetAlignment(TextAnchor a) {
    if (a == alignment_) return;
    alignment_ = a;
    // Alignment moves lines without changing the preferred size, so layout is left alone.
    SetVerticesDirty();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    if (m == horizontal_) return;
    horizontal_ = m;
    Changed();
}
void Text::SetVerticalOverflow(VerticalWrapMode m) {
    if (m == vertical_) return;
    vertical_ = m;
    Changed();
}
void Text::SetResizeTextForBestFit(bool v) {
    if (v == bestFit_) return;
    bestFit_ = v;
    Changed();
}
void Text::SetResizeTextMinSize(int v) {
    // The two limits are not checked against each other; Populate puts them in order.
    minSize_ = std::max(1, v);
    Changed();
}
void Text::SetResizeTextMaxSize(int v) {
    maxSize_ = std::max(1, v);
    Changed();
}

TextSettings Text::GetGenerationSettings(Rect extents) const {
    TextSettings s;
    // A borrowed pointer: the settings do not keep the font alive, so the caller must.
    s.font = activeFont().get();
    s.fontSize = fontSize_;
    s.lineSpacing = lineSpacing_;
    s.alignment = alignment_;
    s.horizontalOverflow = horizontal_;
    s.verticalOverflow = vertical_;
    s.bestFit = bestFit_;
    s.minSize = minSize_;
    s.maxSize = maxSize_;
    s.extents = extents;
    return s;
}

std::shared_ptr<Texture> Text::mainTexture() const {
    auto f = activeFont();
    return f ? f->atlas() : nullptr;
}

void Text::PrepareForRender(float canvasScale) {
    if (canvasScale <= 0) canvasScale = 1;
    if (canvasScale != canvasScale_) {
        canvasScale_ = canvasScale;
        SetVerticesDirty();
    }
    auto f = activeFont();
    // Another user of the font can change its atlas, and a different default font can take over,
    // without any setter here being called.
    if (f.get() != builtFont_ || (f && f->atlasRevision() != builtAtlasRevision_))
        SetVerticesDirty();
}

float Text::preferredWidth() const {
    RectTransform* rt = rectTransform();
    return TextGenerator::PreferredWidth(text_, GetGenerationSettings(rt ? rt->rect() : Rect{}));
}

float Text::preferredHeight() const {
    // The height depends on the rectangle's current width when wrapping, so the width must be
    // settled first.
    RectTransform* rt = rectTransform();
    return TextGenerator::PreferredHeight(text_, GetGenerationSettings(rt ? rt->rect() : Rect{}));
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    auto font = activeFont();
    // Recorded even when null, so PrepareForRender does not ask for a rebuild again while there is
    // still no font.
    builtFont_ = font.get();
    RectTransform* rt = rectTransform();
    if (!font || !rt) {
        layout_ = {};
        return;
    }
    uint32_t revisionBefore = font->atlasRevision();
    layout_ = TextGenerator::Populate(text_, GetGenerationSettings(rt->rect()));
    int size = std::max(1, layout_.fontSize);
    // Glyphs are rasterised in canvas pixels and scaled back by k. Size 14 at scale 2.5 gives
    // raster 35 and k 0.4, so a maxX of 20 becomes 8 units. The limit of 512 costs sharpness, not
    // size, because k uses the clamped raster.
    int raster =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(size) * canvasScale_)), 1, 512);
    float k = static_cast<float>(size) / static_cast<float>(raster);
    bool atlasFont = static_cast<bool>(font->atlas());
    Color32 c = Color32::From(color_);
    for (const TextGlyph& g : layout_.glyphs) {
        float x0, x1, y0, y1;
        Rect uv{0, 0, 1, 1};
        GlyphImage img;
        if (font->RenderGlyph(g.ch, raster, img)) {
            x0 = g.x + img.minX * k;
            x1 = g.x + img.maxX * k;
            y0 = g.baseline + img.minY * k;
            y1 = g.baseline + img.maxY * k;
            uv = img.uv;
        } else if (!atlasFont) {
            // No atlas: the glyph's box, drawn untextured.
            x0 = g.x + g.metrics.minX;
            x1 = g.x + g.metrics.maxX;
            y0 = g.baseline + g.metrics.minY;
            y1 = g.baseline + g.metrics.maxY;
        } else {
            // The uvs still cover 0 to 1 here, so drawing the glyph would show the whole atlas in
            // its box.
            continue;
        }
        // Glyphs without area, such as spaces, need no quad.
        if (x1 <= x0 || y1 <= y0) continue;
        int start = vh.currentVertCount();
        vh.AddVert(Vec3{x0, y0, 0}, c, Vec2{uv.x, uv.y});
        vh.AddVert(Vec3{x0, y1, 0}, c, Vec2{uv.x, uv.y + uv.height});
        vh.AddVert(Vec3{x1, y1, 0}, c, Vec2{uv.x + uv.width, uv.y + uv.height});
        vh.AddVert(Vec3{x1, y0, 0}, c, Vec2{uv.x + uv.width, uv.y});
        vh.AddTriangle(start, start + 1, start + 2);
        vh.AddTriangle(start + 2, start + 3, start);
    }
    // Adding glyphs may have grown the atlas under the uvs of the first ones.
    builtAtlasRevision_ = font->atlasRevision();
    // The new revision is already recorded, so PrepareForRender would see no difference; the
    // rebuild has to be requested here.
    if (builtAtlasRevision_ != revisionBefore) SetVerticesDirty();
}

}  // namespace eng

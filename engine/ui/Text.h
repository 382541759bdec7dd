#pragma once
// Plain text in a rectangle (no markup): a font and size, the anchor it aligns to, line
// spacing, wrap or overflow sideways, truncate or overflow downwards, and best fit (the
// largest size between min and max that fits the rectangle). It reports its preferred
// size to layout: the widest line unwrapped, and the height wrapped at its own width.
// Glyphs are rasterised at the size times the canvas scale, so text stays sharp.
#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextGenerator.h"

namespace eng {

class Text : public Graphic, public ILayoutElement {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string value);

    // None: the default font (Font::Default).
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> f);
    std::shared_ptr<Font> activeFont() const;

    int fontSize() const { return fontSize_; }
    void SetFontSize(int v);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float v);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    HorizontalWrapMode horizontalOverflow() const { return horizontal_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return vertical_; }
    void SetVerticalOverflow(VerticalWrapMode m);
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool v);
    int resizeTextMinSize() const { return minSize_; }
    void SetResizeTextMinSize(int v);
    int resizeTextMaxSize() const { return maxSize_; }
    void SetResizeTextMaxSize(int v);

    // The settings this text lays out with, for a rectangle of this size.
    TextSettings GetGenerationSettings(Rect extents) const;
    // The layout of the last mesh build (its size, lines and glyph places).
    const TextLayout& cachedLayout() const { return layout_; }
    // The size the last build used (best fit picks it).
    int renderedFontSize() const { return layout_.fontSize; }

    std::shared_ptr<Texture> mainTexture() const override;
    void PrepareForRender(float canvasScale) override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

    const char* ClassName() const override { return "Text"; }

protected:
    bool VerticesTakeTheColor() const override { return true; }
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    void Changed();

    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 14;
    float lineSpacing_ = 1;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontal_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vertical_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;

    TextLayout layout_;
    float canvasScale_ = 1;
    uint32_t builtAtlasRevision_ = 0;
    const Font* builtFont_ = nullptr;
};

}  // namespace eng

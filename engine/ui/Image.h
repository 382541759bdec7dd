#pragma once
// A sprite drawn in a rectangle: whole (Simple), nine-sliced by the sprite's border
// (Sliced), or partly (Filled: horizontal, vertical or radial, by fillAmount from an
// origin). Without a sprite it draws its colour over the rectangle.
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace eng {

class Image : public Graphic, public ILayoutElement {
public:
    // Tiled draws as Sliced.
    enum class Type : uint8_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod : uint8_t {
        Horizontal = 0,
        Vertical = 1,
        Radial90 = 2,
        Radial180 = 3,
        Radial360 = 4
    };
    // fillOrigin values by method.
    enum class OriginHorizontal : uint8_t { Left = 0, Right = 1 };
    enum class OriginVertical : uint8_t { Bottom = 0, Top = 1 };
    enum class Origin90 : uint8_t { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 : uint8_t { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 : uint8_t { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s);
    // Shown instead of the sprite while set (sprite-swap transitions).
    const std::shared_ptr<Sprite>& overrideSprite() const { return override_; }
    void SetOverrideSprite(std::shared_ptr<Sprite> s);
    const std::shared_ptr<Sprite>& activeSprite() const { return override_ ? override_ : sprite_; }

    Type type() const { return type_; }
    void SetType(Type t);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v);
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool v);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int v);
    float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void SetPixelsPerUnitMultiplier(float v);

    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;

    std::shared_ptr<Texture> mainTexture() const override;
    // Sizes the rectangle to the sprite's pixels (anchors collapse to anchorMin).
    void SetNativeSize() override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

    const char* ClassName() const override { return "Image"; }

protected:
    bool VerticesTakeTheColor() const override { return true; }
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    void Simple(VertexHelper& vh, Color32 c) const;
    void Sliced(VertexHelper& vh, Color32 c) const;
    void Filled(VertexHelper& vh, Color32 c) const;
    Rect DrawingRect() const;
    Vec4 OuterUv() const;  // u0, v0, u1, v1

    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> override_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    float ppuMultiplier_ = 1;
};

}  // namespace eng

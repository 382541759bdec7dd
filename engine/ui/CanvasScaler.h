#pragma once
// Sets the scale factor of the root canvas on its object from the screen size.
// ScaleWithScreenSize with MatchWidthOrHeight blends, in powers of two, the width ratio
// (match 0) and the height ratio (match 1) of the screen to the reference resolution:
// a 1080 x 2340 screen matching width keeps scale 1 and gets a 1080 x 2340 canvas.
#include "engine/ui/UIBehaviour.h"

namespace eng {

class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode : uint8_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode : uint8_t { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode() const { return scaleMode_; }
    void SetUiScaleMode(ScaleMode m);
    // For ConstantPixelSize.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float v);
    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 v);
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode m);
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float v);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v);

    // The factor for a screen of this size.
    float ComputeScale(float screenWidth, float screenHeight) const;
    // Applies the factor for the current screen to the canvas.
    void Handle();

    const char* ClassName() const override { return "CanvasScaler"; }

protected:
    void OnEnable() override { Handle(); }
    void OnDisable() override;

private:
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    float scaleFactor_ = 1;
    Vec2 referenceResolution_{1080, 1920};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0;
    float referencePixelsPerUnit_ = 100;
};

}  // namespace eng

/*
 * Turns the screen size and the settings into a scale factor and hands it, with the reference
 * pixels per unit, to the canvas on the same object. Each setter stores its value and calls
 * Handle, which does nothing while the component is off or its canvas isn't a root; OnEnable calls
 * Handle again.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace eng {

void CanvasScaler::SetUiScaleMode(ScaleMode m) {
    scaleMode_ = m;
    Handle();
}
void CanvasScaler::SetScaleFactor(float v) {
    // Zero, negative and NaN all fail the test and become 1.
    scaleFactor_ = v > 0 ? v : 1;
    Handle();
}
void CanvasScaler::SetReferenceResolution(Vec2 v) {
    // The floor keeps ComputeScale from dividing by zero.
    referenceResolution_ = {std::max(v.x, 1e-3f), std::max(v.y, 1e-3f)};
    Handle();
}
void CanvasScaler::SetScreenMatchMode(ScreenMatchMode m) {
    matchMode_ = m;
    Handle();
}
void CanvasScaler::SetMatchWidthOrHeight(float v) {
    match_ = Clamp01(v);
    Handle();
}
void CanvasScaler::SetReferencePixelsPerUnit(float v) {
    referencePixelsPerUnit_ = v > 0 ? v : 100;
    Handle();
}

float CanvasScaler::ComputeScale(float sw, float sh) const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    float rx = sw / referenceResolution_.x;
    float ry = sh / referenceResolution_.y;
    switch (matchMode_) {
        case ScreenMatchMode::Expand:
            return std::min(rx, ry);
        case ScreenMatchMode::Shrink:
            return std::max(rx, ry);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // Blending the logarithms keeps a half match fair to both sides.
            float l = Lerp(std::log2(rx), std::log2(ry), match_);
            // With match 0.5, ratios 2 and 0.5 have logarithms 1 and -1, which blend to 0 and give
            // scale 1; a plain average would give 1.25.
            return std::exp2(l);
        }
    }
}

void CanvasScaler::Handle() {
    if (!isActiveAndEnabled()) return;
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas()) return;
    canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit_);
    canvas->SetScaleFactor(
        ComputeScale(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
}

void CanvasScaler::OnDisable() {
    // Sets fixed values, not the ones the canvas had before this component was enabled.
    if (Canvas* canvas = GetComponent<Canvas>()) {
        canvas->SetScaleFactor(1);
        canvas->SetReferencePixelsPerUnit(100);
    }
}

}  // namespace eng

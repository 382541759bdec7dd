#pragma once
// Tween shortcuts for the UI pieces: rectangles, graphics and canvas groups. The component
// is the target, so each tween dies with it.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

namespace Tweens {

Tween AnchorPos(RectTransform* rect, Vec2 to, float duration);
Tween AnchorPosX(RectTransform* rect, float to, float duration);
Tween AnchorPosY(RectTransform* rect, float to, float duration);
Tween SizeDelta(RectTransform* rect, Vec2 to, float duration);
// The alpha of a graphic's colour.
Tween Fade(Graphic* graphic, float alpha, float duration);
Tween ColorTo(Graphic* graphic, Color to, float duration);
Tween Fade(CanvasGroup* group, float alpha, float duration);
Tween FillAmount(Image* image, float to, float duration);

}  // namespace Tweens

}  // namespace eng

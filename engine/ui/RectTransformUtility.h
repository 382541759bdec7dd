#pragma once
// Conversions between screen pixels and rectangles. Canvases draw over the whole screen,
// so world space is screen space (pixels, origin bottom left, y up); the canvas scale is
// part of every rectangle's world transform.
#include "engine/core/Math.h"

namespace eng {

class RectTransform;

namespace RectTransformUtility {
// The point in the rectangle's local space (origin at its pivot). False when the
// rectangle's transform cannot be inverted (a zero scale).
bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screenPoint,
                                        Vec2* localPoint);
// The screen point on the rectangle's plane, in world space.
bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vec2 screenPoint,
                                        Vec3* worldPoint);
bool RectangleContainsScreenPoint(const RectTransform* rect, Vec2 screenPoint);
Vec2 WorldToScreenPoint(Vec3 worldPoint);
// The screen point of a rectangle's centre (handy for pointing at a widget).
Vec2 ScreenCenterOf(const RectTransform* rect);
}  // namespace RectTransformUtility

}  // namespace eng

/*
 * Maps screen pixels into a rectangle's local space and back through its LocalToWorld matrix; the
 * hit test converts the point first, so it also holds for turned or scaled rectangles.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/ui/RectTransform.h"

namespace eng::RectTransformUtility {

bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screenPoint,
                                        Vec2* localPoint) {
    if (!rect) return false;
    Affine2D m = rect->LocalToWorld();
    // A zero determinant means the matrix flattens the plane and has no inverse; localPoint then
    // keeps its old value.
    if (m.a * m.d - m.b * m.c == 0) return false;
    Vec2 local = m.Inverse().Apply(screenPoint);
    if (localPoint) *localPoint = local;
    return true;
}

bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vec2 screenPoint,
                                        Vec3* worldPoint) {
    if (!rect) return false;
    if (worldPoint) *worldPoint = {screenPoint.x, screenPoint.y, rect->position().z};
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform* rect, Vec2 screenPoint) {
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, &local)) return false;
    return rect->rect().Contains(local);
}

Vec2 WorldToScreenPoint(Vec3 worldPoint) {
    return {worldPoint.x, worldPoint.y};
}

Vec2 ScreenCenterOf(const RectTransform* rect) {
    if (!rect) return {};
    Rect r = rect->rect();
    // The local centre is the origin just when the pivot is central: x 0 with width 100 gives 50.
    return rect->LocalToWorld().Apply({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
}

}  // namespace eng::RectTransformUtility

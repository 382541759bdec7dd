/*
 * Computes a mask's clip rectangle by shrinking its local rectangle by the padding and bounding
 * the transformed corners.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace eng {

Rect RectMask2D::ScreenClipRect() const {
    RectTransform* rt = rectTransform();
    return rt ? ClipRectFor(rt->LocalToWorld()) : Rect{};
}

Rect RectMask2D::ClipRectFor(const Affine2D& m) const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    r = {r.x + padding_.x, r.y + padding_.y, r.width - padding_.x - padding_.z,
         r.height - padding_.y - padding_.w};
    // Padding wider than the rectangle would give a negative size: 20 wide less 15 on each side is
    // -10, clamped to an empty clip.
    if (r.width < 0) r.width = 0;
    if (r.height < 0) r.height = 0;
    Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}),
                 m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x + r.width, r.y})};
    // A rotation can make any corner the extreme one, so all four are compared.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng

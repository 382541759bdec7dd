/*
 * Copies the mesh's vertices out, measures their extent along the chosen axis, and writes each one
 * back with a colour picked by its position between the two ends. The old vertex colour, alpha
 * included, is replaced, not multiplied.
 */
#include "engine/ui/Gradient.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

namespace {

uint8_t Channel(uint8_t c1, uint8_t c2, float t) {
    // For example, c1 255, c2 0 and t 0.5 give 127.5, stored as 127.
    float v = static_cast<float>(c2) + t * (static_cast<float>(c1) - static_cast<float>(c2));
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

}  // namespace

Color32 Gradient::Blend(Color32 color1, Color32 color2, float t) {
    return {Channel(color1.r, color2.r, t), Channel(color1.g, color2.g, t),
            Channel(color1.b, color2.b, t), Channel(color1.a, color2.a, t)};
}

void Gradient::ModifyMesh(VertexHelper& vh) {
    if (!IsActive() || vh.currentVertCount() == 0) return;
    const int count = vh.currentVertCount();
    std::vector<UIVertex> list(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) vh.PopulateUIVertex(list[static_cast<size_t>(i)], i);

    const bool vertical = dir == Dir::Vertical;
    auto along = [vertical](const UIVertex& v) { return vertical ? v.position.y : v.position.x; };
    float low = along(list[0]), high = along(list[0]);
    for (const UIVertex& v : list) {
        float p = along(v);
        if (p > high)
            high = p;
        else if (p < low)
            low = p;
    }
    const float extent = high - low;
    for (int i = 0; i < count; ++i) {
        UIVertex& v = list[static_cast<size_t>(i)];
        // A flat mesh has no gradient to follow: it takes the near-edge colour.
        float t = extent != 0 ? (along(v) - low) / extent * (1 - range) : 0.0f;
        // std::clamp would let a NaN through, and converting one to a byte is undefined.
        if (std::isnan(t)) t = 0;
        // With range 0.25 the near edge has t 0 and the far edge 0.75; flipped, they have 1 and
        // 0.25.
        if (isFlip) t = 1 - t;
        t = std::clamp(t, 0.0f, 1.0f);
        v.color = Blend(color1, color2, t);
        vh.SetUIVertex(v, i);
    }
}

}  // namespace eng

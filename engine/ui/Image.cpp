/*
 * Builds the triangles that show a sprite in the component's rectangle. The setters store a value
 * and mark the graphic dirty; OnPopulateMesh later picks Simple, Sliced or Filled by the type.
 * These take their texture coordinates from OuterUv, and Sliced without a border or Filled when
 * nearly full falls back to Simple. Radial fills are cut out of a unit square by Sector and then
 * mapped to the rectangle. The preferred sizes, the native size and the slice borders are
 * converted from sprite pixels through pixelsPerUnit.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Appends a rectangle with corners in the order bottom left, top left, top right, bottom right.
// Indices count from the vertices already present, so Sliced can call this for cell after cell on
// one helper.
void Quad(VertexHelper& vh, Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color32 c) {
    int start = vh.currentVertCount();
    vh.AddVert(Vec3{p0.x, p0.y, 0}, c, Vec2{uv0.x, uv0.y});
    vh.AddVert(Vec3{p0.x, p1.y, 0}, c, Vec2{uv0.x, uv1.y});
    vh.AddVert(Vec3{p1.x, p1.y, 0}, c, Vec2{uv1.x, uv1.y});
    vh.AddVert(Vec3{p1.x, p0.y, 0}, c, Vec2{uv1.x, uv0.y});
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

// Positive when b points counter-clockwise from a, negative when clockwise, 0 when they are
// parallel.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Keeps the part of a convex polygon where side(p) >= 0.
std::vector<Vec2> ClipHalfPlane(const std::vector<Vec2>& poly, Vec2 origin, Vec2 dir, float sign) {
    std::vector<Vec2> out;
    // With sign 1 the left side of dir is positive, with -1 the right side.
    auto side = [&](Vec2 p) { return sign * Cross(dir, p - origin); };
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        float sa = side(a), sb = side(b);
        if (sa >= 0) out.push_back(a);
        // The test is strict because a corner lying on the cut was already kept by the line above;
        // counting it as a crossing too would add the point twice.
        if ((sa > 0 && sb < 0) || (sa < 0 && sb > 0)) {
            // The distances have opposite signs, so the divisor is not zero. With sa = 1 and sb =
            // -3, t is 0.25, a quarter of the way from a to b.
            float t = sa / (sa - sb);
            out.push_back(Lerp(a, b, t));
        }
    }
    return out;
}

Vec2 Direction(float degrees) {
    // Exact on the axes, so edges of the square stay on the cut lines.
    float d = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 there and becomes 270 here, where the
    // exact cases below can match it.
    if (d < 0) d += 360.0f;
    if (d == 0) return {1, 0};
    if (d == 90) return {0, 1};
    if (d == 180) return {-1, 0};
    if (d == 270) return {0, -1};
    // The diagonals too, with equal parts, so a cut through a corner hits it exactly.
    if (std::fmod(d, 45.0f) == 0) {
        constexpr float h = 0.70710678f;
        return {d < 90 || d > 270 ? h : -h, d < 180 ? h : -h};
    }
    float r = degrees * kPi / 180.0f;
    return {std::cos(r), std::sin(r)};
}

// The unit square's part seen from `pivot` between the angles lo and hi (counter-clockwise,
// at most 180 degrees apart).
std::vector<Vec2> Sector(Vec2 pivot, float lo, float hi) {
    std::vector<Vec2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // What remains is left of the lo ray and right of the hi ray. An intersection of two half
    // planes cannot describe a turn of more than 180 degrees, which is why Filled splits larger
    // sweeps.
    std::vector<Vec2> a = ClipHalfPlane(square, pivot, Direction(lo), 1);
    return ClipHalfPlane(a, pivot, Direction(hi), -1);
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> s) {
    if (s == sprite_) return;
    sprite_ = std::move(s);
    // A new sprite can change the texture and the preferred size as well as the mesh, so more than
    // the vertices is marked.
    SetAllDirty();
}
void Image::SetOverrideSprite(std::shared_ptr<Sprite> s) {
    if (s == override_) return;
    override_ = std::move(s);
    SetAllDirty();
}
void Image::SetType(Type t) {
    type_ = t;
    SetAllDirty();
}
void Image::SetPreserveAspect(bool v) {
    preserveAspect_ = v;
    // Only the mesh depends on this flag; the preferred sizes don't read it. The same holds for
    // the fill settings below.
    SetVerticesDirty();
}
void Image::SetFillCenter(bool v) {
    fillCenter_ = v;
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m) {
    fillMethod_ = m;
    SetVerticesDirty();
}
void Image::SetFillAmount(float v) {
    // Clamping comes before the comparison, so setting 1.5 on a full image changes nothing and
    // causes no rebuild.
    v = Clamp01(v);
    if (v == fillAmount_) return;
    fillAmount_ = v;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool v) {
    fillClockwise_ = v;
    SetVerticesDirty();
}
void Image::SetFillOrigin(int v) {
    fillOrigin_ = v;
    SetVerticesDirty();
}
void Image::SetPixelsPerUnitMultiplier(float v) {
    // Sliced divides the borders by this multiplier, so it is held above zero.
    ppuMultiplier_ = std::max(0.01f, v);
    SetAllDirty();
}

float Image::pixelsPerUnit() const {
    float spritePpu = activeSprite() ? activeSprite()->pixelsPerUnit : 100.0f;
    Canvas* c = canvas();
    float ref = c ? c->referencePixelsPerUnit() : 100.0f;
    // A sprite of 200 pixels per unit on a canvas with reference 100 gives 2, so 64 sprite pixels
    // cover 32 canvas units. A reference of zero or less gives 1 instead of a division by it.
    return ref > 0 ? spritePpu / ref : 1.0f;
}

std::shared_ptr<Texture> Image::mainTexture() const {
    const auto& s = activeSprite();
    return s ? s->texture : nullptr;
}

void Image::SetNativeSize() {
    const auto& s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    float ppu = pixelsPerUnit();
    // The anchors are brought together first, so that the size set next doesn't depend on the
    // parent's extent.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({s->rect.width / ppu, s->rect.height / ppu});
    SetAllDirty();
}

float Image::preferredWidth() const {
    const auto& s = activeSprite();
    if (!s) return 0;
    // A sliced sprite can shrink until just its borders are left, so those alone are its preferred
    // width: borders of 10 and 14 at one pixel per unit give 24.
    if (type_ == Type::Sliced || type_ == Type::Tiled)
        return (s->border.x + s->border.z) / pixelsPerUnit();
    return s->rect.width / pixelsPerUnit();
}

float Image::preferredHeight() const {
    const auto& s = activeSprite();
    if (!s) return 0;
    if (type_ == Type::Sliced || type_ == Type::Tiled)
        return (s->border.y + s->border.w) / pixelsPerUnit();
    return s->rect.height / pixelsPerUnit();
}

Vec4 Image::OuterUv() const {
    const auto& s = activeSprite();
    // Without a texture size to divide by, the whole 0 to 1 range is used.
    if (!s || !s->texture || s->texture->width <= 0 || s->texture->height <= 0) return {0, 0, 1, 1};
    auto tw = static_cast<float>(s->texture->width);
    auto th = static_cast<float>(s->texture->height);
    Rect r = s->rect;
    // The sprite's rect counts y from the top while v counts from the bottom, hence the flip. In a
    // texture 100 high, a rect at y 10 with height 20 gives v from 0.7 to 0.9.
    return {r.x / tw, 1 - (r.y + r.height) / th, (r.x + r.width) / tw, 1 - r.y / th};
}

Rect Image::DrawingRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    const auto& s = activeSprite();
    // Both ratios below need positive sizes; otherwise the rectangle is used as it is.
    if (!preserveAspect_ || !s || s->rect.width <= 0 || s->rect.height <= 0 || r.width <= 0 ||
        r.height <= 0)
        return r;
    Vec2 pivot = rt->pivot();
    float spriteRatio = s->rect.width / s->rect.height;
    float rectRatio = r.width / r.height;
    // The rectangle is too wide for the sprite, so the width shrinks and the pivot shares out the
    // gap. A square sprite in 200 by 100 gets width 100, and pivot 0.5 moves it 50 to the right.
    if (rectRatio > spriteRatio) {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    Color32 c = Color32::From(color_);
    if (!activeSprite()) {
        Graphic::OnPopulateMesh(vh);
        return;
    }
    switch (type_) {
        case Type::Simple:
            Simple(vh, c);
            break;
        case Type::Sliced:
        case Type::Tiled:
            Sliced(vh, c);
            break;
        case Type::Filled:
            Filled(vh, c);
            break;
    }
}

void Image::Simple(VertexHelper& vh, Color32 c) const {
    Rect r = DrawingRect();
    Vec4 uv = OuterUv();
    Quad(vh, {r.x, r.y}, {r.x + r.width, r.y + r.height}, {uv.x, uv.y}, {uv.z, uv.w}, c);
}

void Image::Sliced(VertexHelper& vh, Color32 c) const {
    const auto& s = activeSprite();
    // The border holds left, bottom, right and top in x, y, z and w.
    Vec4 b = s->border;
    if (b.x == 0 && b.y == 0 && b.z == 0 && b.w == 0) {
        Simple(vh, c);
        return;
    }
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    Vec4 uv = OuterUv();
    Vec4 inner = uv;
    if (s->texture && s->texture->width > 0 && s->texture->height > 0) {
        auto tw = static_cast<float>(s->texture->width);
        auto th = static_cast<float>(s->texture->height);
        inner = {uv.x + b.x / tw, uv.y + b.y / th, uv.z - b.z / tw, uv.w - b.w / th};
    }
    // Borders in canvas units, shrunk together when the rectangle is smaller than both.
    float ppu = pixelsPerUnit() * ppuMultiplier_;
    float left = b.x / ppu, bottom = b.y / ppu, right = b.z / ppu, top = b.w / ppu;
    // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each, leaving no room for the
    // middle column. Without this they would overlap.
    if (left + right > r.width && left + right > 0) {
        float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    // Four cut lines per axis bound three columns and three rows. Positions and uvs share the same
    // index, so the corners keep their proportions while the middle parts stretch.
    float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    float us[4] = {uv.x, inner.x, inner.z, uv.z};
    float vs[4] = {uv.y, inner.y, inner.w, uv.w};
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            if (x == 1 && y == 1 && !fillCenter_) continue;
            // Cells without area are dropped, such as the left column of a sprite whose left
            // border is 0.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            Quad(vh, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]},
                 c);
        }
}

void Image::Filled(VertexHelper& vh, Color32 c) const {
    if (fillAmount_ < 0.001f) return;
    Rect r = DrawingRect();
    Vec4 uv = OuterUv();
    float f = fillAmount_;
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        Vec2 p0{r.x, r.y}, p1{r.x + r.width, r.y + r.height};
        Vec2 t0{uv.x, uv.y}, t1{uv.z, uv.w};
        int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
        bool fromEnd = fillOrigin_ == 1;
        if (fromEnd) {
            // Position and uv are cut by the same fraction, so the image is uncovered and not
            // squeezed. With x from 0 to 100 and f = 0.25 the left edge moves to 75.
            AxisOf(p0, axis) = AxisOf(p1, axis) - (AxisOf(p1, axis) - AxisOf(p0, axis)) * f;
            AxisOf(t0, axis) = AxisOf(t1, axis) - (AxisOf(t1, axis) - AxisOf(t0, axis)) * f;
        } else {
            AxisOf(p1, axis) = AxisOf(p0, axis) + (AxisOf(p1, axis) - AxisOf(p0, axis)) * f;
            AxisOf(t1, axis) = AxisOf(t0, axis) + (AxisOf(t1, axis) - AxisOf(t0, axis)) * f;
        }
        Quad(vh, p0, p1, t0, t1, c);
        return;
    }
    if (f > 0.999f) {
        Simple(vh, c);
        return;
    }
    // Radial: the swept part of the rectangle, worked out in its unit square so the
    // sweep follows the rectangle's own diagonals, then mapped to positions and uvs.
    Vec2 pivot;
    float lo = 0, hi = 0;  // the quarter, half or whole turn, counter-clockwise
    float span = 0;
    // C++ keeps the sign in %, so the second step brings negative origins into the tables' range:
    // -1 becomes 3.
    int origin = ((fillOrigin_ % 4) + 4) % 4;
    if (fillMethod_ == FillMethod::Radial90) {
        // Each pivot is a corner, and its start angle opens the quarter turn that faces into the
        // square. Origin 1 is the top left corner and covers 270 to 360 degrees, from straight
        // down to straight right.
        static const Vec2 pivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float starts[4] = {0, 270, 180, 90};
        pivot = pivots[origin];
        lo = starts[origin];
        span = 90;
    } else if (fillMethod_ == FillMethod::Radial180) {
        // Here the pivots are the middles of the edges. Origin 1 is the left edge and sweeps from
        // -90 to 90, the half turn facing right.
        static const Vec2 pivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float starts[4] = {0, -90, 180, 90};
        pivot = pivots[origin];
        lo = starts[origin];
        span = 180;
    } else {
        static const float starts[4] = {270, 0, 90, 180};
        pivot = {0.5f, 0.5f};
        lo = starts[origin];
        span = 360;
    }
    float sweep = span * f;
    // Clockwise turns from the far end of the range (360: from the origin) backwards.
    float a0, a1;
    // A full turn has no far end, so a clockwise fill runs back from the origin itself: from the
    // bottom (270) with f = 0.25 it covers 180 to 270. The other methods run back from hi, so
    // Radial90 at origin 0 with f = 0.5 covers 45 to 90.
    if (fillMethod_ == FillMethod::Radial360) {
        a0 = fillClockwise_ ? lo - sweep : lo;
        a1 = a0 + sweep;
    } else {
        hi = lo + span;
        a0 = fillClockwise_ ? hi - sweep : lo;
        a1 = a0 + sweep;
    }
    std::vector<std::vector<Vec2>> parts;
    // Sector handles up to 180 degrees. A sweep of 270 becomes one part of 180 and one of 90.
    if (a1 - a0 <= 180) {
        parts.push_back(Sector(pivot, a0, a1));
    } else {
        parts.push_back(Sector(pivot, a0, a0 + 180));
        parts.push_back(Sector(pivot, a0 + 180, a1));
    }
    for (const auto& poly : parts) {
        // A very thin cut can leave fewer than three points, which form no triangle.
        if (poly.size() < 3) continue;
        int start = vh.currentVertCount();
        for (Vec2 p : poly) {
            Vec2 pos{r.x + r.width * p.x, r.y + r.height * p.y};
            Vec2 t{Lerp(uv.x, uv.z, p.x), Lerp(uv.y, uv.w, p.y)};
            vh.AddVert(Vec3{pos.x, pos.y, 0}, c, t);
        }
        // A fan from the first point covers the part exactly, because clipping a convex square by
        // half planes leaves it convex.
        for (size_t i = 1; i + 1 < poly.size(); ++i)
            vh.AddTriangle(start, start + static_cast<int>(i), start + static_cast<int>(i) + 1);
    }
}

}  // namespace eng

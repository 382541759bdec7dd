/*
 * Draws a texture as a single quad over the object's rectangle; the setters only mark what must be
 * rebuilt, and return early when nothing changed.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace eng {

void RawImage::SetTexture(std::shared_ptr<Texture> t) {
    if (t == texture_) return;
    texture_ = std::move(t);
    SetVerticesDirty();
    SetMaterialDirty();
}

void RawImage::SetUvRect(Rect r) {
    if (r == uvRect_) return;
    uvRect_ = r;
    SetVerticesDirty();
}

// The anchors are collapsed to one point first, so that sizeDelta alone is the size. A 256 x 128
// texture with a uvRect 0.5 wide and 1 high gives 128 x 128.
void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!texture_ || !rt) return;
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({texture_->width * uvRect_.width, texture_->height * uvRect_.height});
}

// Clearing comes first, so an object without a RectTransform ends with an empty mesh.
void RawImage::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Color32 c = Color32::From(color_);
    float u0 = uvRect_.x, v0 = uvRect_.y, u1 = uvRect_.x + uvRect_.width,
          v1 = uvRect_.y + uvRect_.height;
    vh.AddVert(Vec3{r.x, r.y, 0}, c, Vec2{u0, v0});
    vh.AddVert(Vec3{r.x, r.y + r.height, 0}, c, Vec2{u0, v1});
    vh.AddVert(Vec3{r.x + r.width, r.y + r.height, 0}, c, Vec2{u1, v1});
    vh.AddVert(Vec3{r.x + r.width, r.y, 0}, c, Vec2{u1, v0});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

}  // namespace eng

/*
 * Builds and keeps a graphic's mesh, and works out its canvas, its fade colour and whether a
 * raycast reaches it. Setters only raise dirty flags and note a draw change; the work waits for
 * Rebuild(), which GetMesh() calls when the vertices or the colour are dirty. The canvas and the
 * modifier list are cached under the world's structure revision. A fade has no step per frame: its
 * ends and start time are stored, and the colour is computed when asked for.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    // Kept apart from verticesDirty_, so that Rebuild() can recolour the existing vertices instead
    // of filling the stream again.
    colorDirty_ = true;
    NoteDrawChange();
}

const std::shared_ptr<Material>& Graphic::material() const {
    return material_ ? material_ : Material::DefaultUI();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    if (material == material_) return;
    material_ = std::move(material);
    SetMaterialDirty();
}

Canvas* Graphic::canvas() const {
    World* w = world();
    // The cached answer, a null one included, holds while the structure revision stays the same.
    // Without a world nothing is cached and each call walks up the parents.
    if (w && canvasRevision_ == w->structureRevision()) return canvasCache_;
    Canvas* found = nullptr;
    for (Transform* t = transform(); t && !found; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->isActiveAndEnabled()) {
                found = c;
                break;
            }
    if (w) {
        canvasCache_ = found;
        canvasRevision_ = w->structureRevision();
    }
    return found;
}

// The reference is to the cached list, which a later call refills once the structure revision has
// moved on.
const std::vector<IMeshModifier*>& Graphic::Modifiers() {
    GameObject* go = gameObject();
    World* w = world();
    if (!go || !w) {
        modifiers_.clear();
        modifiersRevision_ = 0;
    } else if (modifiersRevision_ != w->structureRevision()) {
        modifiers_ = go->GetComponents<IMeshModifier>();
        modifiersRevision_ = w->structureRevision();
    }
    return modifiers_;
}

void Graphic::SetVerticesDirty() {
    verticesDirty_ = true;
    NoteDrawChange();
}

void Graphic::SetMaterialDirty() {
    materialDirty_ = true;
    NoteDrawChange();
}

void Graphic::SetLayoutDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

const UIMesh& Graphic::GetMesh() {
    if (verticesDirty()) Rebuild();
    return mesh_;
}

void Graphic::Rebuild() {
    if (!verticesDirty_ && colorDirty_ && VerticesTakeTheColor() && Modifiers().empty()) {
        // Only the colour changed: the same mesh in the new colour.
        colorDirty_ = false;
        // Counted for a recolour too, so a reader comparing revisions notices the new colour.
        // materialDirty_ is left alone on this path.
        ++meshRevision_;
        Color32 c = Color32::From(color_);
        for (UIVertex& v : mesh_.vertices) v.color = c;
        return;
    }
    // Cleared first: a modifier may ask for another rebuild.
    verticesDirty_ = false;
    colorDirty_ = false;
    materialDirty_ = false;
    ++meshRevision_;
    // The stream is filled in the old mesh's storage, which then takes it back.
    VertexHelper vh;
    // From here until the move back at the end, mesh_ holds no usable mesh, so OnPopulateMesh()
    // and the modifiers must work on vh and not read GetMesh().
    vh.mutableMesh() = std::move(mesh_);
    vh.Clear();
    OnPopulateMesh(vh);
    // A copy: a modifier may add or remove components.
    const std::vector<IMeshModifier*> modifiers = Modifiers();
    for (IMeshModifier* m : modifiers) m->ModifyMesh(vh);
    mesh_ = std::move(vh.mutableMesh());
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Color32 c = Color32::From(color_);
    vh.AddVert(Vec3{r.x, r.y, 0}, c, Vec2{0, 0});
    vh.AddVert(Vec3{r.x, r.y + r.height, 0}, c, Vec2{0, 1});
    vh.AddVert(Vec3{r.x + r.width, r.y + r.height, 0}, c, Vec2{1, 1});
    vh.AddVert(Vec3{r.x + r.width, r.y, 0}, c, Vec2{1, 0});
    // The corners run bottom left, top left, top right, bottom right; both triangles share the
    // diagonal from bottom left to top right.
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

double Graphic::FadeClock(bool unscaled) const {
    World* w = world();
    if (!w) w = World::Current();
    if (!w) return 0;
    return unscaled ? w->time().unscaledTime : w->time().time;
}

Color Graphic::rendererColor() const {
    if (fade_.duration <= 0) return fade_.to;
    // A fade begun at 10 s that lasts 2 s has t 0.5 at 11 s, halfway between the two colours.
    double t = (FadeClock(fade_.unscaled) - fade_.start) / fade_.duration;
    if (t >= 1) return fade_.to;
    if (t <= 0) return fade_.from;
    return Lerp(fade_.from, fade_.to, static_cast<float>(t));
}

bool Graphic::isFading() const {
    return fade_.duration > 0 && FadeClock(fade_.unscaled) - fade_.start < fade_.duration;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                             bool useRGB) {
    // Read before fade_ is overwritten: a fade that interrupts another starts from the colour
    // shown now, without a jump.
    Color now = rendererColor();
    if (!useRGB && !useAlpha) return;
    Color to = now;
    // Channels not asked for keep their present value, even in the middle of another fade.
    if (useRGB) to = {target.r, target.g, target.b, now.a};
    if (useAlpha) to.a = target.a;
    fade_ = {now, to, FadeClock(ignoreTimeScale), duration > 0 ? duration : 0, ignoreTimeScale};
    NoteDrawChange();
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The white is not used: with useRGB false only the alpha of the target is read.
    CrossFadeColor(Color{1, 1, 1, alpha}, duration, ignoreTimeScale, true, false);
}

// Asks the filters on this object and on every ancestor up to the root; the first refusal decides.
// A filter that is a Script counts only while it is active and enabled.
bool Graphic::Raycast(Vec2 screenPoint) const {
    for (Transform* t = transform(); t; t = t->parent())
        for (auto& c : t->gameObject()->components()) {
            auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c.get());
            if (!filter || c->IsDestroying()) continue;
            if (auto* s = dynamic_cast<Script*>(c.get()); s && !s->isActiveAndEnabled()) continue;
            if (!filter->IsRaycastLocationValid(screenPoint)) return false;
        }
    return true;
}

void Graphic::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
}

void Graphic::OnTransformParentChanged() {
    SetAllDirty();
}

void Graphic::OnEnable() {
    SetAllDirty();
}

void Graphic::OnDisable() {
    // Only the layout is marked, because OnEnable() marks everything again when the graphic comes
    // back.
    SetLayoutDirty();
}

void Graphic::OnDestroy() {
    SetLayoutDirty();
}

}  // namespace eng

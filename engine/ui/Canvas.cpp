/*
 * Registers canvases with the UI system and fits root canvases to the screen. Enabling,
 * reparenting and changes of mode or scale all lead to UpdateRootRect, which does nothing for
 * nested or world-space canvases.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace eng {
namespace {
// Starts at 1, so serial 0 means Awake has not run.
uint64_t g_nextSerial = 1;
}

void Canvas::Awake() {
    serial_ = g_nextSerial++;
    if (!rectTransform())
        Log::Error("Canvas on \"" + gameObject()->name() +
                   "\" needs a rect transform (GameObject::CreateWith<RectTransform>)");
}

void Canvas::OnEnable() {
    if (World* w = world()) w->Extension<UiSystem>().RegisterCanvas(this);
    UpdateRootRect();
}

void Canvas::OnDisable() {
    // Looks the system up without creating one just to unregister.
    if (World* w = world())
        if (UiSystem* ui = w->FindExtension<UiSystem>()) ui->UnregisterCanvas(this);
}

void Canvas::SetRenderMode(RenderMode m) {
    renderMode_ = m;
    UpdateRootRect();
}

void Canvas::OnTransformParentChanged() {
    UpdateRootRect();
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->isActiveAndEnabled()) return false;
    return true;
}

// The walk goes on to the top, so the outermost enabled canvas wins.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->isActiveAndEnabled()) root = c;
    return root;
}

// A nested canvas's own scaleFactor_ is ignored.
float Canvas::scaleFactor() const {
    if (isRootCanvas()) return scaleFactor_;
    return const_cast<Canvas*>(this)->rootCanvas()->scaleFactor_;
}

void Canvas::SetScaleFactor(float v) {
    // Keeps the divisor in UpdateRootRect above zero.
    if (v <= 0) v = 1;
    if (v == scaleFactor_) return;
    scaleFactor_ = v;
    NoteDrawChange();
    UpdateRootRect();
}

void Canvas::UpdateRootRect() {
    if (!isActiveAndEnabled() || !isRootCanvas() || renderMode_ == RenderMode::WorldSpace) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float s = scaleFactor_;
    auto sw = static_cast<float>(Screen::width());
    auto sh = static_cast<float>(Screen::height());
    // A 1920x1080 screen at scale 2 gives 960x540 units, which the local scale of 2 stretches back
    // to the full screen.
    Vec2 size{sw / s, sh / s};
    if (rt->localScale() != Vec3{s, s, 1}) rt->SetLocalScale({s, s, 1});
    if (rt->localEulerAngles() != Vec3{}) rt->SetLocalEulerAngles({});
    Vec2 anchor = rt->anchorMin();
    // Both anchors are set to one point so that sizeDelta is the whole size, not an addition to
    // the parent's.
    if (rt->sizeDelta() != size || rt->pivot() != Vec2{0.5f, 0.5f} || anchor != rt->anchorMax())
        rt->SetPlacement(anchor, anchor, {0.5f, 0.5f}, size, rt->anchoredPosition());
    // The centre of the screen, whatever the canvas hangs under.
    Vec2 centre{sw * 0.5f, sh * 0.5f};
    // Local position is relative to the parent, so the screen centre is converted into its space;
    // z is kept.
    if (Transform* p = rt->parent()) centre = p->InverseTransformPoint(centre);
    Vec3 lp = rt->localPosition();
    if (lp.x != centre.x || lp.y != centre.y) rt->SetLocalPosition({centre.x, centre.y, lp.z});
}

}  // namespace eng

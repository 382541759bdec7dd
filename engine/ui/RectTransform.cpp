/*
 * Keeps a UI object's rectangle and local position in step with its anchors, pivot, size and
 * parent. The setters change the inputs and end in Recalculate, which derives rect_, anchorRef_
 * and localPosition_ and, if the rectangle changed, notifies the behaviours and recurses into
 * child rects. The other direction runs through OnTransformChanged and OnParentChanged, which turn
 * a moved local position back into anchoredPosition_.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UIBehaviour.h"

namespace eng {

RectTransform* UIBehaviour::rectTransform() const {
    Transform* t = transform();
    return t && t->isRect() ? static_cast<RectTransform*>(t) : nullptr;
}

void UIBehaviour::NoteDrawChange() const {
    if (World* w = world()) w->NoteSceneChange();
}

// The flag is what permits the static_casts to RectTransform in this code. The rectangle starts as
// Recalculate would make it without a parent: (-50, -50, 100, 100) with the default pivot and
// size.
RectTransform::RectTransform() {
    isRect_ = true;
    rect_ = {-pivot_.x * sizeDelta_.x, -pivot_.y * sizeDelta_.y, sizeDelta_.x, sizeDelta_.y};
}

RectTransform::~RectTransform() = default;

// With an empty result the anchors add nothing: the size is sizeDelta and the local position
// equals anchoredPosition.
Rect RectTransform::ParentRect() const {
    if (const Transform* p = parent(); p && p->isRect())
        return static_cast<const RectTransform*>(p)->rect_;
    return {};
}

Vec2 RectTransform::ParentSize() const {
    Rect r = ParentRect();
    return {r.width, r.height};
}

Vec2 RectTransform::AnchorReference(Rect pr) const {
    Vec2 a{Lerp(anchorMin_.x, anchorMax_.x, pivot_.x), Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

void RectTransform::Recalculate() {
    NoteChanged();
    Rect pr = ParentRect();
    // In a parent 400 wide, anchors at 0.25 and 0.75 with a sizeDelta of -20 give 200 - 20 = 180;
    // a pivot of 0.5 then puts the left edge at -90.
    Vec2 size{pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
              pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    Rect r{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    anchorRef_ = AnchorReference(pr);
    localPosition_.x = anchorRef_.x + anchoredPosition_.x;
    localPosition_.y = anchorRef_.y + anchoredPosition_.y;
    // The position is already updated, as it can change while the size does not. Stopping here
    // keeps a mere move from running through the whole subtree.
    if (r == rect_) return;
    // Stored before anyone is told, because the children read it through ParentRect.
    rect_ = r;
    NotifyDimensionsChanged();
    for (Transform* c : children())
        if (c->isRect()) static_cast<RectTransform*>(c)->ParentRectChanged();
}

void RectTransform::ParentRectChanged() {
    Recalculate();
}

void RectTransform::NotifyDimensionsChanged() {
    GameObject* go = gameObject();
    if (!go) return;
    // The object's behaviours change only with the tree's structure; a tween resizes every
    // frame.
    const uint64_t revision = go->world()->structureRevision();
    if (behavioursRevision_ != revision) {
        behaviours_ = go->GetComponents<UIBehaviour>();
        behavioursRevision_ = revision;
    }
    // Called from a copy: a call may resize this rectangle again and refresh the list.
    const std::vector<UIBehaviour*> behaviours = behaviours_;
    for (UIBehaviour* b : behaviours) b->OnRectTransformDimensionsChange();
}

void RectTransform::NotifyParentChangedDown() {
    GameObject* go = gameObject();
    if (!go) return;
    for (UIBehaviour* b : go->GetComponents<UIBehaviour>()) b->OnTransformParentChanged();
    for (Transform* c : children())
        if (c->isRect()) static_cast<RectTransform*>(c)->NotifyParentChangedDown();
}

void RectTransform::SnapshotChildren() {
    childSnapshot_.clear();
    for (Transform* c : children()) childSnapshot_.push_back(c->Id());
}

// The snapshot is taken first, so a callback that leads back to OnTransformChanged compares
// against the current children.
void RectTransform::NotifyChildrenChanged() {
    SnapshotChildren();
    GameObject* go = gameObject();
    if (!go) return;
    for (UIBehaviour* b : go->GetComponents<UIBehaviour>()) b->OnTransformChildrenChanged();
}

void RectTransform::OnTransformChanged() {
    if (lastParent_.get() != parent()) {
        // Moved by a reparent that keeps the world position; OnParentChanged follows.
        movedWhileReparenting_ = true;
        return;
    }
    Vec2 expected = anchorRef_ + anchoredPosition_;
    // Skipped when nothing moved, since subtracting the reference again could add rounding error.
    // With a reference at 50, a local x set to 80 gives an anchored x of 30.
    if (localPosition_.x != expected.x || localPosition_.y != expected.y)
        anchoredPosition_ = Vec2{localPosition_.x, localPosition_.y} - anchorRef_;
    // Sibling moves reach the parent through this call.
    const auto& kids = children();
    // Ids are compared in order, so a swap of two siblings counts as a change even though the
    // number is the same.
    bool same = kids.size() == childSnapshot_.size();
    for (size_t i = 0; same && i < kids.size(); ++i) same = kids[i]->Id() == childSnapshot_[i];
    if (!same) NotifyChildrenChanged();
}

void RectTransform::OnParentChanged() {
    // The old parent heard of the change when the child left it.
    lastParent_ = parent();
    Rect pr = ParentRect();
    if (movedWhileReparenting_) {
        // Keep the local position found for the world position; the anchors stay.
        anchorRef_ = AnchorReference(pr);
        anchoredPosition_ = Vec2{localPosition_.x, localPosition_.y} - anchorRef_;
    }
    movedWhileReparenting_ = false;
    // Must follow the fix of anchoredPosition_ above, from which it derives the local position.
    // Without a kept world position, the old anchoredPosition_ is applied in the new parent.
    Recalculate();
    NotifyParentChangedDown();
    if (Transform* n = parent(); n && n->isRect())
        static_cast<RectTransform*>(n)->NotifyChildrenChanged();
}

void RectTransform::SetAnchorMin(Vec2 v) {
    anchorMin_ = v;
    Recalculate();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    anchorMax_ = v;
    Recalculate();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Recalculate();
}
void RectTransform::SetPivot(Vec2 v) {
    pivot_ = v;
    Recalculate();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    sizeDelta_ = v;
    Recalculate();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    Recalculate();
}
void RectTransform::SetAnchoredPosition3D(Vec3 v) {
    localPosition_.z = v.z;
    SetAnchoredPosition({v.x, v.y});
}

// Moves one corner and keeps the opposite one. With size 100, pivot 0.5 and position 0, changing
// the minimum from -50 to -30 gives size 80 and position 10, so the maximum stays at 50.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    sizeDelta_ -= d;
    anchoredPosition_ += Vec2{d.x * (1 - pivot_.x), d.y * (1 - pivot_.y)};
    Recalculate();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    sizeDelta_ += d;
    anchoredPosition_ += Vec2{d.x * pivot_.x, d.y * pivot_.y};
    Recalculate();
}

void RectTransform::SetPlacement(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta,
                                 Vec2 anchoredPosition) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    sizeDelta_ = sizeDelta;
    anchoredPosition_ = anchoredPosition;
    Recalculate();
}

std::array<Vec3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect_;
    return {Vec3{r.x, r.y, 0}, Vec3{r.x, r.y + r.height, 0}, Vec3{r.x + r.width, r.y + r.height, 0},
            Vec3{r.x + r.width, r.y, 0}};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    Affine2D m = LocalToWorld();
    float z = position().z;
    auto c = GetLocalCorners();
    for (auto& p : c) {
        Vec2 w = m.Apply({p.x, p.y});
        p = {w.x, w.y, z};
    }
    return c;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Vec2 ps = ParentSize();
    // For a size of 150 in a parent 400 wide with anchors at 0.25 and 0.5, the span supplies 100
    // and sizeDelta becomes 50.
    AxisOf(sizeDelta_, i) = size - AxisOf(ps, i) * (AxisOf(anchorMax_, i) - AxisOf(anchorMin_, i));
    Recalculate();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    float a = fromEnd ? 1.0f : 0.0f;
    AxisOf(anchorMin_, i) = a;
    AxisOf(anchorMax_, i) = a;
    AxisOf(sizeDelta_, i) = size;
    float p = AxisOf(pivot_, i);
    // The position is that of the pivot, not the edge. From the right with inset 10, size 100 and
    // pivot 0.5 it is -60, which puts the right edge at -10.
    AxisOf(anchoredPosition_, i) = fromEnd ? -inset - size * (1 - p) : inset + size * p;
    Recalculate();
}

}  // namespace eng

/*
 * Shared work of the layout groups: it collects the children, holds the totals a derived group
 * reports, and turns offsets from the top-left corner into anchors and anchored positions. Changes
 * to settings, size or children move nothing at once; they queue a solve, and the derived group
 * then places its children through the helpers here.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// One live ignorer that answers true is enough. A disabled one has no say, so its object is laid
// out as usual.
bool IgnoresLayout(const RectTransform* rect) {
    for (auto& c : rect->gameObject()->components())
        if (auto* i = dynamic_cast<ILayoutIgnorer*>(c.get());
            i && LayoutUtility::IsLive(c.get()) && i->ignoreLayout())
            return true;
    return false;
}

}  // namespace

void LayoutGroup::SetPadding(RectOffset p) {
    SetProperty(padding_, p);
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
    SetProperty(childAlignment_, a);
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // The pointers are not owned and the list is renewed only here, so it reflects the hierarchy
    // as it was at the last horizontal input pass.
    rectChildren_.clear();
    for (Transform* t : transform()->children()) {
        auto* rect = dynamic_cast<RectTransform*>(t);
        if (!rect || rect->IsDestroying()) continue;
        GameObject* go = rect->gameObject();
        if (go->IsDestroying() || !go->activeInHierarchy() || IgnoresLayout(rect)) continue;
        rectChildren_.push_back(rect);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible,
                                        int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment_) : VerticalFraction(childAlignment_);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    Rect r = rectTransform()->rect();
    float available = axis == 0 ? r.width : r.height;
    // Width 100, left and right padding 10 each, children needing 40: required is 60 and surplus
    // 40, so centred children start at 10 + 40 * 0.5 = 30. When the children need too much the
    // surplus is negative, and any alignment but left or top starts them before the padding.
    float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* child, int axis, float pos,
                                             float scaleFactor) {
    if (!child) return;
    SetChildAlongAxisWithScale(child, axis, pos, AxisOf(child->sizeDelta(), axis), scaleFactor);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* child, int axis, float pos, float size,
                                             float scaleFactor) {
    if (!child) return;
    Vec2 aMin = child->anchorMin(), aMax = child->anchorMax();
    Vec2 sizeDelta = child->sizeDelta(), anchored = child->anchoredPosition();
    float pivot = AxisOf(child->pivot(), axis);
    // Anchored at the group's left edge (x) or top edge (y).
    float edge = axis == 0 ? 0.0f : 1.0f;
    AxisOf(aMin, axis) = edge;
    AxisOf(aMax, axis) = edge;
    AxisOf(sizeDelta, axis) = size;
    // The anchored position locates the pivot, not the corner, and its y grows upwards while pos
    // runs down. With pos 10, size 40, pivot 0.5 and scale 1, x becomes 10 + 20 = 30 and y becomes
    // -10 - 20 = -30.
    AxisOf(anchored, axis) =
        axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1 - pivot) * scaleFactor;
    // A solve that gives the same result leaves the child untouched.
    if (aMin == child->anchorMin() && aMax == child->anchorMax() &&
        sizeDelta == child->sizeDelta() && anchored == child->anchoredPosition())
        return;
    child->SetPlacement(aMin, aMax, child->pivot(), sizeDelta, anchored);
}

void LayoutGroup::SetDirty() {
    if (!IsActive()) return;
    if (RectTransform* r = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(r);
}

// Marks from the parent, so a parent that has only a self controller is queued too; a climb from
// this rect would stop below a parent without a group.
void LayoutGroup::OnDisable() {
    // The groups above no longer get this one's sizes.
    if (RectTransform* r = rectTransform())
        if (auto* parent = dynamic_cast<RectTransform*>(r->parent()))
            LayoutRebuilder::MarkLayoutForRebuild(parent);
}

void LayoutGroup::OnRectTransformDimensionsChange() {
    SetDirty();
}

void LayoutGroup::OnTransformChildrenChanged() {
    SetDirty();
}

}  // namespace eng

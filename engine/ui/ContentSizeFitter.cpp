/*
 * Resizes its own rectangle, on axes with a fit mode, to the size LayoutUtility reports. Mode and
 * dimension changes only mark the rectangle for a rebuild; the sizing happens in FitAlongAxis,
 * when the layout calls SetLayoutHorizontal and SetLayoutVertical.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    if (fit_[0] == m) return;
    fit_[0] = m;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
    if (fit_[1] == m) return;
    fit_[1] = m;
    SetDirty();
}

void ContentSizeFitter::SetDirty() {
    if (!IsActive()) return;
    if (RectTransform* r = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(r);
}

void ContentSizeFitter::OnDisable() {
    // Goes straight to the rebuilder, because SetDirty returns early when IsActive is false.
    if (RectTransform* r = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(r);
}

void ContentSizeFitter::OnRectTransformDimensionsChange() {
    // Its own sizing needs no second solve.
    if (!fitting_) SetDirty();
}

void ContentSizeFitter::FitAlongAxis(int axis) {
    FitMode mode = fit_[axis];
    RectTransform* r = rectTransform();
    if (mode == FitMode::Unconstrained || !r) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(r, axis)
                                          : LayoutUtility::GetPreferredSize(r, axis);
    Rect now = r->rect();
    if ((axis == 0 ? now.width : now.height) == size) return;
    // Raised around the resize so that OnRectTransformDimensionsChange, if called from within it,
    // doesn't mark another rebuild.
    fitting_ = true;
    r->SetSizeWithCurrentAnchors(axis == 0 ? Axis::Horizontal : Axis::Vertical, size);
    fitting_ = false;
}

}  // namespace eng

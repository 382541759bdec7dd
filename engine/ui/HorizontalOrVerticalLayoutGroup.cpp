/*
 * Measures a line of children and then places them, one axis per call (0 is x, 1 is y).
 * CalcAlongAxis folds the children's sizes into min, preferred and flexible totals and stores them
 * with SetLayoutInputForAxis; SetChildrenAlongAxis reads those totals back, so an axis has to be
 * measured before it is placed. Both passes get their numbers from GetChildSizes and ScaleOf,
 * which keeps the measured and the placed sizes in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace eng {

float HorizontalOrVerticalLayoutGroup::ScaleOf(const RectTransform* child, int axis) const {
    if (!useScale_[axis]) return 1;
    Vec3 s = child->localScale();
    return axis == 0 ? s.x : s.y;
}

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::GetChildSizes(
    const RectTransform* child, int axis) const {
    ChildSizes s;
    if (!control_[axis]) {
        s.min = AxisOf(child->sizeDelta(), axis);
        s.preferred = s.min;
    } else {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = LayoutUtility::GetPreferredSize(child, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // This applies to uncontrolled children too: they keep their size but get a wider cell to sit
    // in.
    if (forceExpand_[axis]) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = axis == 0 ? padding().horizontal() : padding().vertical();
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the line. A vertical group on axis 0 gives true != false, so
    // across; on axis 1 it gives true != true, so along.
    bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = rectChildren();
    for (RectTransform* child : children) {
        ChildSizes s = GetChildSizes(child, axis);
        float scale = ScaleOf(child, axis);
        s.min *= scale;
        s.preferred *= scale;
        s.flexible *= scale;
        if (alongOtherAxis) {
            totalMin = std::max(s.min + combinedPadding, totalMin);
            totalPreferred = std::max(s.preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(s.flexible, totalFlexible);
        } else {
            totalMin += s.min + spacing_;
            totalPreferred += s.preferred + spacing_;
            totalFlexible += s.flexible;
        }
    }
    // The loop adds a spacing after each child, so one is taken back. Three children of 50 with
    // spacing 10 and padding 20 give 20 + 180 - 10 = 190; an empty group stays at its padding.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    Rect r = rectTransform()->rect();
    float size = axis == 0 ? r.width : r.height;
    bool controlSize = control_[axis];
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical != (axis == 1);
    float combinedPadding = axis == 0 ? padding().horizontal() : padding().vertical();
    float innerSize = size - combinedPadding;
    std::vector<RectTransform*> children = rectChildren();
    if (reverse_) std::reverse(children.begin(), children.end());

    if (alongOtherAxis) {
        for (RectTransform* child : children) {
            ChildSizes s = GetChildSizes(child, axis);
            float scale = ScaleOf(child, axis);
            // The inner max keeps the upper bound from falling below min, which std::clamp
            // requires. With innerSize 180, min 50 and preferred 100, an inflexible child gets 100
            // and a flexible one 180.
            float required =
                std::clamp(innerSize, s.min, std::max(s.min, s.flexible > 0 ? size : s.preferred));
            float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxisWithScale(child, axis, start, required, scale);
            } else {
                float offsetInCell = (required - AxisOf(child->sizeDelta(), axis)) * alignment;
                SetChildAlongAxisWithScale(child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding().left : padding().top;
    float flexibleMultiplier = 0;
    float totalPreferred = GetTotalPreferredSize(axis);
    float totalFlexible = GetTotalFlexibleSize(axis);
    float surplus = size - totalPreferred;
    // Spare room either shifts the whole line by the alignment or is shared out. A surplus of 60
    // over a flexible total of 3 gives 20 per unit.
    if (surplus > 0) {
        if (totalFlexible == 0)
            pos = GetStartOffset(axis, totalPreferred - combinedPadding);
        else if (totalFlexible > 0)
            flexibleMultiplier = surplus / totalFlexible;
    }
    float totalMin = GetTotalMinSize(axis);
    float minMaxLerp = 0;
    // Equal totals would divide by zero. Size 150 between min 100 and preferred 200 gives 0.5, so
    // each child lands halfway between its own two sizes.
    if (totalMin != totalPreferred)
        minMaxLerp = Clamp01((size - totalMin) / (totalPreferred - totalMin));
    for (RectTransform* child : children) {
        ChildSizes s = GetChildSizes(child, axis);
        float scale = ScaleOf(child, axis);
        float childSize = Lerp(s.min, s.preferred, minMaxLerp) + s.flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxisWithScale(child, axis, pos, childSize, scale);
        } else {
            float offsetInCell = (childSize - AxisOf(child->sizeDelta(), axis)) * alignment;
            SetChildAlongAxisWithScale(child, axis, pos + offsetInCell, scale);
        }
        pos += childSize * scale + spacing_;
    }
}

}  // namespace eng

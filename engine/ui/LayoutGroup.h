#pragma once
// Base of the layout groups: a component that places (and may size) the rectangles of its
// object's children and reports the sizes it needs to its own parent's layout.
//
// The children laid out are the rect transforms below the object that are active and not
// ignoring layout (a LayoutElement with ignoreLayout). They are gathered at the start of
// the horizontal input pass, so the four passes of one solve see the same children.
// Offsets run from the top-left corner of the rectangle: x to the right, y downwards.
// A child placed by a group is anchored at the group's top-left corner; its pivot, scale
// and size (unless the group controls it) are left alone.
#include <cstdint>
#include <vector>

#include "engine/ui/Layout.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiTypes.h"

namespace eng {

// Insets of the four sides of a rectangle, in its own units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr bool operator==(const RectOffset&) const = default;
    constexpr float horizontal() const { return left + right; }
    constexpr float vertical() const { return top + bottom; }
};

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    const RectOffset& padding() const { return padding_; }
    void SetPadding(RectOffset p);
    // Where the children sit when they need less room than the rectangle has.
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a);

    // The children of the last solve, in order.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

    // Gathers the children; derived groups call this first.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override = 0;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    int layoutPriority() const override { return 0; }

    // Asks for a solve of this group (and the groups above it) this frame.
    void SetDirty();

    void OnRectTransformDimensionsChange() override;
    void OnTransformChildrenChanged() override;
    void OnTransformParentChanged() override { SetDirty(); }
    const char* ClassName() const override { return "LayoutGroup"; }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;

    // The sizes this group reports on one axis (0 horizontal, 1 vertical).
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }

    // The offset from the rectangle's top or left edge at which children needing
    // `requiredSpaceWithoutPadding` start: the padding, plus the alignment's share of the
    // room left over.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0, 0.5 or 1: the child alignment's fraction on the axis (left/top is 0).
    float GetAlignmentOnAxis(int axis) const;

    // Places a child at `pos` from the group's top or left edge along the axis, keeping its
    // size, or giving it `size` on the axis. The WithScale forms take the child's scale on
    // the axis into account (for groups that honour child scale).
    void SetChildAlongAxis(RectTransform* child, int axis, float pos) {
        SetChildAlongAxisWithScale(child, axis, pos, 1.0f);
    }
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
        SetChildAlongAxisWithScale(child, axis, pos, size, 1.0f);
    }
    void SetChildAlongAxisWithScale(RectTransform* child, int axis, float pos, float scaleFactor);
    void SetChildAlongAxisWithScale(RectTransform* child, int axis, float pos, float size,
                                    float scaleFactor);

    // Changes a setting and asks for a solve when it differs.
    template <class T>
    void SetProperty(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<RectTransform*> rectChildren_;
    float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

}  // namespace eng

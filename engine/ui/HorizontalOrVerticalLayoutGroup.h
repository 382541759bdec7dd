#pragma once
// Lays the children out in one line, left to right (horizontal) or top to bottom
// (vertical), with spacing between them and the padding around them.
//
// Along the line: a group that controls the children's size gives each a size between its
// min and preferred size (by how much room there is), plus a share of any room left over
// in proportion to its flexible size; force-expand counts every child as flexible (at
// least 1). Without control the children keep their sizes and sit in the space the group
// gives them by the child alignment. Across the line each child takes the room the group
// has (within its min and, unless flexible, its preferred size) when controlled, and sits
// by the alignment otherwise. With "use child scale" the children's scale counts in their
// sizes. Reverse arrangement places the last child first.
#include "engine/ui/LayoutGroup.h"

namespace eng {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float v) { SetProperty(spacing_, v); }
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    void SetChildForceExpandWidth(bool v) { SetProperty(forceExpand_[0], v); }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void SetChildForceExpandHeight(bool v) { SetProperty(forceExpand_[1], v); }
    bool childControlWidth() const { return control_[0]; }
    void SetChildControlWidth(bool v) { SetProperty(control_[0], v); }
    bool childControlHeight() const { return control_[1]; }
    void SetChildControlHeight(bool v) { SetProperty(control_[1], v); }
    bool childScaleWidth() const { return useScale_[0]; }
    void SetChildScaleWidth(bool v) { SetProperty(useScale_[0], v); }
    bool childScaleHeight() const { return useScale_[1]; }
    void SetChildScaleHeight(bool v) { SetProperty(useScale_[1], v); }
    bool reverseArrangement() const { return reverse_; }
    void SetReverseArrangement(bool v) { SetProperty(reverse_, v); }

    const char* ClassName() const override { return "HorizontalOrVerticalLayoutGroup"; }

protected:
    // The sizes along `axis` of the children laid out in a line along the group's own
    // direction (isVertical) or across it.
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    struct ChildSizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    ChildSizes GetChildSizes(const RectTransform* child, int axis) const;
    float ScaleOf(const RectTransform* child, int axis) const;

    float spacing_ = 0;
    bool forceExpand_[2] = {true, true};
    bool control_[2] = {false, false};
    bool useScale_[2] = {false, false};
    bool reverse_ = false;
};

}  // namespace eng

#pragma once
// Sizes an object reports to layout, over those of its other elements (priority 1 beats
// images and texts). -1 leaves a size to the others. With ignoreLayout the object's
// parent group passes over it and it keeps its own rectangle.
#include "engine/ui/Layout.h"
#include "engine/ui/UIBehaviour.h"

namespace eng {

class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool v);
    void SetMinWidth(float v) { Set(min_[0], v); }
    void SetMinHeight(float v) { Set(min_[1], v); }
    void SetPreferredWidth(float v) { Set(preferred_[0], v); }
    void SetPreferredHeight(float v) { Set(preferred_[1], v); }
    void SetFlexibleWidth(float v) { Set(flexible_[0], v); }
    void SetFlexibleHeight(float v) { Set(flexible_[1], v); }
    void SetLayoutPriority(int v);

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return min_[0]; }
    float preferredWidth() const override { return preferred_[0]; }
    float flexibleWidth() const override { return flexible_[0]; }
    float minHeight() const override { return min_[1]; }
    float preferredHeight() const override { return preferred_[1]; }
    float flexibleHeight() const override { return flexible_[1]; }
    int layoutPriority() const override { return priority_; }

    const char* ClassName() const override { return "LayoutElement"; }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(true); }
    void OnTransformParentChanged() override { SetDirty(); }

private:
    void Set(float& field, float v);
    void SetDirty(bool evenWhenInactive = false);

    bool ignoreLayout_ = false;
    float min_[2] = {-1, -1};
    float preferred_[2] = {-1, -1};
    float flexible_[2] = {-1, -1};
    int priority_ = 1;
};

}  // namespace eng

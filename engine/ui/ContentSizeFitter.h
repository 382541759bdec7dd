#pragma once
// Sizes its own rectangle, per axis, to the min or preferred size its object's layout
// elements report (a layout group's content, a text's length), keeping the anchors.
// Unconstrained leaves that axis alone.
#include "engine/ui/Layout.h"
#include "engine/ui/UIBehaviour.h"

namespace eng {

class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
public:
    enum class FitMode : uint8_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit() const { return fit_[0]; }
    void SetHorizontalFit(FitMode m);
    FitMode verticalFit() const { return fit_[1]; }
    void SetVerticalFit(FitMode m);

    void SetLayoutHorizontal() override { FitAlongAxis(0); }
    void SetLayoutVertical() override { FitAlongAxis(1); }

    void SetDirty();
    void OnRectTransformDimensionsChange() override;
    const char* ClassName() const override { return "ContentSizeFitter"; }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;

private:
    void FitAlongAxis(int axis);

    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
    bool fitting_ = false;
};

}  // namespace eng

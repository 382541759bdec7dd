#pragma once
// Clips the graphics below it to its rectangle (the axis-aligned bounds of its screen
// corners, less the padding), and keeps raycasts outside that rectangle from reaching
// them. Nested masks clip to the overlap. A canvas that overrides sorting starts afresh.
#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace eng {

class RectMask2D : public UIBehaviour {
public:
    // Left, bottom, right, top, in the mask's own units; positive shrinks the clip.
    Vec4 padding() const { return padding_; }
    void SetPadding(Vec4 p) {
        padding_ = p;
        NoteDrawChange();
    }

    // The clip rectangle in screen pixels.
    Rect ScreenClipRect() const;
    // The same for a given local-to-screen transform of the mask's object.
    Rect ClipRectFor(const Affine2D& toScreen) const;

    const char* ClassName() const override { return "RectMask2D"; }
    Role uiRole() const override { return Role::Mask; }

private:
    Vec4 padding_{};
};

}  // namespace eng

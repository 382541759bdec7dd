#pragma once
// Base of the UI's script components. Rect transforms, canvas groups and canvases tell
// the components of the objects concerned about changes through these calls.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class RectTransform;

class UIBehaviour : public Script {
public:
    UIBehaviour() { uiBehaviour_ = true; }

    bool IsActive() const { return isActiveAndEnabled(); }
    RectTransform* rectTransform() const;

    // The object's rectangle changed size or pivot.
    virtual void OnRectTransformDimensionsChange() {}
    // The object (or one above it) moved to another parent.
    virtual void OnTransformParentChanged() {}
    // A child was added, removed or reordered.
    virtual void OnTransformChildrenChanged() {}
    // A canvas group on this object or above changed what it allows.
    virtual void OnCanvasGroupChanged() {}

    // What the canvases' per-frame walk does with this component.
    enum class Role : uint8_t { Other, Canvas, Group, Mask, Graphic };
    virtual Role uiRole() const { return Role::Other; }

protected:
    // Tells the world what the canvases draw changed (a setting the draw list reads).
    void NoteDrawChange() const;

    const char* ClassName() const override { return "UIBehaviour"; }
};

}  // namespace eng

/*
 * Setters that store a size, flag or priority and, only when the value changed, queue a layout
 * solve.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void LayoutElement::SetIgnoreLayout(bool v) {
    if (ignoreLayout_ == v) return;
    ignoreLayout_ = v;
    SetDirty();
}

void LayoutElement::SetLayoutPriority(int v) {
    if (priority_ == v) return;
    priority_ = v;
    SetDirty();
}

void LayoutElement::Set(float& field, float v) {
    if (field == v) return;
    field = v;
    SetDirty();
}

void LayoutElement::SetDirty(bool evenWhenInactive) {
    // Disabling passes true, since a component being switched off may already count as inactive
    // while the groups above still hold its sizes.
    if (!evenWhenInactive && !IsActive()) return;
    RectTransform* r = rectTransform();
    if (!r) return;
    // Reaches the groups above it.
    LayoutRebuilder::MarkLayoutForRebuild(r);
}

}  // namespace eng

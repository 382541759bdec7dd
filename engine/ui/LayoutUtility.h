#pragma once
// Reads the layout sizes an object's layout elements report (see Layout.h).
#include <functional>

#include "engine/ui/Layout.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class RectTransform;
class Component;

namespace LayoutUtility {
float GetMinSize(const RectTransform* rect, int axis);
// At least the min size.
float GetPreferredSize(const RectTransform* rect, int axis);
float GetFlexibleSize(const RectTransform* rect, int axis);
inline float GetMinWidth(const RectTransform* r) {
    return GetMinSize(r, 0);
}
inline float GetPreferredWidth(const RectTransform* r) {
    return GetPreferredSize(r, 0);
}
inline float GetFlexibleWidth(const RectTransform* r) {
    return GetFlexibleSize(r, 0);
}
inline float GetMinHeight(const RectTransform* r) {
    return GetMinSize(r, 1);
}
inline float GetPreferredHeight(const RectTransform* r) {
    return GetPreferredSize(r, 1);
}
inline float GetFlexibleHeight(const RectTransform* r) {
    return GetFlexibleSize(r, 1);
}

// The winning value of one property among the object's enabled layout elements, or
// defaultValue when none has an opinion. `source` receives the element that gave it.
float GetLayoutProperty(const RectTransform* rect,
                        const std::function<float(const ILayoutElement&)>& property,
                        float defaultValue, ILayoutElement** source = nullptr);

// Whether a component takes part now (enabled, on an active object, not being destroyed).
bool IsLive(const Component* c);
}  // namespace LayoutUtility

}  // namespace eng

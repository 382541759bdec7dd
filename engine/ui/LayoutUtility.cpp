/*
 * Works out the size an object wants from the live layout elements on it. GetLayoutProperty does
 * the choosing by priority, and the size getters only pick which property to ask for on the given
 * axis.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng::LayoutUtility {

// A script must be enabled as well as sit on an active object; other components count whenever
// their object is active.
bool IsLive(const Component* c) {
    if (!c || c->IsDestroying() || !c->gameObject() || c->gameObject()->IsDestroying())
        return false;
    if (auto* s = dynamic_cast<const Script*>(c)) return s->isActiveAndEnabled();
    return c->gameObject()->activeInHierarchy();
}

float GetLayoutProperty(const RectTransform* rect,
                        const std::function<float(const ILayoutElement&)>& property,
                        float defaultValue, ILayoutElement** source) {
    if (source) *source = nullptr;
    // With no object the answer is 0 whatever defaultValue is; the default serves an object whose
    // elements have no opinion.
    if (!rect || !rect->gameObject()) return 0;
    float best = defaultValue;
    int bestPriority = INT_MIN;
    for (auto& c : rect->gameObject()->components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e || !IsLive(c.get())) continue;
        int priority = e->layoutPriority();
        if (priority < bestPriority) continue;
        float v = property(*e);
        // Skipped before bestPriority can rise, so an element without an opinion does not hide
        // lower ones. If priority 0 says 50 and priority 1 says 30, the result is 30; if priority
        // 1 says -1, the 50 stands.
        if (v < 0) continue;
        if (priority > bestPriority) {
            best = v;
            bestPriority = priority;
            if (source) *source = e;
        } else if (v > best) {
            best = v;
            if (source) *source = e;
        }
    }
    return best;
}

float GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float GetPreferredSize(const RectTransform* rect, int axis) {
    float pref = axis == 0
                     ? GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    float mn = GetMinSize(rect, axis);
    // The preferred size is never below the minimum: preferred 50 with minimum 80 gives 80.
    return pref > mn ? pref : mn;
}

// An object without an opinion gets 0 and so asks for no share of spare room.
float GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

}  // namespace eng::LayoutUtility

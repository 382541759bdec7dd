/*
 * Finds the rectangle a layout change must be solved from, and runs the solve. Marking climbs
 * through the parents that hold live groups and hands the topmost to the UiSystem queue. Solving
 * walks the tree below a root four times, collecting sizes and then placing, first for widths and
 * then for heights, so a height can depend on a width already settled.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng {
namespace {
using LayoutUtility::IsLive;

// Returns a separate list, so a callback that adds components does not disturb the loop running
// over it.
template <class I>
std::vector<I*> LiveOf(const RectTransform* rect) {
    std::vector<I*> out;
    for (auto& c : rect->gameObject()->components())
        if (auto* i = dynamic_cast<I*>(c.get()); i && IsLive(c.get())) out.push_back(i);
    return out;
}

template <class I>
bool HasLive(const RectTransform* rect) {
    for (auto& c : rect->gameObject()->components())
        if (dynamic_cast<I*>(c.get()) && IsLive(c.get())) return true;
    return false;
}

bool Usable(const RectTransform* rect) {
    return rect && rect->gameObject() && !rect->gameObject()->IsDestroying() &&
           rect->gameObject()->activeInHierarchy();
}

std::vector<RectTransform*> RectChildren(const RectTransform* rect) {
    std::vector<RectTransform*> out;
    for (Transform* c : rect->children())
        if (auto* r = dynamic_cast<RectTransform*>(c)) out.push_back(r);
    return out;
}

// Children first: a group needs its children's sizes.
void CalculateInputs(RectTransform* rect, bool horizontal) {
    if (!Usable(rect)) return;
    // Without a live group here nothing gathers the children's sizes, so the walk goes no deeper.
    if (HasLive<ILayoutGroup>(rect))
        for (RectTransform* c : RectChildren(rect)) CalculateInputs(c, horizontal);
    for (ILayoutElement* e : LiveOf<ILayoutElement>(rect)) {
        if (horizontal)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    }
}

// Parents first: a group sizes its children before they place theirs.
void Control(RectTransform* rect, bool horizontal) {
    if (!Usable(rect)) return;
    auto controllers = LiveOf<ILayoutController>(rect);
    // Placement also ends at a rect without controllers. A group below such a rect is a root of
    // its own and needs its own mark, because the climb in MarkLayoutForRebuild stops there too.
    if (controllers.empty()) return;
    auto call = [horizontal](ILayoutController* c) {
        if (horizontal)
            c->SetLayoutHorizontal();
        else
            c->SetLayoutVertical();
    };
    // A self controller may change this rect's own size, which the groups then share out among the
    // children.
    for (ILayoutController* c : controllers)
        if (dynamic_cast<ILayoutSelfController*>(c)) call(c);
    for (ILayoutController* c : controllers)
        if (!dynamic_cast<ILayoutSelfController*>(c)) call(c);
    for (RectTransform* child : RectChildren(rect)) Control(child, horizontal);
}
}  // namespace

namespace LayoutRebuilder {

void MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || !rect->gameObject() || rect->gameObject()->IsDestroying()) return;
    RectTransform* root = rect;
    while (auto* p = dynamic_cast<RectTransform*>(root->parent())) {
        // For a row inside a column inside a plain panel, a change in the row climbs to the column
        // and stops, as the panel has no group.
        if (p->gameObject()->IsDestroying() || !HasLive<ILayoutGroup>(p)) break;
        root = p;
    }
    // No group above and no controller here means a solve would place nothing.
    if (root == rect && !HasLive<ILayoutController>(rect)) return;
    if (World* w = rect->world()) w->Extension<UiSystem>().QueueLayoutRoot(root);
}

void ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!Usable(rect)) return;
    // Layout callbacks can run arbitrary component code, so the handle is tested between passes
    // and the rest is skipped once rect is gone.
    Handle<RectTransform> keep(rect);
    CalculateInputs(rect, true);
    if (!keep) return;
    Control(rect, true);
    if (!keep) return;
    CalculateInputs(rect, false);
    if (!keep) return;
    Control(rect, false);
}

}  // namespace LayoutRebuilder
}  // namespace eng

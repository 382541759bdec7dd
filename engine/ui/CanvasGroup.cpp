/*
 * Answers what the canvas groups from an object upwards allow, and tells the UI components below a
 * group when a switch changes. The static queries share one upward walk, WalkGroups, and differ in
 * what they do with a group; results aren't cached here. Notifications run the other way, down
 * through NotifyTree.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace eng {
namespace {
template <class Fn>
void WalkGroups(const GameObject* object, Fn&& fn) {
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            // A disabled group is passed over whole, so its ignoreParentGroups doesn't stop the
            // walk either.
            if (!g->isActiveAndEnabled()) continue;
            if (!fn(*g)) return;
            // Acted on after the inner loop, so other groups on the same object still count.
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) return;
    }
}

void NotifyTree(Transform* t) {
    for (UIBehaviour* b : t->gameObject()->GetComponents<UIBehaviour>()) b->OnCanvasGroupChanged();
    for (Transform* c : t->children()) NotifyTree(c);
}
}  // namespace

void CanvasGroup::SetInteractable(bool v) {
    if (v == interactable_) return;
    interactable_ = v;
    NotifyBelow();
}

void CanvasGroup::SetBlocksRaycasts(bool v) {
    if (v == blocksRaycasts_) return;
    blocksRaycasts_ = v;
    NotifyBelow();
}

void CanvasGroup::SetIgnoreParentGroups(bool v) {
    if (v == ignoreParentGroups_) return;
    ignoreParentGroups_ = v;
    NotifyBelow();
}

void CanvasGroup::NotifyBelow() {
    NoteDrawChange();
    if (Transform* t = transform()) NotifyTree(t);
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool allowed = true;
    // The assignment doubles as the walk's answer: the first group that says no ends it with
    // allowed false.
    WalkGroups(object, [&](const CanvasGroup& g) { return allowed = g.interactable(); });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
    bool allowed = true;
    WalkGroups(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts(); });
    return allowed;
}

float CanvasGroup::InheritedAlpha(const GameObject* object) {
    float a = 1;
    WalkGroups(object, [&](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

}  // namespace eng

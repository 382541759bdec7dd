#pragma once
// One alpha and two switches for an object and everything below it. Alphas of nested
// groups multiply; interactable and blocksRaycasts must hold in every group up to (and
// including) the first that ignores its parents.
#include "engine/ui/UIBehaviour.h"

namespace eng {

class GameObject;

class CanvasGroup : public UIBehaviour {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) {
        alpha_ = Clamp01(a);
        NoteDrawChange();
    }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v);
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v);

    // What the groups on this object and above it allow.
    static bool AllowsInteraction(const GameObject* object);
    static bool AllowsRaycasts(const GameObject* object);
    static float InheritedAlpha(const GameObject* object);

    const char* ClassName() const override { return "CanvasGroup"; }
    Role uiRole() const override { return Role::Group; }

protected:
    void OnEnable() override { NotifyBelow(); }
    void OnDisable() override { NotifyBelow(); }

private:
    void NotifyBelow();
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace eng

#pragma once
// Keeps at most one of its toggles on; with allowSwitchOff off, also at least one (the
// first registered is turned on when the group becomes active with none on).
#include <vector>

#include "engine/ui/UIBehaviour.h"

namespace eng {

class Toggle;

class ToggleGroup : public UIBehaviour {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool v) { allowSwitchOff_ = v; }

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns every other toggle off (reporting it when notify).
    void NotifyToggleOn(Toggle* t, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    // One on when switching off is not allowed; never more than one.
    void EnsureValidState();
    std::vector<Toggle*> toggles() const;

    const char* ClassName() const override { return "ToggleGroup"; }

protected:
    void OnEnable() override { EnsureValidState(); }
    void Start() override { EnsureValidState(); }

private:
    bool allowSwitchOff_ = false;
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace eng

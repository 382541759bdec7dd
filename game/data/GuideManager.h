#pragma once
// The tutorial's state, as far as the game data needs it: the step counter, the
// legacy-player flag set by the save start-up, and whether the tutorial is over. The
// overlay and the step calls come with the tutorial itself.
#include "game/util/SingleTon.h"

class GuideManager : public SingleTon<GuideManager> {
public:
    static constexpr const char* kStepKey = "GuideModuleStep";
    static constexpr int kLastStep = 11;

    int moduleStep = 1;         // the step the player is on, 1 to 12
    bool isLegacyUser = false;  // not stored: holds for this run only

    // moduleStep from the preference "GuideModuleStep" (default "1").
    void Init();
    bool isGuideEnd() const { return isLegacyUser || moduleStep > kLastStep; }
    // Ends `step` when it is the current one (the step advances by one; nothing stored);
    // any other step is ignored, so a step is never skipped or ended twice. The flag is
    // the callers' and changes nothing.
    void OverGuideForStep(int step, bool flag = false);
    // The checkpoint a restart resumes at: stores `step` unless the player is past it.
    void SaveGuideForStep(int step);
};

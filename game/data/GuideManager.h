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
};

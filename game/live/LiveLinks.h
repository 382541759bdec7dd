#pragma once
// What the live show reaches of features not built yet, one slot each (see
// game/nav/NavSlot.h), filled in app/FeatureLinks.cpp when they land. An empty slot that
// is called logs one line naming it and the show goes on without it.
#include "game/nav/NavSlot.h"

namespace LiveLinks {

// The tutorial overlay's next step (GuideManager.ContinueGuide: step, delay in seconds).
extern NavSlot<int, float> ContinueGuide;
// Whether the tutorial overlay is up (GuideManager.isGuideShow); empty: it is not.
extern NavSlot<bool()> IsGuideShow;
// Hides the tutorial overlay (GuideMaskPanel.Hide).
extern NavSlot<> HideGuideMask;

}  // namespace LiveLinks

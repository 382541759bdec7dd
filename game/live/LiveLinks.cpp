/*
 * Defines the live show's three slots; until it is filled, IsGuideShow answers false.
 */
#include "game/live/LiveLinks.h"

namespace LiveLinks {

NavSlot<int, float> ContinueGuide{"Live.continueGuide"};
NavSlot<bool()> IsGuideShow{"Live.isGuideShow", [] { return false; }};
NavSlot<> HideGuideMask{"Live.hideGuideMask"};

}  // namespace LiveLinks

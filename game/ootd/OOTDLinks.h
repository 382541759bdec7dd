#pragma once
// What the outfit-of-the-day event reaches of features it may not include or that are not
// built yet, one slot each (see game/nav/NavSlot.h), filled in app/FeatureLinks.cpp when
// they land. An empty slot that is called logs one line naming it and the event goes on
// without it.
#include <functional>
#include <memory>
#include <string>

#include "game/data/MomentsRecords.h"
#include "game/nav/NavSlot.h"

namespace OOTDLinks {

// The feed re-rolls its tag feed for a phase's tag (tag id as decimal text, re-roll)
// (MomentsManager.RandomMomentsDataByTag).
extern NavSlot<const std::string&, bool> RandomMomentsDataByTag;

// The entry post of the running phase, or none (MomentsManager.GetOOTDMomentsData); for
// the event screen's photo panel and the second reward popup.
extern NavSlot<std::shared_ptr<MomentsRecords::MomentsData>()> GetOOTDMomentsData;

// The reward popups of a paid phase, with the diamonds and the action to run once every
// coin has landed (the popup credits them as they land): OOTDReward (the first layout) and
// OOTDReward2 (the second, "ootdShow" "B"). Each answers whether it opened; empty or false:
// the manager credits the diamonds itself and goes on at once.
extern NavSlot<bool(int, std::function<void()>)> OOTDRewardSetShow;
extern NavSlot<bool(int, std::function<void()>)> OOTDReward2SetShow;

// A new phase began under the screens: the event screen and its board rebuild.
extern NavSlot<> PhaseStarted;

}  // namespace OOTDLinks

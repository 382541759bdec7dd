#pragma once
// What the Moments feed reaches of the outfit-of-the-day feature, which comes later: one
// slot per call (see game/nav/NavSlot.h), filled in app/FeatureLinks.cpp when it lands.
// Until then the phase answers 1, the day-tag rule is judged on that phase, and the entry's
// likes reach no board; an empty slot that is called logs its name once.
#include "game/nav/NavSlot.h"

namespace MomentsLinks {

// The current OOTD phase, which is the "ootd" row of the topic (OOTDRankManager.rankPhase).
// The dress-up screen and the photo studio read the same phase through it.
extern NavSlot<int()> rankPhase;
// Whether a tag chip belongs to the day (OOTDRankManager.GetIsDayTag): the phase's ootd row
// exists and the tag row exists with kind 0. Empty: that rule, on rankPhase.
extern NavSlot<bool(int)> GetIsDayTag;
// The OOTD entry's likes become the player's board score (OOTDRankManager.RankListChange).
extern NavSlot<int> RankListChange;

// The rule GetIsDayTag answers while no OOTD manager is installed.
bool DayTagRule(int tagId);

}  // namespace MomentsLinks

#pragma once
// What the duel floor reaches of features it may not include, one slot each (see
// game/nav/NavSlot.h), all filled in app/FeatureLinks.cpp. An empty slot that is called
// logs one line naming it and the duel goes on without it.
#include "game/nav/NavSlot.h"

// The duel model's one call on the ranking boards, made after every ranking-duel result.
namespace PKLinks {

// Adds a ranking duel's score (event theme id, points) to the board of its event theme
// and re-ranks it. Empty: the result is paid but feeds no board.
extern NavSlot<int, int> RankListChange;

}  // namespace PKLinks

// What the result screen opens of other features.
namespace PKEndLinks {

// The ranking screen of an event theme (RankUI.SetShow).
extern NavSlot<int> RankUISetShow;
// The first-time rate-us prompt (PraiseData.openPraise).
extern NavSlot<> OpenPraise;

}  // namespace PKEndLinks

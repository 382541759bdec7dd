#pragma once
// What the ranking boards reach outside their model, one slot each (see
// game/nav/NavSlot.h), filled in app/FeatureLinks.cpp. An empty slot that is called logs
// one line naming it and the boards go on without it.
#include <functional>
#include <vector>

#include "game/nav/NavSlot.h"

namespace RankLinks {

// The ranking reward popup (RewardPanel in mode 2): trophies, diamonds, the paid boards'
// ids, the phase that ended, and the action to run once every coin has landed (the
// popup credits the amounts as they land). Answers whether the popup opened; empty or
// false: the manager credits the amounts itself and goes on at once.
extern NavSlot<bool(int, int, const std::vector<int>&, int, std::function<void()>)> ShowRankReward;

// The boards changed under the screens (paid boards went, a new phase began): the event
// list, the ranking screen and the home screen rebuild what they show.
extern NavSlot<> BoardsChanged;

// The tutorial's trigger guide 1 over the ranking screen (GuideManager.ShowThemePKGuide),
// for the ranking screen to call when it opens.
extern NavSlot<> ShowThemePKGuide;

}  // namespace RankLinks

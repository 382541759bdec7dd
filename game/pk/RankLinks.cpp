/*
 * Holds the single definition of each ranking slot, constructed with its own name.
 */
#include "game/pk/RankLinks.h"

namespace RankLinks {

NavSlot<bool(int, int, const std::vector<int>&, int, std::function<void()>)> ShowRankReward{
    "Rank.showRankReward"};
NavSlot<> BoardsChanged{"Rank.boardsChanged"};
NavSlot<> ShowThemePKGuide{"Rank.showThemePKGuide"};

}  // namespace RankLinks

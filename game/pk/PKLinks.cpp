/*
 * Defines the three duel link slots, each built with its own text name.
 */
#include "game/pk/PKLinks.h"

namespace PKLinks {

NavSlot<int, int> RankListChange{"PK.rankListChange"};

}  // namespace PKLinks

namespace PKEndLinks {

NavSlot<int> RankUISetShow{"PK.rankUISetShow"};
NavSlot<> OpenPraise{"PK.openPraise"};

}  // namespace PKEndLinks

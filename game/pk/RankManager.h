#pragma once
// The ranking boards. So far only the list of running boards that the home screen asks
// for; the phases, duels' scores and payouts come with the ranking feature.
#include <vector>

#include "game/data/RankRecords.h"
#include "game/util/SingleTon.h"

class RankManager : public SingleTon<RankManager>, public RankRecords {
public:
    // The event-theme ids of the boards held now, in the board map's order (the save
    // record's rankListDic, which is the manager's board map); empty when none.
    std::vector<int> GetRankingStartDataList() const;
};

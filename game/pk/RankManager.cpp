#include "game/pk/RankManager.h"

#include "game/data/PersistentDataManager.h"

std::vector<int> RankManager::GetRankingStartDataList() const {
    return BoardIds(PersistentDataManager::Instance()->Data());
}

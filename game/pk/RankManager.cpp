#include "game/pk/RankManager.h"

#include "game/data/PersistentDataManager.h"

std::vector<int> RankManager::GetRankingStartDataList() const {
    std::vector<int> ids;
    const auto& boards = PersistentDataManager::Instance()->Data().rankListDic;
    if (!boards) return ids;
    ids.reserve(boards->size());
    for (const auto& [id, board] : *boards) ids.push_back(id);
    return ids;
}

/*
 * Lists the event-theme ids held in the save record's board map; a null map gives an empty list.
 */
#include "game/data/RankRecords.h"

#include "game/data/PersistentDataJson.h"

std::vector<int> RankRecords::BoardIds(const PersistentDataJson& record) {
    std::vector<int> ids;
    const auto& boards = record.rankListDic;
    if (!boards) return ids;
    ids.reserve(boards->size());
    for (const auto& [id, board] : *boards) ids.push_back(id);
    return ids;
}

std::vector<int> RankRecords::RunningBoardIds(const PersistentDataJson& record, int32_t now) {
    std::vector<int> ids;
    const auto& boards = record.rankListDic;
    if (!boards) return ids;
    // The end is exclusive: a board with endTime 100 is listed at 99, not at 100.
    for (const auto& [id, board] : *boards)
        if (board && now < board->endTime) ids.push_back(id);
    return ids;
}

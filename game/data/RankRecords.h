#pragma once
// The ranking boards' records, which the save record stores in its rankListDic. The
// ranking manager derives from RankRecords, so the feature names them
// RankRecords::RankListData.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/BoardRecord.h"

class PersistentDataJson;

struct RankRecords {
    // One row of a board: a rival (id = its Ranking row) or the player (id 0).
    struct RankItemData {
        int id = 0;
        int rank = 0;
        bool isVip = false;
        std::optional<std::string> avatar;  // head icon id as decimal text
        std::optional<std::string> name;
        int score = 0;
        // (kind, amount) pairs shown beside the rank; written as {"Item1","Item2"}.
        std::shared_ptr<std::vector<std::pair<int, int>>> rewards =
            std::make_shared<std::vector<std::pair<int, int>>>();

        template <class Self, class Visit>
        static void Fields(Self& s, Visit& v) {
            v("id", s.id);
            v("rank", s.rank);
            v("isVip", s.isVip);
            v("avatar", s.avatar);
            v("name", s.name);
            v("score", s.score);
            v("rewards", s.rewards);
        }
    };

    // One board of an event theme (id: the EventTheme id).
    using RankListData = BoardRecord<RankItemData>;

    // The event-theme ids of the boards the record holds, in the board map's order; empty
    // when none. The map is the ranking manager's map of running boards.
    static std::vector<int> BoardIds(const PersistentDataJson& record);
    // Of those, the boards whose end time is still to come (Unix seconds).
    static std::vector<int> RunningBoardIds(const PersistentDataJson& record, int32_t now);
};

#pragma once
// The outfit-of-the-day boards' records, which the save record stores in its
// ootdRankListDic. The event's manager derives from OOTDRankRecords.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/BoardRecord.h"

struct OOTDRankRecords {
    // One row of a board: a rival (id = its ootdRank row) or the player (id 0).
    struct OOTDRankItemData {
        int id = 0;
        int rank = 0;
        std::optional<std::string> avatar;  // head icon id as decimal text
        std::optional<std::string> name;
        int score = 0;

        template <class Self, class Visit>
        static void Fields(Self& s, Visit& v) {
            v("id", s.id);
            v("rank", s.rank);
            v("avatar", s.avatar);
            v("name", s.name);
            v("score", s.score);
        }
    };

    // One board of an outfit-of-the-day phase (id: the ootd row id).
    using OOTDRankListData = BoardRecord<OOTDRankItemData>;
};

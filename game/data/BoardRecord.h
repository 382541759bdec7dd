#pragma once
// One leaderboard as the save record stores it: the ranking boards (rankListDic) and the
// outfit-of-the-day boards (ootdRankListDic) share this shape and differ only in their
// rows. Members are written in declaration order, so both stored formats stay as they are.
#include <memory>
#include <vector>

template <class Row>
struct BoardRecord {
    int id = 0;       // the board's event: an EventTheme id, or an ootd phase
    int endTime = 0;  // Unix seconds
    int playerRank = 0;
    int playerScore = 0;
    std::shared_ptr<std::vector<std::shared_ptr<Row>>> rankDataList =
        std::make_shared<std::vector<std::shared_ptr<Row>>>();
    int challengeCount = 0;
    bool isUnlock = false;

    template <class Self, class Visit>
    static void Fields(Self& s, Visit& v) {
        v("id", s.id);
        v("endTime", s.endTime);
        v("playerRank", s.playerRank);
        v("playerScore", s.playerScore);
        v("rankDataList", s.rankDataList);
        v("challengeCount", s.challengeCount);
        v("isUnlock", s.isUnlock);
    }
};

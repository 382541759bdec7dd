#pragma once
// The ranking boards. So far only the board records that the save record stores in its
// rankListDic and the list of running boards that the home popup queue asks for; the
// phases, duels' scores and payouts come with the ranking feature.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/frame/SingleTon.h"

class RankManager : public SingleTon<RankManager> {
public:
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

    // One board of an event theme.
    struct RankListData {
        int id = 0;       // the EventTheme id
        int endTime = 0;  // Unix seconds
        int playerRank = 0;
        int playerScore = 0;
        std::shared_ptr<std::vector<std::shared_ptr<RankItemData>>> rankDataList =
            std::make_shared<std::vector<std::shared_ptr<RankItemData>>>();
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

    // The event-theme ids of the boards held now, in the board map's order (the save
    // record's rankListDic, which is the manager's board map); empty when none.
    std::vector<int> GetRankingStartDataList() const;
};

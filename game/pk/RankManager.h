#pragma once
// The ranking boards. A phase counter runs 1, 2, 3, 1, ...; while a phase runs there is
// one board for each EventTheme row of that phase: 99 rivals from the Ranking table and
// the player's row (id 0, the table's last row). A ranking duel adds its score to its
// board, lets the rivals gain points by chance and re-ranks the board; a board is paid by
// the rank reached at the first look after its own end (ReceiveRankReward) and then goes;
// the next phase starts once the phase has no board left.
//
// The boards are the save record's rankListDic (the very map); the phase and the index
// live in the preferences "rankPhase" and "rankIndex", written at each advance. Time from
// the world's clock, randomness from the world's random source. Main thread only; nothing
// runs by itself.
//   RankManager::Instance()->Init();                      // the title's data boot
//   RankManager::Instance()->NoteEntry(15);               // the ranking screen's GoPK
//   RankManager::Instance()->RankListChange(15, points);  // the duel's result
//   RankManager::Instance()->ReceiveRankReward();         // the event list opens
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/PersistentDataJson.h"
#include "game/data/RankRecords.h"
#include "game/util/OrderedMap.h"
#include "game/util/SingleTon.h"

struct EventThemeExcelItem;

class RankManager : public SingleTon<RankManager>, public RankRecords {
public:
    using RowList = std::vector<std::shared_ptr<RankItemData>>;

    static constexpr int kPhaseCount = 3;
    static constexpr int kBoardRows = 100;
    static constexpr int kPlayerRowId = 0;
    static constexpr const char* kPhaseKey = "rankPhase";
    static constexpr const char* kIndexKey = "rankIndex";
    static constexpr const char* kDefaultPhase = "3";
    static constexpr const char* kDefaultIndex = "2";
    static constexpr const char* kPlayerNameTerm = "10512";
    // Achievement roles (content/settings/achievements.json).
    static constexpr const char* kFirstPlaceRole = "rankingFirst";
    static constexpr const char* kTopThreeRole = "rankingTop3";
    static constexpr const char* kTopTenRole = "rankingTop10";

    // --- fields, in declaration order ---
    int rankPhase = 3;
    int rankIndex = 2;  // an EventTheme row index; the home banner's weekday row
    int rankAllIndex = 0;
    int mainThemeID = 15;
    bool isRankChoose = false;
    std::shared_ptr<PersistentDataJson::RankBoards> rankListDic;

    // LoadPlayerData, then EnsureBoards; the title's data boot, after the save record.
    void Init();
    void LoadPlayerData();
    // The stored boards, or the current phase's when none are stored; the earlier
    // build's boards are converted once instead (ThemeABTest "B").
    void EnsureBoards();
    // Optionally the next phase (and index, both stored), then the current phase's boards
    // made or reset, and the record saved. Without advancing other boards stay.
    void StartPhase(bool advance);
    // Makes or resets the board of the row; hours -1: the row's EventTime.
    void InitRankListInfo(const EventThemeExcelItem& row, int hours);
    // Empties (or makes) the list and fills it from the Ranking table.
    void BuildRows(std::shared_ptr<RowList>& list);

    // The duel's entry into an event (the ranking screen's GoPK): a score that arrives
    // after its board's end counts only when the duel was entered before it.
    void NoteEntry(int eventId);
    // A ranking duel's score onto the board of its event, then the rivals' gains and the
    // re-rank (only on a board of exactly 100 rows).
    void RankListChange(int eventId, int points);
    static int CompareScoreDescending(const RankItemData& a, const RankItemData& b);

    // {trophies, diamonds} for a rank.
    static std::array<int, 2> RewardForRank(int rank);
    // Pays every ended board the player scored on through the reward popup; once its coins
    // have landed the ended boards go, and the next phase starts when none runs. While a
    // payout's coins are in the air a call pays nothing.
    void ReceiveRankReward();
    // 0 no board has ended; 1 an ended board has a score; -1 ended boards, none scored.
    int ReceiveRankRewardAndUpdate() const;
    // True while a payout's coins are in the air.
    bool IsPaying() const { return paying_; }

    // The earlier build's boards paid straight into the currencies, once.
    void ConvertOldBoards();

    std::shared_ptr<RankListData> GetRankListData(int eventId) const;
    bool HasRankingStart(int eventId) const;
    // The first board in the map's order, or none.
    std::shared_ptr<RankListData> GetRankingStartData() const;
    // The event-theme ids of the boards held now, in the board map's order (the save
    // record's rankListDic, which is the manager's board map); empty when none.
    std::vector<int> GetRankingStartDataList() const;

private:
    void InitRankListInfo(const EventThemeExcelItem& row, int hours, int32_t now);
    // Removes the paid boards; the next phase when none is left, else the record saved.
    void SettlePaidBoards(const std::vector<int>& ids);

    OrderedMap<int, int32_t> entryTimes_;  // event id -> when its last duel was entered
    bool paying_ = false;
};

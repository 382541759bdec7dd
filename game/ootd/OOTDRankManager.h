#pragma once
// The outfit-of-the-day event: 24-hour phases, one per ootd row, each with a theme tag.
// Every phase start makes one board per ootd row, all with one end time: 99 rivals from the
// ootdRank table and the player's row (id 0, the table's last row). The entry post's likes
// are the player's score on the current phase's board; its rivals drift upward by chance at
// every pass of the animated curtain. The first look after the end pays half the likes in
// diamonds through a reward popup; once its coins have landed the next phase starts.
//
// The boards are the save record's ootdRankListDic (the very map); the phase and the help
// flag live in the preferences "OOTDRankPhase" and "OOTDShowHelpFlag". Time from the
// world's clock, randomness from the world's random source. Main thread only; nothing runs
// by itself.
//   OOTDRankManager::Instance()->Init();               // the title's data boot
//   OOTDRankManager::Instance()->RankListChange(likes);  // the entry's likes, recounted
//   OOTDRankManager::Instance()->RankListChange();     // the curtain passes
//   OOTDRankManager::Instance()->ReceiveRankReward();  // the event screen opens
#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/OOTDRankRecords.h"
#include "game/data/PersistentDataJson.h"
#include "game/util/SingleTon.h"

struct ootdExcelItem;

class OOTDRankManager : public SingleTon<OOTDRankManager>, public OOTDRankRecords {
public:
    using RowList = std::vector<std::shared_ptr<OOTDRankItemData>>;

    static constexpr int kBoardRows = 100;
    static constexpr int kBoardHours = 24;
    static constexpr int kPlayerRowId = 0;
    // The home screen's reward badge shows from this many likes on an ended board.
    static constexpr int kBadgeLikes = 10;
    static constexpr const char* kPhaseKey = "OOTDRankPhase";
    static constexpr const char* kHelpFlagKey = "OOTDShowHelpFlag";
    static constexpr const char* kPlayerNameTerm = "10512";

    // --- fields, in declaration order ---
    int rankPhase = 1;  // the ootd row of the running phase
    int showHelpFlag = 0;
    bool isOOTDPhotoFlag = false;  // an entry was made in the studio without a picture
    std::shared_ptr<PersistentDataJson::OotdBoards> rankListDic;

    // LoadPlayerData, then EnsureRankLists; the title's data boot, after the save record.
    void Init();
    void LoadPlayerData();
    // The stored boards, or the current phase started when none are stored.
    void EnsureRankLists();
    // Clears the entry; optionally the next phase (stored, with the feed's tag re-rolled
    // unless "ootdShow" is "C"); then every ootd row's board made anew with one end time,
    // and the record saved.
    void StartPhase(bool advance);
    // Makes or resets the board of the row; hours -1: 24.
    void InitRankListInfo(const ootdExcelItem& row, int hours);
    // Empties (or makes) the list and fills it from the ootdRank table.
    void BuildRankList(std::shared_ptr<RowList>& list);

    // The entry's likes become the player's score on the current board (replacing it),
    // then the re-rank; no rival moves.
    void RankListChange(int likes);
    // The rivals' drift on the current board, then the re-rank; the player's row keeps
    // its score.
    void RankListChange();
    static int CompareScoreDescending(const OOTDRankItemData& a, const OOTDRankItemData& b);

    // Diamonds for likes: half, in single precision, rounded half to even.
    static int PayoutForLikes(int likes);
    // Pays every ended board's likes through the reward popup; once its coins have landed
    // the next phase starts. While a payout's coins are in the air a call pays nothing.
    void ReceiveRankReward();
    // 0 no board has ended; 1 an ended board has kBadgeLikes likes or more; -1 otherwise.
    int ReceiveRankRewardAndUpdate() const;
    // True while a payout's coins are in the air.
    bool IsPaying() const { return paying_; }

    std::shared_ptr<OOTDRankListData> GetRankListData(int phase) const;
    // The current phase has its ootd row and the tag is a theme tag (any, not only the
    // phase's own).
    bool GetIsDayTag(int tagId) const;
    // The id of the last ootd row, the highest phase; 0 without rows.
    static int LastPhase();
    // The phase before the current one, wrapping from 1 to the last.
    int PreviousPhase() const;

private:
    void InitRankListInfo(const ootdExcelItem& row, int hours, int32_t now);
    // The ended phase goes: the next one starts and the screens hear of it.
    void SettlePaid();
    // The current board, when it holds exactly kBoardRows rows and none is empty.
    RowList* RankableRows(std::shared_ptr<OOTDRankListData>& board);

    bool paying_ = false;
};

/*
 * Keeps the event's boards, scores and payouts in step with the save record. Init loads the
 * preferences and the record's map, then makes sure boards exist; from then on manager and record
 * share one map, so a score change edits the record in place, while StartPhase is the step that
 * calls Save. Both RankListChange overloads reach the current board through GetRankListData and
 * RankableRows and finish in BoardRules::ReRank. An ended phase passes through ReceiveRankReward
 * and SettlePaid into StartPhase(true), with paying_ barring a second payout meanwhile.
 */
#include "game/ootd/OOTDRankManager.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Format.h"
#include "engine/i18n/Localization.h"
#include "engine/log/Log.h"
#include "game/data/BoardRules.h"
#include "game/data/CommonData.h"
#include "game/data/CurrencyData.h"
#include "game/data/PersistentDataManager.h"
#include "game/ootd/OOTDLinks.h"
#include "game/resources/EaseUse.h"
#include "game/tables/GlobalExcelData.h"
#include "game/time/TimeTool.h"

namespace {

PersistentDataJson& Record() {
    return PersistentDataManager::Instance()->Data();
}

int32_t Now() {
    return TimeTool::GetCurrentLocalTimeStamp();
}

}  // namespace

void OOTDRankManager::Init() {
    LoadPlayerData();
    EnsureRankLists();
}

void OOTDRankManager::LoadPlayerData() {
    showHelpFlag = BoardRules::ReadPrefInt(kHelpFlagKey, "0", 0);
    rankPhase = BoardRules::ReadPrefInt(kPhaseKey, "1", 1);
    // A phase without its row would never take an entry's likes.
    const int last = LastPhase();
    // Without ootd rows last is 0 and the upper check is skipped, so a stored phase 5 stays 5;
    // with rows 1 to 3 it falls back to 1. Only the member changes here, the preference is not
    // rewritten.
    if (rankPhase < 1 || (last > 0 && rankPhase > last)) {
        eng::Log::Warning(
            eng::Format("[OOTDRankManager] phase {0} has no ootd row; phase 1", rankPhase));
        rankPhase = 1;
    }
    rankListDic = Record().ootdRankListDic;
}

// A map with at least one entry is kept as loaded, even if its boards have ended;
// ReceiveRankReward deals with those.
void OOTDRankManager::EnsureRankLists() {
    if (!rankListDic) {
        rankListDic = std::make_shared<PersistentDataJson::OotdBoards>();
        rankListDic->reserve(1);
        StartPhase(false);
    } else if (rankListDic->empty()) {
        StartPhase(false);
    }
}

void OOTDRankManager::StartPhase(bool advance) {
    Record().ootdMomentsID = -1;
    if (!rankListDic) rankListDic = std::make_shared<PersistentDataJson::OotdBoards>();
    const auto* ootd = GlobalExcelData::ootdData.get();
    if (advance) {
        // Wraps after the last row: with last phase 7, phase 6 goes to 7 and phase 7 to 1.
        rankPhase = rankPhase + 1 > LastPhase() ? 1 : rankPhase + 1;
        // This is the record's own map, so no caller may be iterating it; ReceiveRankReward
        // settles only after its loop.
        rankListDic->clear();
        EaseUse::SetPrefsData(kPhaseKey, std::to_string(rankPhase));
        if (CommonData::Instance()->ootdShow != std::string("C")) {
            if (const ootdExcelItem* row = ootd ? ootd->GetootdExcelItem(rankPhase) : nullptr)
                OOTDLinks::RandomMomentsDataByTag(std::to_string(row->tagID), true);
        }
    }
    // One moment for all: every board ends at the same second.
    const int32_t now = Now();
    if (ootd)
        for (const ootdExcelItem& row : ootd->items) InitRankListInfo(row, -1, now);
    // Attaches a map made above or in EnsureRankLists, which the record does not hold yet; it has
    // to come before Save.
    Record().ootdRankListDic = rankListDic;
    PersistentDataManager::Instance()->Save();
}

void OOTDRankManager::InitRankListInfo(const ootdExcelItem& row, int hours) {
    InitRankListInfo(row, hours, Now());
}

void OOTDRankManager::InitRankListInfo(const ootdExcelItem& row, int hours, int32_t now) {
    if (!rankListDic) {
        rankListDic = std::make_shared<PersistentDataJson::OotdBoards>();
        Record().ootdRankListDic = rankListDic;
    }
    // A reference into the map, so a board made on the next line is stored there. A board already
    // present is reset in place, and holders of its pointer see the new contents.
    std::shared_ptr<OOTDRankListData>& board = (*rankListDic)[row.id];
    if (!board) board = std::make_shared<OOTDRankListData>();
    // Only -1 stands for 24 hours; any other value, 0 included, is passed on unchanged.
    BoardRules::ResetBoard(*board, row.id,
                           BoardRules::EndTime(now, hours == -1 ? kBoardHours : hours), kBoardRows);
    BuildRankList(board->rankDataList);
}

void OOTDRankManager::BuildRankList(std::shared_ptr<RowList>& list) {
    const auto* table = GlobalExcelData::ootdRankExcelData.get();
    static const std::vector<ootdRankExcelItem> kNoRows;
    // Both arms are const lvalues of one type, so rows refers to the table itself and nothing is
    // copied.
    const std::vector<ootdRankExcelItem>& rows = table ? table->items : kNoRows;
    if (rows.empty())
        eng::Log::Error("[OOTDRankManager] the ootdRank table has no rows; the board is empty");
    BoardRules::FillRows(
        list, rows, "ootdRank", std::to_string(CurrencyData::Instance()->HeadIconId()),
        eng::Localization::Translate(kPlayerNameTerm),
        [](OOTDRankItemData&, const ootdRankExcelItem&) {},
        [](OOTDRankItemData&, const ootdRankExcelItem&) {});
}

// The result is a raw pointer into the board, so callers hold the board's shared_ptr while they
// use it. A short or damaged list gives null, and the callers then skip the re-rank.
OOTDRankManager::RowList* OOTDRankManager::RankableRows(std::shared_ptr<OOTDRankListData>& board) {
    RowList* rows = board ? board->rankDataList.get() : nullptr;
    if (!rows || rows->size() != kBoardRows) return nullptr;
    for (const auto& row : *rows)
        if (!row) return nullptr;
    return rows;
}

void OOTDRankManager::RankListChange(int likes) {
    std::shared_ptr<OOTDRankListData> board = GetRankListData(rankPhase);
    if (!board) return;
    // Stored before the rows are checked: the payout reads playerScore, so the likes count even
    // when the list cannot be ranked.
    board->playerScore = likes;
    RowList* rows = RankableRows(board);
    if (!rows) return;
    for (const auto& row : *rows)
        if (row->id == kPlayerRowId) row->score = board->playerScore;
    BoardRules::ReRank(*rows, kBoardRows, board->playerRank, [](OOTDRankItemData&) {});
}

void OOTDRankManager::RankListChange() {
    std::shared_ptr<OOTDRankListData> board = GetRankListData(rankPhase);
    RowList* rows = RankableRows(board);
    if (!rows) return;
    const auto* table = GlobalExcelData::ootdRankExcelData.get();
    for (const auto& row : *rows) {
        if (row->id == kPlayerRowId) continue;
        const ootdRankExcelItem* source = table ? table->GetootdRankExcelItem(row->id) : nullptr;
        // A stored rival whose id is no longer in the table keeps its score and is still ranked.
        if (!source) continue;
        row->score = BoardRules::AddScore(
            row->score,
            BoardRules::RivalGain(source->PointUpChance, source->PointUpAmount,
                                  "ootdRank row " + std::to_string(source->id) + " PointUpAmount"));
    }
    BoardRules::ReRank(*rows, kBoardRows, board->playerRank, [](OOTDRankItemData&) {});
}

int OOTDRankManager::CompareScoreDescending(const OOTDRankItemData& a, const OOTDRankItemData& b) {
    return BoardRules::CompareScoreDescending(a, b);
}

// nearbyint follows the current rounding mode, by default nearest even: 5 likes give 2.5 and pay
// 2, 7 give 3.5 and pay 4, 1 pays 0.
int OOTDRankManager::PayoutForLikes(int likes) {
    const float half = static_cast<float>(likes) * 0.5f;
    return static_cast<int>(std::nearbyint(half));
}

void OOTDRankManager::ReceiveRankReward() {
    if (paying_ || !rankListDic) return;
    // One reading for the whole loop, so boards with the same end time are judged alike.
    const int32_t now = Now();
    int total = 0;
    bool ended = false;
    for (const auto& [id, board] : *rankListDic) {
        if (!board) {
            ended = true;  // an empty entry of a damaged record: the phase is over
            continue;
        }
        if (now < board->endTime) continue;
        // Each board is rounded by itself before the sum: two boards with 5 likes pay 2 + 2 = 4,
        // not 5.
        if (board->playerScore != 0)
            total = BoardRules::AddScore(total, PayoutForLikes(board->playerScore));
        ended = true;
    }
    if (!ended) return;
    // An ended phase that pays 0 opens no popup and goes straight to SettlePaid.
    if (total > 0) {
        // Set before the slot is called, because landed does nothing without it and might run
        // before the slot returns.
        paying_ = true;
        const std::function<void()> landed = [] {
            OOTDRankManager* self = OOTDRankManager::Instance();
            // The flag lets landed settle once; a second call would otherwise skip a whole phase.
            if (!self->paying_) return;
            self->paying_ = false;
            self->SettlePaid();
        };
        const bool opened = CommonData::Instance()->ootdShow == std::string("B")
                                ? OOTDLinks::OOTDReward2SetShow(total, landed)
                                : OOTDLinks::OOTDRewardSetShow(total, landed);
        // From here the popup credits the diamonds, and the phase waits for landed with paying_
        // still set.
        if (opened) return;
        // No popup: the reward is credited here, never lost.
        CurrencyData::Instance()->Add(CurrencyType::Diamond, total);
        // Cleared before settling, so a late landed from a popup that answered false returns at
        // once.
        paying_ = false;
    }
    SettlePaid();
}

void OOTDRankManager::SettlePaid() {
    StartPhase(true);
    // Sent after StartPhase, so that listeners rebuilding now read the new phase and its fresh
    // boards.
    OOTDLinks::PhaseStarted();
}

int OOTDRankManager::ReceiveRankRewardAndUpdate() const {
    if (!rankListDic || paying_) return 0;
    const int32_t now = Now();
    bool ended = false;
    for (const auto& [id, board] : *rankListDic) {
        if (!board || now < board->endTime) continue;
        // One such board decides the answer at once, so the map's order does not matter. An ended
        // board with 4 likes leads to -1, although it would still pay 2.
        if (board->playerScore >= kBadgeLikes) return 1;
        ended = true;
    }
    return ended ? -1 : 0;
}

std::shared_ptr<OOTDRankManager::OOTDRankListData> OOTDRankManager::GetRankListData(
    int phase) const {
    if (!rankListDic) return nullptr;
    const auto* board = rankListDic->Get(phase);
    // Hands out shared ownership, so the board outlives a StartPhase that clears the map while a
    // caller still uses it.
    return board ? *board : nullptr;
}

bool OOTDRankManager::GetIsDayTag(int tagId) const {
    const auto* ootd = GlobalExcelData::ootdData.get();
    const auto* tags = GlobalExcelData::tagData.get();
    if (!ootd || !tags || !ootd->GetootdExcelItem(rankPhase)) return false;
    const tagExcelItem* tag = tags->GettagExcelItem(tagId);
    return tag && tag->tagType == 0;
}

int OOTDRankManager::LastPhase() {
    const auto* ootd = GlobalExcelData::ootdData.get();
    // Takes the last row's id without searching, so the table must be sorted by id. StartPhase
    // steps by one, so the ids must also run from 1 without gaps.
    return ootd && !ootd->items.empty() ? ootd->items.back().id : 0;
}

int OOTDRankManager::PreviousPhase() const {
    // With last phase 7, phase 4 gives 3 and phase 1 gives 7; without rows phase 1 gives 0.
    return rankPhase - 1 >= 1 ? rankPhase - 1 : LastPhase();
}

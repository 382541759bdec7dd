/*
 * Runs the ranking boards of one phase at a time: it opens them from the event theme table, adds
 * points after duels, pays the ended ones and starts the next phase when none is left. Init loads
 * the phase, index and boards before it makes sure that boards exist. StartPhase makes the save
 * record share the map in rankListDic, so board changes reach the record directly and need only a
 * Save. A payout passes from ReceiveRankReward through the popup or a direct credit to
 * SettlePaidBoards, and paying_ keeps a second one from starting meanwhile.
 */
#include "game/pk/RankManager.h"

#include <string>
#include <utility>

#include "engine/core/Format.h"
#include "engine/i18n/Localization.h"
#include "engine/log/Log.h"
#include "game/data/BoardRules.h"
#include "game/data/CommonData.h"
#include "game/data/CurrencyData.h"
#include "game/data/PersistentDataManager.h"
#include "game/pk/RankLinks.h"
#include "game/resources/EaseUse.h"
#include "game/services/GameServicesManager.h"
#include "game/tables/GlobalExcelData.h"
#include "game/time/TimeTool.h"

namespace {

PersistentDataJson& Record() {
    return PersistentDataManager::Instance()->Data();
}

int32_t Now() {
    return TimeTool::GetCurrentLocalTimeStamp();
}

// A missing table counts as 0 rows, which makes the range checks on rankIndex fall back to 0.
int EventThemeCount() {
    const auto* themes = GlobalExcelData::eventThemeData.get();
    return themes ? static_cast<int>(themes->items.size()) : 0;
}

std::vector<std::pair<int, int>> RewardsOf(int rankingId) {
    std::vector<std::pair<int, int>> rewards;
    if (const auto* ranking = GlobalExcelData::rankingData.get())
        ranking->TryGetRewards(rankingId, rewards);
    return rewards;
}

void UnlockRole(const char* role) {
    for (const std::string& id : GameServicesManager::AchievementIds(role))
        GameServicesManager::UnlockAchievement(id);
}

// The places are nested: rank 1 unlocks all three roles, rank 3 the top three and top ten, rank 11
// none.
void UnlockRankAchievements(int rank) {
    if (rank < 1) return;  // no place on the board
    if (rank == 1) UnlockRole(RankManager::kFirstPlaceRole);
    if (rank <= 3) UnlockRole(RankManager::kTopThreeRole);
    if (rank <= 10) UnlockRole(RankManager::kTopTenRole);
}

}  // namespace

void RankManager::Init() {
    LoadPlayerData();
    EnsureBoards();
}

void RankManager::LoadPlayerData() {
    rankPhase = BoardRules::ReadPrefInt(kPhaseKey, kDefaultPhase, 3);
    // Any other number would hold no board ever again.
    if (rankPhase < 1 || rankPhase > kPhaseCount) {
        eng::Log::Warning(eng::Format("[RankManager] phase {0} is not 1 to 3; phase 3", rankPhase));
        rankPhase = 3;
    }
    rankIndex = BoardRules::ReadPrefInt(kIndexKey, kDefaultIndex, 2);
    // Only the lower bound is handled here; the upper one depends on the table's row count and is
    // applied after the boards exist.
    if (rankIndex < 0) rankIndex = 0;
    rankListDic = Record().rankListDic;
}

// Group "B" goes through the conversion, which changes the group to "A", so later starts take the
// normal path. A null map and an empty one both open the current phase without advancing it.
void RankManager::EnsureBoards() {
    if (CommonData::Instance()->ThemeABTest == std::string("B")) {
        ConvertOldBoards();
        return;
    }
    if (!rankListDic) {
        rankListDic = std::make_shared<PersistentDataJson::RankBoards>();
        rankListDic->reserve(2);
        StartPhase(false);
    } else if (rankListDic->empty()) {
        StartPhase(false);
    }
    if (rankIndex >= EventThemeCount()) rankIndex = 0;
}

// With advance, the phase and index move on and wrap before any board is made: with 6 rows, phase
// 3 and index 5 become phase 1 and index 0. This has to precede the loop below, which picks rows
// by the new rankPhase.
void RankManager::StartPhase(bool advance) {
    if (!rankListDic) rankListDic = std::make_shared<PersistentDataJson::RankBoards>();
    const int rows = EventThemeCount();
    if (advance) {
        rankPhase = rankPhase + 1 > kPhaseCount ? 1 : rankPhase + 1;
        rankListDic->clear();
        EaseUse::SetPrefsData(kPhaseKey, std::to_string(rankPhase));
        rankIndex = rankIndex + 1 >= rows ? 0 : rankIndex + 1;
        EaseUse::SetPrefsData(kIndexKey, std::to_string(rankIndex));
        // A payout's duel entries were for the boards that went.
        entryTimes_.clear();
    }
    // One timestamp serves all boards of the phase, so boards with equal EventTime end at the same
    // moment.
    const int32_t now = Now();
    if (const auto* themes = GlobalExcelData::eventThemeData.get())
        for (const EventThemeExcelItem& row : themes->items)
            if (row.eventType == rankPhase) InitRankListInfo(row, -1, now);
    Record().rankListDic = rankListDic;
    PersistentDataManager::Instance()->Save();
}

void RankManager::InitRankListInfo(const EventThemeExcelItem& row, int hours) {
    InitRankListInfo(row, hours, Now());
}

// An hours value of -1 means the row's own EventTime; any other value replaces it.
void RankManager::InitRankListInfo(const EventThemeExcelItem& row, int hours, int32_t now) {
    if (!rankListDic) {
        rankListDic = std::make_shared<PersistentDataJson::RankBoards>();
        Record().rankListDic = rankListDic;
    }
    // The reference points into the map, so a new board is stored by the assignment below, and an
    // existing one is reset in place for everyone who holds it.
    std::shared_ptr<RankListData>& board = (*rankListDic)[row.id];
    if (!board) board = std::make_shared<RankListData>();
    BoardRules::ResetBoard(
        *board, row.id, BoardRules::EndTime(now, hours == -1 ? row.EventTime : hours), kBoardRows);
    BuildRows(board->rankDataList);
}

void RankManager::BuildRows(std::shared_ptr<RowList>& list) {
    const auto* ranking = GlobalExcelData::rankingData.get();
    // An empty list for the reference to bind to when the table is missing.
    static const std::vector<RankingExcelItem> kNoRows;
    const std::vector<RankingExcelItem>& rows = ranking ? ranking->items : kNoRows;
    if (rows.empty())
        eng::Log::Error("[RankManager] the Ranking table has no rows; the board is empty");
    BoardRules::FillRows(
        list, rows, "Ranking", std::to_string(CurrencyData::Instance()->HeadIconId()),
        eng::Localization::Translate(kPlayerNameTerm),
        [](RankItemData& row, const RankingExcelItem& source) {
            row.isVip = BoardRules::Draw(0, 100) < source.VipChance;
        },
        [](RankItemData& row, const RankingExcelItem& source) {
            if (row.id == kPlayerRowId) row.isVip = true;
            *row.rewards = RewardsOf(source.id);
        });
}

// A later entry for the same board replaces the earlier time, so RankListChange judges by the
// latest duel begun.
void RankManager::NoteEntry(int eventId) {
    entryTimes_.insert_or_assign(eventId, Now());
}

void RankManager::RankListChange(int eventId, int points) {
    const std::shared_ptr<RankListData> board = GetRankListData(eventId);
    if (!board) return;
    // A board is paid by the score it has at its end; only a duel begun before the end
    // may still add to it.
    if (Now() >= board->endTime) {
        // With an end at 1000, a duel entered at 990 and finished at 1030 still scores; one
        // entered at 1000, or with no noted entry, does not.
        const int32_t* entered = entryTimes_.Get(eventId);
        if (!entered || *entered >= board->endTime) {
            eng::Log::Warning(eng::Format(
                "[RankManager] board {0} has ended; a duel entered after its end scores nothing",
                eventId));
            return;
        }
    }
    board->playerScore = BoardRules::AddScore(board->playerScore, points);
    RowList* rows = board->rankDataList.get();
    // The player's score is already added at this point, so a damaged row list only skips the
    // rivals' gains and the new ranking. All rows are checked before the first is changed, because
    // the loop below dereferences each one.
    if (!rows || rows->size() != kBoardRows) return;
    for (const auto& row : *rows)
        if (!row) return;
    const auto* ranking = GlobalExcelData::rankingData.get();
    for (const auto& row : *rows) {
        if (row->id == kPlayerRowId) {
            // Copied from the board instead of added to, so the row and the board cannot drift
            // apart.
            row->score = board->playerScore;
            continue;
        }
        const RankingExcelItem* source = ranking ? ranking->GetRankingExcelItem(row->id) : nullptr;
        if (!source) continue;
        row->score = BoardRules::AddScore(
            row->score,
            BoardRules::RivalGain(source->PointUpChance, source->PointUpAmount,
                                  "Ranking row " + std::to_string(source->id) + " PointUpAmount"));
    }
    // Ranking comes after all scores have changed, and rewards are looked up by the row's new
    // place, not by its id.
    BoardRules::ReRank(*rows, kBoardRows, board->playerRank,
                       [](RankItemData& row) { *row.rewards = RewardsOf(row.rank); });
}

int RankManager::CompareScoreDescending(const RankItemData& a, const RankItemData& b) {
    return BoardRules::CompareScoreDescending(a, b);
}

// Gives trophies first, then diamonds. The first matching bound wins, so the tests must stay in
// ascending order: rank 25 gives 250 diamonds, rank 26 gives 100.
std::array<int, 2> RankManager::RewardForRank(int rank) {
    if (rank == 1) return {5, 1500};
    if (rank == 2) return {3, 1000};
    if (rank == 3) return {2, 600};
    if (rank <= 10) return {0, 400};  // 4 to 10, and any rank below 1
    if (rank <= 25) return {0, 250};
    if (rank <= 50) return {0, 100};
    return {0, 50};
}

// Adds all ended boards into one reward: ranks 1 and 12, both with a score, give 5 trophies and
// 1500 + 250 = 1750 diamonds. Ids are only collected in the loop, since erasing there would
// disturb the iteration.
void RankManager::ReceiveRankReward() {
    if (paying_) return;
    if (!rankListDic) return;
    const int32_t now = Now();
    int trophies = 0;
    int diamonds = 0;
    std::vector<int> ended;
    for (const auto& [id, board] : *rankListDic) {
        if (!board) {
            ended.push_back(id);  // an empty entry of a damaged record just goes
            continue;
        }
        if (now < board->endTime) continue;
        // A board without points pays nothing but is still removed as ended.
        if (board->playerScore != 0) {
            const std::array<int, 2> reward = RewardForRank(board->playerRank);
            trophies = BoardRules::AddScore(trophies, reward[0]);
            diamonds = BoardRules::AddScore(diamonds, reward[1]);
        }
        ended.push_back(id);
        UnlockRankAchievements(board->playerRank);
    }
    if (ended.empty()) {
        // A phase without boards would never end by itself.
        if (rankListDic->empty()) SettlePaidBoards(ended);
        return;
    }
    if (trophies > 0 || diamonds > 0) {
        // Set before the popup is asked, because landed does its work only while paying_ is true.
        paying_ = true;
        // The ids are captured by copy, as the local list is gone when the coins land. Clearing
        // paying_ on the first call makes a repeated call do nothing.
        const std::function<void()> landed = [ended] {
            RankManager* self = RankManager::Instance();
            if (!self->paying_) return;
            self->paying_ = false;
            self->SettlePaidBoards(ended);
        };
        if (RankLinks::ShowRankReward(trophies, diamonds, ended, rankPhase, landed)) return;
        // No popup: the reward is credited here, never lost.
        CurrencyData::Instance()->Add(CurrencyType::Trophy, trophies);
        CurrencyData::Instance()->Add(CurrencyType::Diamond, diamonds);
        // From here on, a late call of landed returns at once, so the boards are not settled
        // twice.
        paying_ = false;
    }
    SettlePaidBoards(ended);
}

// The phase advances only when no board remains. StartPhase saves by itself, so the other branch
// needs its own Save, and BoardsChanged comes last so that listeners find the new state.
void RankManager::SettlePaidBoards(const std::vector<int>& ids) {
    if (!rankListDic) rankListDic = std::make_shared<PersistentDataJson::RankBoards>();
    for (int id : ids) rankListDic->erase(id);
    // A board that ended while the coins flew stays for the next look, which pays it.
    if (rankListDic->empty()) {
        StartPhase(true);
    } else {
        PersistentDataManager::Instance()->Save();
    }
    RankLinks::BoardsChanged();
}

// Changes nothing and only reports: 1 when an ended board has points to pay, -1 when the ended
// boards have none, 0 when none has ended or a payout is running. The -1 has to wait for the whole
// loop, since a later board may still give 1.
int RankManager::ReceiveRankRewardAndUpdate() const {
    if (!rankListDic || paying_) return 0;
    const int32_t now = Now();
    bool ended = false;
    for (const auto& [id, board] : *rankListDic) {
        if (!board || now < board->endTime) continue;
        if (board->playerScore != 0) return 1;
        ended = true;
    }
    return ended ? -1 : 0;
}

// Pays each board that has points at its current rank, ended or not, because all of them are
// dropped below. The amounts are credited directly, without the popup, and the phase stays the
// same.
void RankManager::ConvertOldBoards() {
    if (rankListDic && !rankListDic->empty()) {
        int trophies = 0;
        int diamonds = 0;
        for (const auto& [id, board] : *rankListDic) {
            if (!board || board->playerScore == 0) continue;
            const std::array<int, 2> reward = RewardForRank(board->playerRank);
            trophies = BoardRules::AddScore(trophies, reward[0]);
            diamonds = BoardRules::AddScore(diamonds, reward[1]);
        }
        if (trophies > 0) CurrencyData::Instance()->Add(CurrencyType::Trophy, trophies);
        if (diamonds > 0) CurrencyData::Instance()->Add(CurrencyType::Diamond, diamonds);
    }
    CommonData::Instance()->ThemeABTest = "A";
    EaseUse::SetPrefsData(CommonData::kThemeABTestKey, "A");
    if (rankListDic) {
        rankListDic->clear();
    } else {
        rankListDic = std::make_shared<PersistentDataJson::RankBoards>();
        rankListDic->reserve(2);
    }
    StartPhase(false);
    if (rankIndex >= EventThemeCount()) rankIndex = 0;
}

// Null stands for both a missing map and an unknown id, so callers need one test.
std::shared_ptr<RankManager::RankListData> RankManager::GetRankListData(int eventId) const {
    if (!rankListDic) return nullptr;
    const auto* board = rankListDic->Get(eventId);
    return board ? *board : nullptr;
}

// Tests only the key, so an entry whose board is null counts here, although GetRankListData gives
// null for it.
bool RankManager::HasRankingStart(int eventId) const {
    return rankListDic && rankListDic->contains(eventId);
}

std::shared_ptr<RankManager::RankListData> RankManager::GetRankingStartData() const {
    if (!rankListDic || rankListDic->empty()) return nullptr;
    return rankListDic->begin()->second;
}

// Reads the save record instead of rankListDic; after StartPhase both refer to the same map.
std::vector<int> RankManager::GetRankingStartDataList() const {
    return BoardIds(PersistentDataManager::Instance()->Data());
}

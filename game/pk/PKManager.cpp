/*
 * Runs the duel's model, from dressing both sides to settling the result. The player's permitted
 * outfit and a randomly drawn opponent are scored piece by piece from the slot and dress-up
 * tables, and the totals decide win, lose or draw. Settling moves the counters, streaks,
 * achievements and gift stock, and shifts the odds used for later opponents. Order matters:
 * ThemeID must be set before the opponent is drawn, both outfits before scoring, and scoring must
 * come before settling, which reads the player's score.
 */
#include "game/pk/PKManager.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/data/CommonData.h"
#include "game/data/CurrencyData.h"
#include "game/data/OutfitText.h"
#include "game/data/PersistentDataManager.h"
#include "game/dress/DressManager.h"
#include "game/resources/AssetsPath.h"
#include "game/services/AnalyticsController.h"
#include "game/services/GameServicesManager.h"
#include "game/tables/GlobalExcelData.h"
#include "game/tables/StringUtility.h"

namespace {

// A whole number in [min, max).
int Draw(int min, int max) {
    // Without a current world the draw falls back to min, which is still a legal value as long as
    // the range is not empty. Callers that index a list check its size first.
    eng::World* world = eng::World::Current();
    return world ? world->random().Range(min, max) : min;
}

PersistentDataJson& Record() {
    return PersistentDataManager::Instance()->Data();
}

const SlotExcelItem* SlotRow(int slot) {
    const auto* table = GlobalExcelData::slotData.get();
    return table ? table->GetSlotExcelItem(slot) : nullptr;
}

const DressUpExcelItem* DressRow(int id) {
    const auto* table = GlobalExcelData::dressupData.get();
    return table ? table->GetDressUpExcelItem(id) : nullptr;
}

// A missing table comes back as an empty string, just like an empty parameter, so callers have a
// single failure case to handle.
std::string GlobalParam(const char* key) {
    const auto* globals = GlobalExcelData::globalExcelData.get();
    return globals ? globals->GetParam1(key) : std::string();
}

// The duel points of a piece of that unlock kind in that slot.
int KindPoints(const SlotExcelItem& slot, int unlockType) {
    switch (unlockType) {
        case DressManager::kFree:
            return slot.ScoreFree;
        case DressManager::kReward:
            return slot.ScoreAD;
        default:
            return slot.ScoreDiamond;
    }
}

// The category of a slot row: mainType 1 to 4 as index 0 to 3, or none (logged).
std::optional<size_t> Category(const SlotExcelItem& slot) {
    if (slot.mainType >= 1 && slot.mainType <= PKManager::kCategoryCount)
        return static_cast<size_t>(slot.mainType - 1);
    eng::Log::Error(eng::Format(
        "[PKManager] slot {0} has mainType {1}, not 1 to 4; its points count in no category",
        slot.id, slot.mainType));
    return std::nullopt;
}

void UnlockRole(const char* role) {
    for (const std::string& id : GameServicesManager::AchievementIds(role))
        GameServicesManager::UnlockAchievement(id);
}

// A streak achievement holds the best streak reached: the game services only count up,
// so a broken streak is never reported as a negative step.
void ReportStreak(const char* role, int streak) {
    for (const std::string& id : GameServicesManager::AchievementIds(role))
        GameServicesManager::SetStepsAtLeast(id, streak);
}

// The "_"-separated People ids of an opponent list; pieces that are not ids are logged
// and left out.
std::vector<int> PeopleIds(std::string_view cell) {
    std::vector<int> ids;
    if (cell.empty()) return ids;
    for (std::string_view piece : StringUtility::Split(cell, '_')) {
        if (std::optional<int> id = OutfitText::ParseValue(piece))
            ids.push_back(*id);
        else
            eng::Log::Error(
                eng::Format("[PKManager] \"{0}\" in an opponent list is not a People id", piece));
    }
    return ids;
}

// An outfit of 26 empty slots.
DressRoleData EmptyOutfit() {
    // Stores -1 in each slot instead of leaving the map empty; the scoring loops read -1 as
    // nothing worn and skip it.
    DressRoleData outfit;
    for (int slot = 1; slot <= OutfitText::kSlotCount; ++slot)
        outfit.dressData().insert_or_assign(slot, -1);
    return outfit;
}

}  // namespace

// The factor falls by one per cell from the centre: offset 0 gives 5, -1 or 1 gives 4, -2 or 2
// gives 3, and -3 or 3 gives 2. The cap at 3 keeps a larger offset from paying less than 2.
int PKEndResult::BarFactor(int barIndex) {
    return 5 - std::min(std::abs(barIndex), 3);
}

// Creates the statistics on first use, so callers need no null check and can write through the
// reference straight into the saved record.
GameStatistical& PKManager::Statistics() {
    auto& stats = Record().gameStatistical;
    if (!stats) stats = std::make_shared<GameStatistical>();
    return *stats;
}

// --- the duel's two sides ----------------------------------------------------------------

void PKManager::Init() {
    // Starts from a new outfit so that nothing worn in an earlier duel stays on beside the default
    // pieces.
    dressRoleData = DressRoleData();
    const std::string outfit = GlobalParam("Default_dressup");
    if (outfit.empty())
        eng::Log::Error("[PKManager] Globals \"Default_dressup\" is empty; the duel starts bare");
    dressRoleData.InitData(outfit);
}

// Must run before PKLoading is built, because its Init copies this avatar and name into the
// splash. The avatar is drawn first, so it is set even when there is no name to pick.
void PKManager::InitNPCData() {
    NPCHeadIconId = GetRandomNPCHeadIconId();
    const auto* names = GlobalExcelData::randomNameData.get();
    if (!names || names->items.empty()) {
        eng::Log::Error("[PKManager] the RandomName table has no rows; the opponent has no name");
        NPCName.clear();
        return;
    }
    const int pick = Draw(0, static_cast<int>(names->items.size()));
    NPCName = names->items[static_cast<size_t>(pick)].Name;
}

int PKManager::GetRandomNPCHeadIconId() {
    const int own = CurrencyData::Instance()->HeadIconId();
    // An own avatar outside the numbered range can't clash with the opponent's, so the full range
    // is drawn.
    if (own < 1 || own > kAvatarCount) return Draw(1, kAvatarCount + 1);
    // Draws from one value fewer than there are avatars and steps over the player's own, which
    // keeps the others equally likely without redrawing. With own at 7, a draw of 6 stays 6, 7
    // becomes 8 and 19 becomes 20.
    const int r = Draw(1, kAvatarCount);  // 1 to 19
    return r < own ? r : r + 1;
}

// Sets the outfit that CalculateScore duels with. It is separate from the one in DressManager,
// which LiveScore reads while the player is still dressing.
void PKManager::SetPlayerOutfit(const DressRoleData& edited) {
    dressRoleData = DressManager::Instance()->GetPermittedCopy(edited);
}

// Draws x from 0 to 99 against the stored low-opponent chance, then picks one People id from the
// low or high list of the theme's row. With a chance of 30, x from 0 to 29 takes the low list and
// 30 to 99 the high one; 0 never gives the low list and 100 always does.
void PKManager::SetRandomCharacterB(int mode) {
    const int x = Draw(0, 100);
    std::string_view list;
    bool found = false;
    if (mode == kRankingMode) {
        const int chance = PersistentDataManager::Instance()->GetLowProbability(ThemeID);
        const auto* themes = GlobalExcelData::eventThemeData.get();
        if (const auto* row = themes ? themes->GetEventThemeExcelItem(ThemeID) : nullptr) {
            list = x < chance ? row->opponentLow : row->opponentHigh;
            found = true;
        }
    } else {
        const int chance = Statistics().pkLowProbability;
        // The "B" setting switches to the second pair of lists, in the theme cycle only; ranking
        // themes have a single pair.
        const bool second = CommonData::Instance()->pkRealOpponent.value_or("") == "B";
        const auto* themes = GlobalExcelData::themeData.get();
        if (const auto* row = themes ? themes->GetThemeExcelItem(ThemeID) : nullptr) {
            if (second)
                list = x < chance ? row->opponentLow2 : row->opponentHigh2;
            else
                list = x < chance ? row->opponentLow : row->opponentHigh;
            found = true;
        }
    }

    // Emptied before the checks below, so each early return leaves a bare opponent and not the one
    // from the previous duel.
    npcDressRoleData = EmptyOutfit();
    if (!found) {
        eng::Log::Error(eng::Format(
            "[PKManager] duel theme {0} (mode {1}) has no row; the opponent wears nothing", ThemeID,
            mode));
        return;
    }
    const std::vector<int> ids = PeopleIds(list);
    if (ids.empty()) {
        eng::Log::Error(
            eng::Format("[PKManager] duel theme {0} (mode {1}) has an empty opponent "
                        "list; the opponent wears nothing",
                        ThemeID, mode));
        return;
    }
    // An id listed twice is twice as likely: "12_12_30" gives 12 in two draws out of three.
    const int people = ids[static_cast<size_t>(Draw(0, static_cast<int>(ids.size())))];
    const auto* peopleTable = GlobalExcelData::peopleData.get();
    const PeopleExcelItem* row = peopleTable ? peopleTable->GetPeopleExcelItem(people) : nullptr;
    if (!row) {
        eng::Log::Error(eng::Format(
            "[PKManager] opponent {0} has no People row; the opponent wears nothing", people));
        return;
    }
    npcDressRoleData = DressRoleData();
    npcDressRoleData.InitData(row->InitialDressUp);
}

// Builds an opponent slot by slot instead of taking a People row: a weighted row names the slots,
// some of them get video or paid pieces and the rest get free ones. The early returns leave the
// current opponent outfit as it was.
void PKManager::SetRandomCharacterA() {
    const auto* table = GlobalExcelData::characterAData.get();
    if (!table || table->items.empty()) return;
    int total = 0;
    for (const auto& row : table->items) total += row.chance;
    if (total <= 0) return;

    // Walks the rows, taking each weight off x until it drops below zero. With weights 50, 30 and
    // 20, x = 60 becomes 10 after the first row and -20 after the second, so the second is chosen.
    int x = Draw(0, total);
    const random_characterAExcelItem* chosen = &table->items.back();
    for (const auto& row : table->items) {
        x -= row.chance;
        if (x < 0) {
            chosen = &row;
            break;
        }
    }

    std::vector<int> slots;
    for (std::string_view piece : StringUtility::Split(chosen->randType, '#')) {
        if (piece.empty()) continue;
        if (std::optional<int> slot = OutfitText::ParseValue(piece))
            slots.push_back(*slot);
        else
            eng::Log::Error(eng::Format("[PKManager] random_characterA {0}: \"{1}\" is not a slot",
                                        chosen->id, piece));
    }
    // Slot 1 is kept out of the pool, so it can't get a video or paid piece; if the row lists it,
    // the last loop gives it a free one.
    std::vector<int> pool;
    for (int slot : slots)
        if (slot != 1) pool.push_back(slot);
    // Shuffles by swapping the last of the first n entries with a random one among them, so taking
    // slots from the front below is a random choice without repeats.
    for (int n = static_cast<int>(pool.size()); n >= 2; --n)
        std::swap(pool[static_cast<size_t>(n - 1)], pool[static_cast<size_t>(Draw(0, n))]);

    // The amounts are cut to the pool size, video first, so the loops can't index past its end.
    // With 5 slots, adAmount 3 and diamondAmount 4, 3 slots get video pieces and 2 get paid ones.
    const size_t video = std::min(static_cast<size_t>(std::max(chosen->adAmount, 0)), pool.size());
    const size_t paid =
        std::min(static_cast<size_t>(std::max(chosen->diamondAmount, 0)), pool.size() - video);
    DressManager* dm = DressManager::Instance();
    npcDressRoleData = DressRoleData();
    auto& map = npcDressRoleData.dressData();
    for (size_t i = 0; i < video; ++i)
        map.insert_or_assign(pool[i], dm->GetRandomDressBySlotID(pool[i], DressManager::kReward));
    for (size_t i = video; i < video + paid; ++i)
        map.insert_or_assign(pool[i], dm->GetRandomDressBySlotID(pool[i], -1));
    // Runs last because it fills only the slots that the two loops above left unset.
    for (int slot : slots)
        if (!map.Get(slot))
            map.insert_or_assign(slot, dm->GetRandomDressBySlotID(slot, DressManager::kFree));
}

// --- scoring -----------------------------------------------------------------------------

int PKManager::PlayerPiecePoints(int slot, int id) {
    const SlotExcelItem* slotRow = SlotRow(slot);
    const DressUpExcelItem* row = DressRow(id);
    if (!slotRow || !row) {
        eng::Log::Error(eng::Format(
            "[PKManager] the player's piece {0} in slot {1} has no row; it scores nothing", id,
            slot));
        return 0;
    }
    // A permitted piece scores by its own unlock kind; otherwise the slot's rental score from
    // DressManager stands in for it.
    DressManager* dm = DressManager::Instance();
    return dm->IsDressPermitted(id) ? KindPoints(*slotRow, row->UnlockType)
                                    : dm->GetRentalScore(slot);
}

// Rebuilds both totals and the per-category lists from zero, so it can be repeated after an outfit
// change without adding up twice.
void PKManager::CalculateScore() {
    PlayerScore = NPCScore = 0;
    PlayerScoreList.assign(kCategoryCount, 0);
    NPCScoreList.assign(kCategoryCount, 0);

    // The opponent by each piece's kind: it owns whatever it wears.
    for (const auto& [slot, id] : npcDressRoleData.dressData()) {
        if (id == -1) continue;
        const SlotExcelItem* slotRow = SlotRow(slot);
        const DressUpExcelItem* row = DressRow(id);
        if (!slotRow || !row) {
            eng::Log::Error(eng::Format(
                "[PKManager] the opponent's piece {0} in slot {1} has no row; it scores nothing",
                id, slot));
            continue;
        }
        const int points = KindPoints(*slotRow, row->UnlockType);
        // The total is raised before the category is looked up, so a piece whose slot has a bad
        // mainType still counts in the total.
        NPCScore += points;
        if (auto k = Category(*slotRow)) NPCScoreList[*k] += points;
    }

    // The player by what the player may wear: a piece the player may not wear (a video
    // piece not owned included) scores what the last permitted outfit wears in its slot.
    for (const auto& [slot, id] : dressRoleData.dressData()) {
        if (id == -1) continue;
        const int points = PlayerPiecePoints(slot, id);
        PlayerScore += points;
        if (const SlotExcelItem* slotRow = SlotRow(slot))
            if (auto k = Category(*slotRow)) PlayerScoreList[*k] += points;
    }

    // Applies until the first duel of either mode is settled, since SettleResult raises
    // pkAllCount. Only the total is replaced; the opponent's category points stay as worn.
    if (CommonData::Instance()->pkFirstWin.value_or("") == "B" && Statistics().pkAllCount == 0)
        NPCScore = kFirstDuelNpcScore;
}

// Compares the totals alone, not the categories. SettleResult may still turn the outcome into a
// draw.
int PKManager::GetResult() const {
    if (PlayerScore > NPCScore) return kWin;
    if (PlayerScore < NPCScore) return kLose;
    return kDraw;
}

void PKManager::ReportScoreAchievement() const {
    if (PlayerScore >= 100) UnlockRole(kScore100Role);
}

// Scores the outfit being edited in DressManager and leaves PlayerScore and the category lists
// untouched. logMissing lets only one of the two callers report pieces without a row.
int PKManager::LiveScore(bool logMissing) {
    DressManager* dm = DressManager::Instance();
    int score = 0;
    for (const auto& [slot, id] : dm->dressRoleData.dressData()) {
        if (id == -1) continue;
        const SlotExcelItem* slotRow = SlotRow(slot);
        if (!slotRow) continue;
        const DressUpExcelItem* row = DressRow(id);
        if (!row) {
            if (logMissing)
                eng::Log::Error(eng::Format(
                    "[PKManager] the player's piece {0} in slot {1} has no row; it scores nothing",
                    id, slot));
            continue;
        }
        // While dressing, free and video pieces count by their kind whether owned or not;
        // only a paid piece the player may not wear counts what the last permitted outfit
        // wears there. The save (CalculateScore) duels only what the player may wear.
        switch (row->UnlockType) {
            case DressManager::kFree:
            case DressManager::kReward:
                score += KindPoints(*slotRow, row->UnlockType);
                break;
            default:
                score += dm->IsOwnedOrRented(id) ? slotRow->ScoreDiamond : dm->GetRentalScore(slot);
                break;
        }
    }
    return score;
}

int PKManager::GetDressScore() {
    const int score = LiveScore(true);
    eng::Log::Info("score: " + std::to_string(score));
    return score;
}

// Tells whether the outfit being edited reaches the minimum score, with the minimum itself
// counting as reached. An unreadable minimum gives false for every score.
bool PKManager::IsOver() {
    const int score = LiveScore(false);
    const std::string text = GlobalParam("PK_minScore");
    const std::optional<int> minimum = OutfitText::ParseValue(text);
    if (!minimum)
        eng::Log::Error("[PKManager] Globals \"PK_minScore\" is not a whole number: \"" + text +
                        "\"; no outfit reaches it");
    eng::Log::Info("score: " + std::to_string(score) + " flag: " + text);
    return minimum && score >= *minimum;
}

// Both slots 3 and 4 must hold something other than their table default; one slot still at its
// default is enough to refuse.
bool PKManager::IsCanSave() {
    const DressManager* dm = DressManager::Instance();
    for (int slot : {3, 4}) {
        const SlotExcelItem* row = SlotRow(slot);
        const std::optional<int> fallback =
            row ? OutfitText::ParseValue(row->DefaultItem) : std::nullopt;
        if (!fallback) {
            eng::Log::Error(eng::Format(
                "[PKManager] slot {0} has no single default piece; the outfit cannot be saved",
                slot));
            return false;
        }
        if (dm->GetDressID(slot) == *fallback) return false;
    }
    return true;
}

// SettleResult hands PlayerDressUp to analytics for wins and losses, so refresh it here before
// settling.
void PKManager::GetNowDressString() {
    PlayerDressUp = OutfitText::Join(DressManager::Instance()->dressRoleData.dressData());
}

// --- the result --------------------------------------------------------------------------

void PKManager::AddGift(int giftId) {
    auto& gifts = Record().giftList;
    if (!gifts) gifts = std::make_shared<PersistentDataJson::IntList>();
    // A short list is grown to full length first, keeping its counts, because the id is used
    // directly as an index below. Callers must pass an id from 0 to kGiftCount - 1.
    if (gifts->size() < static_cast<size_t>(kGiftCount)) {
        eng::Log::Warning(eng::Format(
            "[PKManager] the gift stock holds {0} entries, not {1}; the missing ones start at 0",
            gifts->size(), kGiftCount));
        gifts->resize(static_cast<size_t>(kGiftCount), 0);
    }
    int& count = (*gifts)[static_cast<size_t>(giftId)];
    // Stops at INT_MAX, as a further increment would overflow a signed int.
    if (count < INT_MAX) ++count;
}

// The bounds are cumulative, so the odds are the gaps between them: 35% for gift 1, 40% for gift
// 2, 20% for gift 3 and 5% for gift 4.
int PKManager::RandomWinGiftId() {
    const int x = Draw(0, 100);
    if (x < 35) return 1;
    if (x < 75) return 2;
    if (x < 95) return 3;
    return 4;
}

// The three rolls are independent, so the same gift can come up more than once. Each goes both
// into this duel's list for the result screen and into the saved stock.
void PKManager::RollWinGifts() {
    for (int i = 0; i < 3; ++i) {
        const int id = RandomWinGiftId();
        NowGiftList.push_back(id);
        AddGift(id);
    }
}

// Eases the next draws after a loss and hardens them after a win by moving the chance that
// SetRandomCharacterB tests; a draw changes nothing. The ranking mode keeps one chance per theme,
// the cycle a single one for all its themes.
void PKManager::AdjustLowOpponentChance(int result, int mode) {
    if (result != kWin && result != kLose) return;
    if (mode == kRankingMode) {
        auto& list = Record().LowProbabilityList;
        int* chance = list ? list->Get(ThemeID) : nullptr;
        // A theme without a stored chance is left alone; no entry is created for it here.
        if (!chance) return;
        *chance = result == kLose ? std::min(*chance + 20, 100) : std::max(*chance - 10, 0);
        return;
    }
    int& chance = Statistics().pkLowProbability;
    // The steps stop at 0 and 100: 60 becomes 80 after a loss, 85 becomes 100, and 5 becomes 0
    // after a win.
    if (result == kLose)
        chance = chance >= 80 ? 100 : chance + 20;
    else
        chance = std::max(chance - 10, 0);
}

// Call it once per duel: every call raises the counters and adds gifts again. Gifts go into the
// stock at once, while diamonds and the trophy are only returned for the result screen to pay out.
PKEndResult PKManager::SettleResult(int result, int mode) {
    PKEndResult end;
    end.pkMode = mode;
    // These amounts hold for a loss and a draw alike; a win overwrites both below.
    end.rewardDiamond = kLoseDiamonds;
    end.rewardTrophy = 0;
    end.rewardSource = "PK";
    NowGiftList.clear();

    GameStatistical& stats = Statistics();
    // A replay skips this step but still counts as a duel played on the next line.
    if (!isResetNowPK) PersistentDataManager::Instance()->AddPKThemeID();
    ++stats.pkAllCount;

    // The final result is fixed here, before any reward or counter that depends on it. The forced
    // draw overrides even a win, and an unknown value becomes a loss so that the branches below
    // cover every case.
    if (CommonData::Instance()->isPKDraw) result = kDraw;
    if (result != kWin && result != kLose && result != kDraw) {
        eng::Log::Error(
            eng::Format("[PKManager] result {0} is not 0, 1 or 2; it counts as a loss", result));
        result = kLose;
    }
    end.pkResult = result;

    const bool ranking = mode == kRankingMode;
    const char* gameName = ranking ? "ranking" : "PK";
    // Bound by reference, so the shared win and loss code below changes the streak of the mode
    // just played and leaves the other mode's alone.
    int& streak = ranking ? stats.themeWinStreak : stats.pkWinStreak;
    const char* streakRole = ranking ? kRankingStreakRole : kPKStreakRole;

    if (result == kWin) {
        RollWinGifts();
        if (ranking) {
            ++stats.themeWinAllCount;
            GameServicesManager::IncrementAchievements(kRankingWins3Role, 1);
            GameServicesManager::IncrementAchievements(kRankingWins10Role, 1);
        } else {
            ++stats.pkWinAchieveCount;
            GameServicesManager::IncrementAchievements(kPKWins3Role, 1);
            GameServicesManager::IncrementAchievements(kPKWins10Role, 1);
        }
        ++streak;
        // Reported after the increment, so the win just settled is part of the streak.
        ReportStreak(streakRole, streak);
        AnalyticsController::Analyticsgame_complete(gameName, ThemeID, -1, PlayerDressUp, 0,
                                                    PlayerScore);
        end.rewardDiamond = kWinDiamonds;
        end.rewardTrophy = 1;
        ++stats.pkWinCount;
        ++stats.pkWinAllCount;
        // A mode's win achievements unlock by that mode's own wins.
        const int wins = ranking ? stats.themeWinAllCount : stats.pkWinAchieveCount;
        // Both thresholds include the named win: the third and the tenth unlock, and later wins
        // repeat the unlock call.
        if (wins > 2) UnlockRole(ranking ? kRankingWins3Role : kPKWins3Role);
        if (wins >= 10) UnlockRole(ranking ? kRankingWins10Role : kPKWins10Role);
    } else {
        if (result == kDraw) UnlockRole(kDrawRole);
        // A draw ends the streak just as a loss does. The drop is not reported, as the achievement
        // keeps the best streak.
        streak = 0;
        NowGiftList.push_back(kDrawGift);
        AddGift(kDrawGift);
        if (result == kLose) {
            AnalyticsController::Analyticsgame_fail(gameName, ThemeID, -1, 0, PlayerScore,
                                                    PlayerDressUp);
            stats.isFirstPKLose = false;
        }
    }

    // Uses the settled result, so a forced draw leaves the opponent odds as they were.
    AdjustLowOpponentChance(result, mode);

    if (ranking) {
        UnlockRole(kRankingDuelRole);
        // The flag is cleared together with the request, so the sign panel is added for the first
        // ranking duel only, whatever its result.
        if (stats.isFirstTheme) {
            stats.isFirstTheme = false;
            CommonData::Instance()->AddPanel(6, AssetsPath::SignPanel, std::nullopt);
        }
        end.rewardSource = "ranking";
        // The model's one call on the ranking boards.
        PKLinks::RankListChange(ThemeID, PlayerScore);
    } else {
        UnlockRole(kPKDuelRole);
    }
    return end;
}

// Makes SettleResult skip AddPKThemeID for as long as the flag stays set; nothing in Reset or
// Clean turns it off.
void PKManager::StartReplay() {
    isResetNowPK = true;
}

// Wipes the scores and the opponent's identity but keeps both outfits, ThemeID and the gift list.
// The category lists end up empty, not zeroed, so run CalculateScore before indexing them again.
void PKManager::Reset() {
    PlayerScore = NPCScore = 0;
    PlayerScoreList.clear();
    NPCScoreList.clear();
    NPCName.clear();
    NPCHeadIconId = 0;
}

// Drops the player's outfit only; Init puts the default one back on.
void PKManager::Clean() {
    dressRoleData = DressRoleData();
}

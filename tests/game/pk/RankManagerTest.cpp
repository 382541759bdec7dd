// The ranking boards on the game's own tables: a fresh install's boards, a duel's score and
// the rivals' gains, the re-rank, the phases, the payout by rank with its achievements,
// the boards going only once the prize has landed, late scores, and the earlier build's
// conversion.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/StandIns.h"
#include "game/data/BoardRules.h"
#include "game/data/CommonData.h"
#include "game/data/CurrencyData.h"
#include "game/data/JsonRecord.h"
#include "game/data/PersistentDataManager.h"
#include "game/pk/PKManager.h"
#include "game/pk/RankLinks.h"
#include "game/pk/RankManager.h"
#include "game/resources/EaseUse.h"
#include "game/services/GameServicesManager.h"
#include "game/services/PellixController.h"
#include "game/tables/GlobalExcelData.h"
#include "game/tables/StringUtility.h"
#include "game/time/TimeTool.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/game/ServiceReports.h"

using testsupport::LogCapture;

namespace {

// Ties each ranking achievement to a short id, so a test reads a payout's unlocks back as text
// such as "unlock top3".
constexpr const char* kAchievements =
    R"({"rankingFirst":["first"],"rankingTop3":["top3"],"rankingTop10":["top10"]})";
constexpr int kHour = 3600;

// What the reward popup's stand-in was asked.
struct Popup {
    int trophies = 0;
    int diamonds = 0;
    // The boards this one payout covers, including ended ones that earned nothing.
    std::vector<int> ids;
    int phase = 0;
    // Kept uncalled until a test runs Land. Until then the payout counts as unfinished and the
    // boards stay stored.
    std::function<void()> landed;
};

class RankManagerTest : public testsupport::WorldTest {
protected:
    // Sets up in a fixed order. The tables and the achievement text go in before the services
    // start, and the popup and the link are installed before any manager runs. The log is cleared
    // last, so reports hold only what the test itself caused, and start becomes the base from
    // which board ends are worked out.
    RankManagerTest() {
        world->resources().SetRoot(std::string(PACKAGED_DATA_DIR) + "/Resources");
        GlobalExcelData::LoadConfigDataTable();
        world->resources().AddText(GameServicesManager::kSettingsName, kAchievements);
        PersistentDataManager::Instance()->Init();
        PellixController::Init();
        GameServicesManager::InitGameServices();
        InstallPopup();
        RankLinks::BoardsChanged.Install([this] { ++boardsChanged; });
        Step();
        log().Clear();
        start = TimeTool::GetCurrentLocalTimeStamp();
    }

    void InstallPopup() {
        // Only records the request and answers true. It credits nothing and does not call landed,
        // so a test can look at the state between the payout and the landing.
        RankLinks::ShowRankReward.Install([this](int trophies, int diamonds,
                                                 const std::vector<int>& ids, int phase,
                                                 std::function<void()> landed) {
            popups.push_back({trophies, diamonds, ids, phase, std::move(landed)});
            return true;
        });
    }

    // Fetched anew on every call, because tests drop the manager with SetInstance(nullptr) to play
    // a new launch. A reference kept across that would not be the new manager.
    static RankManager& rm() { return *RankManager::Instance(); }
    static PersistentDataJson& record() { return PersistentDataManager::Instance()->Data(); }
    static eng::platform::CallLog& log() { return eng::platform::StandIns().log(); }
    static int Diamonds() { return CurrencyData::Instance()->Diamond(); }
    static int Trophies() { return CurrencyData::Instance()->Trophy(); }
    static std::vector<std::string> Reports() { return testsupport::AchievementReports(); }

    // The boards' ids in the manager's map, in its order.
    static std::vector<int> BoardIds() {
        std::vector<int> ids;
        // The map pointer can be null, which gives an empty list here rather than a crash.
        if (rm().rankListDic)
            for (const auto& [id, board] : *rm().rankListDic) ids.push_back(id);
        return ids;
    }
    // The boards' ids of the record as it was last saved.
    static std::vector<int> SavedBoardIds() {
        // Parses the stored text into a separate record, so a change that was made in memory but
        // not saved does not show up here.
        PersistentDataJson saved;
        std::string error;
        const std::string text = EaseUse::GetPrefsData(PersistentDataManager::kPrefsKey, "");
        // No board has the id -1, so an absent or unreadable record cannot be mistaken for a saved
        // record with an empty map.
        if (text.empty() || !JsonRecord::Read(text, saved, &error)) return {-1};
        std::vector<int> ids;
        if (saved.rankListDic)
            for (const auto& [id, board] : *saved.rankListDic) ids.push_back(id);
        return ids;
    }
    static RankManager::RankListData& Board(int id) {
        auto board = rm().GetRankListData(id);
        EXPECT_TRUE(board) << "no board " << id;
        // Gives the function something to refer to when the board is missing: the expectation
        // above fails and the test goes on without dereferencing null.
        static RankManager::RankListData none;
        return board ? *board : none;
    }
    // The player's standing on a board as a payout reads it.
    static void Played(int id, int score, int rank) {
        // Writes the board's fields directly, without a re-rank. The score replaces the old one,
        // and the rows and the player's own row keep what they had, so score and rank need not
        // agree with them.
        Board(id).playerScore = score;
        Board(id).playerRank = rank;
    }
    // Sets the wall clock in either direction and runs no frame. Tests pass times based on start,
    // so they count on the local time stamp and these UTC seconds agreeing.
    void At(int32_t seconds) { wall().SetUtcSeconds(seconds); }
    // Lands the last popup's coins.
    void Land() {
        ASSERT_FALSE(popups.empty());
        // The popup stays in the list afterwards, so a test can land the same prize twice.
        popups.back().landed();
    }

    std::vector<Popup> popups;
    // Counts the boards-changed notices: one for each removal of paid boards or start of a new
    // phase that a payout brings about.
    int boardsChanged = 0;
    int32_t start = 0;
};

// --- a fresh install -------------------------------------------------------------------

TEST_F(RankManagerTest, AFreshInstallBuildsPhaseThreesBoardsAndWritesNoPhaseKeys) {
    rm().Init();
    EXPECT_EQ(rm().rankPhase, 3);
    EXPECT_EQ(rm().rankIndex, 2);
    EXPECT_EQ(BoardIds(), (std::vector<int>{15, 16}));
    // Compares pointers, not contents. Manager and record share one map, so saving the record
    // stores the boards without a copy step.
    EXPECT_EQ(rm().rankListDic, record().rankListDic);  // the very map of the record
    EXPECT_EQ(SavedBoardIds(), (std::vector<int>{15, 16}));
    // The starting phase and index live in memory only. The keys are written when a phase is
    // advanced, so until then a relaunch arrives at the same defaults.
    EXPECT_FALSE(world->prefs().HasKey(RankManager::kPhaseKey));
    EXPECT_FALSE(world->prefs().HasKey(RankManager::kIndexKey));

    const auto& themes = *GlobalExcelData::eventThemeData;
    const auto& ranking = *GlobalExcelData::rankingData;
    std::set<std::string> names;
    for (const auto& row : GlobalExcelData::randomNameData->items) names.insert(row.Name);
    for (int id : {15, 16}) {
        SCOPED_TRACE(id);
        const RankManager::RankListData& board = Board(id);
        EXPECT_EQ(board.id, id);
        // The table gives the length in hours and the board stores an absolute second. Phase
        // three's 96 hours make start + 345600.
        EXPECT_EQ(board.endTime, start + themes.GetEventTime(id) * kHour);
        EXPECT_EQ(board.playerRank, 100);
        EXPECT_EQ(board.playerScore, 0);
        ASSERT_EQ(board.rankDataList->size(), 100u);
        // The player is the row with id 0 and starts last, behind 99 rivals taken from the Ranking
        // table.
        const auto& player = *board.rankDataList->back();
        EXPECT_EQ(player.id, 0);
        EXPECT_EQ(player.rank, 100);
        EXPECT_EQ(player.score, 0);
        EXPECT_TRUE(player.isVip);
        EXPECT_EQ(player.avatar, std::to_string(record().headIconId));
        // Stops before the player's row, which has no source row in the table. Writing i + 1 <
        // size also avoids the wrap that size - 1 would have on an empty list.
        for (size_t i = 0; i + 1 < board.rankDataList->size(); ++i) {
            const auto& row = *(*board.rankDataList)[i];
            const RankingExcelItem& source = ranking.items[i];
            EXPECT_EQ(row.id, source.id);
            EXPECT_EQ(row.rank, source.id);
            EXPECT_EQ(row.score, source.PointInterval);
            EXPECT_EQ(names.count(row.name.value_or("")), 1u) << row.name.value_or("");
            // Underscores are put around both sides so that only a whole entry matches: "_1_" is
            // not found in "_11_2_", though a bare "1" would be. A missing avatar is looked up as
            // "x".
            EXPECT_NE(("_" + source.RandomAvatar + "_").find("_" + row.avatar.value_or("x") + "_"),
                      std::string::npos);
            std::vector<std::pair<int, int>> rewards;
            ranking.TryGetRewards(source.id, rewards);
            EXPECT_EQ(*row.rewards, rewards);
        }
    }
}

TEST_F(RankManagerTest, StoredBoardsAreKeptAndAnIndexPastTheTableWrapsInMemory) {
    rm().Init();
    Played(15, 120, 7);
    // Played changes memory only, so the record has to be saved before the next launch is played
    // by dropping the manager and reading the record again.
    PersistentDataManager::Instance()->Save();
    EaseUse::SetPrefsData(RankManager::kIndexKey, "6");
    RankManager::SetInstance(nullptr);
    PersistentDataManager::Instance()->Init();
    rm().Init();
    EXPECT_EQ(Board(15).playerScore, 120);
    EXPECT_EQ(Board(15).playerRank, 7);
    // The table has six places, 0 to 5, so the stored 6 wraps to 0. The key keeps its old text, as
    // loading does not write it back.
    EXPECT_EQ(rm().rankIndex, 0);
    EXPECT_EQ(EaseUse::GetPrefsData(RankManager::kIndexKey, ""), "6");
}

TEST_F(RankManagerTest, TheStoredPhaseIsReadAndOneOutsideOneToThreeIsPhaseThree) {
    // Covers the values just outside the range on both sides, 0 and 4, and a text that is no
    // number.
    const std::pair<const char*, int> cases[] = {{"1", 1}, {"2", 2}, {"0", 3}, {"4", 3}, {"x", 3}};
    for (auto [stored, phase] : cases) {
        SCOPED_TRACE(stored);
        EaseUse::SetPrefsData(RankManager::kPhaseKey, stored);
        // A fresh manager for each case, so the phase read for the last one cannot carry over.
        RankManager::SetInstance(nullptr);
        rm().LoadPlayerData();
        EXPECT_EQ(rm().rankPhase, phase);
    }
}

// A record without a board map, or a board without rows, gets them made.
TEST_F(RankManagerTest, AMissingMapOrRowListIsMade) {
    record().rankListDic = nullptr;
    rm().Init();
    ASSERT_TRUE(record().rankListDic);
    EXPECT_EQ(rm().rankListDic, record().rankListDic);
    EXPECT_EQ(BoardIds(), (std::vector<int>{15, 16}));
    // The board itself stays in the map. Restarting its phase has to notice the null list and fill
    // it before using it.
    Board(16).rankDataList = nullptr;
    rm().StartPhase(false);
    ASSERT_TRUE(Board(16).rankDataList);
    EXPECT_EQ(Board(16).rankDataList->size(), 100u);
}

// --- a duel's score ----------------------------------------------------------------------

// The board takes the points at any size; only a board of exactly 100 rows is re-ranked.
TEST_F(RankManagerTest, ADuelsScoreReRanksOnlyABoardOfExactlyAHundredRows) {
    rm().Init();
    // One row short, exact, and one row over, to pin the size check from both sides.
    for (size_t rows : {99u, 100u, 101u}) {
        SCOPED_TRACE(rows);
        // Restarts the phase's boards, so each round begins with 100 rows, no points and the
        // player at rank 100. The list is fetched after this, since a restart may replace it.
        rm().StartPhase(false);
        RankManager::RowList& list = *Board(15).rankDataList;
        while (list.size() > rows) list.erase(list.begin());
        // Adds at the front, which leaves the player's row at the back. The copy is a row of its
        // own; sharing the pointer would make one rival's gain show up in both.
        while (list.size() < rows)
            list.insert(list.begin(), std::make_shared<RankManager::RankItemData>(*list[0]));
        std::vector<int> before;
        for (const auto& row : list) before.push_back(row->score);

        rm().RankListChange(15, 85);
        EXPECT_EQ(Board(15).playerScore, 85);
        std::vector<int> after;
        for (const auto& row : list) after.push_back(row->score);
        // At 99 or 101 rows the points are still taken, but the rows keep their scores and the
        // player stays at rank 100.
        if (rows != 100) {
            EXPECT_EQ(after, before);
            EXPECT_EQ(Board(15).playerRank, 100);
            continue;
        }
        // Reading backwards in ascending order means the scores fall from first to last; equal
        // scores next to each other are allowed.
        EXPECT_TRUE(std::is_sorted(after.rbegin(), after.rend()));
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i]->rank, static_cast<int>(i) + 1);
            std::vector<std::pair<int, int>> rewards;
            GlobalExcelData::rankingData->TryGetRewards(list[i]->rank, rewards);
            EXPECT_EQ(*list[i]->rewards, rewards);
            // The player's row must carry the board's total, and the board's playerRank must be
            // the place that row ended up in.
            if (list[i]->id == 0) {
                EXPECT_EQ(list[i]->score, 85);
                EXPECT_EQ(Board(15).playerRank, list[i]->rank);
            }
        }
        // Every rival gained within its own bounds.
        for (const auto& row : list) {
            if (row->id == 0) continue;
            // A row keeps its id while its rank changes, so the id still finds the table row it
            // was made from and with it the score it started at.
            const RankingExcelItem* source =
                GlobalExcelData::rankingData->GetRankingExcelItem(row->id);
            const BoardRules::Gain gain = *BoardRules::ReadGain(source->PointUpAmount, "test");
            const int grew = row->score - source->PointInterval;
            // A rival may sit a duel out, hence zero. Otherwise the gain lies between its bounds,
            // both included.
            EXPECT_TRUE(grew == 0 || (grew >= gain.min && grew <= gain.max)) << row->id;
        }
    }
}

TEST_F(RankManagerTest, ScoresAddUpAndARivalWithoutARowNeverGains) {
    rm().Init();
    RankManager::RowList& list = *Board(16).rankDataList;
    list.front()->id = 555;  // no Ranking row
    const int stuck = list.front()->score;
    for (int duel = 0; duel < 20; ++duel) rm().RankListChange(16, 30);
    // Twenty duels of 30 points each add up: 20 * 30 = 600.
    EXPECT_EQ(Board(16).playerScore, 600);
    // The row is looked up by id, as the re-ranks may have moved it from the front.
    for (const auto& row : list) {
        if (row->id == 555) {
            EXPECT_EQ(row->score, stuck);
        }
    }
    rm().RankListChange(99, 30);  // no board: nothing
    EXPECT_EQ(rm().GetRankListData(99), nullptr);
    EXPECT_FALSE(rm().HasRankingStart(99));
}

// Each rival draws, in table order: the VIP chance, then its avatar, then its name.
TEST_F(RankManagerTest, RivalsDrawTheirVipMarkAvatarAndNameInThatOrder) {
    world->random().Seed(7);
    // A second generator with the same seed repeats the draws. The values match only if Init draws
    // nothing before board 15 and every rival takes exactly three draws in this order; one extra
    // draw would shift all that follow.
    eng::Random mirror(7);
    rm().Init();
    const auto& names = *GlobalExcelData::randomNameData;
    const auto& list = *Board(15).rankDataList;
    for (size_t i = 0; i < 5; ++i) {
        const RankingExcelItem& source = GlobalExcelData::rankingData->items[i];
        const std::vector<std::string> avatars =
            StringUtility::StringToStringArray(source.RandomAvatar, '_');
        const std::vector<int> nameIds = StringUtility::StringToIntArray(source.RandomName, '_');
        // The upper bound is exclusive, so the draw is 0 to 99. A chance of 30 is met by 0 to 29,
        // which is 30 draws in 100.
        const bool vip = mirror.Range(0, 100) < source.VipChance;
        const std::string avatar =
            avatars[static_cast<size_t>(mirror.Range(0, static_cast<int>(avatars.size())))];
        // Draws a position in the row's list of name ids, not an id; the id found there is then
        // looked up in the name table.
        const int nameId =
            nameIds[static_cast<size_t>(mirror.Range(0, static_cast<int>(nameIds.size())))];
        EXPECT_EQ(list[i]->isVip, vip) << i;
        EXPECT_EQ(list[i]->avatar, avatar) << i;
        EXPECT_EQ(list[i]->name, names.GetName(nameId)) << i;
    }
}

// --- late scores ---------------------------------------------------------------------------

TEST_F(RankManagerTest, AScoreAfterTheEndCountsOnlyForADuelEnteredBeforeIt) {
    rm().Init();
    const int32_t end = Board(15).endTime;
    struct Case {
        const char* name;
        int32_t entered;  // 0: never entered
        bool counts;
    };
    // The entry must lie strictly before the end: one second earlier counts, the end itself does
    // not.
    const Case cases[] = {
        {"entered an hour before the end", end - kHour, true},
        {"entered a second before the end", end - 1, true},
        {"entered at the end", end, false},
        {"never entered", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Entries are noted in the manager, so a new one forgets them. Without this the case that
        // never entered would profit from an earlier entry. The boards live in the record and
        // survive, which is why the score is set to zero below.
        RankManager::SetInstance(nullptr);
        rm().Init();
        Board(15).playerScore = 0;
        if (c.entered) {
            // The clock goes back to the moment of entry first, because NoteEntry is given only
            // the board and takes the time from the clock.
            At(c.entered);
            rm().NoteEntry(15);
        }
        At(end + 60);
        LogCapture capture;
        rm().RankListChange(15, 40);
        EXPECT_EQ(Board(15).playerScore, c.counts ? 40 : 0);
        EXPECT_EQ(capture.Contains(eng::LogLevel::Warning, "board 15 has ended"), !c.counts);
    }
    At(end - 1);  // before the end nothing needs an entry
    rm().RankListChange(16, 5);
    EXPECT_EQ(Board(16).playerScore, 5);
}

// --- payouts -------------------------------------------------------------------------------

TEST_F(RankManagerTest, TheRewardOfEachRank) {
    struct Case {
        int rank, trophies, diamonds;
    };
    // The bands change at 3/4, 10/11, 25/26 and 50/51, and each edge is tested from both sides.
    // Ranks of zero or less fall into the band that ends at 10 and get 400 diamonds; ranks past
    // 100 get the last band's 50.
    const Case cases[] = {{-3, 0, 400}, {0, 0, 400},  {1, 5, 1500}, {2, 3, 1000}, {3, 2, 600},
                          {4, 0, 400},  {10, 0, 400}, {11, 0, 250}, {25, 0, 250}, {26, 0, 100},
                          {50, 0, 100}, {51, 0, 50},  {100, 0, 50}, {1000, 0, 50}};
    for (const Case& c : cases)
        EXPECT_EQ(RankManager::RewardForRank(c.rank), (std::array<int, 2>{c.trophies, c.diamonds}))
            << "rank " << c.rank;
}

TEST_F(RankManagerTest, EndedBoardsPayByRankThroughThePopupWithTheirAchievements) {
    struct Case {
        const char* name;
        int score15, rank15, score16, rank16;
        int trophies, diamonds;
        std::vector<std::string> reports;
    };
    // An unscored board adds nothing: 2nd place alone gives 1000 diamonds, not 1050. Scored boards
    // add up: 1500 for 1st and 100 for 30th make 1600. Better ranks unlock the wider achievements
    // too, and 11th is just outside the last.
    const Case cases[] = {
        {"2nd and an unplayed board", 85, 2, 0, 100, 3, 1000, {"unlock top3", "unlock top10"}},
        {"1st and 30th", 300, 1, 40, 30, 5, 1600, {"unlock first", "unlock top3", "unlock top10"}},
        {"11th", 60, 11, 0, 100, 0, 250, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RankManager::SetInstance(nullptr);
        // The record outlives the manager, so its boards are cleared and the clock is set back
        // before Init, which then builds new boards that end 96 hours after start.
        record().rankListDic->clear();
        popups.clear();
        At(start);
        rm().Init();
        Played(15, c.score15, c.rank15);
        Played(16, c.score16, c.rank16);
        const int diamonds = Diamonds(), trophies = Trophies();
        log().Clear();
        // This is the very second at which the boards end, and it already counts as ended.
        At(start + 96 * kHour);
        EXPECT_EQ(rm().ReceiveRankRewardAndUpdate(), 1);
        rm().ReceiveRankReward();
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].trophies, c.trophies);
        EXPECT_EQ(popups[0].diamonds, c.diamonds);
        // The unscored board is listed as well, since it has ended and has to go along with the
        // paid one.
        EXPECT_EQ(popups[0].ids, (std::vector<int>{15, 16}));
        EXPECT_EQ(popups[0].phase, 3);
        EXPECT_EQ(Reports(), c.reports);
        // The popup credits as its coins land; the manager credits nothing itself.
        EXPECT_EQ(Diamonds(), diamonds);
        EXPECT_EQ(Trophies(), trophies);
    }
}

TEST_F(RankManagerTest, BoardsEndedUnscoredPayNothingAndTheNextPhaseStartsAtOnce) {
    rm().Init();
    const int diamonds = Diamonds();
    At(start + 96 * kHour);
    // The answer -1 means that boards have ended but hold no prize.
    EXPECT_EQ(rm().ReceiveRankRewardAndUpdate(), -1);
    rm().ReceiveRankReward();
    EXPECT_TRUE(popups.empty());
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(Diamonds(), diamonds);
    EXPECT_EQ(rm().rankPhase, 1);
    EXPECT_EQ(BoardIds(), (std::vector<int>{11, 12}));
    // The new phase's 72 hours count from the moment it starts, here 96 hours in, so board 11 ends
    // 168 hours after start.
    EXPECT_EQ(Board(11).endTime, start + 96 * kHour + 72 * kHour);
    EXPECT_EQ(SavedBoardIds(), (std::vector<int>{11, 12}));
    EXPECT_EQ(boardsChanged, 1);
}

TEST_F(RankManagerTest, TheBadgeReadsEndedBoardsWithoutChangingThem) {
    rm().Init();
    // The answer is 0 while no board has ended, 1 when an ended board has points to pay for, and
    // -1 when the ended boards were not played.
    EXPECT_EQ(rm().ReceiveRankRewardAndUpdate(), 0);
    Played(16, 10, 50);
    At(start + 96 * kHour - 1);
    EXPECT_EQ(rm().ReceiveRankRewardAndUpdate(), 0);
    At(start + 96 * kHour);
    EXPECT_EQ(rm().ReceiveRankRewardAndUpdate(), 1);
    Board(16).playerScore = 0;
    EXPECT_EQ(rm().ReceiveRankRewardAndUpdate(), -1);
    EXPECT_EQ(BoardIds(), (std::vector<int>{15, 16}));
    rm().ReceiveRankReward();
    EXPECT_EQ(rm().ReceiveRankRewardAndUpdate(), 0);  // the next phase runs
}

TEST_F(RankManagerTest, PhasesRunThreeOneTwoThreeAndTheIndexWraps) {
    rm().Init();
    struct Step {
        int phase, index;
        std::vector<int> boards;
    };
    // The phase goes round in threes while the index counts on by itself through six places, so
    // after 5 the index is 0 and the phase is 1.
    const Step steps[] = {{1, 3, {11, 12}}, {2, 4, {13, 14}}, {3, 5, {15, 16}}, {1, 0, {11, 12}}};
    for (const Step& s : steps) {
        rm().StartPhase(true);
        EXPECT_EQ(rm().rankPhase, s.phase);
        EXPECT_EQ(rm().rankIndex, s.index);
        EXPECT_EQ(BoardIds(), s.boards);
        EXPECT_EQ(EaseUse::GetPrefsData(RankManager::kPhaseKey, ""), std::to_string(s.phase));
        EXPECT_EQ(EaseUse::GetPrefsData(RankManager::kIndexKey, ""), std::to_string(s.index));
    }
}

TEST_F(RankManagerTest, StartingWithoutAdvancingResetsThePhasesBoardsAndKeepsOthers) {
    rm().Init();
    Played(15, 50, 40);
    // The second argument is the board's length in hours. It overrides nothing in the table and
    // adds board 11 beside the running phase.
    rm().InitRankListInfo(*GlobalExcelData::eventThemeData->GetEventThemeExcelItem(11), 2);
    EXPECT_EQ(Board(11).endTime, start + 2 * kHour);
    At(start + 10);
    rm().StartPhase(false);
    // The map keeps the order in which boards were added, so 11 comes after 15 and 16. Restarting
    // the phase resets its own two boards in place.
    EXPECT_EQ(BoardIds(), (std::vector<int>{15, 16, 11}));
    EXPECT_EQ(Board(15).playerScore, 0);
    // The end is worked out again from the current clock, so it moves by the 10 seconds that have
    // passed.
    EXPECT_EQ(Board(15).endTime, start + 10 + 96 * kHour);
    EXPECT_EQ(rm().GetRankingStartData(), rm().GetRankListData(15));
    EXPECT_EQ(rm().GetRankingStartDataList(), (std::vector<int>{15, 16, 11}));
}

// --- mended: never unpaid, and the boards go once the prize is in -----------------------

// One phase whose boards end 48 h and 72 h after its start: each is paid at the first look
// after its own end, and the phase moves on only once both have gone.
TEST_F(RankManagerTest, EachBoardIsPaidAfterItsOwnEndAndThePhaseWaitsForTheLast) {
    rm().Init();
    Board(15).endTime = start + 48 * kHour;
    Board(16).endTime = start + 72 * kHour;
    Played(15, 100, 2);
    Played(16, 90, 30);

    At(start + 49 * kHour);
    rm().ReceiveRankReward();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].ids, std::vector<int>{15});
    EXPECT_EQ(popups[0].diamonds, 1000);
    Land();
    // Landing removes only the boards that this payout covered. One board is still running, so the
    // phase stays at 3.
    EXPECT_EQ(BoardIds(), std::vector<int>{16});
    EXPECT_EQ(SavedBoardIds(), std::vector<int>{16});
    EXPECT_EQ(rm().rankPhase, 3);
    rm().RankListChange(16, 5);  // still running: it takes scores
    EXPECT_EQ(Board(16).playerScore, 95);
    // The score just added re-ranked the board and moved the player. The rank is set back so that
    // the payout below is that of rank 30, 100 diamonds.
    Board(16).playerRank = 30;

    At(start + 72 * kHour);
    rm().ReceiveRankReward();
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[1].ids, std::vector<int>{16});
    EXPECT_EQ(popups[1].diamonds, 100);
    Land();
    EXPECT_EQ(rm().rankPhase, 1);
    EXPECT_EQ(BoardIds(), (std::vector<int>{11, 12}));
    // One notice for the removal of board 15 and one for the start of the next phase.
    EXPECT_EQ(boardsChanged, 2);
}

TEST_F(RankManagerTest, TheBoardsStayStoredUntilThePrizesCoinsHaveLanded) {
    rm().Init();
    Played(15, 100, 1);
    At(start + 96 * kHour);
    rm().ReceiveRankReward();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_TRUE(rm().IsPaying());
    // Since the stored record still has the boards, a launch that follows now can pay the prize
    // again.
    EXPECT_EQ(SavedBoardIds(), (std::vector<int>{15, 16}));
    EXPECT_EQ(rm().rankPhase, 3);
    EXPECT_EQ(BoardIds(), (std::vector<int>{15, 16}));
    EXPECT_EQ(boardsChanged, 0);
    // The boards have ended with points, yet the answer is 0 while a payout is under way, so the
    // badge does not offer the same prize twice.
    EXPECT_EQ(rm().ReceiveRankRewardAndUpdate(), 0);
    rm().ReceiveRankReward();  // a call meanwhile pays nothing
    EXPECT_EQ(popups.size(), 1u);

    CurrencyData::Instance()->Add(CurrencyType::Diamond, 1500);  // what the coins credit
    Land();
    EXPECT_FALSE(rm().IsPaying());
    EXPECT_EQ(rm().rankPhase, 1);
    EXPECT_EQ(SavedBoardIds(), (std::vector<int>{11, 12}));
    EXPECT_EQ(boardsChanged, 1);
    // Had this landing counted, the phase would have moved on to 2.
    Land();  // a second landing changes nothing
    EXPECT_EQ(rm().rankPhase, 1);
}

// Killed while the coins fly: the next launch finds the boards and pays once more, and only
// that payout is credited.
TEST_F(RankManagerTest, AKillBeforeTheCoinsLandRepaysOnce) {
    rm().Init();
    Played(16, 100, 3);
    PersistentDataManager::Instance()->Save();  // the duel's claim saves
    At(start + 96 * kHour);
    rm().ReceiveRankReward();
    ASSERT_EQ(popups.size(), 1u);

    // The next launch.
    RankManager::SetInstance(nullptr);
    PersistentDataManager::Instance()->Init();
    rm().Init();
    // Drops the first launch's popup, so the count below is that of the second launch alone. The
    // clock has not moved, and the boards are still past their end.
    popups.clear();
    rm().ReceiveRankReward();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].diamonds, 600);
    EXPECT_EQ(popups[0].trophies, 2);
    Land();
    rm().ReceiveRankReward();
    EXPECT_EQ(popups.size(), 1u);
    EXPECT_EQ(rm().rankPhase, 1);
}

TEST_F(RankManagerTest, WithoutAPopupThePrizeIsCreditedAtOnce) {
    // Takes out the handler that the fixture installed, so the link has nobody to call.
    RankLinks::ShowRankReward.Install(nullptr);
    rm().Init();
    Played(15, 100, 1);
    Played(16, 100, 51);
    const int diamonds = Diamonds(), trophies = Trophies();
    At(start + 96 * kHour);
    LogCapture capture;
    rm().ReceiveRankReward();
    // Rank 1 gives 1500 diamonds and rank 51 gives 50. The trophies come from rank 1 alone.
    EXPECT_EQ(Diamonds(), diamonds + 1550);
    EXPECT_EQ(Trophies(), trophies + 5);
    EXPECT_EQ(rm().rankPhase, 1);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "Rank.showRankReward"));
    // And the next phase's boards pay in their turn.
    Played(11, 10, 4);
    // With no coins to wait for, phase one began at hour 96, and its boards run for 72 hours from
    // there.
    At(start + 96 * kHour + 72 * kHour);
    rm().ReceiveRankReward();
    EXPECT_EQ(Diamonds(), diamonds + 1550 + 400);
    EXPECT_EQ(rm().rankPhase, 2);
}

// A board that ends while the coins of another fly stays for the next look.
TEST_F(RankManagerTest, ABoardEndingWhileTheCoinsFlyIsPaidAtTheNextLook) {
    rm().Init();
    Board(15).endTime = start + 48 * kHour;
    Board(16).endTime = start + 48 * kHour + 2;
    Played(15, 100, 2);
    Played(16, 100, 5);
    At(start + 48 * kHour);
    rm().ReceiveRankReward();
    // By now both boards have ended, but the landing goes by the ids of its own payout. Removing
    // every ended board here would lose board 16's prize, which has not been paid.
    At(start + 48 * kHour + 3);
    Land();
    EXPECT_EQ(BoardIds(), std::vector<int>{16});
    EXPECT_EQ(rm().rankPhase, 3);
    rm().ReceiveRankReward();
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[1].diamonds, 400);
}

// --- the earlier build's boards ----------------------------------------------------------

TEST_F(RankManagerTest, TheEarlierBuildsBoardsAreConvertedOnceAndOnlyUnderB) {
    struct Case {
        const char* abTest;
        bool converts;
    };
    for (const Case& c : {Case{"B", true}, Case{"A", false}, Case{"", false}}) {
        SCOPED_TRACE(c.abTest);
        RankManager::SetInstance(nullptr);
        record().rankListDic->clear();
        popups.clear();
        At(start);
        rm().Init();
        // The earlier build's boards: one ended, one running, one never played.
        const auto& themes = *GlobalExcelData::eventThemeData;
        // Ends one hour after start, so it is over at the two hours set below, while 15 and 16
        // still run.
        rm().InitRankListInfo(*themes.GetEventThemeExcelItem(11), 1);
        Played(15, 50, 2);   // 3 trophies, 1000 diamonds
        Played(16, 20, 30);  // 100 diamonds
        Played(11, 0, 100);  // nothing
        const int diamonds = Diamonds(), trophies = Trophies();
        At(start + 2 * kHour);
        EaseUse::SetPrefsData(RankManager::kIndexKey, "6");
        CommonData::Instance()->ThemeABTest = c.abTest;
        EaseUse::SetPrefsData(CommonData::kThemeABTestKey, c.abTest);
        log().Clear();
        RankManager::SetInstance(nullptr);
        rm().Init();
        // The conversion credits the prize directly: it asks for no popup and reports no
        // achievement.
        EXPECT_TRUE(popups.empty());
        EXPECT_TRUE(Reports().empty());
        EXPECT_EQ(rm().rankPhase, 3);
        EXPECT_EQ(rm().rankIndex, 0);  // past the table: wrapped in memory either way
        if (c.converts) {
            // Boards 15 and 16 are paid although they have not ended. Ranks 2 and 30 give 1000 +
            // 100 diamonds, and only rank 2 gives trophies.
            EXPECT_EQ(Trophies(), trophies + 3);
            EXPECT_EQ(Diamonds(), diamonds + 1100);
            // Changing the value to "A", in memory and in the store, is what keeps the conversion
            // from running again at the next launch.
            EXPECT_EQ(*CommonData::Instance()->ThemeABTest, "A");
            EXPECT_EQ(EaseUse::GetPrefsData(CommonData::kThemeABTestKey, ""), "A");
            EXPECT_EQ(BoardIds(), (std::vector<int>{15, 16}));
            EXPECT_EQ(Board(15).playerScore, 0);
            EXPECT_EQ(Board(15).endTime, start + 2 * kHour + 96 * kHour);
            EXPECT_EQ(SavedBoardIds(), (std::vector<int>{15, 16}));
            // Never again.
            Played(15, 50, 1);
            RankManager::SetInstance(nullptr);
            rm().Init();
            EXPECT_EQ(Trophies(), trophies + 3);
            EXPECT_EQ(Board(15).playerScore, 50);
        } else {
            EXPECT_EQ(Trophies(), trophies);
            EXPECT_EQ(Diamonds(), diamonds);
            // Nothing is converted, so even the ended board 11 stays in the map.
            EXPECT_EQ(BoardIds(), (std::vector<int>{15, 16, 11}));
            EXPECT_EQ(Board(15).playerScore, 50);
        }
    }
}

// The duel's result feeds the board through its link.
TEST_F(RankManagerTest, ARankingDuelsResultGoesIntoItsBoard) {
    rm().Init();
    // The duel's side reaches the boards only through this link, so the test connects the two
    // itself.
    PKLinks::RankListChange.Install(
        [](int id, int points) { RankManager::Instance()->RankListChange(id, points); });
    // The duel's theme id is also the id of the board that takes its points.
    PKManager::Instance()->ThemeID = 16;
    PKManager::Instance()->PlayerScore = 77;
    PKManager::Instance()->SettleResult(PKManager::kWin, PKManager::kRankingMode);
    EXPECT_EQ(Board(16).playerScore, 77);
    EXPECT_LT(Board(16).playerRank, 100);
}

}  // namespace

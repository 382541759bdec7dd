// The outfit-of-the-day boards on the game's own tables: the phases and their boards, the
// entry's likes, the rivals' drift, the payout of half the likes, the badge, and the next
// phase only once the prize has landed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/StandIns.h"
#include "game/data/CommonData.h"
#include "game/data/CurrencyData.h"
#include "game/data/JsonRecord.h"
#include "game/data/PersistentDataManager.h"
#include "game/ootd/OOTDLinks.h"
#include "game/ootd/OOTDRankManager.h"
#include "game/resources/EaseUse.h"
#include "game/tables/GlobalExcelData.h"
#include "game/time/TimeTool.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

using testsupport::LogCapture;

namespace {

// The clock and every end time here count in seconds, so a phase of 24 * kHour lasts 86400.
constexpr int kHour = 3600;

// Runs each test against the packaged tables, with the manager's outward links replaced by
// recorders. A popup is captured together with its landed callback, so a test decides when the
// coins arrive and can look at the state in between. Tests move time through At, counted from
// start.
class OOTDRankManagerTest : public testsupport::WorldTest {
protected:
    OOTDRankManagerTest() {
        world->resources().SetRoot(std::string(PACKAGED_DATA_DIR) + "/Resources");
        GlobalExcelData::LoadConfigDataTable();
        PersistentDataManager::Instance()->Init();
        // This recorder and the ones below capture this, so they may be called only while the
        // fixture is alive.
        OOTDLinks::RandomMomentsDataByTag.Install([this](const std::string& tag, bool reroll) {
            rerolls.push_back({tag, reroll});
        });
        // Returning true tells the manager that the popup took the prize. Nothing is credited here
        // and landed is kept uncalled, so the payout stays open until a test calls it.
        OOTDLinks::OOTDRewardSetShow.Install([this](int diamonds, std::function<void()> landed) {
            popups.push_back({"OOTDReward", diamonds, std::move(landed)});
            return true;
        });
        OOTDLinks::OOTDReward2SetShow.Install([this](int diamonds, std::function<void()> landed) {
            popups.push_back({"OOTDReward2", diamonds, std::move(landed)});
            return true;
        });
        OOTDLinks::PhaseStarted.Install([this] { ++phaseStarts; });
        Step();
        // Taken as the last step of the setup. Tests call Init without moving the clock first, so
        // a board made then ends at start + 86400.
        start = TimeTool::GetCurrentLocalTimeStamp();
    }

    struct Popup {
        std::string screen;
        int diamonds = 0;
        std::function<void()> landed;
    };

    static OOTDRankManager& om() { return *OOTDRankManager::Instance(); }
    static PersistentDataJson& record() { return PersistentDataManager::Instance()->Data(); }
    static int Diamonds() { return CurrencyData::Instance()->Diamond(); }
    // A missing board fails the test but does not stop it, so callers still get a reference, to
    // one shared blank board. For a real board the reference relies on the manager still holding
    // it after the local pointer is gone.
    static OOTDRankManager::OOTDRankListData& Board(int phase) {
        auto board = om().GetRankListData(phase);
        EXPECT_TRUE(board) << "no board " << phase;
        static OOTDRankManager::OOTDRankListData none;
        return board ? *board : none;
    }
    // Gives an empty list when there is no dictionary. The ids come in the dictionary's own order,
    // and the tests compare them with 1, 2, 3, 4 as they stand.
    static std::vector<int> BoardIds() {
        std::vector<int> ids;
        if (om().rankListDic)
            for (const auto& [id, board] : *om().rankListDic) ids.push_back(id);
        return ids;
    }
    // The record as it was last saved.
    static PersistentDataJson Saved() {
        // Parsed afresh from the stored text instead of taken from the live record, so a change
        // that was made but not saved shows up as a difference.
        PersistentDataJson saved;
        std::string error;
        EXPECT_TRUE(JsonRecord::Read(EaseUse::GetPrefsData(PersistentDataManager::kPrefsKey, ""),
                                     saved, &error))
            << error;
        return saved;
    }
    // The rivals' scores of a board by row id, and the player's.
    static std::vector<std::pair<int, int>> Rivals(int phase) {
        std::vector<std::pair<int, int>> out;
        for (const auto& row : *Board(phase).rankDataList)
            if (row->id != 0) out.emplace_back(row->id, row->score);
        // A re-rank reorders the rows. Pairs sort by id first, so two snapshots of the same rivals
        // line up index by index.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The player is the row with id 0. Its score is held apart from the board's playerScore, and
    // the two can differ when the board is not re-ranked. The -1 after a failure matches no score
    // the tests expect.
    static int PlayerRowScore(int phase) {
        for (const auto& row : *Board(phase).rankDataList)
            if (row->id == 0) return row->score;
        ADD_FAILURE() << "no player row";
        return -1;
    }
    // Sets an absolute time, not a step forward. Tests pass values built from start, which is a
    // local timestamp, so the sums hold only while local time and UTC agree in the test world.
    void At(int32_t seconds) { wall().SetUtcSeconds(seconds); }
    // Ends the running phase with the entry at these likes.
    void EndWithLikes(int likes) {
        om().RankListChange(likes);
        // The end second itself already counts as ended. This fits only a phase that began at
        // start; one begun later is still running at this time.
        At(start + 24 * kHour);
    }

    std::vector<std::pair<std::string, bool>> rerolls;
    std::vector<Popup> popups;
    int phaseStarts = 0;
    int32_t start = 0;
};

// --- phases and boards -------------------------------------------------------------------

TEST_F(OOTDRankManagerTest, AFreshInstallStartsPhaseOneWithABoardForEveryRow) {
    // A leftover entry id, there to show that starting the first phase clears it to -1.
    record().ootdMomentsID = 7;
    om().Init();
    EXPECT_EQ(om().rankPhase, 1);
    EXPECT_EQ(om().showHelpFlag, 0);
    EXPECT_FALSE(om().isOOTDPhotoFlag);
    // Phase one is held in memory without being stored; the key is written when a phase advances.
    EXPECT_FALSE(world->prefs().HasKey(OOTDRankManager::kPhaseKey));
    EXPECT_EQ(record().ootdMomentsID, -1);
    // Both pointers must name the same dictionary. Saving the record then saves the boards too,
    // with no copying between the two.
    EXPECT_EQ(om().rankListDic, record().ootdRankListDic);
    EXPECT_EQ(BoardIds(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(rerolls.empty());  // not advanced: the feed keeps its tags

    const PersistentDataJson saved = Saved();
    ASSERT_TRUE(saved.ootdRankListDic);
    EXPECT_EQ(saved.ootdRankListDic->size(), 4u);
    EXPECT_EQ(saved.ootdMomentsID, -1);

    const auto& table = *GlobalExcelData::ootdRankExcelData;
    for (int id : BoardIds()) {
        SCOPED_TRACE(id);
        const auto& board = Board(id);
        EXPECT_EQ(board.endTime, start + 24 * kHour);  // all boards end together
        EXPECT_EQ(board.playerRank, 100);
        EXPECT_EQ(board.playerScore, 0);
        // 99 rivals from the table and then the player, who starts last with rank 100 and score 0.
        ASSERT_EQ(board.rankDataList->size(), 100u);
        const auto& player = *board.rankDataList->back();
        EXPECT_EQ(player.id, 0);
        EXPECT_EQ(player.rank, 100);
        EXPECT_EQ(player.score, 0);
        EXPECT_EQ(player.avatar, std::to_string(record().headIconId));
        // Stops one short of the end to leave out the player's row. The rivals keep the table's
        // order, with the row id as first rank and PointInterval as first score.
        for (size_t i = 0; i + 1 < board.rankDataList->size(); ++i) {
            const auto& row = *(*board.rankDataList)[i];
            EXPECT_EQ(row.id, table.items[i].id);
            EXPECT_EQ(row.rank, table.items[i].id);
            EXPECT_EQ(row.score, table.items[i].PointInterval);
            EXPECT_FALSE(row.name.value_or("").empty());
        }
    }
}

TEST_F(OOTDRankManagerTest, StoredBoardsAndPhaseAreKept) {
    EaseUse::SetPrefsData(OOTDRankManager::kPhaseKey, "3");
    EaseUse::SetPrefsData(OOTDRankManager::kHelpFlagKey, "1");
    om().Init();
    EXPECT_EQ(om().rankPhase, 3);
    EXPECT_EQ(om().showHelpFlag, 1);
    om().RankListChange(12);
    // Set after Init, because Init made new boards here and cleared the entry on the way.
    record().ootdMomentsID = 4;
    PersistentDataManager::Instance()->Save();

    // Acts out a restart: the manager is dropped and the record is read back from storage. The
    // Save above has to come first, or the 12 likes and the entry id would be lost.
    OOTDRankManager::SetInstance(nullptr);
    PersistentDataManager::Instance()->Init();
    om().Init();
    EXPECT_EQ(Board(3).playerScore, 12);
    EXPECT_EQ(record().ootdMomentsID, 4);  // the running phase's entry stays

    // A new start resets every board field.
    Board(3).challengeCount = 5;
    Board(3).isUnlock = true;
    // With the list gone, the 100 rows expected below can only come from a rebuild, not from old
    // rows being reset.
    Board(3).rankDataList = nullptr;
    // Passing false restarts the boards and stays on the current phase.
    om().StartPhase(false);
    EXPECT_EQ(Board(3).challengeCount, 0);
    EXPECT_FALSE(Board(3).isUnlock);
    EXPECT_EQ(Board(3).playerRank, 100);
    ASSERT_TRUE(Board(3).rankDataList);
    EXPECT_EQ(Board(3).rankDataList->size(), 100u);
}

TEST_F(OOTDRankManagerTest, AStoredPhaseWithoutItsRowStartsPhaseOne) {
    // Two numbers outside the rows 1 to 4, and one text that is no number.
    for (const char* stored : {"0", "5", "x"}) {
        SCOPED_TRACE(stored);
        EaseUse::SetPrefsData(OOTDRankManager::kPhaseKey, stored);
        EaseUse::SetPrefsData(OOTDRankManager::kHelpFlagKey, stored);
        OOTDRankManager::SetInstance(nullptr);
        om().LoadPlayerData();
        EXPECT_EQ(om().rankPhase, 1);
        // The help flag is not checked against the table, so 0 and 5 are kept as stored, while x
        // reads as 0.
        EXPECT_EQ(om().showHelpFlag, std::string(stored) == "x" ? 0 : std::stoi(stored));
    }
}

TEST_F(OOTDRankManagerTest, AdvancingMovesToTheNextRowAndWrapsAfterTheLast) {
    struct Case {
        const char* ootdShow;
        int from, to;
        bool rerolled;
    };
    // Phase 4 has no row after it, so the next one is 1. Layouts A and B ask for a reroll of the
    // feed; C does not.
    const Case cases[] = {{"A", 1, 2, true},
                          {"B", 3, 4, true},
                          {"A", 4, 1, true},
                          {"C", 4, 1, false},
                          {"C", 2, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ootdShow) + " from " + std::to_string(c.from));
        CommonData::Instance()->ootdShow = c.ootdShow;
        EaseUse::SetPrefsData(OOTDRankManager::kPhaseKey, std::to_string(c.from));
        // A new manager is needed for Init to read the phase that was just stored.
        OOTDRankManager::SetInstance(nullptr);
        om().Init();
        om().RankListChange(30);
        record().ootdMomentsID = 9;
        rerolls.clear();
        // Five seconds on, so the new end time, start + 5 + 86400, cannot be mistaken for the one
        // set at start.
        At(start + 5);

        om().StartPhase(true);
        EXPECT_EQ(om().rankPhase, c.to);
        EXPECT_EQ(EaseUse::GetPrefsData(OOTDRankManager::kPhaseKey, ""), std::to_string(c.to));
        EXPECT_EQ(record().ootdMomentsID, -1);
        EXPECT_EQ(BoardIds(), (std::vector<int>{1, 2, 3, 4}));
        for (int id : BoardIds()) EXPECT_EQ(Board(id).endTime, start + 5 + 24 * kHour);
        EXPECT_EQ(Board(c.from).playerScore, 0);
        // The tag belongs to the phase being entered, not the one being left.
        const std::string tag = std::to_string(GlobalExcelData::ootdData->GetTagID(c.to));
        EXPECT_EQ(rerolls, c.rerolled ? (std::vector<std::pair<std::string, bool>>{{tag, true}})
                                      : (std::vector<std::pair<std::string, bool>>{}));
        EXPECT_EQ(Saved().ootdMomentsID, -1);
    }
}

TEST_F(OOTDRankManagerTest, ThePhaseBeforeWrapsToTheLastRow) {
    om().Init();
    EXPECT_EQ(OOTDRankManager::LastPhase(), 4);
    // The phase is set by hand, as the answer depends on the phase number and the table's last
    // row. Phase 1 has none before it and wraps to 4.
    for (auto [phase, before] : {std::pair{1, 4}, std::pair{2, 1}, std::pair{4, 3}}) {
        om().rankPhase = phase;
        EXPECT_EQ(om().PreviousPhase(), before) << phase;
    }
}

// --- likes and drift -------------------------------------------------------------------

TEST_F(OOTDRankManagerTest, TheEntrysLikesReplaceTheScoreAndMoveNoRival) {
    om().Init();
    const auto rivals = Rivals(1);
    om().RankListChange(5);
    EXPECT_EQ(Board(1).playerScore, 5);
    om().RankListChange(3);  // a recount: the new value, not the sum
    EXPECT_EQ(Board(1).playerScore, 3);
    EXPECT_EQ(PlayerRowScore(1), 3);
    EXPECT_EQ(Rivals(1), rivals);
    // Sorted, ranked from 1, the player's rank noted.
    const auto& list = *Board(1).rankDataList;
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i]->rank, static_cast<int>(i) + 1);
        // Equal scores may stand next to each other, so the order is checked as not rising instead
        // of strictly falling.
        if (i > 0) {
            EXPECT_GE(list[i - 1]->score, list[i]->score);
        }
        if (list[i]->id == 0) {
            EXPECT_EQ(Board(1).playerRank, list[i]->rank);
        }
    }
    // Enough likes lead the board.
    om().RankListChange(100000);
    EXPECT_EQ(Board(1).playerRank, 1);
    EXPECT_EQ(Board(2).playerScore, 0);  // only the current phase's board
}

// Re-ranking and drift need exactly 100 rows. With 99 or 101 the board's playerScore still becomes
// 40, but the player's row stays at 0 and the rank stays at its starting 100.
TEST_F(OOTDRankManagerTest, ABoardOfAnotherSizeTakesTheLikesButIsNeverReRanked) {
    om().Init();
    for (size_t rows : {99u, 101u}) {
        SCOPED_TRACE(rows);
        // Brings the list back to 100 rows, so the second round does not begin with the 99 left by
        // the first.
        om().StartPhase(false);
        // Rows are removed and added at the front, because the player's row stands at the back and
        // must survive. The added row is a separate copy of the first rival, not a second pointer
        // to it.
        auto& list = *Board(1).rankDataList;
        while (list.size() > rows) list.erase(list.begin());
        while (list.size() < rows)
            list.insert(list.begin(),
                        std::make_shared<OOTDRankManager::OOTDRankItemData>(*list[0]));
        om().RankListChange(40);
        EXPECT_EQ(Board(1).playerScore, 40);
        EXPECT_EQ(PlayerRowScore(1), 0);
        EXPECT_EQ(Board(1).playerRank, 100);
        const auto rivals = Rivals(1);
        // Calling without a number is the drift pass; with a number it sets the player's likes.
        for (int pass = 0; pass < 5; ++pass) om().RankListChange();
        EXPECT_EQ(Rivals(1), rivals);
    }
}

TEST_F(OOTDRankManagerTest, TenCurtainPassesLetOnlyTheCurrentBoardsRivalsDrift) {
    om().Init();
    om().RankListChange(8);
    (*Board(1).rankDataList)[0]->id = 555;  // no ootdRank row: never drifts
    const int stuck = (*Board(1).rankDataList)[0]->score;
    // Taken after the id was changed to 555, so this list and the later one hold the same ids and
    // can be compared by index.
    const auto before = Rivals(1);
    const auto other = Rivals(2);
    const auto& table = *GlobalExcelData::ootdRankExcelData;
    for (int pass = 0; pass < 10; ++pass) om().RankListChange();
    EXPECT_EQ(PlayerRowScore(1), 8);
    EXPECT_EQ(Board(1).playerScore, 8);
    EXPECT_EQ(Rivals(2), other);
    const auto after = Rivals(1);
    ASSERT_EQ(after.size(), before.size());
    // Drift is a matter of chance, so the test asks that at least one rival gained over the ten
    // passes, not that a given one did.
    bool moved = false;
    for (size_t i = 0; i < after.size(); ++i) {
        const auto [id, score] = after[i];
        const int grew = score - before[i].second;
        if (id == 555) {
            EXPECT_EQ(score, stuck);
            continue;
        }
        const auto* source = table.GetootdRankExcelItem(id);
        ASSERT_TRUE(source);
        EXPECT_GE(grew, 0) << id;
        moved = moved || grew > 0;
        // A chance of 0 in the table means the rival must not gain at all, however many passes
        // run.
        if (source->PointUpChance == 0) {
            EXPECT_EQ(grew, 0) << id;
        }
    }
    EXPECT_TRUE(moved);
}

// --- payout ---------------------------------------------------------------------------------

TEST_F(OOTDRankManagerTest, HalfTheLikesRoundedHalfToEven) {
    // Exact halves go to the even neighbour: 5 likes make 2.5 and pay 2, while 7 make 3.5 and pay
    // 4. One like makes 0.5 and pays nothing.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2},  {4, 2},  {5, 2},
                                         {6, 3}, {7, 4}, {9, 4}, {10, 5}, {11, 6}, {13, 6}};
    for (auto [likes, diamonds] : cases)
        EXPECT_EQ(OOTDRankManager::PayoutForLikes(likes), diamonds) << likes << " likes";
}

TEST_F(OOTDRankManagerTest, AnEndedPhasePaysThroughItsLayoutsPopup) {
    struct Case {
        const char* ootdShow;
        int likes;
        const char* screen;  // "": no popup
        int diamonds;
    };
    // Layout B has its own popup; A and C share the other. One like rounds to 0 diamonds, so that
    // case opens no popup, just like no likes at all.
    const Case cases[] = {{"A", 5, "OOTDReward", 2},
                          {"B", 7, "OOTDReward2", 4},
                          {"C", 11, "OOTDReward", 6},
                          {"B", 1, "", 0},
                          {"A", 0, "", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ootdShow) + " " + std::to_string(c.likes));
        CommonData::Instance()->ootdShow = c.ootdShow;
        OOTDRankManager::SetInstance(nullptr);
        // Without stored boards Init has to make new ones. The clock goes back to start before
        // that, so they end at start + 86400 again in each case.
        record().ootdRankListDic = nullptr;
        EaseUse::SetPrefsData(OOTDRankManager::kPhaseKey, "1");
        popups.clear();
        At(start);
        om().Init();
        // Set after Init, which would otherwise clear it along with making the boards.
        record().ootdMomentsID = 3;
        const int diamonds = Diamonds();
        EndWithLikes(c.likes);
        om().ReceiveRankReward();
        EXPECT_EQ(Diamonds(), diamonds);  // the popup credits as its coins land
        if (*c.screen) {
            ASSERT_EQ(popups.size(), 1u);
            EXPECT_EQ(popups[0].screen, c.screen);
            EXPECT_EQ(popups[0].diamonds, c.diamonds);
            // The entry stays for the popup to show until the coins are in.
            EXPECT_EQ(record().ootdMomentsID, 3);
            EXPECT_EQ(om().rankPhase, 1);
            popups[0].landed();
        } else {
            EXPECT_TRUE(popups.empty());
        }
        // Both ways end here: through landed when there is a prize, or at once within
        // ReceiveRankReward when there is none.
        EXPECT_EQ(om().rankPhase, 2);
        EXPECT_EQ(record().ootdMomentsID, -1);
        // The new phase begins when the old one is settled, at start + 24 hours, and runs 24 hours
        // from there.
        EXPECT_EQ(Board(2).endTime, start + 48 * kHour);
    }
}

TEST_F(OOTDRankManagerTest, NothingIsPaidBeforeTheEnd) {
    om().Init();
    om().RankListChange(40);
    // One second short of the end, the last moment at which the phase still counts as running.
    At(start + 24 * kHour - 1);
    om().ReceiveRankReward();
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(om().rankPhase, 1);
    EXPECT_EQ(Board(1).playerScore, 40);
}

// Likes counted after the end still count: the payout reads the board at the look.
TEST_F(OOTDRankManagerTest, LikesAfterTheEndStillCount) {
    om().Init();
    EndWithLikes(4);
    om().RankListChange(9);
    om().ReceiveRankReward();
    ASSERT_EQ(popups.size(), 1u);
    // 9 likes make 4.5 and pay 4. The 4 likes held when the phase ended would have paid 2.
    EXPECT_EQ(popups[0].diamonds, 4);
}

TEST_F(OOTDRankManagerTest, TheBadgeShowsFromTenLikesOnAnEndedBoard) {
    struct Case {
        int likes;
        bool ended;
        int badge;
    };
    // 0 stands for a board still running, even with 50 likes, -1 for an ended one below ten likes
    // and 1 from ten up. The badge's limit is not the payout's: 9 likes give no badge but would
    // pay 4.
    const Case cases[] = {{0, false, 0}, {50, false, 0}, {0, true, -1},
                          {9, true, -1}, {10, true, 1},  {11, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.likes) + (c.ended ? " ended" : " running"));
        OOTDRankManager::SetInstance(nullptr);
        record().ootdRankListDic = nullptr;
        At(start);
        om().Init();
        om().RankListChange(c.likes);
        At(c.ended ? start + 24 * kHour : start + 24 * kHour - 1);
        EXPECT_EQ(om().ReceiveRankRewardAndUpdate(), c.badge);
        EXPECT_EQ(BoardIds(), (std::vector<int>{1, 2, 3, 4}));  // it changes nothing
    }
}

// --- mended: the next phase only once the prize is in -------------------------------------

TEST_F(OOTDRankManagerTest, ThePhaseAdvancesAndSavesOnlyOnceTheCoinsHaveLanded) {
    om().Init();
    record().ootdMomentsID = 5;
    EndWithLikes(20);
    om().ReceiveRankReward();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_TRUE(om().IsPaying());
    // The board has ended with 20 likes, which would give 1; while the payout is open the badge
    // answers 0.
    EXPECT_EQ(om().ReceiveRankRewardAndUpdate(), 0);
    om().ReceiveRankReward();  // a call meanwhile pays nothing
    EXPECT_EQ(popups.size(), 1u);
    EXPECT_EQ(om().rankPhase, 1);
    EXPECT_EQ(Board(1).playerScore, 20);
    EXPECT_EQ(phaseStarts, 0);

    // Credited before landed is called, because landed saves the record. The diamonds and the new
    // phase then reach storage in the same save.
    CurrencyData::Instance()->Add(CurrencyType::Diamond, 10);  // what the coins credit
    popups[0].landed();
    EXPECT_EQ(om().rankPhase, 2);
    EXPECT_EQ(phaseStarts, 1);
    const PersistentDataJson saved = Saved();
    EXPECT_EQ(saved.ootdMomentsID, -1);
    EXPECT_EQ(saved.diamond, Diamonds());
    EXPECT_EQ(saved.ootdRankListDic->Get(1)->get()->playerScore, 0);
    // Without a guard this would start yet another phase and move from 2 to 3.
    popups[0].landed();  // a second landing changes nothing
    EXPECT_EQ(om().rankPhase, 2);
}

TEST_F(OOTDRankManagerTest, AKillBeforeTheCoinsLandRepaysOnce) {
    om().Init();
    om().RankListChange(12);
    PersistentDataManager::Instance()->Save();  // the feed's recount is stored
    At(start + 24 * kHour);
    om().ReceiveRankReward();
    ASSERT_EQ(popups.size(), 1u);

    // The kill: the open payout goes with the manager, while the saved record still holds the
    // ended board with its 12 likes. The next look therefore offers the 6 diamonds again.
    OOTDRankManager::SetInstance(nullptr);
    PersistentDataManager::Instance()->Init();
    om().Init();
    popups.clear();
    om().ReceiveRankReward();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].diamonds, 6);
    popups[0].landed();
    // The new phase is now running, so this call finds nothing to pay.
    om().ReceiveRankReward();
    EXPECT_EQ(popups.size(), 1u);
    EXPECT_EQ(om().rankPhase, 2);
}

TEST_F(OOTDRankManagerTest, WithoutItsPopupThePrizeIsCreditedAtOnce) {
    // Empties the slot, so no popup takes the prize. The manager then credits the 3 diamonds for 6
    // likes itself and moves on without waiting for a landing.
    OOTDLinks::OOTDRewardSetShow.Install(nullptr);
    om().Init();
    const int diamonds = Diamonds();
    EndWithLikes(6);
    LogCapture capture;
    om().ReceiveRankReward();
    EXPECT_EQ(Diamonds(), diamonds + 3);
    EXPECT_EQ(om().rankPhase, 2);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "OOTD.ootdRewardSetShow"));
}

// --- the feed's tag chips -------------------------------------------------------------------

TEST_F(OOTDRankManagerTest, ATagIsTheDaysWhenItIsAThemeTagOfARunningPhase) {
    om().Init();
    struct Case {
        int phase, tag;
        bool day;
    };
    // Tags 1 and 2 are theme tags (type 0), 13 is not; 99 has no row; phase 9 has no row.
    const Case cases[] = {
        {1, 1, true}, {1, 2, true}, {1, 13, false}, {1, 99, false}, {9, 1, false}};
    for (const Case& c : cases) {
        // Set directly, since phase 9 could not be reached by advancing. Tag 1 counts in phase 1
        // but not there, so the tag's type alone does not decide.
        om().rankPhase = c.phase;
        EXPECT_EQ(om().GetIsDayTag(c.tag), c.day) << c.phase << " " << c.tag;
    }
}

}  // namespace

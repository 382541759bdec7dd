// The duel model on the game's own tables: the opponent's avatar, name and outfit by the
// weak-opponent chance, scoring per category, the live score and the save gate, and the
// accounting of each result (rewards, gifts, streaks, counters, achievements, the chance,
// the theme cycle, the replay, the ranking board and the sign-in popup).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/StandIns.h"
#include "game/data/CommonData.h"
#include "game/data/CurrencyData.h"
#include "game/data/OutfitText.h"
#include "game/data/PersistentDataManager.h"
#include "game/dress/DressManager.h"
#include "game/pk/PKManager.h"
#include "game/resources/AssetsPath.h"
#include "game/services/GameServicesManager.h"
#include "game/services/PellixController.h"
#include "game/tables/GlobalExcelData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/game/Outfits.h"
#include "tests/support/game/ServiceReports.h"

using testsupport::LogCapture;

namespace {

// Maps each achievement key to a short id. The tests compare reports as plain text such as "unlock
// draw" or "inc pk3 1", so the ids here must match the ones written in the expected lists below.
constexpr const char* kAchievements =
    R"({"pkDraw":["draw"],"pkStreak":["pkStreak"],"rankingStreak":["rankStreak"],)"
    R"("pkWins3":["pk3"],"pkWins10":["pk10"],"rankingWins3":["rank3"],"rankingWins10":["rank10"],)"
    R"("pkDuel":["pkDuel"],"rankingDuel":["rankDuel"],"pkScore100":["score100"]})";

// Shared fixture for the duel tests. The tests write straight into the live managers and the
// player's record, call one step of the duel, and read the results back from the same objects or
// from the call log.
class PKManagerTest : public testsupport::WorldTest {
protected:
    // The order matters: the resource root is set before the tables load from it, and the
    // achievement text is registered before the game services start. The log is cleared last, so
    // that a test sees only the reports it caused itself.
    PKManagerTest() {
        world->resources().SetRoot(std::string(PACKAGED_DATA_DIR) + "/Resources");
        GlobalExcelData::LoadConfigDataTable();
        world->resources().AddText(GameServicesManager::kSettingsName, kAchievements);
        PersistentDataManager::Instance()->Init();
        DressManager::Instance()->Init();
        PellixController::Init();
        GameServicesManager::InitGameServices();
        Step();
        log().Clear();
    }

    // These accessors return references to the live objects, so assigning through them changes
    // what the duel code reads next.
    static PKManager& pk() { return *PKManager::Instance(); }
    static DressManager& dm() { return *DressManager::Instance(); }
    static PersistentDataJson& record() { return PersistentDataManager::Instance()->Data(); }
    static GameStatistical& stats() { return *record().gameStatistical; }
    static eng::platform::CallLog& log() { return eng::platform::StandIns().log(); }

    static std::vector<std::string> Reports() { return testsupport::AchievementReports(); }
    static std::vector<std::string> Events(const std::string& name) {
        return testsupport::AnalyticsEvents(name);
    }

    static DressRoleData Outfit(const std::map<int, int>& pieces) {
        return testsupport::Outfit(pieces);
    }
    // The first piece of the slot whose UnlockType is the kind.
    static int PieceOf(int slot, int kind) {
        // Takes the first match in table order, so the pick is the same on each run. A miss
        // records a failure without stopping the test and returns -1, the id that stands for an
        // empty slot.
        for (const DressUpExcelItem& row : GlobalExcelData::dressupData->items)
            if (row.SlotID == slot && row.UnlockType == kind) return row.id;
        ADD_FAILURE() << "no piece of kind " << kind << " in slot " << slot;
        return -1;
    }
    static std::string PeopleOutfit(int people) {
        return GlobalExcelData::peopleData->GetPeopleExcelItem(people)->InitialDressUp;
    }
    // A duel outfit being edited: the default outfit with `permittedPiece` in the slot as
    // the last permitted outfit, and `previewed` put on over it.
    struct Edit {
        // `permitted` is what the player may really wear; `edited` is the same outfit with the
        // preview on top. The two differ in one slot only.
        DressRoleData permitted, edited;
    };
    static Edit Preview(int slot, int permittedPiece, int previewed) {
        pk().Init();  // the default outfit fills every slot that may never be empty
        // Starts from the outfit that Init has just put into the duel model, so it has to follow
        // that call. The permitted piece goes in first and is carried over to `edited`, where the
        // preview then replaces it.
        Edit e{pk().dressRoleData, {}};
        e.permitted.dressData().insert_or_assign(slot, permittedPiece);
        e.edited = e.permitted;
        e.edited.dressData().insert_or_assign(slot, previewed);
        // The live score reads both outfits from the dress manager: the edited one for its pieces,
        // and this one for what a locked piece covers. Leaving either unset would score the
        // preview against an outfit from elsewhere.
        dm().rentalDressRoleData = e.permitted;
        dm().dressRoleData = e.edited;
        return e;
    }
    static std::string NpcText() { return OutfitText::Join(pk().npcDressRoleData.dressData()); }
    // The outfits of the People ids of an opponent list.
    static std::set<std::string> ListOutfits(const std::vector<int>& people) {
        // A set, because the draws are compared by which outfits turn up and not by their order or
        // how often each one comes.
        std::set<std::string> out;
        for (int id : people) out.insert(PeopleOutfit(id));
        return out;
    }
};

// --- the opponent ------------------------------------------------------------------------

TEST_F(PKManagerTest, TheOpponentsAvatarIsNeverThePlayers) {
    // Avatars run from 1 to 20. The player's ids 0 and 25 lie outside that range, so nothing is
    // excluded and all twenty are expected; with id 7 the other nineteen are.
    struct Case {
        int own;
        bool ownAllowed;
    };
    for (const Case& c :
         {Case{7, false}, Case{1, false}, Case{20, false}, Case{0, true}, Case{25, true}}) {
        SCOPED_TRACE(c.own);
        record().headIconId = c.own;
        std::set<int> seen;
        // If the ids are drawn evenly, 2000 draws leave practically no chance of missing one. The
        // exact comparison below can then catch both an id that is skipped and one that should not
        // appear.
        for (int i = 0; i < 2000; ++i) seen.insert(pk().GetRandomNPCHeadIconId());
        std::set<int> expected;
        for (int id = 1; id <= 20; ++id)
            if (c.ownAllowed || id != c.own) expected.insert(id);
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(PKManagerTest, ANewOpponentHasANameFromTheNameTable) {
    record().headIconId = 7;
    std::set<std::string> names;
    for (const auto& row : GlobalExcelData::randomNameData->items) names.insert(row.Name);
    for (int i = 0; i < 50; ++i) {
        pk().InitNPCData();
        EXPECT_NE(pk().NPCHeadIconId, 7);
        EXPECT_EQ(names.count(pk().NPCName), 1u) << pk().NPCName;
    }
}

TEST_F(PKManagerTest, EveryDuelStartsFromTheDefaultOutfit) {
    // Puts on something other than the default first, so that the check fails if Init keeps the
    // outfit of an earlier duel.
    pk().dressRoleData = Outfit({{2, 100205}});
    pk().Init();
    EXPECT_EQ(OutfitText::Join(pk().dressRoleData.dressData()),
              GlobalExcelData::globalExcelData->GetParam1("Default_dressup"));
}

// Theme 1: weak 102_103_106, weak 2 102_104_106, strong 107_108_110, strong 2 108_109_111.
// Event theme 11: weak 103_104_106, strong 108_111_112.
TEST_F(PKManagerTest, TheOpponentComesFromTheWeakOrStrongListByTheChance) {
    struct Case {
        const char* name;
        int mode;
        int theme;
        int chance;  // pkLowProbability, or the event theme's entry (-1: none)
        const char* realOpponent;
        std::vector<int> people;
    };
    // A chance of 100 draws only from the weak list and 0 only from the strong one. "A" and "B"
    // choose between the first and second pair of lists of a cycle theme. Event theme 11 has a
    // single pair, so its strong row expects that pair's list even with "B".
    const Case cases[] = {
        {"fresh install: always weak", 1, 1, 100, "A", {102, 103, 106}},
        {"chance 0: always strong", 1, 1, 0, "A", {107, 108, 110}},
        {"second lists, weak", 1, 1, 100, "B", {102, 104, 106}},
        {"second lists, strong", 1, 1, 0, "B", {108, 109, 111}},
        {"ranking, weak", 2, 11, 100, "A", {103, 104, 106}},
        {"ranking, strong", 2, 11, 0, "B", {108, 111, 112}},
        {"ranking without an entry counts 100", 2, 11, -1, "A", {103, 104, 106}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pk().ThemeID = c.theme;
        CommonData::Instance()->pkRealOpponent = c.realOpponent;
        // The chance lives in two places: one number for the theme cycle (mode 1), and one entry
        // per event theme for ranking (mode 2). Setting the wrong one would leave the draw on its
        // old value.
        if (c.mode == 1) {
            stats().pkLowProbability = c.chance;
        } else if (c.chance < 0) {
            // Removing the entry sets up the missing case, which is expected to behave like a
            // chance of 100.
            record().LowProbabilityList->erase(c.theme);
        } else {
            record().LowProbabilityList->insert_or_assign(c.theme, c.chance);
        }
        const std::set<std::string> expected = ListOutfits(c.people);
        std::set<std::string> seen;
        // With three people drawn evenly, the chance that 60 draws miss one of them is about one
        // in ten billion, so comparing whole sets is stable.
        for (int i = 0; i < 60; ++i) {
            pk().SetRandomCharacterB(c.mode);
            seen.insert(NpcText());
        }
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(PKManagerTest, AMiddleChanceMixesBothLists) {
    pk().ThemeID = 1;
    stats().pkLowProbability = 50;
    // These are theme 1's first weak list, so the count relies on `pkRealOpponent` not standing at
    // "B".
    std::set<std::string> weak = ListOutfits({102, 103, 106});
    int fromWeak = 0;
    const int n = 1000;
    for (int i = 0; i < n; ++i) {
        pk().SetRandomCharacterB(1);
        fromWeak += weak.count(NpcText()) ? 1 : 0;
    }
    // About 500 of 1000 draws should be weak. One standard deviation is about 16 draws, so the
    // allowed 100 is more than six of them, and chance alone will hardly fail this.
    EXPECT_NEAR(fromWeak, n / 2, n / 10);
}

TEST_F(PKManagerTest, AThemeWithoutARowGivesABareOpponentAndAnError) {
    LogCapture capture;
    pk().ThemeID = 999;
    pk().SetRandomCharacterB(1);
    // A bare outfit still has an entry for each slot, with -1 in it, so its text keeps the full
    // length and code that splits it by slot still lines up.
    EXPECT_EQ(NpcText(),
              "-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1");
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "duel theme 999 (mode 1) has no row"));
}

TEST_F(PKManagerTest, TheDebugOpponentDressesOnlyItsRowsSlots) {
    dm().InitDressExcelData(0);
    for (int i = 0; i < 30; ++i) {
        pk().SetRandomCharacterA();
        std::set<int> slots;
        for (const auto& [slot, id] : pk().npcDressRoleData.dressData()) {
            slots.insert(slot);
            // An empty slot holds -1 and has no table row whose slot could be compared.
            if (id == -1) continue;
            EXPECT_EQ(GlobalExcelData::dressupData->GetDressUpExcelItem(id)->SlotID, slot);
        }
        // Each row lists slot 1 and the face; slot 1 always draws a free skin.
        EXPECT_TRUE(slots.count(1));
        const int skin = *pk().npcDressRoleData.dressData().Get(1);
        if (skin != -1) {
            EXPECT_EQ(GlobalExcelData::dressupData->GetDressUpExcelItem(skin)->UnlockType, 0);
        }
    }
    dm().Clean();
}

// Which slots wear the video and paid pieces is drawn anew each time, not the row's first.
TEST_F(PKManagerTest, TheDebugOpponentsBoughtPiecesLandInDrawnSlots) {
    dm().InitDressExcelData(0);
    // Each inner set is one layout, the slots that wear a video or paid piece in one draw. Equal
    // layouts collapse, so the size counts the distinct ones.
    std::set<std::set<int>> layouts;
    for (int i = 0; i < 60; ++i) {
        pk().SetRandomCharacterA();
        std::set<int> bought;
        for (const auto& [slot, id] : pk().npcDressRoleData.dressData())
            if (id != -1 && GlobalExcelData::dressupData->GetDressUpExcelItem(id)->UnlockType != 0)
                bought.insert(slot);
        layouts.insert(bought);
    }
    // Three rows: unshuffled, at most three layouts.
    EXPECT_GT(layouts.size(), 6u);
    dm().Clean();
}

// --- scoring -----------------------------------------------------------------------------

// Slot points (free, video, paid) and categories from the slot table: hair 2 (3, 6, 10;
// category 1), top 3 (3, 6, 10; 2), shoes 9 (2, 4, 7; 3), back layer 18 (2, 5, 8; 4).
TEST_F(PKManagerTest, BothOutfitsAreScoredPerCategoryByEachPiecesKind) {
    // One piece per category and a mix of kinds, so that a wrong category or a wrong price column
    // shows up as a different number in the lists below.
    const int hairFree = PieceOf(2, 0), topVideo = PieceOf(3, 1), shoesPaid = PieceOf(9, 2),
              backPaid = PieceOf(18, 2);
    pk().npcDressRoleData = Outfit({{2, hairFree}, {3, topVideo}, {9, shoesPaid}, {18, backPaid}});
    // The player owns the video top and the paid shoes.
    dm().AddUnlockDress(topVideo, false);
    dm().AddUnlockDress(shoesPaid, false);
    pk().dressRoleData = Outfit({{2, hairFree}, {3, topVideo}, {9, shoesPaid}});
    pk().CalculateScore();
    // Index 0 is category 1. Free hair gives 3, the video top 6, the paid shoes 7 and the paid
    // back layer 8, which makes 24. The opponent's pieces count in full with no ownership needed.
    // The player has no back layer, so 3 + 6 + 7 = 16 loses.
    EXPECT_EQ(pk().NPCScoreList, (std::vector<int>{3, 6, 7, 8}));
    EXPECT_EQ(pk().NPCScore, 24);
    EXPECT_EQ(pk().PlayerScoreList, (std::vector<int>{3, 6, 7, 0}));
    EXPECT_EQ(pk().PlayerScore, 16);
    EXPECT_EQ(pk().GetResult(), PKManager::kLose);
}

TEST_F(PKManagerTest, TheRevealDecidesByTheTotals) {
    struct Case {
        int player, npc, result;
    };
    // The result codes used throughout are 0 for a win, 1 for a loss and 2 for a draw. The totals
    // are set by hand, which shows that the result depends on them and not on the category lists.
    for (const Case& c : {Case{40, 39, 0}, Case{39, 40, 1}, Case{40, 40, 2}}) {
        pk().PlayerScore = c.player;
        pk().NPCScore = c.npc;
        EXPECT_EQ(pk().GetResult(), c.result) << c.player << " vs " << c.npc;
    }
}

TEST_F(PKManagerTest, AScoreOfAHundredUnlocksItsAchievement) {
    // 99 and 100 sit on either side of the limit, which is inclusive. Clearing the log on each
    // pass makes the report count belong to that score alone.
    for (int score : {99, 100, 130}) {
        log().Clear();
        pk().PlayerScore = score;
        pk().ReportScoreAchievement();
        EXPECT_EQ(Reports().size(), score >= 100 ? 1u : 0u) << score;
    }
}

TEST_F(PKManagerTest, WithFirstWinBTheFirstDuelsOpponentScoresFifty) {
    struct Case {
        const char* firstWin;
        int duelsBefore;
        int npcScore;
    };
    const int hairPaid = PieceOf(2, 2);
    // Paid hair is worth 10 points. Only "B" together with no earlier duel replaces that total
    // with 50; after one duel, or with "A", the opponent keeps its 10.
    for (const Case& c : {Case{"B", 0, 50}, Case{"B", 1, 10}, Case{"A", 0, 10}}) {
        SCOPED_TRACE(std::string(c.firstWin) + " " + std::to_string(c.duelsBefore));
        CommonData::Instance()->pkFirstWin = c.firstWin;
        stats().pkAllCount = c.duelsBefore;
        pk().npcDressRoleData = Outfit({{2, hairPaid}});
        pk().dressRoleData = Outfit({});
        pk().CalculateScore();
        EXPECT_EQ(pk().NPCScore, c.npcScore);
        EXPECT_EQ(pk().NPCScoreList, (std::vector<int>{10, 0, 0, 0}));  // kept as scored
    }
}

// --- the live score and the save gate ----------------------------------------------------

TEST_F(PKManagerTest, ThePreviewOfALockedPieceCountsWhatItReplaced) {
    const int hairFree = PieceOf(2, 0), hairPaid = PieceOf(2, 2), topVideo = PieceOf(3, 1);
    struct Case {
        const char* name;
        std::map<int, int> permitted;  // the last permitted outfit
        std::map<int, int> edited;
        std::vector<int> owned;
        int score;
    };
    // A paid piece that is not owned scores what the permitted outfit has in the same slot: 3 when
    // free hair lies beneath it, 0 when the slot is empty. Once owned, it scores its own 10.
    const Case cases[] = {
        {"free hair", {}, {{2, hairFree}}, {}, 3},
        {"owned paid hair", {}, {{2, hairPaid}}, {hairPaid}, 10},
        {"previewed paid hair over free hair", {{2, hairFree}}, {{2, hairPaid}}, {}, 3},
        {"previewed paid hair over nothing", {}, {{2, hairPaid}}, {}, 0},
        // A video piece counts its slot's video points while dressing, owned or not.
        {"video top not owned", {}, {{3, topVideo}}, {}, 6},
        {"owned video top", {}, {{3, topVideo}}, {topVideo}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the pieces unlocked by the previous case; otherwise the paid hair would still be
        // owned in the preview cases and score 10.
        record().unlockDressIDList->clear();
        for (int id : c.owned) dm().AddUnlockDress(id, false);
        dm().rentalDressRoleData = Outfit(c.permitted);
        dm().dressRoleData = Outfit(c.edited);
        EXPECT_EQ(pk().GetDressScore(), c.score);
    }
}

TEST_F(PKManagerTest, ARentedPieceCountsInFull) {
    const int hairPaid = PieceOf(2, 2);
    // The piece is rented but not unlocked, and the permitted outfit is empty. A score of 10 can
    // therefore come only from the rental, since a mere preview here would give 0.
    dm().AddRentalDress(hairPaid);
    dm().rentalDressRoleData = Outfit({});
    dm().dressRoleData = Outfit({{2, hairPaid}});
    EXPECT_EQ(pk().GetDressScore(), 10);
}

// "PK_minScore" is 30; slots 3 and 4 default to 100301 and 100401.
TEST_F(PKManagerTest, TheSaveNeedsTheMinimumAndAChangedTopAndBottom) {
    // The first free top may be the default one itself, which would not count as changed, so
    // 100302 is used in that case.
    const int top = PieceOf(3, 0) == 100301 ? 100302 : PieceOf(3, 0);
    const int bottom = 100402;
    ASSERT_NE(GlobalExcelData::dressupData->GetDressUpExcelItem(bottom), nullptr);
    struct Case {
        int slot3, slot4;
        bool canSave;
    };
    // Both slots must differ from their defaults; changing one is not enough. An empty slot (-1)
    // counts as changed. The empty outfit passes as well, so IsCanSave does not look at the score,
    // and the minimum is checked separately through IsOver.
    for (const Case& c :
         {Case{100301, bottom, false}, Case{top, 100401, false}, Case{100301, 100401, false},
          Case{top, bottom, true}, Case{-1, bottom, true}, Case{-1, -1, true}}) {
        dm().dressRoleData = Outfit({{3, c.slot3}, {4, c.slot4}});
        EXPECT_EQ(pk().IsCanSave(), c.canSave) << c.slot3 << " " << c.slot4;
    }

    // Free pieces only: hair, top and bottom (3 points each), ten accessories (2 each),
    // then one eye piece (1) reaches the minimum.
    std::map<int, int> outfit;
    int score = 0;
    for (int slot : {2, 3, 4, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}) {
        outfit[slot] = PieceOf(slot, 0);
        score += slot <= 4 ? 3 : 2;
    }
    // Checks the test's own sum: 3 slots at 3 points and 10 slots at 2 make 9 + 20 = 29, one short
    // of the minimum.
    ASSERT_EQ(score, 29);
    dm().rentalDressRoleData = Outfit({});
    dm().dressRoleData = Outfit(outfit);
    EXPECT_EQ(pk().GetDressScore(), 29);
    EXPECT_FALSE(pk().IsOver());
    // The eye piece brings the score from 29 to 30. IsOver turning true here shows that reaching
    // the minimum exactly is enough.
    outfit[21] = PieceOf(21, 0);
    dm().dressRoleData = Outfit(outfit);
    EXPECT_TRUE(pk().IsOver());
}

TEST_F(PKManagerTest, APreviewNeverDuels) {
    const int hairFree = PieceOf(2, 0), hairPaid = PieceOf(2, 2);
    const DressRoleData edited = Preview(2, hairFree, hairPaid).edited;
    // Read while the dress manager still holds the outfits from Preview. This is the number the
    // player saw, and the duel has to give the same.
    const int live = pk().GetDressScore();

    // SetPlayerOutfit swaps the locked paid hair for the permitted free hair before the outfit is
    // stored, so the duel never wears the preview.
    pk().SetPlayerOutfit(edited);
    EXPECT_EQ(*pk().dressRoleData.dressData().Get(2), hairFree);
    pk().npcDressRoleData = Outfit({});
    pk().CalculateScore();
    EXPECT_EQ(pk().PlayerScore, live);

    // Scoring an outfit that still holds the locked piece counts it as the live score does.
    pk().dressRoleData = edited;
    pk().CalculateScore();
    EXPECT_EQ(pk().PlayerScore, live);
}

// The live score counts a video piece whether or not it is owned; the save duels only what
// the player may wear, so a video top not owned scores what the last permitted top did.
TEST_F(PKManagerTest, OnlyTheSaveGatesAVideoPieceNotOwned) {
    const int topFree = PieceOf(3, 0), topVideo = PieceOf(3, 1);
    const auto [permitted, edited] = Preview(3, topFree, topVideo);

    // Scores the permitted outfit by itself to get a base value. The later checks use differences
    // from it, so they do not depend on what the rest of the default outfit is worth.
    dm().dressRoleData = permitted;
    const int before = pk().GetDressScore();
    dm().dressRoleData = edited;
    EXPECT_EQ(pk().GetDressScore(), before - 3 + 6);  // free top 3, video top 6

    pk().SetPlayerOutfit(edited);
    // The live score had already counted 6 for the video top, but the save puts the free top back,
    // so the duel scores 3 for that slot and returns to the base value.
    EXPECT_EQ(*pk().dressRoleData.dressData().Get(3), topFree);
    pk().npcDressRoleData = Outfit({});
    pk().CalculateScore();
    EXPECT_EQ(pk().PlayerScore, before);

    // Once owned, the save counts it as the live score does.
    dm().AddUnlockDress(topVideo, false);
    // The outfit has to be set again after the unlock, because the earlier call stored the free
    // top in place of the video one.
    pk().SetPlayerOutfit(edited);
    pk().CalculateScore();
    EXPECT_EQ(pk().PlayerScore, before - 3 + 6);
}

TEST_F(PKManagerTest, TheDuelOutfitTextIsTheEditedOutfit) {
    // Only slots 1 and 2 are filled. The other slots must appear as -1 in the text, so that each
    // position still stands for its slot.
    dm().dressRoleData = Outfit({{1, 3}, {2, 100205}});
    pk().GetNowDressString();
    EXPECT_EQ(pk().PlayerDressUp,
              "3#100205#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1#-1");
}

// --- the result --------------------------------------------------------------------------

class PKResultTest : public PKManagerTest {
protected:
    // Replaces the ranking board with a recorder of its id and points. The theme 3, score 42 and
    // outfit text set here are the values expected later in the analytics events and board calls.
    PKResultTest() {
        PKLinks::RankListChange.Install(
            [this](int id, int points) { boardCalls.emplace_back(id, points); });
        pk().ThemeID = 3;
        pk().PlayerScore = 42;
        pk().PlayerDressUp = "1#100201";
    }
    // A gift's id is its position in the stock list.
    int Gift(int id) { return (*record().giftList)[static_cast<size_t>(id)]; }

    std::vector<std::pair<int, int>> boardCalls;  // the ranking boards' stand-in
};

TEST_F(PKResultTest, EachResultPaysItsDiamondsTrophyAndGifts) {
    struct Case {
        int result;
        int diamonds, trophies;
        size_t gifts;
        int wins;
    };
    for (const Case& c : {Case{0, 50, 1, 3, 1}, Case{1, 20, 0, 1, 0}, Case{2, 20, 0, 1, 0}}) {
        SCOPED_TRACE(c.result);
        // A copy, since SettleResult changes the stock in place and the expected stock is built up
        // from the old one.
        const std::vector<int> before = *record().giftList;
        const int duels = stats().pkAllCount, wins = stats().pkWinCount;
        const PKEndResult end = pk().SettleResult(c.result, 1);
        EXPECT_EQ(end.pkResult, c.result);
        EXPECT_EQ(end.rewardDiamond, c.diamonds);
        EXPECT_EQ(end.rewardTrophy, c.trophies);
        EXPECT_EQ(end.rewardSource, "PK");
        ASSERT_EQ(pk().NowGiftList.size(), c.gifts);
        if (c.result != 0) {
            EXPECT_EQ(pk().NowGiftList, std::vector<int>{1});
        }
        // Each gift paid is one more in the stock.
        std::vector<int> after = before;
        // A win may draw the same gift twice, so each entry adds one. Gifts 2, 2 and 3, for
        // example, raise stock 2 by two and stock 3 by one.
        for (int g : pk().NowGiftList) {
            EXPECT_GE(g, 1);
            EXPECT_LE(g, 4);
            ++after[static_cast<size_t>(g)];
        }
        EXPECT_EQ(*record().giftList, after);
        EXPECT_EQ(stats().pkAllCount, duels + 1);
        EXPECT_EQ(stats().pkWinCount, wins + c.wins);
    }
    EXPECT_TRUE(boardCalls.empty());  // theme-cycle duels feed no board
}

TEST_F(PKResultTest, WinGiftsAreDrawnThirtyFiveFortyTwentyFive) {
    std::map<int, int> counts;
    const int n = 20000;
    for (int i = 0; i < n; ++i) ++counts[pk().RandomWinGiftId()];
    // Checked before the lookups below, because `counts[4]` would itself add a missing gift. The
    // shares give 7000, 8000, 4000 and 1000 of 20000 draws, each within 200; gifts 3 and 4 split
    // the last quarter as 20 and 5 percent.
    EXPECT_EQ(counts.size(), 4u);
    EXPECT_NEAR(counts[1], n * 35 / 100, n / 100);
    EXPECT_NEAR(counts[2], n * 40 / 100, n / 100);
    EXPECT_NEAR(counts[3], n * 20 / 100, n / 100);
    EXPECT_NEAR(counts[4], n * 5 / 100, n / 100);
}

TEST_F(PKResultTest, TheMultiplierBarsFactorAndTheClaim) {
    PKEndResult win;
    win.rewardDiamond = 50;
    // The factor is 5 minus the distance from the middle bar: index 0 pays 5 times, or 250
    // diamonds for a win of 50, and index -3 or 3 pays twice, or 100.
    const std::map<int, int> factor = {{-3, 2}, {-2, 3}, {-1, 4}, {0, 5}, {1, 4}, {2, 3}, {3, 2}};
    for (const auto& [index, f] : factor) {
        EXPECT_EQ(PKEndResult::BarFactor(index), f) << index;
        EXPECT_EQ(win.ClaimDiamonds(index), 50 * f) << index;
    }
}

TEST_F(PKResultTest, StreaksCountWinsInARowAndReportTheBest) {
    pk().SettleResult(0, 1);
    pk().SettleResult(0, 1);
    EXPECT_EQ(stats().pkWinStreak, 2);
    pk().SettleResult(0, 2);  // a ranking win has its own streak
    EXPECT_EQ(stats().pkWinStreak, 2);
    EXPECT_EQ(stats().themeWinStreak, 1);
    log().Clear();
    // A loss in mode 1 ends that mode's streak only; the ranking streak stays at 1 until the draw
    // in mode 2 below, since a draw ends a streak too.
    pk().SettleResult(1, 1);
    EXPECT_EQ(stats().pkWinStreak, 0);
    EXPECT_EQ(stats().themeWinStreak, 1);
    pk().SettleResult(2, 2);
    EXPECT_EQ(stats().themeWinStreak, 0);
    // A broken streak is not reported: the achievement keeps the best streak.
    for (const std::string& r : Reports()) EXPECT_EQ(r.find("Streak"), std::string::npos) << r;
    log().Clear();
    // The streak starts again at 1, while the win total carries on: this is the third win in mode
    // 1, the ranking win being counted apart, so pk3 unlocks now.
    pk().SettleResult(0, 1);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"inc pk3 1", "inc pk10 1", "steps pkStreak 1",
                                                   "unlock pk3", "unlock pkDuel"}));
}

TEST_F(PKResultTest, TheAchievementsOfEachResult) {
    struct Case {
        const char* name;
        int result, mode;
        int pkWins, rankingWins;  // wins before
        std::vector<std::string> reports;
    };
    // Each case gives the wins before the duel, so "third win" starts at 2. The tenth win reports
    // pk3 again along with pk10, so the unlocks test for at least that many wins. Twelve duel wins
    // unlock nothing for a first ranking win, as the two totals are separate.
    const Case cases[] = {
        {"draw", 2, 1, 0, 0, {"unlock draw", "unlock pkDuel"}},
        {"loss", 1, 1, 0, 0, {"unlock pkDuel"}},
        {"ranking loss", 1, 2, 0, 0, {"unlock rankDuel"}},
        {"first win", 0, 1, 0, 0, {"inc pk3 1", "inc pk10 1", "steps pkStreak 1", "unlock pkDuel"}},
        {"second win",
         0,
         1,
         1,
         0,
         {"inc pk3 1", "inc pk10 1", "steps pkStreak 1", "unlock pkDuel"}},
        {"third win",
         0,
         1,
         2,
         0,
         {"inc pk3 1", "inc pk10 1", "steps pkStreak 1", "unlock pk3", "unlock pkDuel"}},
        {"tenth win",
         0,
         1,
         9,
         0,
         {"inc pk3 1", "inc pk10 1", "steps pkStreak 1", "unlock pk3", "unlock pk10",
          "unlock pkDuel"}},
        {"first ranking win after many duel wins",
         0,
         2,
         12,
         0,
         {"inc rank3 1", "inc rank10 1", "steps rankStreak 1", "unlock rankDuel"}},
        {"third ranking win",
         0,
         2,
         0,
         2,
         {"inc rank3 1", "inc rank10 1", "steps rankStreak 1", "unlock rank3", "unlock rankDuel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stats().pkWinAchieveCount = c.pkWins;
        stats().themeWinAllCount = c.rankingWins;
        // With both streaks at zero, each winning case reports a streak of 1, whatever the case
        // before it left behind.
        stats().pkWinStreak = stats().themeWinStreak = 0;
        stats().isFirstTheme = false;
        log().Clear();
        pk().SettleResult(c.result, c.mode);
        // Compares the whole list in order, so an extra report or a changed order fails as well.
        EXPECT_EQ(Reports(), c.reports);
    }
}

TEST_F(PKResultTest, WinsAndLossesReportTheGameEvents) {
    pk().SettleResult(0, 1);
    pk().SettleResult(1, 2);
    pk().SettleResult(2, 1);  // a draw sends no game event
    const auto complete = Events("game_complete");
    const auto fail = Events("game_fail");
    ASSERT_EQ(complete.size(), 1u);
    ASSERT_EQ(fail.size(), 1u);
    // `rfind` with position 0 tests whether the event begins with this text, so fields after the
    // outfit are left out of the check. The win was in mode 1 and is named "PK"; the loss was in
    // mode 2 and is named "ranking".
    EXPECT_EQ(
        complete[0].rfind(
            R"({"game_name":"PK","mode_level":3,"mode_level_progress":-1,"model_level_param1":0,"model_level_param2":0,"model_level_param3":0,"mode_level_score":42,"mode_level_skin":"1#100201")",
            0),
        0u)
        << complete[0];
    EXPECT_EQ(
        fail[0].rfind(
            R"({"game_name":"ranking","mode_level":3,"mode_level_progress":-1,"model_level_param1":0,"model_level_param2":0,"model_level_param3":0,"mode_level_score":42,"mode_level_skin":"1#100201")",
            0),
        0u)
        << fail[0];
    EXPECT_FALSE(stats().isFirstPKLose);
}

TEST_F(PKResultTest, TheWeakOpponentChanceFollowsTheResults) {
    struct Case {
        const char* name;
        int before;
        std::vector<int> results;
        int after;
    };
    // A win takes 10 off the chance of a weak opponent and a loss adds 20, held between 0 and 100.
    // So 100 goes 90, 80, 70 over three wins, 85 + 20 stops at 100, and 5 - 10 stops at 0. A draw
    // changes nothing.
    const Case cases[] = {
        {"three wins from a fresh install", 100, {0, 0, 0}, 70},
        {"a loss at 75", 75, {1}, 95},
        {"a loss at 79", 79, {1}, 99},
        {"a loss at 80", 80, {1}, 100},
        {"a loss at 85", 85, {1}, 100},
        {"a win at 5", 5, {0}, 0},
        {"a draw", 40, {2}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stats().pkLowProbability = c.before;
        for (int r : c.results) pk().SettleResult(r, 1);
        EXPECT_EQ(stats().pkLowProbability, c.after);
    }
}

TEST_F(PKResultTest, ARankingDuelMovesOnlyItsEventThemesChance) {
    pk().ThemeID = 12;
    stats().pkLowProbability = 60;
    record().LowProbabilityList->insert_or_assign(12, 90);
    // The loss would make 90 + 20 = 110 and stops at 100; the win then brings it down to 90, and
    // the draw leaves it there.
    pk().SettleResult(1, 2);
    EXPECT_EQ(*record().LowProbabilityList->Get(12), 100);
    pk().SettleResult(0, 2);
    EXPECT_EQ(*record().LowProbabilityList->Get(12), 90);
    pk().SettleResult(2, 2);
    EXPECT_EQ(*record().LowProbabilityList->Get(12), 90);
    EXPECT_EQ(stats().pkLowProbability, 60);

    // A ranking win on a theme without an entry changes no chance.
    pk().ThemeID = 77;
    // A copy of the whole list, so the comparison also fails if settling the duel adds an entry
    // for theme 77.
    const auto list = *record().LowProbabilityList;
    pk().SettleResult(0, 2);
    EXPECT_EQ(*record().LowProbabilityList, list);
    EXPECT_EQ(stats().pkLowProbability, 60);
}

TEST_F(PKResultTest, TheThemeCycleAdvancesUnlessTheDuelIsAReplay) {
    // Read from the table, so the wrap back to theme 1 is still tested if themes are added.
    const int last = GlobalExcelData::themeData->items.back().id;
    struct Case {
        int before;
        int mode;
        bool replay;
        int after;
    };
    for (const Case& c : {Case{1, 1, false, 2}, Case{last, 1, false, 1}, Case{4, 2, false, 5},
                          Case{4, 1, true, 4}, Case{4, 2, true, 4}}) {
        SCOPED_TRACE(std::to_string(c.before) + (c.replay ? " replay" : ""));
        stats().pkThemeID = c.before;
        // The flag is cleared because a replay in an earlier case could leave it set, and the
        // cycle would then stand still in a case that expects it to move.
        pk().isResetNowPK = false;
        if (c.replay) pk().StartReplay();
        pk().SettleResult(0, c.mode);
        EXPECT_EQ(stats().pkThemeID, c.after);
    }
}

TEST_F(PKResultTest, AReplayIsOfTheDuelsOwnTheme) {
    // The player picked tile theme 6 while the cycle stood at 2.
    stats().pkThemeID = 2;
    // `ThemeID` is the theme being played and `pkThemeID` the place in the cycle. Settling moves
    // the cycle from 2 to 3, not from 6 to 7, so picking a theme by hand does not make the cycle
    // jump.
    pk().ThemeID = 6;
    pk().SceneID = 1;
    pk().SettleResult(1, 1);
    EXPECT_EQ(stats().pkThemeID, 3);
    pk().StartReplay();
    EXPECT_TRUE(pk().isResetNowPK);
    EXPECT_EQ(pk().ThemeID, 6);
    EXPECT_EQ(pk().SceneID, 1);
    // The replay is settled and paid like a duel, yet the cycle stays at 3.
    pk().SettleResult(1, 1);
    EXPECT_EQ(stats().pkThemeID, 3);
}

TEST_F(PKResultTest, ADebugDrawStillCountsTheDuel) {
    // With this switch on, the win passed in is settled as a draw throughout: result 2, 20
    // diamonds, no trophy, gift 1, and the streak of 4 back to 0. The duel still counts and the
    // cycle still moves on.
    CommonData::Instance()->isPKDraw = true;
    stats().pkThemeID = 1;
    stats().pkWinStreak = 4;
    const int gift = Gift(1);
    const PKEndResult end = pk().SettleResult(0, 1);
    EXPECT_EQ(end.pkResult, 2);
    EXPECT_EQ(end.rewardDiamond, 20);
    EXPECT_EQ(end.rewardTrophy, 0);
    EXPECT_EQ(pk().NowGiftList, std::vector<int>{1});
    EXPECT_EQ(Gift(1), gift + 1);
    EXPECT_EQ(stats().pkThemeID, 2);
    EXPECT_EQ(stats().pkAllCount, 1);
    EXPECT_EQ(stats().pkWinStreak, 0);
}

TEST_F(PKResultTest, EveryRankingResultFeedsItsBoardAndTheFirstFilesTheSignIn) {
    pk().ThemeID = 11;
    // The lookup gives a null pointer when no popup is filed under 6, so it is tested before use.
    const auto slot6 = [] {
        const std::string* path = CommonData::Instance()->popupPathDic.Get(6);
        return path ? *path : std::string();
    };
    // The first ranking duel files the sign-in popup even though it is lost.
    PKEndResult end = pk().SettleResult(1, 2);
    EXPECT_EQ(end.rewardSource, "ranking");
    EXPECT_EQ(slot6(), AssetsPath::SignPanel);
    EXPECT_FALSE(stats().isFirstTheme);

    // Empties the popup list, so that a second filing by the next two duels would be seen.
    CommonData::Instance()->ClearPanel();
    pk().PlayerScore = 57;
    pk().SettleResult(0, 2);
    pk().SettleResult(2, 2);
    EXPECT_EQ(slot6(), "");  // only the first ranking duel files it
    // The loss, the win and the draw each send the theme id with the player's score at that
    // moment: 42 first, then 57 twice.
    EXPECT_EQ(boardCalls, (std::vector<std::pair<int, int>>{{11, 42}, {11, 57}, {11, 57}}));
}

TEST_F(PKResultTest, WithoutBoardsARankingResultIsStillPaid) {
    // Takes the recorder away again, so the result has no board to go to. That must end in a
    // warning that names the link, with the 50 diamonds still paid.
    PKLinks::RankListChange.Install(nullptr);
    LogCapture capture;
    const PKEndResult end = pk().SettleResult(0, 2);
    EXPECT_EQ(end.rewardDiamond, 50);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "PK.rankListChange"));
}

TEST_F(PKResultTest, AShortGiftStockGrowsInsteadOfOverrunning) {
    // The stock has entries for ids 0 and 1 only. The loss pays gift 1, taking it from 2 to 3, and
    // the list is filled up with zeros to five entries, so that ids up to 4 have a place.
    record().giftList->assign({4, 2});
    LogCapture capture;
    pk().SettleResult(1, 1);
    EXPECT_EQ(*record().giftList, (std::vector<int>{4, 3, 0, 0, 0}));
}

}  // namespace

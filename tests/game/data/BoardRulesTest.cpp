// The rules both kinds of leaderboard share: a rival's gain, the cells' draws, the end time,
// the stored numbers, the re-rank and the row fill.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "game/data/BoardRules.h"
#include "game/data/OOTDRankRecords.h"
#include "game/resources/EaseUse.h"
#include "game/tables/GlobalExcelData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

using testsupport::LogCapture;

namespace {

using Row = OOTDRankRecords::OOTDRankItemData;

// Checks the leaderboard helpers one at a time, calling them directly with small inputs. The
// random ones are drawn many times and judged by the set or share of results, so the draw counts
// are high enough to make a chance failure negligible. Bad cells are checked for both the fallback
// result and the logged error, which LogCapture collects.
class BoardRulesTest : public testsupport::WorldTest {};

TEST_F(BoardRulesTest, ARivalsGainIsDrawnFromMinToMaxBothIncluded) {
    struct Case {
        const char* cell;
        int chance;
        int low, high;  // the gains seen, over many draws
        bool error;
    };
    // A failed chance gives 0 without an error, so "3_4" at 50 yields 0, 3 or 4. A cell that isn't
    // two whole numbers in rising or equal order gives 0 and logs an error.
    const Case cases[] = {
        {"20_80", 100, 20, 80, false}, {"0_0", 100, 0, 0, false},  {"20_80", 0, 0, 0, false},
        {"3_4", 50, 0, 4, false},      {"5", 100, 0, 0, true},     {"80_20", 100, 0, 0, true},
        {"", 100, 0, 0, true},         {"1_2_3", 100, 0, 0, true}, {"a_3", 100, 0, 0, true},
        {"1_3x", 100, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        LogCapture capture;
        std::set<int> seen;
        for (int i = 0; i < 3000; ++i) seen.insert(BoardRules::RivalGain(c.chance, c.cell, "test"));
        // The set is sorted, so its ends are the smallest and largest gain seen.
        EXPECT_EQ(*seen.begin(), c.low);
        EXPECT_EQ(*seen.rbegin(), c.high);
        // Picks the full-chance "20_80" row alone; the same cell at chance 0 has a low of 0.
        if (!c.error && c.low == 20) {
            EXPECT_EQ(seen.size(), 61u);  // every value from 20 to 80
        }
        EXPECT_EQ(capture.Count(eng::LogLevel::Error) > 0, c.error);
    }
}

// A chance of 30 gains about three draws in ten, never a draw at or over the chance.
TEST_F(BoardRulesTest, TheChanceIsADrawBelowThePercentage) {
    for (int chance : {1, 30, 99}) {
        int gains = 0;
        // "1_1" makes each gain exactly 1, so the sum counts the successful draws.
        for (int i = 0; i < 10000; ++i) gains += BoardRules::RivalGain(chance, "1_1", "test");
        // 10000 draws divided by 100 give a percentage. At 30 the standard deviation is about 0.46
        // points, so 2.5 leaves a wide margin.
        EXPECT_NEAR(gains / 100.0, chance, 2.5) << chance;
    }
}

TEST_F(BoardRulesTest, AnElementIsPickedFromEveryPartOfTheCell) {
    std::set<std::string> seen;
    for (int i = 0; i < 500; ++i) seen.insert(*BoardRules::PickElement("7_9_15", "test"));
    EXPECT_EQ(seen, (std::set<std::string>{"7", "9", "15"}));
    // A cell with one part has a single possible pick.
    EXPECT_EQ(BoardRules::PickElement("12", "test"), "12");
    LogCapture capture;
    EXPECT_EQ(BoardRules::PickElement("", "test"), std::nullopt);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "test is empty"));
}

TEST_F(BoardRulesTest, ANameComesFromTheNameTableByADrawnId) {
    world->resources().SetRoot(std::string(PACKAGED_DATA_DIR) + "/Resources");
    GlobalExcelData::LoadConfigDataTable();
    const auto& names = *GlobalExcelData::randomNameData;
    std::set<std::string> seen;
    for (int i = 0; i < 500; ++i) seen.insert(BoardRules::DrawName("1_2", "test"));
    EXPECT_EQ(seen, (std::set<std::string>{names.GetName(1), names.GetName(2)}));
    // Holds the errors that the two bad cells below are expected to log.
    LogCapture capture;
    EXPECT_EQ(BoardRules::DrawName("x", "test"), "");
    EXPECT_EQ(BoardRules::DrawName("", "test"), "");
}

TEST_F(BoardRulesTest, EndTimesAndScoresStayInsideTheirFields) {
    EXPECT_EQ(BoardRules::EndTime(1000, 24), 1000 + 24 * 3600);
    EXPECT_EQ(BoardRules::EndTime(1000, 0), 1000);
    // 100000 hours are 360000000 seconds; the sum of 2360000000 is over INT_MAX, so it's held
    // there instead of wrapping to a negative time.
    EXPECT_EQ(BoardRules::EndTime(2000000000, 100000), INT_MAX);
    EXPECT_EQ(BoardRules::EndTime(-2000000000, -100000), INT_MIN);
    EXPECT_EQ(BoardRules::AddScore(40, 85), 125);
    EXPECT_EQ(BoardRules::AddScore(INT_MAX - 1, 85), INT_MAX);
    EXPECT_EQ(BoardRules::AddScore(INT_MIN + 1, -85), INT_MIN);
}

TEST_F(BoardRulesTest, AStoredPhaseIsReadAsAWholeNumberElseTheFallback) {
    // 9 is the fallback. A leading space or trailing letter rejects the whole text, and a stored
    // empty string is rejected too.
    const std::pair<const char*, int> cases[] = {{"2", 2},  {"-1", -1}, {"", 9},
                                                 {"2x", 9}, {"x", 9},   {" 2", 9}};
    for (auto [stored, read] : cases) {
        LogCapture capture;
        EaseUse::SetPrefsData("phase", stored);
        EXPECT_EQ(BoardRules::ReadPrefInt("phase", "3", 9), read) << '"' << stored << '"';
        // A result of 9 stands for a rejected text, so no valid case here may store 9 itself.
        EXPECT_EQ(capture.Count(eng::LogLevel::Warning), read == 9 ? 1 : 0);
    }
    world->prefs().DeleteKey("phase");
    // With the key absent, the default text "3" is parsed instead, so the fallback isn't used.
    EXPECT_EQ(BoardRules::ReadPrefInt("phase", "3", 9), 3);
}

std::vector<std::shared_ptr<Row>> Rows(const std::vector<std::pair<int, int>>& idScores) {
    std::vector<std::shared_ptr<Row>> rows;
    for (auto [id, score] : idScores) {
        auto row = std::make_shared<Row>();
        row->id = id;
        row->score = score;
        rows.push_back(row);
    }
    return rows;
}

TEST_F(BoardRulesTest, AReRankSortsByScoreAndNumbersThePositions) {
    // Id 0 is the player's row; its score of 30 comes second after 50, so playerRank becomes 2.
    auto rows = Rows({{4, 10}, {0, 30}, {7, 50}, {9, 20}});
    // A value no rank here can reach, which shows whether ReRank wrote to it.
    int playerRank = 100;
    std::vector<int> ranked;
    EXPECT_TRUE(
        BoardRules::ReRank(rows, 4, playerRank, [&](Row& row) { ranked.push_back(row.id); }));
    // The callback runs once per row, in the sorted order.
    EXPECT_EQ(ranked, (std::vector<int>{7, 0, 9, 4}));
    std::vector<int> ranks;
    for (const auto& row : rows) ranks.push_back(row->rank);
    EXPECT_EQ(ranks, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(playerRank, 2);

    // Any other size, or an empty row, changes nothing.
    for (size_t size : {3u, 5u}) {
        playerRank = 100;
        EXPECT_FALSE(BoardRules::ReRank(rows, size, playerRank, [](Row&) {}));
        EXPECT_EQ(playerRank, 100);
    }
    // The size is right again, so the refusal comes from the empty row alone. Row 7 must still be
    // first afterwards.
    rows[3] = nullptr;
    EXPECT_FALSE(BoardRules::ReRank(rows, 4, playerRank, [](Row&) {}));
    EXPECT_EQ(rows[0]->id, 7);
}

TEST_F(BoardRulesTest, TheComparisonPutsTheHigherScoreFirst) {
    Row a, b;
    a.score = 5;
    b.score = 9;
    // Positive means the first argument belongs after the second: 5 goes below 9. Equal scores
    // give 0.
    EXPECT_GT(BoardRules::CompareScoreDescending(a, b), 0);
    EXPECT_LT(BoardRules::CompareScoreDescending(b, a), 0);
    b.score = 5;
    EXPECT_EQ(BoardRules::CompareScoreDescending(a, b), 0);
}

}  // namespace

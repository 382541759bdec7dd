// Currencies: the only writer of diamonds, trophies and duel points. Clamping at zero,
// saturation at the 32-bit limit, refusals, bus broadcasts and achievement reports.
#include <gtest/gtest.h>

#include <climits>

#include "game/data/CurrencyData.h"
#include "game/events/EventCenter.h"
#include "game/services/AnalyticsController.h"
#include "tests/support/game/SaveRecordFixture.h"

namespace {

// Checks the currency singleton against the save record that holds the balances. A test puts
// balances straight into the record, calls Add, Set or Spend, and compares the record with what
// was sent out: bus broadcasts, change callbacks and, after SignIn() and a Step(), achievement
// reports. The constructor subscribes to both channels before a test body runs, so the counters
// start at zero and cover the whole test.
class CurrencyDataTest : public savetest::SaveRecordTest {
protected:
    CurrencyDataTest() {
        EventCenter::AddListener(FunctionType::UpdateDiamond,
                                 Delegate<>::Lambda([this] { ++diamondBroadcasts; }));
        EventCenter::AddListener(FunctionType::UpdateTrophy,
                                 Delegate<>::Lambda([this] { ++trophyBroadcasts; }));
        currency().AddOnCurrencyChanged(CurrencyData::ChangedCallback::Lambda(
            [this](CurrencyType type, int amount) { changes.emplace_back(type, amount); }));
    }
    CurrencyData& currency() { return *CurrencyData::Instance(); }
    // Writes the fields directly and so raises no event: whatever the counters show comes from the
    // call being tested.
    void Balances(int diamonds, int trophies, int points = 0) {
        data().diamond = diamonds;
        data().trophy = trophies;
        data().pkPoint = points;
    }

    int diamondBroadcasts = 0;
    int trophyBroadcasts = 0;
    // Raised only by the observer that is added and removed again in the last test, so it has to
    // stay 0.
    int removedCalls = 0;
    // The amount is the new balance, not the difference: spending all of 10 diamonds records 0.
    std::vector<std::pair<CurrencyType, int>> changes;
};

TEST_F(CurrencyDataTest, ReadsGoToTheRecord) {
    Balances(12, 3, 4);
    EXPECT_EQ(currency().Diamond(), 12);
    EXPECT_EQ(currency().Get(CurrencyType::Trophy), 3);
    EXPECT_EQ(currency().Get(CurrencyType::PKPoint), 4);
    // A value that names no currency reads as 0; Add, Set and Spend refuse such a value by
    // returning false.
    EXPECT_EQ(currency().Get(static_cast<CurrencyType>(0)), 0);
    EXPECT_TRUE(currency().HasEnough(CurrencyType::Diamond, 12));
    EXPECT_FALSE(currency().HasEnough(CurrencyType::Diamond, 13));
}

TEST_F(CurrencyDataTest, AddClampsAtZeroAndSaturatesAtTheTop) {
    struct Case {
        CurrencyType type;
        int start, delta, want;
    };
    // Sums must not wrap at 32 bits: INT_MAX - 1 plus 10 stops at INT_MAX, and 5 plus INT_MIN
    // stops at 0. Add returns true even when the result was cut to the limit.
    const Case cases[] = {
        {CurrencyType::Diamond, 20, -50, 0},
        {CurrencyType::Diamond, 20, 5, 25},
        {CurrencyType::Diamond, INT_MAX - 1, 10, INT_MAX},
        {CurrencyType::Diamond, 5, INT_MIN, 0},
        {CurrencyType::Trophy, INT_MAX, INT_MAX, INT_MAX},
        {CurrencyType::PKPoint, 0, -1, 0},
    };
    for (const Case& c : cases) {
        // All three balances get the start value, so one line serves whichever currency the case
        // names.
        Balances(c.start, c.start, c.start);
        EXPECT_TRUE(currency().Add(c.type, c.delta));
        EXPECT_EQ(currency().Get(c.type), c.want) << c.start << " + " << c.delta;
    }
    EXPECT_FALSE(currency().Add(static_cast<CurrencyType>(9), 5));
}

TEST_F(CurrencyDataTest, SetRaisesTheEventAndBroadcastsDiamondsAndTrophiesOnly) {
    EXPECT_TRUE(currency().Set(CurrencyType::PKPoint, 7));
    EXPECT_EQ(data().pkPoint, 7);
    // The clamp comes before the event: observers are told 0, not -3.
    EXPECT_TRUE(currency().Set(CurrencyType::Diamond, -3));
    EXPECT_TRUE(currency().Set(CurrencyType::Trophy, 2));
    EXPECT_FALSE(currency().Set(static_cast<CurrencyType>(0), 2));
    using P = std::pair<CurrencyType, int>;
    EXPECT_EQ(changes, (std::vector<P>{P{CurrencyType::PKPoint, 7}, P{CurrencyType::Diamond, 0},
                                       P{CurrencyType::Trophy, 2}}));
    EXPECT_EQ(diamondBroadcasts, 1);
    EXPECT_EQ(trophyBroadcasts, 1);
}

TEST_F(CurrencyDataTest, SpendCountsDiamondsAndRefusesShortBalances) {
    SignIn();
    Balances(10, 9);
    data().gameStatistical = std::make_shared<GameStatistical>();
    // A static counter that outlives a single test, so it is reset before it is compared.
    AnalyticsController::NowSpendDiamond = 0;

    EXPECT_TRUE(currency().Spend(CurrencyType::Diamond, 0));
    // A negative price succeeds without doing anything; it must not credit 5 diamonds. The balance
    // is still 10 when it is spent below.
    EXPECT_TRUE(currency().Spend(CurrencyType::Diamond, -5));
    EXPECT_EQ(diamondBroadcasts, 0);

    // Nine trophies do not cover ten: nothing is taken, not even in part, and nothing is
    // broadcast.
    EXPECT_FALSE(currency().Spend(CurrencyType::Trophy, 10));
    EXPECT_EQ(data().trophy, 9);
    EXPECT_EQ(trophyBroadcasts, 0);
    EXPECT_FALSE(currency().Spend(static_cast<CurrencyType>(0), 1));

    EXPECT_TRUE(currency().Spend(CurrencyType::Diamond, 10));
    EXPECT_EQ(data().diamond, 0);
    EXPECT_EQ(diamondBroadcasts, 1);
    EXPECT_EQ(data().gameStatistical->diamondConsumeCount, 10);
    EXPECT_EQ(AnalyticsController::NowSpendDiamond, 10);
    // Reports are checked after a step, not right after the call.
    Step();
    EXPECT_EQ(Reported("gem-"), 3 * 10);
    EXPECT_EQ(Reported("gem+"), 0);  // the lowering itself earns nothing
    EXPECT_TRUE(changes.size() == 1 && changes[0].second == 0);
}

TEST_F(CurrencyDataTest, GainsReportEarnedAchievements) {
    SignIn();
    Balances(0, 0);
    currency().Add(CurrencyType::Diamond, 25);
    // Does not reduce what was earned: the expected sum is 3 * 25, not 3 * 20.
    currency().Add(CurrencyType::Diamond, -5);
    currency().Add(CurrencyType::Trophy, 2);
    currency().Add(CurrencyType::PKPoint, 50);
    Step();
    EXPECT_EQ(Reported("gem+"), 3 * 25);
    EXPECT_EQ(Reported("cup+"), 3 * 2);
    // Three reports for the diamond gain and three for the trophies; duel points add none.
    EXPECT_EQ(ReportCount(), 6);
}

TEST_F(CurrencyDataTest, CountersSaturateInsteadOfWrapping) {
    Balances(INT_MAX, 0);
    data().gameStatistical = std::make_shared<GameStatistical>();
    // One below the limit, so adding 100 would wrap to a negative number. The counter stops at
    // INT_MAX, while the balance still drops by the full 100.
    data().gameStatistical->diamondConsumeCount = INT_MAX - 1;
    AnalyticsController::NowSpendDiamond = INT_MAX - 1;
    EXPECT_TRUE(currency().Spend(CurrencyType::Diamond, 100));
    EXPECT_EQ(data().diamond, INT_MAX - 100);
    EXPECT_EQ(data().gameStatistical->diamondConsumeCount, INT_MAX);
    EXPECT_EQ(AnalyticsController::NowSpendDiamond, INT_MAX);
}

TEST_F(CurrencyDataTest, NameAvatarAndLevel) {
    EXPECT_EQ(currency().Name(), "Stylist");
    // No name is stored as empty text, and a record whose name is missing also reads as empty.
    currency().SetName(std::nullopt);
    EXPECT_EQ(data().playerName, "");
    data().playerName = std::nullopt;
    EXPECT_EQ(currency().Name(), "");
    currency().SetName("Mira");
    EXPECT_EQ(currency().Name(), "Mira");
    // What the name field hands over is cut where the field stops typing.
    currency().SetName(std::string(PersistentDataJson::kMaxPlayerNameChars + 5, 'x'));
    EXPECT_EQ(currency().Name(), std::string(PersistentDataJson::kMaxPlayerNameChars, 'x'));

    currency().SetHeadIconId(-4);
    EXPECT_EQ(currency().HeadIconId(), 0);
    currency().SetHeadIconId(6);
    EXPECT_EQ(currency().HeadIconId(), 6);

    data().level = 11;
    // The argument is a step, not a level: 11 + 1 gives 12, and one step past 12 starts again at
    // 1.
    currency().SetLevel(1);
    EXPECT_EQ(currency().Level(), 12);
    currency().SetLevel(1);
    EXPECT_EQ(currency().Level(), 1);
}

TEST_F(CurrencyDataTest, ChangesReachStorageOnlyThroughSave) {
    manager().Init();
    manager().Save();
    currency().Add(CurrencyType::Diamond, 50);
    Relaunch();
    manager().Init();
    // The 50 added after the save are gone, which leaves the starting balance of 100. Saved the
    // second time, they make 150.
    EXPECT_EQ(currency().Diamond(), 100);

    currency().Add(CurrencyType::Diamond, 50);
    manager().Save();
    Relaunch();
    manager().Init();
    EXPECT_EQ(currency().Diamond(), 150);
}

TEST_F(CurrencyDataTest, ObserversCanBeRemoved) {
    auto extra =
        CurrencyData::ChangedCallback::Lambda([this](CurrencyType, int) { ++removedCalls; });
    currency().AddOnCurrencyChanged(extra);
    currency().RemoveOnCurrencyChanged(extra);
    currency().Set(CurrencyType::PKPoint, 1);
    EXPECT_EQ(removedCalls, 0);
    // Removing one observer must leave the fixture's own in place.
    EXPECT_EQ(changes.size(), 1u);
}

}  // namespace

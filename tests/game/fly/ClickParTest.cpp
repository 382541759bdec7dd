#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/data/CurrencyData.h"
#include "game/fly/ClickPar.h"
#include "game/services/GameServicesManager.h"
#include "tests/support/TestTables.h"
#include "tests/support/game/FrameSceneFixture.h"

namespace {

struct Credit {
    int frame;
    CurrencyType type;
    int amount;  // the balance after the credit
};

class ClickParTest : public testsupport::FrameSceneTest {
protected:
    ClickParTest() {
        testsupport::LoadTestTables();
        world->resources().AddText(GameServicesManager::kSettingsName, "{}");
        CurrencyData::Instance()->Set(CurrencyType::Diamond, 0);
        CurrencyData::Instance()->Set(CurrencyType::Trophy, 0);
        CurrencyData::Instance()->AddOnCurrencyChanged(
            CurrencyData::ChangedCallback::Lambda([this](CurrencyType type, int balance) {
                credits.push_back({world->time().frameCount, type, balance});
            }));
    }
    ClickPar* par() { return ClickPar::Ins(); }
    // The gains between balances, in order.
    std::vector<int> Gains(CurrencyType type) {
        std::vector<int> out;
        int last = 0;
        for (const Credit& c : credits)
            if (c.type == type) {
                out.push_back(c.amount - last);
                last = c.amount;
            }
        return out;
    }

    std::vector<Credit> credits;
    const eng::Vec3 start{300, 400, 0};
    const eng::Vec3 target{900, 1800, 0};
};

TEST_F(ClickParTest, DiamondsCreditATenthPerCoinAndTheRestWithTheLast) {
    ASSERT_TRUE(par());
    int doneFrame = -1;
    size_t creditsAtDone = 0;
    const int startFrame = world->time().frameCount;
    par()->ShowCoinAni(
        0, start, target, 25,
        [&] {
            doneFrame = world->time().frameCount;
            creditsAtDone = credits.size();
        },
        "reward");
    ASSERT_EQ(par()->CoinAniItem.size(), 1u);
    CoinParItem* group = par()->CoinAniItem[0].get();
    EXPECT_TRUE(group->isuse);
    auto* image = group->coins[0]->gameObject()->GetComponent<eng::Image>();
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite()->name, "icon_diamond");
    StepFrames(150);
    EXPECT_EQ(Gains(CurrencyType::Diamond), (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 7}));
    EXPECT_EQ(CurrencyData::Instance()->Diamond(), 25);
    EXPECT_EQ(creditsAtDone, 10u);  // done after every credit
    // First landing at about 1.3 s, done at about 1.95 s.
    EXPECT_NEAR((credits.front().frame - startFrame) / 60.0, 1.3, 0.05);
    EXPECT_NEAR((doneFrame - startFrame) / 60.0, 1.95, 0.05);
    EXPECT_FALSE(group->isuse);
    EXPECT_FALSE(group->_obj->activeSelf());
}

TEST_F(ClickParTest, TrophiesLandAllAtOnceAndSmallDiamondAmountsWithTheLast) {
    par()->ShowCoinAni(1, start, target, 40, {});
    par()->ShowCoinAni(0, start, target, 7, {});
    StepFrames(150);
    EXPECT_EQ(Gains(CurrencyType::Trophy), std::vector<int>{40});
    EXPECT_EQ(Gains(CurrencyType::Diamond), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 7}));
    // Two requests, two groups, although the first was idle by then.
    EXPECT_EQ(par()->CoinAniItem.size(), 2u);
    par()->ShowCoinAni(0, start, target, 10, {});
    EXPECT_EQ(par()->CoinAniItem.size(), 3u);
}

TEST_F(ClickParTest, AFourthRequestWaitsForAFreeGroup) {
    std::vector<int> done;
    for (int i = 0; i < 4; ++i)
        par()->ShowCoinAni(0, start, target, 10, [&done, i] { done.push_back(i); });
    EXPECT_EQ(par()->CoinAniItem.size(), 3u);
    EXPECT_EQ(par()->waitingCount(), 1u);
    StepFrames(125);  // about 2.08 s: the first three are done
    EXPECT_EQ(done, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(par()->waitingCount(), 0u);
    EXPECT_EQ(CurrencyData::Instance()->Diamond(), 30);
    StepFrames(125);
    EXPECT_EQ(done, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(CurrencyData::Instance()->Diamond(), 40);
    EXPECT_EQ(par()->CoinAniItem.size(), 3u);
}

TEST_F(ClickParTest, ARequestTakingAGroupInItsLastMomentsKeepsBothFlights) {
    std::vector<int> done;
    par()->ShowCoinAni(0, start, target, 10, [&] { done.push_back(0); });
    par()->ShowCoinAni(0, start, target, 10, {});
    par()->ShowCoinAni(0, start, target, 10, {});
    StepFrames(108);  // 1.8 s: every last coin has landed, the groups are free but showing
    ASSERT_FALSE(par()->CoinAniItem[0]->isuse);
    par()->ShowCoinAni(1, start, target, 5, [&] { done.push_back(1); });
    EXPECT_EQ(done, std::vector<int>{0});  // the earlier flight ended first
    CoinParItem* group = par()->CoinAniItem[0].get();
    EXPECT_TRUE(group->isuse);
    StepFrames(20);
    EXPECT_TRUE(group->_obj->activeSelf());  // not hidden by the earlier flight's end
    StepFrames(120);
    EXPECT_EQ(done, (std::vector<int>{0, 1}));
    EXPECT_EQ(CurrencyData::Instance()->Trophy(), 5);
}

TEST_F(ClickParTest, DestroyingTheLayerStopsTheFlightWithoutCredit) {
    int done = 0;
    par()->ShowCoinAni(0, start, target, 30, [&] { ++done; });
    StepFrames(84);  // 1.4 s: a few coins have landed
    const int landed = CurrencyData::Instance()->Diamond();
    EXPECT_GT(landed, 0);
    EXPECT_LT(landed, 30);
    eng::GameObject::Destroy(par()->gameObject());
    StepFrames(120);
    EXPECT_EQ(CurrencyData::Instance()->Diamond(), landed);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(ClickPar::Ins());
}

}  // namespace

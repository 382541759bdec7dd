/*
 * Flies coins to a currency counter and shows tap sparkles, then checks both against the frame
 * clock at 60 frames a second. The fixture listens for currency changes and notes the frame and
 * new balance of each, from which the tests work out how much every landing paid. Coin groups and
 * sparkles are pooled: an object is busy while its isuse flag is set, at most three groups and six
 * sparkles exist, and idle ones are taken again only when the pool is full. A coin request beyond
 * that waits, while a sparkle request is dropped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/audio/MusicManager.h"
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
        // Both balances are zeroed before the listener is added, so the resets leave no entry in
        // credits and Gains can count from 0.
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
        // Turns balances into steps: 2, 4, 6 becomes 2, 2, 2. An announcement that leaves the
        // balance unchanged gives a 0.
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
    // Kind 0 is diamonds. A tenth of 25 rounds down to 2, so nine coins pay 18 and the last one
    // pays the remaining 7.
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
    // 150 frames are 2.5 s, well past the end of the flight at about 1.95 s.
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
    // A tenth of 7 rounds down to 0, so the first nine landings announce an unchanged balance and
    // the tenth pays everything. Trophies make a single announcement of the full 40.
    EXPECT_EQ(Gains(CurrencyType::Diamond), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 7}));
    // Two requests, two groups, although the first was idle by then.
    EXPECT_EQ(par()->CoinAniItem.size(), 2u);
    // Both groups are idle by now, yet a third is made, since reuse starts only once three exist.
    par()->ShowCoinAni(0, start, target, 10, {});
    EXPECT_EQ(par()->CoinAniItem.size(), 3u);
}

TEST_F(ClickParTest, AFourthRequestWaitsForAFreeGroup) {
    std::vector<int> done;
    for (int i = 0; i < 4; ++i)
        par()->ShowCoinAni(0, start, target, 10, [&done, i] { done.push_back(i); });
    EXPECT_EQ(par()->CoinAniItem.size(), 3u);
    EXPECT_EQ(par()->waitingCount(), 1u);
    // The fourth request has taken a freed group by now, which empties the queue, but its first
    // coin needs another 1.3 s; hence 30 diamonds and not 40.
    StepFrames(125);  // about 2.08 s: the first three are done
    EXPECT_EQ(done, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(par()->waitingCount(), 0u);
    EXPECT_EQ(CurrencyData::Instance()->Diamond(), 30);
    StepFrames(125);
    EXPECT_EQ(done, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(CurrencyData::Instance()->Diamond(), 40);
    EXPECT_EQ(par()->CoinAniItem.size(), 3u);
}

// A group becomes free when its last coin lands but stays visible until the flight ends at about
// 1.95 s. A request arriving in between must end the old flight early, callback included, and must
// not be hidden by that flight's pending end.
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
    // 128 frames in all, about 2.13 s, so the moment at which the first flight would have hidden
    // the group has passed.
    StepFrames(20);
    EXPECT_TRUE(group->_obj->activeSelf());  // not hidden by the earlier flight's end
    StepFrames(120);
    EXPECT_EQ(done, (std::vector<int>{0, 1}));
    EXPECT_EQ(CurrencyData::Instance()->Trophy(), 5);
}

TEST_F(ClickParTest, DestroyingTheLayerStopsTheFlightWithoutCredit) {
    int done = 0;
    par()->ShowCoinAni(0, start, target, 30, [&] { ++done; });
    // The first coin lands at about 1.3 s and each pays 3, so at 1.4 s the balance lies strictly
    // between 0 and 30.
    StepFrames(84);  // 1.4 s: a few coins have landed
    const int landed = CurrencyData::Instance()->Diamond();
    EXPECT_GT(landed, 0);
    EXPECT_LT(landed, 30);
    eng::GameObject::Destroy(par()->gameObject());
    StepFrames(120);
    EXPECT_EQ(CurrencyData::Instance()->Diamond(), landed);
    EXPECT_EQ(done, 0);
    // Once the layer is destroyed, Ins gives null and does not make a new one.
    EXPECT_FALSE(ClickPar::Ins());
}

// ---- sparkles ----

TEST_F(ClickParTest, ASparkleShowsWhereAskedForTwoSecondsWithAClick) {
    par()->ShowStar({500, 700, 0}, 3, 4);
    ASSERT_EQ(par()->clickParItems.size(), 1u);
    ClickParItem* star = par()->clickParItems[0].get();
    eng::Transform* t = star->_obj->transform();
    EXPECT_TRUE(star->isuse);
    EXPECT_TRUE(star->_obj->activeSelf());
    EXPECT_NEAR(t->position().x, 500, 1e-3);
    EXPECT_NEAR(t->position().y, 700, 1e-3);
    // The z of the request is not used: a sparkle sits at local z 10 whatever was passed.
    EXPECT_EQ(t->localPosition().z, 10.f);
    EXPECT_EQ(t->localScale(), (eng::Vec3{1, 1, 1}));
    EXPECT_EQ(MusicManager::Instance()->busyCount(), 1u);  // "click"
    StepFrames(115);                                       // 1.9 s
    EXPECT_TRUE(star->isuse);
    StepFrames(10);
    EXPECT_FALSE(star->isuse);
    EXPECT_FALSE(star->_obj->activeSelf());

    // An idle sparkle is not reused until six exist.
    par()->ShowStar({1, 1, 0}, 0, 0);
    EXPECT_EQ(par()->clickParItems.size(), 2u);
}

// Without a position the sparkle goes where the player last touched.
TEST_F(ClickParTest, AZeroPositionMeansThePointer) {
    eng::EventSystem::current()->PointerMove(-1, {240, 1300});
    par()->ShowStar({0, 0, 0}, 0, 0);
    eng::Transform* t = par()->clickParItems.back()->_obj->transform();
    EXPECT_NEAR(t->position().x, 240, 1e-3);
    EXPECT_NEAR(t->position().y, 1300, 1e-3);
    // A position just off the origin is taken as it is.
    par()->ShowStar({0.001f, 0, 0}, 0, 0);
    EXPECT_NEAR(par()->clickParItems.back()->_obj->transform()->position().x, 0.001, 1e-4);
}

TEST_F(ClickParTest, SixSparklesAtMostThenTheFirstIdleIsReused) {
    // All seven calls come within one frame, so none of the first six can be idle when the seventh
    // asks.
    for (int i = 0; i < 7; ++i) par()->ShowStar({100.f + i, 100, 0}, 0, 0);
    ASSERT_EQ(par()->clickParItems.size(), 6u);  // the seventh found none idle
    StepFrames(125);
    par()->ShowStar({900, 900, 0}, 0, 0);
    EXPECT_EQ(par()->clickParItems.size(), 6u);
    ClickParItem* first = par()->clickParItems[0].get();
    EXPECT_TRUE(first->isuse);
    EXPECT_NEAR(first->_obj->transform()->position().x, 900, 1e-3);
    for (size_t i = 1; i < 6; ++i) EXPECT_FALSE(par()->clickParItems[i]->isuse);
}

// Hiding only deactivates the objects. The display time keeps running on an inactive sparkle, and
// isuse clears when it is over.
TEST_F(ClickParTest, HidingSparklesLeavesThemBusy) {
    par()->ShowStar({100, 100, 0}, 0, 0);
    par()->ShowStar({200, 100, 0}, 0, 0);
    par()->HideClickPar();
    for (auto& star : par()->clickParItems) {
        EXPECT_FALSE(star->_obj->activeSelf());
        EXPECT_TRUE(star->isuse);
    }
    // Still busy: a direct play is ignored until the display time is over.
    ClickParItem* star = par()->clickParItems[0].get();
    star->SetPlay({5, 5, 0}, 1, 0, 1);
    EXPECT_FALSE(star->_obj->activeSelf());
    StepFrames(125);
    EXPECT_FALSE(star->isuse);
}

TEST_F(ClickParTest, ASparklePlaysInWorldOrLocalSpaceWithItsOffset) {
    par()->ShowStar({100, 100, 0}, 0, 0);
    ClickParItem* star = par()->clickParItems[0].get();
    // SetPlay is ignored on a busy sparkle, so the two seconds from ShowStar must run out first.
    StepFrames(125);
    eng::Transform* t = star->_obj->transform();
    // The second argument picks the space, 1 for world and 2 for local; the third is added to y
    // and the fourth is the display time in seconds.
    star->SetPlay({300, 400, 0}, 1, 25, 0.5f);  // world position, 25 up
    EXPECT_NEAR(t->position().x, 300, 1e-3);
    EXPECT_NEAR(t->position().y, 425, 1e-3);
    EXPECT_EQ(t->localPosition().z, 10.f);
    // 35 frames are about 0.58 s, just past the 0.5 s asked for.
    StepFrames(35);
    EXPECT_FALSE(star->isuse);                // after its own display time
    star->SetPlay({30, 40, 0}, 2, -5, 0.5f);  // local position
    EXPECT_EQ(t->localPosition(), (eng::Vec3{30, 35, 10}));
    star->SetErl({0, 0, 45});
    EXPECT_NEAR(t->localEulerAngles().z, 45, 1e-3);
    star->PlayAniTor("any");  // no animator on this sparkle: nothing
    EXPECT_FALSE(star->UseAnima);
}

// The sound-only form plays "click" and makes no sparkle.
TEST_F(ClickParTest, TheBareFormOnlyClicks) {
    par()->ShowStar();
    EXPECT_TRUE(par()->clickParItems.empty());
    EXPECT_EQ(MusicManager::Instance()->busyCount(), 1u);
}

}  // namespace

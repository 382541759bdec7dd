/*
 * Checks the floating tips from being shown to being parked for reuse. Get fills a tip and places
 * it under LoadCanvas, its timeline plays as frames are stepped, and at the end it goes back
 * inactive under the pool's holder. Each test needs the tips to finish before it counts idle ones,
 * because a tip still showing is not idle.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/GameTipsPool.h"
#include "tests/support/game/FrameSceneFixture.h"

namespace {

class GameTipsTest : public testsupport::FrameSceneTest {
protected:
    eng::Transform* LoadCanvas() { return eng::GameObject::Find("LoadCanvas")->transform(); }
};

TEST_F(GameTipsTest, ATipRisesHoldsAndFadesOnItsTimeline) {
    // A number is looked up as a message id, here giving "Yes"; the tests below pass the text
    // itself.
    GameTips* tip = GameTipsPool::Instance()->Get(90102);
    ASSERT_TRUE(tip);
    eng::Transform* t = tip->transform.get();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->parent(), LoadCanvas());
    EXPECT_EQ(t->GetSiblingIndex(), 0);
    EXPECT_EQ(tip->text->text(), "Yes");
    auto* group = t->gameObject()->GetComponent<eng::CanvasGroup>();

    struct Sample {
        int frames;  // of 0.025 s since the tip was shown
        float y, scale, alpha;
    };
    const Sample samples[] = {
        {6, 30, 1.05f, 1},         // 0.15 s: halfway up
        {12, 60, 1.1f, 1},         // 0.30 s: top
        {15, 30, 1.05f, 1},        // 0.375 s: halfway back
        {18, 0, 1.0f, 1},          // 0.45 s: back, holding
        {36, 0, 1.0f, 1},          // 0.90 s: the hold ends
        {44, 345.5f, 1.0f, 0.5f},  // 1.10 s: rising and fading
    };
    int stepped = 0;
    for (const Sample& s : samples) {
        // Sample frames count from the start, so only the difference is stepped: going from 6 to
        // 12 advances 6 frames. The samples must therefore stay in ascending order.
        StepFrames(s.frames - stepped, 0.025);
        stepped = s.frames;
        EXPECT_NEAR(t->localPosition().y, s.y, 0.01f) << s.frames;
        EXPECT_NEAR(t->localScale().x, s.scale, 1e-4f) << s.frames;
        EXPECT_NEAR(group->alpha(), s.alpha, 1e-4f) << s.frames;
        EXPECT_TRUE(t->gameObject()->activeSelf());
    }
    StepFrames(52 - stepped, 0.025);  // 1.3 s: back in the pool
    EXPECT_FALSE(t->gameObject()->activeSelf());
    EXPECT_EQ(t->parent()->gameObject()->name(), "GameTipsPool");
    EXPECT_EQ(GameTipsPool::Instance()->pool().idleCount(), 1u);
}

TEST_F(GameTipsTest, TipsStackAndReuseTheOldestIdleOne) {
    GameTips* first = GameTipsPool::Instance()->Get("first");
    StepFrames(5);
    GameTips* second = GameTipsPool::Instance()->Get("second");
    // Both show; the newer one is drawn beneath.
    EXPECT_TRUE(first->transform->gameObject()->activeSelf());
    // Each new tip goes in at sibling index 0, which pushes the older one to 1.
    EXPECT_EQ(second->transform->GetSiblingIndex(), 0);
    EXPECT_EQ(first->transform->GetSiblingIndex(), 1);
    StepFrames(90);
    EXPECT_EQ(GameTipsPool::Instance()->pool().idleCount(), 2u);
    GameTips* again = GameTipsPool::Instance()->Get("third");
    // The first tip finished first and so was parked first; getting it back shows that the pool
    // hands out tips in the order they returned.
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->text->text(), "third");
    // The last run left the tip high up and faded, so its position has to be reset on reuse.
    EXPECT_EQ(again->transform->localPosition(), (eng::Vec3{0, 0, 100}));
    EXPECT_EQ(GameTipsPool::Instance()->tipCount(), 2u);
}

TEST_F(GameTipsTest, ThePoolParksAtMostOneHundredAndOne) {
    // All 103 are requested before any frame runs, so none can be reused and 103 tips are showing
    // at once. Two more come back than the pool keeps.
    for (int i = 0; i < 103; ++i) GameTipsPool::Instance()->Get("tip");
    StepFrames(90);
    EXPECT_EQ(GameTipsPool::Instance()->pool().idleCount(), 101u);
    eng::GameObject* holder = eng::GameObject::Find("GameTipsPool");
    ASSERT_TRUE(holder);
    // Counting the holder's children as well shows that the two surplus tips are not left behind
    // under it.
    EXPECT_EQ(holder->transform()->childCount(), 101);
}

}  // namespace

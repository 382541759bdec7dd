// The tutorial's step counter: a step ends only when it is the current one, and the stored
// checkpoint never moves back.
#include <gtest/gtest.h>

#include "game/data/GuideManager.h"
#include "tests/support/WorldFixture.h"

namespace {

class GuideManagerTest : public testsupport::WorldTest {
protected:
    GuideManager& guide() { return *GuideManager::Instance(); }
};

TEST_F(GuideManagerTest, OnlyTheCurrentStepEndsAndCheckpointsOnlyMoveOn) {
    guide().Init();
    ASSERT_EQ(guide().moduleStep, 1);
    guide().OverGuideForStep(2, true);  // not the current step
    EXPECT_EQ(guide().moduleStep, 1);
    guide().OverGuideForStep(1, true);
    guide().OverGuideForStep(1, true);  // ended already
    EXPECT_EQ(guide().moduleStep, 2);
    EXPECT_FALSE(world->prefs().HasKey(GuideManager::kStepKey));  // ending stores nothing

    guide().OverGuideForStep(2);
    guide().SaveGuideForStep(3);
    EXPECT_EQ(world->prefs().GetString(GuideManager::kStepKey), "3");
    guide().moduleStep = 12;
    guide().SaveGuideForStep(3);  // an old checkpoint met again after the tutorial
    EXPECT_EQ(world->prefs().GetString(GuideManager::kStepKey), "3");
    guide().SaveGuideForStep(12);
    guide().Init();
    EXPECT_EQ(guide().moduleStep, 12);
}

}  // namespace

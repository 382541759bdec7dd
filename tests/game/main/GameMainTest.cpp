/*
 * Checks what the root object does for the whole game: fixing frame rate, touch and language at
 * creation, counting play time, saving and refreshing the record on focus changes, and freeing
 * assets between activities. The fixture boots a small scene with GameMain as its first root, and
 * focus changes act only once a test sets isSysGlobleData. World, preferences and the managers'
 * singletons are the shared state, so tests delete the saved key before they look for a new save.
 * The last test drives the static frame rate governor by itself, without that scene.
 */
#include <gtest/gtest.h>

#include "engine/i18n/Localization.h"
#include "engine/platform/Platform.h"
#include "game/data/PersistentDataManager.h"
#include "game/data/SignInDataManager.h"
#include "game/main/FrameRateManager.h"
#include "game/main/GameMain.h"
#include "game/resources/EaseUse.h"
#include "game/resources/IResource.h"
#include "game/resources/ResourceManager.h"
#include "game/services/AnalyticsController.h"
#include "game/services/PellixController.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestTables.h"
#include "tests/support/game/GameUiFixture.h"

namespace {

class GameMainTest : public testsupport::UiFixture {
protected:
    GameMainTest() {
        testsupport::LoadTestTables();
        // Stored before Boot because the root picks the language while it is being created; index
        // 1 comes out as ChineseSimplified.
        world->prefs().SetString("LanguageIndex", "1");
        set.Add("pictures",
                {testsupport::PictureAt(kHeld + ".png"), testsupport::PictureAt(kCached + ".png")});
        nlohmann::json scene = testsupport::SmallScene();
        nlohmann::json gameMain = nlohmann::json::object(
            {{"name", "GameMain"}, {"components", nlohmann::json::array({"GameMain"})}});
        // Put in front of the other roots, so GameMain is the first one listed in the scene.
        scene["roots"].insert(scene["roots"].begin(), gameMain);
        Boot(scene);
        Step();
    }
    GameMain* root() { return GameMain::Instance(); }
    // Paths without the extension, as LoadSprite takes them; the archive and ResourceManager get
    // ".png" added. Being members with initialisers, both are set before the constructor's body
    // uses them.
    const std::string kHeld = "Assets/Marquetta/DynamicAssets/Ui/Test/held";
    const std::string kCached = "Assets/Marquetta/DynamicAssets/Ui/Test/cached";
};

TEST_F(GameMainTest, CreationFixesTheFrameRateTouchAndLanguage) {
    ASSERT_NE(root(), nullptr);
    EXPECT_EQ(world->app().targetFrameRate, 60);
    EXPECT_FALSE(world->app().multiTouchEnabled);
    EXPECT_EQ(eng::Localization::CurrentLanguage(), "ChineseSimplified");
    EXPECT_FALSE(root()->isSysGlobleData);
}

TEST_F(GameMainTest, PlayTimeCountsTheCurrentScreenTypeOncePerSecond) {
    AnalyticsController::GameTimeType = 2;
    int before = AnalyticsController::GameTime[2];
    int other = AnalyticsController::GameTime[0];
    // 1200 steps of 0.25 s are 300 s, hence about 300 counts. The tolerance of 1 covers a second
    // that is only partly over at either end.
    for (int i = 0; i < 1200; ++i) Step(0.25);  // five minutes
    EXPECT_NEAR(AnalyticsController::GameTime[2] - before, 300, 1);
    EXPECT_EQ(AnalyticsController::GameTime[0], other);
}

TEST_F(GameMainTest, FocusIsIgnoredUntilTheDataIsBooted) {
    testsupport::LogCapture log;
    world->SetFocus(false);
    Step();
    // isSysGlobleData is still false here, so a focus loss must neither log nor write the record.
    EXPECT_FALSE(log.Contains(eng::LogLevel::Info, "OnApplicationFocus: false"));
    EXPECT_FALSE(world->prefs().HasKey("PersistentData"));
    world->SetFocus(true);
    Step();
}

TEST_F(GameMainTest, EachFocusLossSavesTheRecord) {
    PersistentDataManager::Instance()->Data();
    root()->isSysGlobleData = true;
    testsupport::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        // Deleted in each round, so the key found after the loss was written by that loss and not
        // by an earlier one.
        world->prefs().DeleteKey("PersistentData");
        world->SetFocus(false);
        Step();
        EXPECT_TRUE(world->prefs().HasKey("PersistentData")) << "loss " << i;
        world->SetFocus(true);
        Step();
    }
    int lines = 0;
    // The comparison adds 1 for a matching line and 0 otherwise. Three losses must give exactly
    // three such lines, with none added by regaining focus.
    for (auto& [level, text] : log.lines()) lines += text == "OnApplicationFocus: false";
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

// The task report of a focus loss goes out before the save, one event per task.
TEST_F(GameMainTest, FocusLossReportsTheDailyTasksBeforeTheSave) {
    // Notes, at the moment each activity_reward event arrives, whether the record is already in
    // the preferences. That shows the order of report and save, which could not be told
    // afterwards.
    struct Publisher final : eng::platform::IPublisherPlugin {
        std::vector<std::string> seen;
        void onNewEvent(const std::string& id, const std::string&) override {
            if (id != "activity_reward") return;
            bool saved = eng::World::Current()->prefs().HasKey("PersistentData");
            seen.push_back(saved ? "after the save" : "before the save");
        }
        void onNewEvent(const std::string&) override {}
        void setUserProperty(const std::string&, const std::string&) override {}
        void flushCurrentUserInfo(const std::string&) override {}
        std::string getDeviceId() override { return "device"; }
        std::string getOnlineParamByKey(const std::string&) override { return ""; }
    };
    auto publisher = std::make_shared<Publisher>();
    eng::platform::SetPublisher(publisher);
    PellixController::Init();
    PersistentDataJson& d = PersistentDataManager::Instance()->Data();
    SignInDataManager::Instance()->InitDailyTasks();
    ASSERT_EQ(d.rewardTaskData->taskDataList->size(), 3u);
    root()->isSysGlobleData = true;
    // Cleared just before the loss, since a save left by the set-up would make each event look as
    // if it came after the save.
    world->prefs().DeleteKey("PersistentData");
    world->SetFocus(false);
    Step();
    // Compares number and order at once: one event for each of the three tasks, all of them before
    // the save.
    EXPECT_EQ(publisher->seen, std::vector<std::string>(3, "before the save"));
    EXPECT_TRUE(world->prefs().HasKey("PersistentData"));
    world->SetFocus(true);
    Step();
}

// Back from a night away: regaining focus runs the day refresh, so yesterday's bonus can be
// taken again.
TEST_F(GameMainTest, RegainingFocusRefreshesTheDay) {
    PersistentDataJson& d = PersistentDataManager::Instance()->Data();
    // The world's date is 2024-01-01, so this login lies one day back and regaining focus has a
    // new day to handle.
    d.lastLoginTime = "2023-12-31";
    d.isRewardVip = true;
    root()->isSysGlobleData = true;
    world->SetFocus(false);
    Step();
    EXPECT_TRUE(d.isRewardVip);  // a loss only saves
    world->SetFocus(true);
    Step();
    EXPECT_FALSE(d.isRewardVip);
    EXPECT_EQ(d.lastLoginTime, "2024-01-01");
    EXPECT_TRUE(d.isDayChanged);
}

// The clean-up between activities: the caches let go, and what only a still open archive
// keeps is freed before the action runs.
TEST_F(GameMainTest, UnloadFreesWhatOnlyOpenArchivesKeepBeforeTheAction) {
    // Only a weak pointer is kept: a strong one would itself keep the sprite alive and the test
    // could not see it freed. The check two statements on proves that something else still holds
    // it.
    std::weak_ptr<eng::Sprite> cached = EaseUse::LoadSprite(kCached);
    // A held record keeps the archive open.
    std::shared_ptr<IResource> held = ResourceManager::instance()->Load(kHeld + ".png", false);
    ASSERT_FALSE(cached.expired());
    bool freedFirst = false;
    bool done = false;
    root()->PlayUnLoadAs([&] {
        // Read inside the action, because only there does it show that the sprite was gone before
        // the action ran, not merely some frames later.
        freedFirst = cached.expired();
        done = true;
    });
    StepFrames(6);
    EXPECT_TRUE(done);
    EXPECT_TRUE(freedFirst);
    EXPECT_TRUE(held->GetAsset<eng::Texture>());  // what is held stays
    ResourceManager::instance()->Unload(held);
}

TEST_F(GameMainTest, UnloadWithoutAnActionCompletes) {
    // An empty action must be accepted, and the second request, made while the first may still be
    // under way, must complete as well.
    root()->PlayUnLoadAs(nullptr);
    bool done = false;
    root()->PlayUnLoadAs([&] { done = true; });
    StepFrames(4);
    EXPECT_TRUE(done);
}

class FrameRateGovernorTest : public testsupport::WorldTest {};

TEST_F(FrameRateGovernorTest, RequestsAndBumpsHoldTheActiveRate) {
    FrameRateManager::Init(30, 60);
    EXPECT_EQ(world->app().targetFrameRate, 30);
    FrameRateManager::RequestHigh("");
    EXPECT_EQ(world->app().targetFrameRate, 60);
    // The request above was made under the empty name, so releasing "default" takes it back and
    // the idle rate returns.
    FrameRateManager::ReleaseHigh("default");  // the empty name is "default"
    EXPECT_EQ(world->app().targetFrameRate, 30);

    FrameRateManager::BumpFor(0);  // nothing
    EXPECT_EQ(world->app().targetFrameRate, 30);
    FrameRateManager::BumpFor(0.5f);
    EXPECT_EQ(world->app().targetFrameRate, 60);
    // Twenty steps of 0.05 s make 1 s, well past the 0.5 s bump. The test calls Tick itself after
    // each step, and the time left must end at exactly 0, not below it.
    for (int i = 0; i < 20; ++i) {
        Step(0.05);
        FrameRateManager::Tick();
    }
    EXPECT_EQ(FrameRateManager::bumpRemaining(), 0.f);
    EXPECT_EQ(world->app().targetFrameRate, 30);

    // Switched off, the governor leaves the active rate of 60 in place although no request or bump
    // is open.
    FrameRateManager::SetEnabled(false);
    EXPECT_EQ(world->app().targetFrameRate, 60);
}

}  // namespace

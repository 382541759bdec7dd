/*
 * Covers both sides of the GAME_DEBUG_OPTIONS switch: the preprocessor keeps one of the two test
 * sets, so no single build runs them together. Without the options, the first scene's service
 * objects are added in debug mode and the debug links, the advert setting and the SDK screen are
 * checked to be untouched. With them, the tests call the option setters directly and read the
 * outcome from shared data singletons, or count broadcasts through EventCenter listeners. The last
 * test builds a small SDK panel by hand and feeds it one success notice.
 */
#include <gtest/gtest.h>

#include "engine/templates/ComponentRegistry.h"
#include "game/debug/DebugBuild.h"
#include "game/services/GameConfig.h"
#include "game/services/OutsideServices.h"
#include "game/startup/FirstScene.h"
#include "tests/support/game/ServicesFixture.h"

#if GAME_DEBUG_OPTIONS
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/CommonData.h"
#include "game/data/CurrencyData.h"
#include "game/data/PersistentDataManager.h"
#include "game/debug/DebugOptions.h"
#include "game/debug/SDKDebugManager.h"
#include "game/events/EventCenter.h"
#endif

namespace {

// The executable's order: a debug build's options (filled with the links), then the first
// scene's service objects.
[[maybe_unused]] void AddFirstSceneObjects(RunMode mode, bool haveAd) {
    FirstScene::AddServiceObjects(mode, haveAd);
}

class DebugBuildTest : public servicestest::ServicesTest {};

#if !GAME_DEBUG_OPTIONS

// A default build has no options object, no panel and no SDK test screen: the run-mode
// object of a debug run starts nothing and adverts stay as the scene set them.
TEST_F(DebugBuildTest, DefaultBuildHasNoDebugOptions) {
    EXPECT_FALSE(DebugBuild::Enabled());
    AddFirstSceneObjects(RunMode::Debug, true);
    EXPECT_FALSE(GameConfigLinks::startDebugPanel.Installed());
    EXPECT_FALSE(GameConfigLinks::isGmBuild.Installed());
    EXPECT_TRUE(GameConfig::Instance()->haveAd);
    EXPECT_FALSE(eng::ComponentRegistry::Find("SDKDebugManager"));
    // A few frames pass before the lookup, so that a panel created by a start or update step would
    // have had time to appear.
    StepFrames(3);
    EXPECT_FALSE(eng::GameObject::Find("UICanvas/SDKDebugPanel"));
}

#else

TEST_F(DebugBuildTest, LiveStageIsClampedToTheStages) {
    DebugOptions options;
    struct Case {
        int set, stored;
    };
    // Stages are held within 1 to 56: 0 and -3 rise to 1, 80 drops to 56, while 12 and the upper
    // bound itself pass unchanged.
    for (Case c : {Case{0, 1}, Case{-3, 1}, Case{80, 56}, Case{56, 56}, Case{12, 12}}) {
        options.Set直播关卡测试(c.set);
        EXPECT_EQ(PersistentDataManager::Instance()->Data().liveStageId, c.stored) << c.set;
    }
}

TEST_F(DebugBuildTest, GoodsGoThroughTheCurrencyStore) {
    DebugOptions options;
    int trophyNotices = 0;
    EventCenter::AddListener(FunctionType::UpdateTrophy, Action::Lambda([&] { ++trophyNotices; }));
    // Balances are read before anything is granted, as the checks below compare differences rather
    // than absolute amounts.
    int trophies = CurrencyData::Instance()->Get(CurrencyType::Trophy);
    int diamonds = CurrencyData::Instance()->Get(CurrencyType::Diamond);
    options.Set物资类型(DebugOptions::GoodsType::Trophy);
    options.Set变化数量(5);
    options.获取物资();
    EXPECT_EQ(CurrencyData::Instance()->Get(CurrencyType::Trophy), trophies + 5);
    EXPECT_EQ(trophyNotices, 1);
    // The amount of 5 set earlier still applies, since only the goods type changes. Coin is paid
    // into the Diamond balance, which is why diamonds are checked here.
    options.Set物资类型(DebugOptions::GoodsType::Coin);
    options.获取物资();
    EXPECT_EQ(CurrencyData::Instance()->Get(CurrencyType::Diamond), diamonds + 5);
}

TEST_F(DebugBuildTest, HideDressUiBroadcasts) {
    DebugOptions options;
    int notices = 0;
    EventCenter::AddListener(FunctionType::HideDressUI, Action::Lambda([&] { ++notices; }));
    options.Set隐藏装扮UI(true);
    EXPECT_TRUE(CommonData::Instance()->isHideDressUI);
    options.Set隐藏装扮UI(false);
    EXPECT_FALSE(CommonData::Instance()->isHideDressUI);
    // Switching on and switching off each send a notice, hence two.
    EXPECT_EQ(notices, 2);
}

TEST_F(DebugBuildTest, StateTextsShowFailureUntilTheNotice) {
    auto* object = eng::GameObject::Create("SDKDebugPanel");
    auto* states = eng::GameObject::Create("States", object->transform());
    auto* reward = eng::GameObject::Create("Reward", states->transform());
    auto* state = eng::GameObject::Create("State", reward->transform());
    auto* text = state->AddComponent<eng::Text>();
    // What the screen binds besides the states.
    eng::GameObject::Create("Country", object->transform())->AddComponent<eng::Text>();
    auto* buttons = eng::GameObject::Create("Buttons", object->transform());
    for (const char* name :
         {"ShortVibrate", "MidVibrate", "LongVibrate", "RewardAd", "InsertAd", "SendErr"})
        eng::GameObject::Create(name, buttons->transform())->AddComponent<eng::Button>();
    // The component goes on last, when each child it may look up by name already exists.
    object->AddComponent<SDKDebugManager>();
    Step();
    EXPECT_EQ(text->text(), "失败");
    EXPECT_EQ(text->color(), eng::Color(0.65f, 0.05f, 0.07f, 1));
    EventCenter::Broadcast(SDKInitType::InitSuccess, SDKInitSuccessType::RewardInitSuccess);
    Step();
    EXPECT_EQ(text->text(), "成功");
    EXPECT_EQ(text->color(), eng::Color(0.12f, 0.65f, 0.05f, 1));
}

#endif

}  // namespace

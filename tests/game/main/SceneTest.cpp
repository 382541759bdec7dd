/*
 * Boots the real game scene from its content file and checks its canvases, the managers, the
 * timing of the title screen and the offline notice, with an error line in the log counting as a
 * failure. A second test uses the small scene to show that the loading layer's blocker keeps taps
 * from a button below it and lets them through once its time is over. Both step the world by hand,
 * so delays are measured in frames.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/fly/ClickPar.h"
#include "game/main/GameMain.h"
#include "game/nav/Nav.h"
#include "game/overlays/CheckNetWorkManager.h"
#include "game/overlays/NetWorkPanel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestTables.h"
#include "tests/support/game/GameUiFixture.h"

namespace {

// A file that cannot be opened gives an empty string, which the caller checks before it boots
// anything.
std::string ReadSceneFile() {
    std::ifstream in(std::string(TEST_DATA_DIR) + "/../../content/scenes/Game.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SceneTest : public testsupport::UiFixture {
protected:
    SceneTest() { testsupport::LoadTestTables(); }
};

TEST_F(SceneTest, TheGameSceneBootsItsCanvasesManagerAndRoot) {
    // Set before the scene loads; at this size the manager is expected to see no tablet and to
    // measure a panel scale of 1.
    eng::Screen::SetResolution(1080, 1920);
    std::string text = ReadSceneFile();
    ASSERT_FALSE(text.empty());
    testsupport::LogCapture log;
    int titles = 0;
    // Installed before the boot, so a title screen opened too early would be counted too.
    Nav::ShowTitleScreen.Install([&] { ++titles; });
    ASSERT_NE(GameBoot::LoadSceneFromText(text, "Game.json"), nullptr);
    // The screens the scene opens by itself (the offline notice) come from the archives.
    world->app().packagedDataPath = PACKAGED_DATA_DIR;
    Step();
    for (const char* name : {"UICanvas", "LoadCanvas", "GuideCanvas", "ClickPar",
                             "GameServicesManager", "CheckNetWorkManager"})
        EXPECT_NE(eng::GameObject::Find(name), nullptr) << name;
    ASSERT_NE(GameMain::Instance(), nullptr);
    EXPECT_NE(ClickPar::Ins(), nullptr);
    EXPECT_EQ(world->app().targetFrameRate, 60);
    UiManager* ui = UiManager::_instance.get();
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(ui->IsPad);
    ASSERT_NE(ui->NoMask.get(), nullptr);
    EXPECT_FALSE(ui->NoMask->activeSelf());
    // With the single step above this makes 12 frames, just short of the title screen. The two
    // frames that follow carry it past 0.2 s.
    StepFrames(11);
    EXPECT_EQ(titles, 0);
    StepFrames(2);  // 0.2 s: measured, then the title screen once
    EXPECT_FLOAT_EQ(ui->panelScale, 1.f);
    EXPECT_EQ(titles, 1);
    EXPECT_NE(eng::GameObject::Find("CheckNetWorkManager")->GetComponent<CheckNetWorkManager>(),
              nullptr);
    StepFrames(60);  // past the watchdog's first check: the notice is loaded
    EXPECT_TRUE(ui->PanelDic.contains(NetWorkPanel::LoadPath));
    for (auto& [level, line] : log.lines())
        if (level == eng::LogLevel::Error) ADD_FAILURE() << line;
}

TEST_F(SceneTest, TheBlockerSwallowsTapsWhileItShows) {
    Boot();
    Step();
    // A full-screen button on the popup layer, under the loading layer's blocker.
    auto* canvas = eng::GameObject::Find("UICanvas");
    auto* object = eng::GameObject::CreateWith<eng::RectTransform>("btn", canvas->transform());
    auto* rect = static_cast<eng::RectTransform*>(object->transform());
    rect->SetPlacement({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    object->AddComponent<eng::Image>();
    int clicks = 0;
    object->AddComponent<eng::Button>()->onClick.AddListener([&] { ++clicks; });
    Step();
    // Press and release fall in separate frames, so the event system handles each one before the
    // other arrives.
    auto tap = [&] {
        eng::EventSystem::current()->PointerDown(0, {540, 960});
        Step();
        eng::EventSystem::current()->PointerUp(0, {540, 960});
        Step();
    };
    UiManager* ui = UiManager::_instance.get();
    // The blocker is asked for 0.5 s. The first tap takes two frames and falls inside it; after 30
    // more frames it is gone. The second tap at the same point proves that the button could be hit
    // all along.
    ui->SwitchNoMask(true, 0.5f);
    tap();
    EXPECT_EQ(clicks, 0);
    StepFrames(30);
    tap();
    EXPECT_EQ(clicks, 1);
}

}  // namespace

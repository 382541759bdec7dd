// The contestant choice and the gift effects drawn headless over a stage background; the
// pictures land in the build tree (out/live/) for a look by eye.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Presenter.h"
#include "engine/ui/Image.h"
#include "game/live/LiveChoose.h"
#include "game/live/LiveEffect.h"
#include "game/resources/AssetsPath.h"
#include "game/resources/EaseUse.h"
#include "tests/game/live/LiveScreensFixture.h"

namespace {

// Draws onto a 1080 by 1920 software presenter made on the fixture's world. A test sets the stage,
// opens a screen, lets time pass with Run and then saves what is showing with Shoot. Nothing
// compares the pictures; the assertions cover only that sprites load, files are written and
// effects close.
class LivePicturesTest : public livetest::LiveScreensTest {
protected:
    LivePicturesTest() {
        presenter =
            eng::render::Presenter::Create(*world, eng::render::BackendKind::Software, 1080, 1920);
        dir = std::string(PACKAGED_DATA_DIR) + "/../out/live";
        // The folder has to exist before the first Shoot. A folder left by an earlier run is no
        // error.
        std::filesystem::create_directories(dir);
    }
    // Show k's two halves side by side under everything, as the stage shows them.
    void Stage(int k) {
        // The root stretches over its whole parent. The halves are 1080 wide with centres at -540
        // and 540, so they meet in the middle without overlapping.
        Fixture(
            R"({"name": "StageBg", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          "children": [
            {"name": "bg", "rect": {"sizeDelta": [1080, 1920], "anchoredPosition": [-540, 0]}, "components": ["Image"]},
            {"name": "bg_1", "rect": {"sizeDelta": [1080, 1920], "anchoredPosition": [540, 0]}, "components": ["Image"]}]})");
        eng::GameObject* root = eng::GameObject::Find("StageBg");
        // An ASSERT in a helper returns from the helper only, so the calling test goes on after a
        // failure here.
        ASSERT_NE(root, nullptr);
        root->transform()->SetAsFirstSibling();
        for (int side = 1; side <= 2; ++side) {
            // The name is built from show and side: show 2, side 1 gives live_2_1 under PhotoPath.
            const std::string path = std::string(AssetsPath::PhotoPath) + "live_" +
                                     std::to_string(k) + "_" + std::to_string(side);
            auto sprite = EaseUse::LoadSpriteJpg(path);
            ASSERT_TRUE(sprite) << path;
            root->transform()
                ->Find(side == 1 ? "bg" : "bg_1")
                ->gameObject()
                ->GetComponent<eng::Image>()
                ->SetSprite(sprite);
        }
    }
    void Shoot(const std::string& name) {
        std::string error;
        ASSERT_TRUE(presenter->SaveScreenshot(dir + "/" + name + ".png", error)) << error;
    }

    eng::render::Presenter* presenter = nullptr;
    std::string dir;
};

TEST_F(LivePicturesTest, TheChoiceCountingDownAndAfterATap) {
    Stage(1);
    LiveChoose* choose = LiveChoose::Ins();
    choose->SetShow(*GlobalExcelData::liveThemeData->GetliveThemeExcelItem(1));
    // The countdown is caught two seconds in, before the tap, so the two pictures show both states
    // of one and the same screen.
    Run(2.0);
    Shoot("choose");
    choose->OnChooseRight();
    Run(0.5);
    Shoot("choose_right");
}

TEST_F(LivePicturesTest, EveryGiftEffectMidway) {
    Stage(2);
    for (int id = 0; id < LiveEffect::kEffectCount; ++id) {
        LiveEffect::Ins()->SetShow(id);
        Run(0.7);
        // The effect id indexes kStates, so that table needs an entry for each id below
        // kEffectCount.
        Shoot(std::string("effect_") + LiveEffect::kStates[static_cast<size_t>(id)]);
        Run(1.0);
        // After 1.7 seconds in all the effect must be gone; the ASSERT stops the loop before
        // another picture is taken with the old one still open.
        ASSERT_EQ(LiveEffect::Live(), nullptr) << "each effect closes itself";
    }
}

}  // namespace

// The duel's result screen drawn headless after a win, a loss and a draw, and after the
// claim with its exits; the pictures land in the build tree (out/pk-end/) for a look by eye.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Presenter.h"
#include "game/data/CommonData.h"
#include "game/data/GuideManager.h"
#include "game/data/PersistentDataManager.h"
#include "game/dress/DressManager.h"
#include "game/pk/PKEnd.h"
#include "game/pk/PKManager.h"
#include "game/services/GameServicesManager.h"
#include "game/tables/GlobalExcelData.h"
#include "tests/support/game/FrameSceneFixture.h"

namespace {

struct Shot {
    int result;
    const char* nextLevel;  // "A": home, saved looks and photo; else the group of three
};
void PrintTo(const Shot& shot, std::ostream* out) {
    *out << "result " << shot.result << ", pkNextLevel " << shot.nextLevel;
}

class PKEndPicturesTest : public testsupport::FrameSceneTest,
                          public testing::WithParamInterface<Shot> {};

TEST_P(PKEndPicturesTest, DrawsTheResultAndItsExits) {
    const int result = GetParam().result;
    const std::string nextLevel = GetParam().nextLevel;
    eng::render::Presenter* presenter =
        eng::render::Presenter::Create(*world, eng::render::BackendKind::Software, 1080, 1920);
    world->resources().SetRoot(std::string(PACKAGED_DATA_DIR) + "/Resources");
    world->resources().AddText(GameServicesManager::kSettingsName, "{}");
    GlobalExcelData::LoadConfigDataTable();
    PersistentDataManager::Instance()->Init();
    GuideManager::Instance()->moduleStep = GuideManager::kLastStep + 1;
    DressManager::Instance()->Init();
    PKEndLinks::OpenPraise.Install([] {});
    StepFrames(30);

    // A duel in theme 3's second scene, the opponent in the strong list's first outfit.
    PKManager& pk = *PKManager::Instance();
    pk.ThemeID = 3;
    pk.SceneID = 1;
    pk.Init();
    pk.npcDressRoleData.InitData(
        GlobalExcelData::peopleData->GetPeopleExcelItem(108)->InitialDressUp);
    pk.PlayerScore = result == PKManager::kWin ? 60 : 40;
    pk.NPCScore = result == PKManager::kLose ? 60 : 40;
    CommonData::Instance()->pkNextLevel = nextLevel;
    PersistentDataManager::Instance()->Data().gameStatistical->pkAllCount = 3;
    PKEnd* screen = PKEnd::Ins();
    screen->SetShow(pk.GetResult(), PKManager::kThemeMode);
    StepFrames(100);

    const std::string dir = std::string(PACKAGED_DATA_DIR) + "/../out/pk-end";
    std::filesystem::create_directories(dir);
    const std::string name = dir + "/result" + std::to_string(result) + "_" + nextLevel;
    std::string error;
    ASSERT_TRUE(presenter->SaveScreenshot(name + ".png", error)) << error;
    // The video button is drawn in rose at the bottom middle.
    eng::Vec3 video = screen->_obj->transform()->Find("down/videoBtn")->position();
    auto pixel = presenter->ReadPixels(
        {static_cast<int>(video.x) + 220, static_cast<int>(video.y), 1, 1}, error);
    ASSERT_TRUE(pixel) << error;
    EXPECT_GT(pixel->GetPixel(0, 0).r, 0.8f);
    EXPECT_LT(pixel->GetPixel(0, 0).g, 0.6f);

    screen->OnBackBtnClick();
    StepFrames(240);
    ASSERT_TRUE(presenter->SaveScreenshot(name + "_exits.png", error)) << error;
    EXPECT_EQ(screen->_obj->transform()->Find("btnPanel2")->gameObject()->activeSelf(),
              nextLevel != "A");
    EXPECT_EQ(screen->_obj->transform()->Find("mainBtn")->gameObject()->activeSelf(),
              nextLevel == "A");
}

INSTANTIATE_TEST_SUITE_P(Results, PKEndPicturesTest,
                         testing::Values(Shot{PKManager::kWin, "B"}, Shot{PKManager::kLose, "B"},
                                         Shot{PKManager::kDraw, "B"}, Shot{PKManager::kLose, "A"}));

}  // namespace

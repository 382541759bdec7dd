// The dress-up screen drawn headless in modes 0, 1 and 6, on a 1080 x 1920 canvas and a
// taller one; the sheets land in the build tree (out/dress-up/) for a look by eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>

#include "engine/render/Presenter.h"
#include "engine/ui/Screen.h"
#include "game/data/CommonData.h"
#include "game/data/GuideManager.h"
#include "game/data/PersistentDataManager.h"
#include "game/dress/ArchivePanel.h"
#include "game/dress/DressManager.h"
#include "game/dress/DressPanel.h"
#include "game/tables/GlobalExcelData.h"
#include "tests/support/game/FrameSceneFixture.h"

namespace {

// One row of the table: the mode and the canvas it is drawn on. The same three numbers name the
// test and its picture, so two rows must differ in at least one of them.
struct Shot {
    int mode;
    int width, height;
};
// GoogleTest finds this by argument lookup and uses it to describe the parameter of a failing row;
// without it the struct would be printed as raw bytes.
void PrintTo(const Shot& shot, std::ostream* out) {
    *out << "mode " << shot.mode << " on " << shot.width << " x " << shot.height;
}

class DressPicturesTest : public testsupport::FrameSceneTest,
                          public testing::WithParamInterface<Shot> {};

TEST_P(DressPicturesTest, DrawsTheScreen) {
    const Shot shot = GetParam();
    eng::render::Presenter* presenter = eng::render::Presenter::Create(
        *world, eng::render::BackendKind::Software, shot.width, shot.height);
    world->resources().SetRoot(std::string(PACKAGED_DATA_DIR) + "/Resources");
    GlobalExcelData::LoadConfigDataTable();
    PersistentDataManager::Instance()->Init();
    // One past the last step puts the guide beyond its own steps before the panel is opened.
    GuideManager::Instance()->moduleStep = GuideManager::kLastStep + 1;
    DressManager::Instance()->Init();
    DressLinks::duelThemeId.Install([] { return 3; });
    DressLinks::ootdRankPhase.Install([] { return 1; });
    CommonData::Instance()->ootdShow = "B";
    StepFrames(30);
    DressPanel::Ins()->SetShow(shot.mode);
    StepFrames(60);
    const std::string dir = std::string(PACKAGED_DATA_DIR) + "/../out/dress-up";
    std::filesystem::create_directories(dir);
    const std::string name = dir + "/mode" + std::to_string(shot.mode) + "_" +
                             std::to_string(shot.width) + "x" + std::to_string(shot.height);
    std::string error;
    // The whole doll over the clothes, then the hair tab's close-up of the face.
    DressPanel::Live()->OnBigTypeClick(1);
    StepFrames(30);
    // On a taller canvas the doll keeps its distance from the wardrobe and the background
    // still covers the screen.
    const float extra = (shot.height - 1920) / 2.0f;
    // The extra is half the added height: (2400 - 1920) / 2 = 240, so on that canvas the doll is
    // expected 240 below kDollY. At 1920 it is 0.
    EXPECT_FLOAT_EQ(DressPanel::Live()->dressRole->GetTransform()->localPosition().y,
                    DressPanel::kDollY - extra);
    // A height of 2400 asks for a scale of 2400 / 1920 = 1.25; the lower bound of 1 would keep a
    // shorter canvas from shrinking the background.
    EXPECT_FLOAT_EQ(DressPanel::Live()->_obj->transform()->Find("bg")->localScale().x,
                    std::max(1.0f, shot.height / 1920.0f));
    ASSERT_TRUE(presenter->SaveScreenshot(name + ".png", error)) << error;
    // The doll stands in the middle, on the wardrobe: a column up through its left leg
    // and its body changes when it is hidden.
    const float scale = static_cast<float>(shot.height) / 1920;
    // Both heights give the same row: 960 - 278 = 682 and 1200 - (278 + 240) = 682. The strip
    // starts 40 further on, at 722.
    const int feet = shot.height / 2 - static_cast<int>((278 + (shot.height - 1920) / 2) * 1.0f);
    // The offset from the middle grows with the height and the cast drops its fraction: 534 + 27 =
    // 561 at 1920, 534 + 33 = 567 at 2400.
    const int leg = shot.width / 2 - 6 + static_cast<int>(27 * scale);
    // Reads afresh at each call, so the same strip can be taken with the doll shown and then
    // hidden.
    auto column = [&] { return presenter->ReadPixels({leg, feet + 40, 1, 500}, error); };
    auto shown = column();
    ASSERT_TRUE(shown) << error;
    DressPanel::Live()->dressRole->RootObject()->SetActive(false);
    // The hiding gets a frame to be drawn in before the strip is read again.
    Step();
    auto hidden = column();
    ASSERT_TRUE(hidden) << error;
    int changed = 0;
    for (int y = 0; y < 500; ++y) changed += !(shown->GetPixel(0, y) == hidden->GetPixel(0, y));
    // Up to 99 of the 500 rows may look alike with and without the doll.
    EXPECT_GT(changed, 400);
    // Shown again before the hair picture, which needs the face.
    DressPanel::Live()->dressRole->RootObject()->SetActive(true);
    DressPanel::Live()->OnBigTypeClick(0);
    DressPanel::Live()->OnTypeClick(2);
    StepFrames(30);
    ASSERT_TRUE(presenter->SaveScreenshot(name + "_hair.png", error)) << error;
}

// Test names may hold only letters, digits and underscores. The size belongs in the name because
// mode 0 occurs twice.
INSTANTIATE_TEST_SUITE_P(Modes, DressPicturesTest,
                         testing::Values(Shot{0, 1080, 1920}, Shot{1, 1080, 1920},
                                         Shot{6, 1080, 1920}, Shot{0, 1080, 2400}),
                         [](const testing::TestParamInfo<Shot>& shot) {
                             return "mode" + std::to_string(shot.param.mode) + "_" +
                                    std::to_string(shot.param.width) + "x" +
                                    std::to_string(shot.param.height);
                         });

}  // namespace

namespace {

class DressPopupPicturesTest : public testsupport::FrameSceneTest {};

TEST_F(DressPopupPicturesTest, DrawsTheRentPopupAndTheSavedLooks) {
    eng::render::Presenter* presenter =
        eng::render::Presenter::Create(*world, eng::render::BackendKind::Software, 1080, 1920);
    world->resources().SetRoot(std::string(PACKAGED_DATA_DIR) + "/Resources");
    GlobalExcelData::LoadConfigDataTable();
    PersistentDataManager::Instance()->Init();
    GuideManager::Instance()->moduleStep = GuideManager::kLastStep + 1;
    DressManager::Instance()->Init();
    StepFrames(30);
    DressPanel* panel = DressPanel::Ins();
    panel->SetShow(0);
    StepFrames(60);
    panel->OnTypeClick(2);
    StepFrames(30);
    // The cell is picked by its id, so its place in the grid does not matter.
    for (auto& cell : panel->grid.dressItems)
        if (cell->Id() == 100204) cell->OnBuyBtnClick();
    StepFrames(30);
    const std::string dir = std::string(PACKAGED_DATA_DIR) + "/../out/dress-up";
    std::filesystem::create_directories(dir);
    std::string error;
    ASSERT_TRUE(presenter->SaveScreenshot(dir + "/rent_popup.png", error)) << error;

    // The popup is closed first, to keep it out of the second picture.
    panel->HideRentalDress();
    panel->OnBigTypeClick(1);
    panel->OnLoadBtnClick();
    // Index 1 is selected for the save and index 0 for the picture, so the selection has moved on
    // from the slot that was saved.
    ArchivePanel::Live()->SetSelectIndex(1);
    ArchivePanel::Live()->SaveToSlot();
    ArchivePanel::Live()->SetSelectIndex(0);
    StepFrames(60);
    ASSERT_TRUE(presenter->SaveScreenshot(dir + "/saved_looks.png", error)) << error;
}

}  // namespace

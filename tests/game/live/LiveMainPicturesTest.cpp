// The live stage drawn headless mid-race, after the choice of each side, and at the
// winner's slide; the pictures land in the build tree (out/live-stage/) for a look by eye.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/Presenter.h"
#include "game/data/PersistentDataManager.h"
#include "game/live/LiveMain.h"
#include "game/live/LiveManager.h"
#include "tests/game/live/LiveMainFixture.h"

namespace {

class LiveStagePicturesTest : public livetest::LiveStageTest,
                              public testing::WithParamInterface<int> {};

TEST_P(LiveStagePicturesTest, DrawsTheRaceAndTheWinner) {
    const int side = GetParam();
    eng::render::Presenter* presenter =
        eng::render::Presenter::Create(*world, eng::render::BackendKind::Software, 1080, 1920);
    (*PersistentDataManager::Instance()->Data().giftList)[2] = 3;
    LiveMain* stage = OpenToRace(side);
    Run(12.0);
    Tap(stage, "down/likeBtn");
    Tap(stage, "down/giftPanel/gift2");
    Run(0.2);

    const std::string dir = std::string(PACKAGED_DATA_DIR) + "/../out/live-stage";
    std::filesystem::create_directories(dir);
    const std::string name = dir + "/side" + std::to_string(side);
    std::string error;
    ASSERT_TRUE(presenter->SaveScreenshot(name + "_race.png", error)) << error;
    // The score bar is drawn: rose at its left end, periwinkle at its right.
    eng::Vec3 bar = Find(stage, "up/sliderBan")->transform()->position();
    auto left = presenter->ReadPixels(
        {static_cast<int>(bar.x) - 520, static_cast<int>(bar.y), 1, 1}, error);
    auto right = presenter->ReadPixels(
        {static_cast<int>(bar.x) + 520, static_cast<int>(bar.y), 1, 1}, error);
    ASSERT_TRUE(left && right) << error;
    EXPECT_GT(left->GetPixel(0, 0).r, left->GetPixel(0, 0).b);
    EXPECT_GT(right->GetPixel(0, 0).b, right->GetPixel(0, 0).r);

    // The last second, then the winner's slide and the closing view.
    stage->race.secondsLeft = 1;
    Run(3.0);
    ASSERT_TRUE(stage->race.raceOver);
    ASSERT_TRUE(presenter->SaveScreenshot(name + "_winner.png", error)) << error;
}

INSTANTIATE_TEST_SUITE_P(Sides, LiveStagePicturesTest, testing::Values(1, 2));

}  // namespace

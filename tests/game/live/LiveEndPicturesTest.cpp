// The live show's result drawn headless after a win with gifts, a loss with gifts and a
// show with nothing sent, and the comment stream with its rows stacked; the pictures land in
// the build tree (out/live-end/) for a look by eye.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Presenter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/CurrencyData.h"
#include "game/data/GuideManager.h"
#include "game/data/PersistentDataManager.h"
#include "game/live/LiveEnd.h"
#include "game/live/LiveLinks.h"
#include "game/live/LiveManager.h"
#include "game/live/SpeakToast.h"
#include "game/services/GameServicesManager.h"
#include "game/tables/GlobalExcelData.h"
#include "tests/support/game/FrameSceneFixture.h"

namespace {

class LiveEndShotsTest : public testsupport::FrameSceneTest {
protected:
    LiveEndShotsTest() {
        presenter =
            eng::render::Presenter::Create(*world, eng::render::BackendKind::Software, 1080, 1920);
        world->resources().SetRoot(std::string(PACKAGED_DATA_DIR) + "/Resources");
        world->resources().AddText(GameServicesManager::kSettingsName, "{}");
        GlobalExcelData::LoadConfigDataTable();
        PersistentDataManager::Instance()->Init();
        GuideManager::Instance()->moduleStep = GuideManager::kLastStep + 1;
        LiveLinks::ContinueGuide.Install([](int, float) {});
        StepFrames(30);
        CurrencyData::Instance()->Set(CurrencyType::Diamond, 340);
        std::filesystem::create_directories(dir);
    }
    void Save(const std::string& name) {
        std::string error;
        ASSERT_TRUE(presenter->SaveScreenshot(dir + "/" + name + ".png", error)) << error;
    }
    // One pixel of the frame at world (screen) coordinates.
    eng::Color PixelAt(eng::Vec3 p, float dx = 0, float dy = 0) {
        std::string error;
        auto pixel = presenter->ReadPixels(
            {static_cast<int>(p.x + dx), static_cast<int>(p.y + dy), 1, 1}, error);
        EXPECT_TRUE(pixel) << error;
        return pixel ? pixel->GetPixel(0, 0) : eng::Color{};
    }

    eng::render::Presenter* presenter = nullptr;
    const std::string dir = std::string(PACKAGED_DATA_DIR) + "/../out/live-end";
};

struct Shot {
    const char* name;
    bool win;
    std::vector<int> sent;
};
void PrintTo(const Shot& shot, std::ostream* out) {
    *out << shot.name;
}

class LiveEndPicturesTest : public LiveEndShotsTest, public testing::WithParamInterface<Shot> {};

TEST_P(LiveEndPicturesTest, DrawsTheResult) {
    const Shot& shot = GetParam();
    std::vector<int> sent = shot.sent;
    sent.resize(LiveManager::kGiftCount, 0);
    LiveManager::Instance()->giftList = sent;
    LiveManager::Instance()->isPlayerWin = shot.win;
    PersistentDataManager::Instance()->Data().gameStatistical->isFirstLive = false;
    LiveEnd* screen = LiveEnd::Ins();
    screen->SetShow(0, 3);
    StepFrames(100);
    Save(shot.name);

    // The reward button in rose on the left, the next button in gold on the right.
    eng::Transform* root = screen->_obj->transform();
    const eng::Color reward = PixelAt(root->Find("down/rewardBtn")->position(), -120);
    EXPECT_GT(reward.r, 0.8f);
    EXPECT_LT(reward.g, 0.6f);
    const eng::Color next = PixelAt(root->Find("down/nextBtn")->position(), 120);
    EXPECT_GT(next.r, 0.8f);
    EXPECT_GT(next.g, 0.6f);
    EXPECT_LT(next.b, 0.5f);
    // The title ribbon: rose for a win, lilac for a loss.
    const eng::Color title =
        PixelAt(root->Find(shot.win ? "middle/win" : "middle/lose")->position(), -250, 0);
    if (shot.win) {
        EXPECT_GT(title.r - title.b, 0.2f);
    } else {
        EXPECT_LT(title.r - title.b, 0.1f);
    }
}

INSTANTIATE_TEST_SUITE_P(Results, LiveEndPicturesTest,
                         testing::Values(Shot{"win_gifts", true, {130, 2, 1, 0, 1}},
                                         Shot{"loss_gifts", false, {14, 0, 3}},
                                         Shot{"win_nothing", true, {}}),
                         [](const auto& shotInfo) { return std::string(shotInfo.param.name); });

TEST_F(LiveEndShotsTest, DrawsTheCommentStream) {
    // A light ground in place of the stage, under the stream.
    eng::GameObject* ground = eng::GameObject::CreateWith<eng::RectTransform>(
        "ground", eng::GameObject::Find("UICanvas")->transform());
    auto* rect = dynamic_cast<eng::RectTransform*>(ground->transform());
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    ground->AddComponent<eng::Image>()->SetColor({0.97f, 0.83f, 0.89f, 1});
    SpeakToast* stream = SpeakToast::Ins();
    stream->SetShow();
    StepFrames(1 + 4 * 300 + 36);  // five comments; the first has faded, four stand
    Save("comments");
    // A standing row's bubble darkens the ground; a faded row draws nothing.
    for (const auto& row : stream->items) {
        const eng::Vec3 p = row->GetTransform()->position();
        const eng::Color at = PixelAt(p, 4);
        if (row->isuse) {
            EXPECT_LT(at.r, 0.6f) << "row " << row->index;
        } else {
            EXPECT_GT(at.r, 0.9f) << "row " << row->index;
        }
    }
}

}  // namespace

// The links the executable installs between features.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/FeatureLinks.h"
#include "game/data/CommonData.h"
#include "game/data/PersistentDataManager.h"
#include "game/data/SaveRecordAnalyticsData.h"
#include "game/debug/DebugBuild.h"
#include "game/dress/DressLinks.h"
#include "game/dress/DressManager.h"
#include "game/feedback/PraiseData.h"
#include "game/home/HomeNav.h"
#include "game/home/StartPanel.h"
#include "game/moments/MomentsManager.h"
#include "game/nav/Nav.h"
#include "game/photo/PhotoLinks.h"
#include "game/photo/PhotoMain.h"
#include "game/pk/PKManager.h"
#include "game/services/AnalyticsController.h"
#include "game/services/GameConfig.h"
#include "game/tables/GlobalExcelData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/game/FrameSceneFixture.h"

namespace {

class FeatureLinksTest : public testsupport::WorldTest {
protected:
    FeatureLinksTest() {
        world->resources().SetRoot(std::string(PACKAGED_DATA_DIR) + "/Resources");
        GlobalExcelData::LoadConfigDataTable();
        AnalyticsController::SetGameData(std::make_shared<SaveRecordAnalyticsData>());
    }
};

// "rateRewards" is 100605#101904: a coat (slot 6) and a forward layer (slot 19).
TEST_F(FeatureLinksTest, TheRateUsRewardIsGrantedByTheWardrobe) {
    FeatureLinks::Install();
    testsupport::LogCapture capture;  // no scene here for the reward popup that follows
    PraiseData::Instance()->PraiseRewardCallBack();
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "no reward popup"));
    PersistentDataJson& data = PersistentDataManager::Instance()->Data();
    EXPECT_EQ(*data.unlockDressIDList, (std::vector<int>{100605, 101904}));
    // The wardrobe marks each piece and its slot tab as new.
    EXPECT_EQ(*data.unlockNewDressIDList, (std::vector<int>{100605, 6, 101904, 19}));
}

// Piece 100303 names duel theme 3: in the duel's dress-up it leads the tops.
TEST_F(FeatureLinksTest, TheWardrobeListsTheDuelThemesPiecesFirst) {
    FeatureLinks::Install();
    PKManager::Instance()->ThemeID = 3;
    DressManager::Instance()->InitDressExcelData(1);
    const auto& tops = DressManager::Instance()->GetDressExcelList(3);
    ASSERT_FALSE(tops.empty());
    EXPECT_EQ(tops.front()->id, 100303);
    DressManager::Instance()->Clean();
}

// The screen manager's first screen comes from the title feature.
TEST_F(FeatureLinksTest, TheScreenManagerOpensTheTitleScreen) {
    EXPECT_FALSE(Nav::ShowTitleScreen.Installed());
    FeatureLinks::Install();
    EXPECT_TRUE(Nav::ShowTitleScreen.Installed());
}

// The base's and the title's slots are all filled; a default build leaves the run-mode
// object's debug slots empty.
TEST_F(FeatureLinksTest, TheBaseAndTitleSlotsAreFilled) {
    FeatureLinks::Install();
    struct Case {
        const char* name;
        bool installed;
    };
    const Case cases[] = {
        {StartLinks::showHome.name(), StartLinks::showHome.Installed()},
        {StartLinks::showFirstDressUp.name(), StartLinks::showFirstDressUp.Installed()},
        {PraiseLinks::addUnlockDress.name(), PraiseLinks::addUnlockDress.Installed()},
        {PraiseLinks::showRewardPanel.name(), PraiseLinks::showRewardPanel.Installed()},
        {PraiseLinks::showPraisePanel.name(), PraiseLinks::showPraisePanel.Installed()},
        {CommonLinks::popupOpener.name(), CommonLinks::popupOpener.Installed()},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.installed) << c.name;
    EXPECT_EQ(GameConfigLinks::startDebugPanel.Installed(), DebugBuild::Enabled());
    EXPECT_EQ(GameConfigLinks::isGmBuild.Installed(), DebugBuild::Enabled());
}

// The title boots the feed on the game's moment table (24 posts a like bucket); the studio
// numbers a photo by the player's posts and scores it by the feed's rule, and the wardrobe
// reads the feed's OOTD phase, 1 until the OOTD manager lands.
TEST_F(FeatureLinksTest, TheTitleBootsTheFeedThatTheStudioCounts) {
    PersistentDataManager::Instance()->Init();
    FeatureLinks::Install();
    ASSERT_TRUE(StartLinks::momentsManagerInit.Installed());
    StartLinks::momentsManagerInit();
    MomentsManager* feed = MomentsManager::Instance();
    for (int bucket : {1, 2, 3}) EXPECT_EQ(feed->momentsDataDict.at(bucket).size(), 24u) << bucket;
    EXPECT_EQ(feed->momentsDataList.size(), 72u);
    EXPECT_EQ(PhotoLinks::OwnPostCount(), 0);
    auto post = std::make_shared<MomentsRecords::MomentsData>();
    post->dressPath = "1#100202";
    post->bgPath = 112;
    EXPECT_EQ(PhotoLinks::LikeScore(*post), MomentsManager::GetLikeScore(post.get()));
    EXPECT_GT(PhotoLinks::LikeScore(*post), 0);
    PhotoLinks::AddPlayerOOTDMomentsData(post);
    EXPECT_EQ(PhotoLinks::OwnPostCount(), 1);
    EXPECT_EQ(feed->momentsDataList2.front(), post);
    EXPECT_EQ(DressLinks::ootdRankPhase(), 1);
}

}  // namespace

// Both photo buttons open the studio: the dress-up screen's (done, then back) and the home
// screen's (close, outfit, done); the back button runs the opener's close action.
class PhotoLinksTest : public testsupport::FrameSceneTest {};

TEST_F(PhotoLinksTest, BothPhotoButtonsOpenTheStudio) {
    world->resources().SetRoot(std::string(PACKAGED_DATA_DIR) + "/Resources");
    GlobalExcelData::LoadConfigDataTable();
    PersistentDataManager::Instance()->Init();
    DressManager::Instance()->Init();
    StepFrames(20);
    FeatureLinks::Install();
    std::vector<std::string> calls;
    DressRoleData outfit;
    outfit.InitData("1#100202");
    Nav::PhotoMainSetShow(
        outfit, [&] { calls.push_back("done"); }, [&] { calls.push_back("back"); });
    ASSERT_NE(PhotoMain::Live(), nullptr);
    const int* hair = PhotoMain::Live()->dressRoleData.dressData().Get(2);
    ASSERT_NE(hair, nullptr);
    EXPECT_EQ(*hair, 100202);
    PhotoMain::Live()->OnBackBtnClick();
    StepFrames(2);
    HomeNav::OpenPhotoMain([&] { calls.push_back("close"); }, outfit,
                           [&] { calls.push_back("home done"); });
    ASSERT_NE(PhotoMain::Live(), nullptr);
    PhotoMain::Live()->CloseForDone();
    EXPECT_EQ(calls, (std::vector<std::string>{"back", "home done"}));
}

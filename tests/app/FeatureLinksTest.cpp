// The links the executable installs between features.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/FeatureLinks.h"
#include "game/data/CollectManager.h"
#include "game/data/CommonData.h"
#include "game/data/CurrencyData.h"
#include "game/data/PersistentDataManager.h"
#include "game/data/SaveRecordAnalyticsData.h"
#include "game/debug/DebugBuild.h"
#include "game/dress/DressLinks.h"
#include "game/dress/DressManager.h"
#include "game/feedback/PraiseData.h"
#include "game/home/HomeNav.h"
#include "game/home/StartPanel.h"
#include "game/moments/MomentsLinks.h"
#include "game/moments/MomentsManager.h"
#include "game/nav/Nav.h"
#include "game/ootd/OOTDRankManager.h"
#include "game/photo/PhotoLinks.h"
#include "game/photo/PhotoMain.h"
#include "game/pk/PKLinks.h"
#include "game/pk/PKManager.h"
#include "game/pk/RankManager.h"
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

// The title's boot fills the collections, and a wardrobe advert unlock counts for the
// video suit that holds the piece: suit 7 lists 100303 first.
TEST_F(FeatureLinksTest, TheWardrobesAdvertUnlocksCountForVideoSuits) {
    FeatureLinks::Install();
    PersistentDataManager::Instance()->Init();
    StartLinks::collectManagerInit();
    CollectManager* collect = CollectManager::Instance();
    ASSERT_EQ(collect->records, PersistentDataManager::Instance()->Data().collectItemDataList);
    ASSERT_EQ(collect->records->size(), GlobalExcelData::collectData->items.size());
    DressLinks::addAdDress(100303);
    const auto& pieces = *collect->GetRecord(7)->rewardList;
    EXPECT_EQ(*pieces.Get(100303), 1);
    EXPECT_EQ(*pieces.Get(100403), 0);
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
        {StartLinks::collectManagerInit.name(), StartLinks::collectManagerInit.Installed()},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.installed) << c.name;
    EXPECT_EQ(GameConfigLinks::startDebugPanel.Installed(), DebugBuild::Enabled());
    EXPECT_EQ(GameConfigLinks::isGmBuild.Installed(), DebugBuild::Enabled());
}

// The boards' managers answer their links: the boot, the duel's score, the wardrobe's OOTD
// phase, the studio's entry mark and the curtain's drift. A ranking prize with no popup to
// fly it is credited at once.
TEST_F(FeatureLinksTest, TheBoardsAnswerTheirLinks) {
    PersistentDataManager::Instance()->Init();
    FeatureLinks::Install();
    StartLinks::rankManagerInit();
    StartLinks::ootdRankManagerInit();
    RankManager* rank = RankManager::Instance();
    OOTDRankManager* ootd = OOTDRankManager::Instance();
    EXPECT_EQ(rank->GetRankingStartDataList(), (std::vector<int>{15, 16}));
    ASSERT_TRUE(ootd->rankListDic);
    EXPECT_EQ(ootd->rankListDic->size(), 4u);

    PKLinks::RankListChange(15, 40);
    EXPECT_EQ(rank->GetRankListData(15)->playerScore, 40);

    ootd->rankPhase = 3;
    EXPECT_EQ(DressLinks::ootdRankPhase(), 3);
    PhotoLinks::MarkOOTDPhoto();
    EXPECT_TRUE(ootd->isOOTDPhotoFlag);
    auto scores = [ootd] {
        std::vector<int> out;
        for (const auto& row : *ootd->GetRankListData(3)->rankDataList) out.push_back(row->score);
        return out;
    };
    const std::vector<int> before = scores();
    for (int pass = 0; pass < 10; ++pass) Nav::OOTDRankListChange();
    EXPECT_NE(scores(), before);

    rank->GetRankListData(15)->playerRank = 1;
    const int diamonds = CurrencyData::Instance()->Diamond();
    const int trophies = CurrencyData::Instance()->Trophy();
    wall().AdvanceSeconds(96 * 3600);
    testsupport::LogCapture capture;  // no scene here for the reward popup
    rank->ReceiveRankReward();
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "no reward popup"));
    EXPECT_EQ(CurrencyData::Instance()->Diamond(), diamonds + 1500);
    EXPECT_EQ(CurrencyData::Instance()->Trophy(), trophies + 5);
    EXPECT_EQ(rank->rankPhase, 1);
}

// The title boots the feed on the game's moment table (24 posts a like bucket); the studio
// numbers a photo by the player's posts and scores it by the feed's rule, and the feed reads
// the OOTD event's phase.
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
    OOTDRankManager::Instance()->rankPhase = 2;
    EXPECT_EQ(MomentsLinks::rankPhase(), 2);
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

/*
 * Runs the advert controller's reward, interstitial, banner and start-up paths against fakes and
 * reads the outcome from the recorded publisher events and SDK calls. A reward request returns
 * first and its action runs in a later frame on the main thread, so those tests step the world
 * before they look for it; interstitial callbacks run inside the call. Reward tests also let more
 * than two seconds of game time pass, because earlier requests are refused. Settings and unit ids
 * that a test relies on are put in place before Init.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/StaticReset.h"
#include "game/ads/AdsController.h"
#include "game/ads/AdsPlatformBase.h"
#include "game/data/CommonData.h"
#include "game/events/EventCenter.h"
#include "game/services/AnalyticsController.h"
#include "game/services/GameConfig.h"
#include "game/services/SDKID.h"
#include "game/services/SDKLocalData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/AdsFakes.h"
#include "tests/support/game/ServicesFixture.h"

namespace {

using nlohmann::json;

class AdsControllerTest : public servicestest::ServicesTest {
protected:
    AdsControllerTest() {
        Launch();  // events before the publisher bridge has started are dropped
        // Drops the events of the launch itself, so that tests compare against their own only.
        fakes().log().Clear();
    }

    // Game time moves at most 1/3 s a frame.
    void PassGameSeconds(double seconds) {
        // Frames of 0.25 s stay below the cap, so no time is lost. The extra frame makes sure the
        // target is passed: 2.5 s gives 11 frames, or 2.75 s.
        int frames = static_cast<int>(seconds / 0.25) + 1;
        StepFrames(frames, 0.25);
    }

    // The advert events ("video_*", "insert_*") with their place and parameter.
    std::vector<std::string> AdEvents() {
        // Keeps the recorded order, which the tests compare, and joins the fields as
        // "video_click:rent:dressup". Searching backwards from position 0 matches a prefix only.
        std::vector<std::string> out;
        for (auto& [id, text] : Events()) {
            if (id.rfind("video_", 0) != 0 && id.rfind("insert_", 0) != 0) continue;
            json p = json::parse(text);
            out.push_back(id + ":" + p["video_name"].get<std::string>() + ":" +
                          p["game_name"].get<std::string>());
        }
        return out;
    }
};

TEST_F(AdsControllerTest, RewardIsGrantedOnTheMainThreadAfterTheRequestReturns) {
    PassGameSeconds(2.5);
    int adsEvents = 0;
    // The listener and the action below capture locals by reference, so the delivery has to happen
    // before this test returns.
    EventCenter::AddListener(AdsEvent::广告次数变化, Action::Lambda([&] { ++adsEvents; }));
    std::vector<std::string> seenByAction;
    std::thread::id actionThread;
    bool returned = false;
    AdsController::PlayRewardAd(
        [&] {
            // The flag is set after PlayRewardAd comes back, so an action run inside the call
            // would fail here.
            EXPECT_TRUE(returned);
            // A snapshot taken inside the action: it shows that the success event is recorded
            // before the action runs, and the fail event only after it.
            seenByAction = AdEvents();
            actionThread = std::this_thread::get_id();
        },
        "rent", "dressup");
    returned = true;
    // Before the next frame only the click is known.
    EXPECT_EQ(AdEvents(), std::vector<std::string>{"video_click:rent:dressup"});
    EXPECT_TRUE(seenByAction.empty());

    Step();
    EXPECT_EQ(seenByAction,
              (std::vector<std::string>{"video_click:rent:dressup", "video_success:rent:dressup"}));
    EXPECT_EQ(actionThread, std::this_thread::get_id());
    EXPECT_EQ(AdEvents(),
              (std::vector<std::string>{"video_click:rent:dressup", "video_success:rent:dressup",
                                        "video_fail:rent:dressup"}));
    EXPECT_EQ(SDKLocalData::RewardAdShowedCount(), 1);
    EXPECT_EQ(AnalyticsController::NowADAllCount, 1);
    EXPECT_EQ(adsEvents, 1);
}

TEST_F(AdsControllerTest, TwoRequestsBeforeDeliveryRunTheirOwnActions) {
    PassGameSeconds(2.5);
    std::vector<std::string> ran;
    // Both requests are made in the same frame, so the second must not replace the action of the
    // first.
    AdsController::PlayRewardAd([&] { ran.push_back("rent"); }, "rent", "ootd");
    AdsController::PlayRewardAd([&] { ran.push_back("sticker"); }, "sticker", "photo");
    EXPECT_TRUE(ran.empty());
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"rent", "sticker"}));
    // Both clicks come first, then each request is finished completely, success and fail, before
    // the next one begins.
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{
                              "video_click:rent:ootd", "video_click:sticker:photo",
                              "video_success:rent:ootd", "video_fail:rent:ootd",
                              "video_success:sticker:photo", "video_fail:sticker:photo"}));
    EXPECT_EQ(SDKLocalData::RewardAdShowedCount(), 2);
}

TEST_F(AdsControllerTest, RewardRequestsInTheFirstTwoSecondsAreRefused) {
    struct Case {
        double gameSeconds;
        bool granted;
    };
    for (Case c : {Case{0.0, false}, Case{1.5, false}, Case{2.1, true}}) {
        SCOPED_TRACE(c.gameSeconds);
        // Each case needs game time to start at zero again. The old world goes before the static
        // state is reset, and the new one must be current before Launch.
        world.reset();
        eng::StaticReset::ResetAll();
        world = std::make_unique<eng::World>();
        world->MakeCurrent();
        Launch();
        // Taking off 0.25 offsets the extra frame that PassGameSeconds adds: 1.5 becomes 1.25,
        // which gives six frames, again 1.5 s.
        if (c.gameSeconds > 0) PassGameSeconds(c.gameSeconds - 0.25);
        ASSERT_NEAR(world->time().time, c.gameSeconds, 0.26);
        bool ran = false;
        AdsController::PlayRewardAd([&] { ran = true; }, "double", "ootd");
        StepFrames(3);
        EXPECT_EQ(ran, c.granted);
        // A refused request leaves no trace, not even the click event.
        EXPECT_EQ(EventsNamed("video_click").size(), c.granted ? 1u : 0u);
    }
}

TEST_F(AdsControllerTest, InterstitialsCompleteAtOnceAndChangeNoCounter) {
    PassGameSeconds(70);
    int done = 0;
    // The callback has already run when the call returns; no Step is needed.
    AdsController::PlayInsertAd("back", "dressup", [&] { ++done; });
    EXPECT_EQ(done, 1);
    AdsController::PlayNullInsertAd("liveComplete", "live", [&] { ++done; });
    EXPECT_EQ(done, 2);
    // Without a callback the event is still recorded.
    AdsController::PlayInsertAd("测试", "test");
    // Further frames show that no callback is run a second time.
    StepFrames(60);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(AdEvents(),
              (std::vector<std::string>{"insert_all:back:dressup", "insert_all:liveComplete:live",
                                        "insert_all:测试:test"}));
    EXPECT_EQ(SDKLocalData::IntsertAdShowedCount(), 0);
    EXPECT_EQ(SDKLocalData::RewardAdShowedCount(), 0);
    EXPECT_EQ(AnalyticsController::NowADAllCount, 0);
    EXPECT_EQ(CommonData::Instance()->insertCount, 0);
}

TEST_F(AdsControllerTest, BannerFollowsTheAdvertsFlag) {
    auto primary = std::make_shared<adstest::FakePrimaryAds>();
    eng::platform::SetPrimaryAds(primary);
    SDKID::PrimaryRewardVideoId = "r";
    SDKID::PrimaryInsertId = "i";
    SDKID::PrimaryBannerId = "b";
    AdsController::Init();
    Step();

    auto* object = eng::GameObject::Create("GameConfig");
    GameConfig* config = object->AddComponent<GameConfig>(RunMode::Debug, false);
    // With haveAd off, HideBanner returns before it touches the flag or the SDK.
    config->haveAd = false;
    AdsController::isAutoShowBanner = true;
    // Forgets the calls made by Init, so the counts below belong to the banner calls alone.
    primary->calls.Clear();
    AdsController::HideBanner();
    EXPECT_TRUE(AdsController::isAutoShowBanner);
    EXPECT_EQ(primary->calls.Count("HideBanner"), 0);

    config->haveAd = true;
    AdsController::ShowBanner();  // adverts are off: nothing shows
    // The flag is cleared even though no banner was displayed.
    EXPECT_FALSE(AdsController::isAutoShowBanner);
    EXPECT_EQ(primary->calls.Count("DisplayBanner"), 0);
    // Set again, so that the change checked next can only come from HideBanner.
    AdsController::isAutoShowBanner = true;
    AdsController::HideBanner();
    EXPECT_FALSE(AdsController::isAutoShowBanner);
    EXPECT_EQ(primary->calls.Count("HideBanner"), 1);
}

TEST_F(AdsControllerTest, InitStartsOneSetOfAdaptersAndLogsMissingIds) {
    auto primary = std::make_shared<adstest::FakePrimaryAds>();
    eng::platform::SetPrimaryAds(primary);
    testsupport::LogCapture logs;
    AdsController::Init();
    // The second call must add neither another error nor another set of SDK calls.
    AdsController::Init();
    // No unit ids are set in this test. The error is logged once, and the loads are still
    // requested.
    EXPECT_TRUE(logs.ContainsExact(eng::LogLevel::Error, AdsController::kMissingIdsError));
    EXPECT_EQ(logs.Count(eng::LogLevel::Error), 1);
    EXPECT_EQ(primary->calls.All(),
              (std::vector<std::string>{"RegisterImpressionListener", "LoadReward",
                                        "LoadInterstitial", "LoadBanner"}));
}

TEST_F(AdsControllerTest, SecondaryTestGroupStartsTheSecondaryAdapterFromItsConfiguration) {
    // The test group and the configuration text are read during Init, so both must be stored
    // before it. Group "B" selects the secondary adapter, which takes its unit ids from the JSON.
    fakes().settings().Set("/publisher/onlineParams/max_ad_test", "B");
    world->resources().AddText(AdsController::kSecondaryConfig,
                               R"({"RewardId": "sr", "InsertId": "si"})");
    SDKID::PrimaryRewardVideoId = "r";
    SDKID::PrimaryInsertId = "i";
    SDKID::PrimaryBannerId = "b";
    SDKID::RevenuePluginAppID = "plugin";
    SDKID::RevenuePluginAppKey = "secret";
    AdsController::Init();
    Step();
    auto& log = fakes().log();
    // The primary adapter only serves the banner; the secondary loads once its SDK is up.
    EXPECT_TRUE(log.Calls("primaryAds", "LoadReward").empty());
    EXPECT_EQ(log.Calls("primaryAds", "LoadBanner").size(), 1u);
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(log.Calls("secondaryAds", "LoadRewarded").size(), 1u);
    EXPECT_EQ(log.Calls("secondaryAds", "LoadRewarded")[0].args[0], "sr");
    EXPECT_EQ(log.Calls("secondaryAds", "LoadInterstitial")[0].args[0], "si");
    auto plugin = log.Calls("revenuePlugin", "Init");
    ASSERT_EQ(plugin.size(), 1u);
    EXPECT_EQ(plugin[0].args[1], "(set)");  // the key is never written to the log
    EXPECT_EQ(log.Calls("revenuePlugin", "SetDebugMode")[0].args[0], false);
}

// The advert path, with a fake SDK whose close callback comes from its own thread.
TEST_F(AdsControllerTest, AdvertResultFromAnSdkThreadReachesTheCallerOnTheMainThread) {
    auto primary = std::make_shared<adstest::FakePrimaryAds>();
    primary->ready = true;
    eng::platform::SetPrimaryAds(primary);
    SDKID::PrimaryRewardVideoId = "r";
    SDKID::PrimaryInsertId = "i";
    SDKID::PrimaryBannerId = "b";
    AdsController::Init();
    // With adverts on, the request goes to ShowReward and waits for the SDK's callbacks; in the
    // tests above it was granted without an SDK.
    AdsController::advertsOn = true;
    Step();
    PassGameSeconds(2.5);

    std::thread::id ranOn;
    int ran = 0;
    AdsController::PlayRewardAd(
        [&] {
            ++ran;
            ranOn = std::this_thread::get_id();
        },
        "collection", "collection");
    // The playing state is on as soon as the request is made, before any callback.
    EXPECT_TRUE(AdsController::GetIsPlayingRewardAdOrInsertAd());
    EXPECT_EQ(primary->calls.Count("ShowReward"), 1);

    // The reward is reported first and the close second, both from the worker thread; the frames
    // stepped below bring the result to the main thread.
    adstest::OnWorker([&] {
        primary->reward.reward("r");
        primary->reward.closed("r");
    });
    EXPECT_EQ(ran, 0);  // nothing ran on the SDK's thread
    StepFrames(3);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(AdEvents(),
              (std::vector<std::string>{
                  "video_click:collection:collection", "video_play:collection:collection",
                  "video_success:collection:collection", "video_fail:collection:collection"}));
    // The playing state clears half a second of real time after delivery.
    StepFrames(40, 1.0 / 60.0);
    // 40 frames of 1/60 s are about 0.67 s, enough to pass that half second.
    EXPECT_FALSE(AdsController::GetIsPlayingRewardAdOrInsertAd());
}

}  // namespace

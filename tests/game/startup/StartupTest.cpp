#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "game/ads/AdsController.h"
#include "game/services/AttributionManager.h"
#include "game/services/GameConfig.h"
#include "game/services/OutsideServices.h"
#include "game/services/SDKID.h"
#include "game/services/SDKLocalData.h"
#include "game/startup/FirstScene.h"
#include "game/startup/NativeCallGame.h"
#include "game/startup/SDKManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/ServicesFixture.h"

namespace {

// The executable's order: a debug build's options (filled with the links), then the first
// scene's service objects.
void AddFirstSceneObjects(RunMode mode, bool haveAd) {
    FirstScene::AddServiceObjects(mode, haveAd);
}

const char* kIds = R"({"ProjectId":"p0123456789abcdef0123456789abcde","CrashReporterId":"crash",
  "AttributionDevKey":"k0123456789abcdef01234","AttributionAppId":"app","PellixId":"pub",
  "PrimaryAdsAppId":"ads","PrimaryRewardVideoId":"rv","PrimaryInsertId":"in","PrimaryBannerId":"ba",
  "PrimarySplashId":"sp","RevenuePluginAppID":"rid","RevenuePluginAppKey":"0123456789abcdef0123456789abcdef",
  "domainName":"events.example","code":7,"AdNetworkAppID":"net","SecondaryAdsKey":"sec","domainGroup":"g"})";

class StartupTest : public servicestest::ServicesTest {
protected:
    StartupTest() { world->resources().AddText("IDConfig/IDConfig_GooglePlay", kIds); }

    // The lines each step logs as it starts, in the order they came.
    std::vector<std::string> StepLines() const {
        static const std::vector<std::string> steps = {"初始化SDKID",     "初始化CrashReporter",
                                                       "初始化Pellix",    "初始化Attribution",
                                                       "初始化Analytics", "初始化PrimaryAds"};
        std::vector<std::string> out;
        for (const auto& [level, line] : log.lines())
            for (const auto& s : steps)
                if (line == s) out.push_back(line);
        return out;
    }
    size_t IndexOf(const std::string& prefix) const {
        for (size_t i = 0; i < log.lines().size(); ++i)
            if (log.lines()[i].second.rfind(prefix, 0) == 0) return i;
        return SIZE_MAX;
    }
    std::vector<std::string> SdkCalls() {
        std::vector<std::string> out;
        for (const auto& c : fakes().log().Calls()) out.push_back(c.sdk + "." + c.call);
        return out;
    }
    // The test world has no config tables; their loader logs each one as missing.
    testsupport::LogCapture log;
};

TEST_F(StartupTest, StepsRunInOrderEachLoggingAsItStarts) {
    SDKManager::InitSDK();
    EXPECT_EQ(StepLines(), (std::vector<std::string>{"初始化SDKID", "初始化CrashReporter",
                                                     "初始化Pellix", "初始化Attribution",
                                                     "初始化Analytics", "初始化PrimaryAds"}));
    // The tables come first, before the ids.
    EXPECT_LT(IndexOf("[GlobalExcelData]"), IndexOf("初始化SDKID"));
    // The ids exist before the attribution adapter reads them.
    EXPECT_EQ(SDKID::ProjectId, "p0123456789abcdef0123456789abcde");
    EXPECT_EQ(SDKID::domainName, "events.example");
    EXPECT_EQ(SDKID::RevenuePluginAppKey, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(fakes().log().Calls("attribution", "SetCustomerUserId").at(0).args[0], "|pub");

    std::vector<std::string> expected = {
        "crashReporter.SetDebugMode",
        "crashReporter.SetCaptureUnhandledExceptions",
        "publisher.flushCurrentUserInfo",
        "publisher.onNewEvent",  // _cpu_abi, app_open
        "attribution.SetHost",
        "attribution.Init",
        "publisher.getDeviceId",
        "attribution.SetCustomerUserId",
        "attribution.Start",
        "publisher.flushCurrentUserInfo",
        "native.IsTablet",
        "publisher.flushCurrentUserInfo",
        "analytics.SetAnalyticsCollectionEnabled",
        "native.CanInitAds",
        // the ad step: the secondary-ads switch, the primary adapter and its loads
        "publisher.getOnlineParamByKey",
        "publisher.onNewEvent",
        "primaryAds.RegisterImpressionListener",
        "primaryAds.LoadReward",
        "primaryAds.LoadInterstitial",
        "primaryAds.LoadBanner",
    };
    EXPECT_EQ(SdkCalls(), expected);
    EXPECT_EQ(fakes().log().Calls("crashReporter", "SetDebugMode")[0].args[0], false);
    EXPECT_EQ(fakes().log().Calls("crashReporter", "SetCaptureUnhandledExceptions")[0].args[0],
              true);
    EXPECT_TRUE(fakes().analytics->collectionEnabled());
    EXPECT_TRUE(AdsController::IsInitialised());
    auto* attribution = eng::GameObject::Find("AttributionManager");
    ASSERT_NE(attribution, nullptr);
    EXPECT_NE(attribution->GetComponent<AttributionManager>(), nullptr);
    EXPECT_TRUE(attribution->persistent());
}

TEST_F(StartupTest, AdvertsWaitForTheNativeSidesPermission) {
    fakes().settings().Set("/native/canInitAds", false);
    SDKManager::InitSDK();
    EXPECT_FALSE(AdsController::IsInitialised());
    EXPECT_EQ(StepLines().back(), "初始化PrimaryAds");

    AddFirstSceneObjects(RunMode::Debug, true);
    world->SendMessage(NativeCallGame::kObjectName, "InitAdsMethod", "");
    Step();
    EXPECT_FALSE(AdsController::IsInitialised()) << "still refused";
    fakes().settings().Set("/native/canInitAds", true);
    world->SendMessage(NativeCallGame::kObjectName, "InitAdsMethod", "");
    Step();
    EXPECT_TRUE(AdsController::IsInitialised());
}

TEST_F(StartupTest, TheChainRunsOnceWhicheverEntryComesFirst) {
    for (bool nativeFirst : {false, true}) {
        SCOPED_TRACE(nativeFirst ? "native start message first" : "load-time entry first");
        eng::StaticReset::ResetAll();
        world = std::make_unique<eng::World>();
        world->MakeCurrent();
        world->resources().AddText("IDConfig/IDConfig_GooglePlay", kIds);
        log.Clear();
        AddFirstSceneObjects(RunMode::Debug, true);
        if (nativeFirst) {
            world->SendMessage(NativeCallGame::kObjectName, "InitGameSDK", "");
            Step();
            SDKManager::InitSDK();
        } else {
            SDKManager::InitSDK();
            world->SendMessage(NativeCallGame::kObjectName, "InitGameSDK", "");
            Step();
        }
        EXPECT_EQ(EventsNamed("app_open").size(), 1u);
        EXPECT_EQ(world->FindObjectsOfType<AttributionManager>().size(), 1u);
        std::vector<std::string> lines = StepLines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "初始化Pellix"), 1);
        if (nativeFirst) {
            EXPECT_EQ(lines, (std::vector<std::string>{"初始化Pellix", "初始化Attribution",
                                                       "初始化Analytics", "初始化PrimaryAds"}));
        }
        EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "[SDKManager] 外部服务已经启动过了"));
        fakes().log().Clear();
        StepFrames(3, 1.0);
        // One online counter, not two.
        EXPECT_EQ(SDKLocalData::TotalOnLineTime(), 3);
    }
}

TEST_F(StartupTest, AMissingIdAssetIsReportedAndTheRestStillStarts) {
    world->resources().AddText("IDConfig/IDConfig_GooglePlay", "not json");
    SDKManager::InitSDK();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "[SDKID]"));
    EXPECT_TRUE(SDKID::ProjectId.empty());
    EXPECT_TRUE(
        log.ContainsExact(eng::LogLevel::Error, "请在菜单栏【SDK】中检查AttributionDevKey"));
    EXPECT_EQ(StepLines().size(), 6u);
}

TEST_F(StartupTest, RunModeDecidesAdvertsLogFilterAndDebugAids) {
    struct Case {
        const char* name;
        RunMode mode;
        bool gm;
        bool haveAd;  // the scene's value
        bool haveAdAfter;
        bool infoPasses;
        int panels, consoles;
    };
    const Case cases[] = {
        {"release", RunMode::Release, false, false, true, false, 0, 0},
        {"release GM build", RunMode::Release, true, false, true, false, 1, 0},
        {"debug", RunMode::Debug, false, true, true, true, 1, 1},
        {"debug GM build", RunMode::Debug, true, true, false, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int panels = 0, consoles = 0;
        GameConfigLinks::isGmBuild.Install([&] { return c.gm; });
        GameConfigLinks::startDebugPanel.Install([&] { ++panels; });
        GameConfigLinks::createLogConsole.Install([&](GameConfig&) { ++consoles; });
        auto* object = eng::GameObject::Create("GameConfig");
        auto* config = object->AddComponent<GameConfig>(c.mode, c.haveAd);
        EXPECT_EQ(config->haveAd, c.haveAdAfter);
        EXPECT_EQ(panels, c.panels);
        EXPECT_EQ(consoles, c.consoles);
        log.Clear();
        eng::Log::Info("probe");
        EXPECT_EQ(log.ContainsExact(eng::LogLevel::Info, "probe"), c.infoPasses);
        eng::GameObject::Destroy(object);
        Step();
        eng::Log::SetMinLevel(eng::LogLevel::Info);
    }
}

TEST_F(StartupTest, UnknownNativeMessagesAreNotTaken) {
    AddFirstSceneObjects(RunMode::Debug, true);
    world->SendMessage(NativeCallGame::kObjectName, "Reboot", "");
    Step();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no receiver for Reboot"));
    EXPECT_FALSE(SDKManager::started());
}

}  // namespace

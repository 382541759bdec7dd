#include <gtest/gtest.h>

#include "game/services/DeviceUtils.h"
#include "game/services/NativeController.h"
#include "game/services/PellixController.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/ServicesFixture.h"

namespace {

using servicestest::ServicesTest;

class NativeControllerTest : public ServicesTest {
protected:
    std::vector<int> Vibrations() {
        std::vector<int> out;
        for (const auto& c : fakes().log().Calls("native", "DoVibrator"))
            out.push_back(c.args[0].get<int>());
        return out;
    }
};

TEST_F(NativeControllerTest, VibratesOnlyWhileTheSwitchIsExactlyOne) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        bool vibrates;
    };
    const Case cases[] = {{"missing", std::nullopt, true},
                          {"on", 1, true},
                          {"off", 0, false},
                          {"another value", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakes().log().Clear();
        prefs().DeleteKey("VibratorEnable");
        if (c.stored) prefs().SetInt("VibratorEnable", *c.stored);
        NativeController::PlayVibrate(VibrateType::Medium);
        EXPECT_EQ(Vibrations(), c.vibrates ? std::vector<int>{100} : std::vector<int>{});
    }
}

TEST_F(NativeControllerTest, VibrationLengthsByType) {
    NativeController::PlayVibrate(VibrateType::Short);
    NativeController::PlayVibrate(VibrateType::Medium);
    NativeController::PlayVibrate(VibrateType::Long);
    NativeController::PlayVibrate(static_cast<VibrateType>(7));
    EXPECT_EQ(Vibrations(), (std::vector<int>{30, 100, 500, 0}));
}

TEST_F(NativeControllerTest, FactsComeFromTheAndroidSide) {
    fakes().settings().Set("/native/country", "BR");
    fakes().settings().Set("/native/isTablet", true);
    fakes().settings().Set("/native/phoneModel", "M-1");
    EXPECT_EQ(NativeController::GetCountry(), "BR");
    EXPECT_TRUE(NativeController::GetIsTablet());
    EXPECT_EQ(NativeController::GetDeviceModel(), "M-1");
    NativeController::SetIsPlayingRewardAdOrInsertAd(true);
    auto calls = fakes().log().Calls("native", "IsPlayingRewardAdOrInsertAd");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0], true);
}

TEST_F(NativeControllerTest, DeviceIdIsThePublishersOnceTheBridgeHasStarted) {
    fakes().settings().Set("/publisher/deviceId", "pub-7");
    EXPECT_FALSE(NativeController::GetDeviceId().has_value());
    PellixController::Init();
    EXPECT_EQ(NativeController::GetDeviceId(), "pub-7");
}

TEST_F(NativeControllerTest, NetworkStateDecidesTheConnectedFlag) {
    EXPECT_TRUE(DeviceUtils::GetIsNetworkConnected());
    world->app().internetReachability = eng::NetworkReachability::NotReachable;
    EXPECT_FALSE(DeviceUtils::GetIsNetworkConnected());
}

TEST_F(NativeControllerTest, StoreReviewGoesThroughItsOpener) {
    {
        testsupport::LogCapture log;
        NativeController::OpenReview();
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no store review"));
    }
    int opened = 0;
    AndroidNativePlatform::ReviewOpener() = [&] { ++opened; };
    NativeController::OpenReview();
    EXPECT_EQ(opened, 1);
}

class BasePlatformTest : public ServicesTest {};

TEST_F(BasePlatformTest, TabletByScreenRatioAndNetworkByReachability) {
    IOSNativePlatform ios;
    struct Case {
        int w, h;
        bool tablet;
    };
    for (Case c : {Case{1080, 1920, false}, Case{1536, 2048, true}, Case{1080, 1900, true}}) {
        fakes().settings().Set("/system/screenWidth", c.w);
        fakes().settings().Set("/system/screenHeight", c.h);
        EXPECT_EQ(ios.IsTablet(), c.tablet) << c.w << "x" << c.h;
    }
    struct Net {
        eng::NetworkReachability r;
        const char* text;
    };
    for (Net n : {Net{eng::NetworkReachability::ViaCarrier, "reachable"},
                  Net{eng::NetworkReachability::ViaLocalArea, "reachable"},
                  Net{eng::NetworkReachability::NotReachable, "notReachable"}}) {
        world->app().internetReachability = n.r;
        EXPECT_EQ(ios.Network(), n.text);
    }
    EXPECT_EQ(ios.Country(), "China");
    EXPECT_EQ(ios.GetLanguage(), "en");
    EXPECT_TRUE(ios.SplashAdReady(true));
    EXPECT_FALSE(ios.SplashAdReady(false));
    EXPECT_TRUE(fakes().log().Calls().empty()) << "the base asks nothing of the Android side";
}

}  // namespace

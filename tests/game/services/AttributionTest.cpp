#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/events/EventCenter.h"
#include "game/services/AttributionManager.h"
#include "game/services/PellixController.h"
#include "game/services/SDKID.h"
#include "game/services/SDKLocalData.h"
#include "game/time/SDKTimer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/ServicesFixture.h"

namespace {

using Sdk = eng::platform::IAttributionSdk;

class AttributionTest : public servicestest::ServicesTest {
protected:
    AttributionTest() {
        SDKID::AttributionDevKey = "DevKey0123456789abcdef";
        SDKID::AttributionAppId = "app-1";
        SDKID::PellixId = "pellix-9";
        fakes().settings().Set("/publisher/deviceId", "dev-5");
    }
    // The start-up's order: the publisher bridge, then the attribution object.
    AttributionManager* Start(int memoryMegabytes, int totalOnline = 0) {
        fakes().settings().Set("/system/memoryMegabytes", memoryMegabytes);
        SDKLocalData::SetTotalOnLineTime(totalOnline);
        PellixController::Init();
        // Cleared after the bridge is up and before the component exists, so the recorded list
        // begins with the component's own calls.
        fakes().log().Clear();
        auto* object = eng::GameObject::Create("AttributionManager");
        return object->AddComponent<AttributionManager>();
    }
    // Also checks that each milestone was sent with an empty parameter object, so a test that uses
    // this list covers that too.
    std::vector<std::string> Milestones() {
        std::vector<std::string> out;
        for (const auto& c : fakes().log().Calls("attribution", "SendEvent")) {
            EXPECT_EQ(c.args[1], nlohmann::ordered_json::object());
            out.push_back(c.args[0].get<std::string>());
        }
        return out;
    }
    testsupport::LogCapture log;
};

// The order of the calls is part of the check: the host is set before Init, and the customer id,
// which needs the device id from the publisher, before Start.
TEST_F(AttributionTest, StartsTheSdkAndReportsTheDevice) {
    AttributionManager* a = Start(3800);
    std::vector<std::string> calls;
    for (const auto& c : fakes().log().Calls()) calls.push_back(c.sdk + "." + c.call);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"attribution.SetHost", "attribution.Init",
                                        "publisher.getDeviceId", "attribution.SetCustomerUserId",
                                        "attribution.Start", "publisher.flushCurrentUserInfo",
                                        "native.IsTablet", "publisher.flushCurrentUserInfo"}));
    EXPECT_EQ(fakes().log().Calls("attribution", "SetHost")[0].args,
              nlohmann::ordered_json::array({"", ""}));
    // The third Init argument names the object that receives the SDK's messages, so it has to
    // match the name given to the GameObject in Start().
    EXPECT_EQ(fakes().log().Calls("attribution", "Init")[0].args[2], "AttributionManager");
    EXPECT_EQ(fakes().log().Calls("attribution", "SetCustomerUserId")[0].args[0], "dev-5|pellix-9");
    EXPECT_EQ(Flushes(),
              (std::vector<std::string>{R"({"_memory_size":4})", R"({"is_system_rooted":0})"}));
    // 3800 MB is about 3.7 GB and is reported as 4, in the field as well as in the _memory_size
    // property.
    EXPECT_EQ(a->DeviceMemoryGb, 4);
    EXPECT_TRUE(log.ContainsExact(eng::LogLevel::Info, "是手机"));
}

// A milestone goes out when the stored total reaches its second: 300 for Lv.5, 600 for Lv.10, 900
// for Lv.15, 3600 for Lv.60. The rows run at least one frame more than the seconds they need, so
// from 298 three frames are used to reach 300.
TEST_F(AttributionTest, OnlineMinutesInTheFirstHour) {
    struct Case {
        const char* name;
        int startTotal;
        int seconds;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"299 to 300", 298, 3, {"online_time_Lv.5"}},
        {"a quarter hour", 0, 902, {"online_time_Lv.5", "online_time_Lv.10", "online_time_Lv.15"}},
        {"the last level", 3598, 3, {"online_time_Lv.60"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test body, so timers and the bridge are reset by hand before the
        // next Start().
        SDKTimer::ClearTimers();
        PellixController::Reset();
        AttributionManager* a = Start(4096, c.startTotal);
        StepFrames(c.seconds, 1.0);
        EXPECT_EQ(Milestones(), c.events);
        // An adapter left over from this case could add its milestones to the next one's list.
        eng::GameObject::Destroy(a->gameObject());
        Step();
    }
}

TEST_F(AttributionTest, TheOnlineCheckStopsAfterTheHour) {
    AttributionManager* a = Start(4096, 3599);
    // Binding the same object and method again gives an equal action, which lets the test look up
    // the timer that the component registered.
    auto tick = Action::Bind(a, &AttributionManager::OnOnlineTimeTick);
    StepFrames(2, 1.0);
    EXPECT_EQ(Milestones(), (std::vector<std::string>{"online_time_Lv.60"}));
    // At 3600 the last milestone is sent but the timer is kept; it is removed on the first reading
    // above 3600.
    EXPECT_TRUE(SDKTimer::GetTimer(tick).has_value());
    StepFrames(1, 1.0);  // reads 3601
    EXPECT_FALSE(SDKTimer::GetTimer(tick).has_value());
}

// The boundary of the test above: with 3599 stored the timer is registered, with 3600 it is not.
TEST_F(AttributionTest, NoOnlineCheckPastTheFirstHour) {
    AttributionManager* a = Start(4096, 3600);
    EXPECT_FALSE(SDKTimer::GetTimer(Action::Bind(a, &AttributionManager::OnOnlineTimeTick)));
}

// The count that matters is the sum of both kinds. Interstitial 1 and rewarded 4 make 5, which
// sends video_count_5; interstitial 6 and rewarded 4 make 10. With interstitial 41, rewarded 9
// gives 50 and sends nothing, while rewarded 4 gives 45 and does.
TEST_F(AttributionTest, AdvertCountsEveryFifthBelowFifty) {
    Start(4096);
    struct Store {
        bool interstitial;
        int value;
        const char* event;  // null: none
    };
    // The rows build on each other, because a stored count stays for those that follow. The
    // repeated 4 shows that storing the same value again sends the event again.
    const Store stores[] = {
        {true, 1, nullptr},   {false, 4, "video_count_5"},  {false, 4, "video_count_5"},
        {true, 3, nullptr},   {true, 6, "video_count_10"},  {false, 9, "video_count_15"},
        {true, 41, nullptr},  {false, 4, "video_count_45"}, {false, 9, nullptr},
        {true, 100, nullptr},
    };
    for (const Store& s : stores) {
        fakes().log().Clear();
        if (s.interstitial)
            SDKLocalData::SetIntsertAdShowedCount(s.value);
        else
            SDKLocalData::SetRewardAdShowedCount(s.value);
        EXPECT_EQ(Milestones(),
                  s.event ? std::vector<std::string>{s.event} : std::vector<std::string>{})
            << (s.interstitial ? "interstitial " : "rewarded ") << s.value;
    }
}

// Both triggers are hit, online time passing 300 seconds and an advert count of 5, and neither may
// send anything with 2048 MB of memory.
TEST_F(AttributionTest, SmallDevicesSendNoMilestones) {
    Start(2048, 295);
    StepFrames(10, 1.0);
    SDKLocalData::SetRewardAdShowedCount(5);
    EXPECT_TRUE(Milestones().empty());
}

TEST_F(AttributionTest, WithoutADevKeyTheSdkNeverStarts) {
    SDKID::AttributionDevKey.clear();
    AttributionManager* a = Start(4096);
    EXPECT_TRUE(
        log.ContainsExact(eng::LogLevel::Error, "请在菜单栏【SDK】中检查AttributionDevKey"));
    EXPECT_TRUE(fakes().log().Calls("attribution").empty());
    // The component stops before it reads the memory size, so the field keeps its 0, and the
    // counts and frames below stay without effect.
    EXPECT_EQ(a->DeviceMemoryGb, 0);
    SDKLocalData::SetRewardAdShowedCount(5);
    StepFrames(5, 1.0);
    EXPECT_TRUE(Milestones().empty());
}

// The SDK answers through messages addressed to the object by name. Three arrive and each text is
// logged in order, but InitSuccess is raised just once.
TEST_F(AttributionTest, ConversionResultsArriveAsMessages) {
    Start(4096);
    std::vector<SDKInitSuccessType> ready;
    auto listener =
        Delegate<SDKInitSuccessType>::Lambda([&](SDKInitSuccessType t) { ready.push_back(t); });
    EventCenter::AddListener(SDKInitType::InitSuccess, listener);
    world->SendMessage("AttributionManager", Sdk::kConversionDataFailed, "no network");
    world->SendMessage("AttributionManager", Sdk::kConversionData, R"({"status":"organic"})");
    world->SendMessage("AttributionManager", Sdk::kAppOpenAttribution, "open");
    Step();
    EXPECT_EQ(ready, (std::vector<SDKInitSuccessType>{SDKInitSuccessType::AttributionInitSuccess}));
    std::vector<std::string> logged;
    for (const auto& c : fakes().log().Calls("attribution", "Log")) logged.push_back(c.args[0]);
    EXPECT_EQ(logged, (std::vector<std::string>{"no network", R"({"status":"organic"})", "open"}));
    // The listener refers to the local vector ready, so it must not stay registered once the test
    // has returned.
    EventCenter::RemoveListener(SDKInitType::InitSuccess, listener);
}

// Both ways to a milestone are tried after the destruction, the stored advert count and the timer,
// so a subscription left behind would show up as an event or as a call into a dead component.
TEST_F(AttributionTest, DestroyedAdapterHearsNothingMore) {
    AttributionManager* a = Start(4096);
    eng::GameObject::Destroy(a->gameObject());
    Step();
    SDKLocalData::SetRewardAdShowedCount(5);
    StepFrames(3, 1.0);
    EXPECT_TRUE(Milestones().empty());
}

}  // namespace

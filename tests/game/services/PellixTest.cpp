#include <gtest/gtest.h>

#include "game/events/EventCenter.h"
#include "game/services/GameConfig.h"
#include "game/services/PellixController.h"
#include "game/services/SDKLocalData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/ServicesFixture.h"

namespace {

using servicestest::WithDays;

class PellixTest : public servicestest::ServicesTest {
protected:
    testsupport::LogCapture log;  // the bridge logs every event it sends
};

TEST_F(PellixTest, FirstLaunchEver) {
    SetLocal(2024, 3, 5, 15, 0, 0);
    PellixController::Init();
    for (const char* key : {"RegisterTime", "LastOpenTime", "LastHourTime"})
        EXPECT_EQ(prefs().GetString(key), "2024-03-05-15-00-00") << key;
    EXPECT_EQ(prefs().GetInt("IsNewUser", -1), 0);
    EXPECT_EQ(prefs().GetInt("CurrentVersionLaunchCount", -1), 1);
    EXPECT_EQ(prefs().GetString("FirstInstallVersion"), "1.0.0");
    EXPECT_TRUE(PellixController::IsNewUserAtLaunch);
    EXPECT_EQ(Flushes(), (std::vector<std::string>{R"({"_cpu_abi":"test cpu"})"}));
    EXPECT_EQ(
        EventsNamed("app_open"),
        (std::vector<std::string>{WithDays(R"({"count":1,"life_first":true,"day_first":true})")}));
    EXPECT_TRUE(log.ContainsExact(eng::LogLevel::Info, "注册时间：2024-03-05-15-00-00"));
    EXPECT_TRUE(log.ContainsExact(eng::LogLevel::Info, "生命周期天数:1"));
    EXPECT_TRUE(log.ContainsExact(eng::LogLevel::Info, "活跃周期天数:1"));
    EXPECT_TRUE(log.ContainsExact(eng::LogLevel::Info, "观察周期天数:1"));
}

TEST_F(PellixTest, LaterLaunchesCountAndAreNotNew) {
    SetLocal(2024, 3, 5, 10);
    PellixController::Init();
    SetLocal(2024, 3, 5, 11);
    Launch();
    EXPECT_FALSE(PellixController::IsNewUserAtLaunch);
    EXPECT_EQ(SDKLocalData::CurrentVersionLaunchCount(), 2);
    EXPECT_EQ(EventsNamed("app_open").back(),
              WithDays(R"({"count":2,"life_first":false,"day_first":false})"));
}

TEST_F(PellixTest, LifecycleDayCountsCalendarDaysFromRegistration) {
    struct Case {
        const char* name;
        eng::DateTime launch;
        int day;
    };
    const Case cases[] = {
        {"the same day", eng::DateTime(2024, 3, 5, 23, 59, 59), 1},
        {"next morning", eng::DateTime(2024, 3, 6, 9, 0, 0), 2},
        {"exactly the next midnight", eng::DateTime(2024, 3, 6, 0, 0, 0), 1},
        {"a second after it", eng::DateTime(2024, 3, 6, 0, 0, 1), 2},
        {"ten days on", eng::DateTime(2024, 3, 15, 12, 0, 0), 11},
        {"clock set back", eng::DateTime(2024, 3, 1, 12, 0, 0), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs().DeleteAll();
        SetLocal(2024, 3, 5, 15, 0, 0);
        Launch();
        SetLocal(c.launch.Year(), c.launch.Month(), c.launch.Day(), c.launch.Hour(),
                 c.launch.Minute(), c.launch.Second());
        Launch();
        EXPECT_EQ(PellixController::LifecycleDay, c.day);
    }
}

TEST_F(PellixTest, ActiveDayCountsDatesWithALaunch) {
    const eng::DateTime launches[] = {{2024, 3, 5, 8, 0, 0},
                                      {2024, 3, 5, 22, 0, 0},
                                      {2024, 3, 6, 1, 0, 0},
                                      {2024, 3, 9, 1, 0, 0}};
    std::vector<int> days;
    for (const auto& t : launches) {
        SetLocal(t.Year(), t.Month(), t.Day(), t.Hour());
        Launch();
        days.push_back(PellixController::ActiveDay());
    }
    EXPECT_EQ(days, (std::vector<int>{1, 1, 2, 3}));
    EXPECT_EQ(prefs().GetInt("UserActiveDay"), 3);
    EXPECT_EQ(EventsNamed("app_open").back(),
              WithDays(R"({"count":4,"life_first":false,"day_first":true})", 5, 3, 2));
}

TEST_F(PellixTest, HourDayMovesItsAnchorByWholeDays) {
    struct Case {
        const char* name;
        double hoursLater;
        int hourDay;
        const char* anchor;
    };
    const Case cases[] = {
        {"within the window", 23.99, 1, "2024-03-05-20-00-00"},
        {"at 24 hours", 24, 2, "2024-03-06-20-00-00"},
        {"50 hours later, at 22:00", 50, 2, "2024-03-07-20-00-00"},
        {"46 hours later, at 18:00", 46, 2, "2024-03-06-20-00-00"},
        {"a week later adds one only", 24 * 7 + 1, 2, "2024-03-12-20-00-00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs().DeleteAll();
        SetLocal(2024, 3, 5, 20, 0, 0);
        Launch();
        wall().AdvanceSeconds(c.hoursLater * 3600);
        Launch();
        EXPECT_EQ(PellixController::HourDay, c.hourDay);
        EXPECT_EQ(prefs().GetString("LastHourTime"), c.anchor);
    }
}

TEST_F(PellixTest, OnlineSecondsSendTheRunTimeEvents) {
    // A focus-change receiver, as in the first scene.
    eng::GameObject::Create("GameConfig")->AddComponent<GameConfig>(RunMode::Debug, true);
    PellixController::Init();
    fakes().log().Clear();
    auto durations = [&](const char* id) {
        std::vector<std::string> out;
        for (auto& json : EventsNamed(id)) out.push_back(json);
        return out;
    };
    StepFrames(20, 1.0);
    EXPECT_EQ(durations("app_run"), (std::vector<std::string>{WithDays(R"({"_duration":20})")}));
    EXPECT_EQ(durations("mode_gaming"),
              (std::vector<std::string>{WithDays(R"({"_duration":20})")}));
    EXPECT_EQ(Flushes(), (std::vector<std::string>{R"({"_active_duration":20})"}));

    StepFrames(7, 1.0);
    world->SetFocus(false);
    EXPECT_EQ(durations("app_run").back(), WithDays(R"({"_duration":7})"));
    EXPECT_EQ(durations("app_background"),
              (std::vector<std::string>{WithDays(R"({"mode_name":"back"})")}));
    StepFrames(30, 1.0);  // time away counts nowhere
    world->SetFocus(true);
    EXPECT_EQ(durations("app_foreground"),
              (std::vector<std::string>{WithDays(R"({"background_duration":30000})")}));
    StepFrames(12, 1.0);
    EXPECT_EQ(durations("mode_gaming").size(), 1u);
    StepFrames(1, 1.0);
    EXPECT_EQ(durations("mode_gaming").back(), WithDays(R"({"_duration":20})"));
    EXPECT_EQ(SDKLocalData::TotalOnLineTime(), 40);
}

TEST_F(PellixTest, EventParametersComeFirstThenTheDayCounters) {
    PellixController::Init();
    fakes().log().Clear();
    EventParams params = EventParams::object();
    params["level"] = 3;
    params["name"] = "x";
    PellixController::OnNewEvent("e", params);
    EXPECT_EQ(Events().back().second, WithDays(R"({"level":3,"name":"x"})"));
    EXPECT_TRUE(params.contains("_day")) << "the caller's map gets the counters";
    PellixController::OnNewEvent("plain");
    EXPECT_EQ(Events().back().second, WithDays("{}"));
    EXPECT_TRUE(log.ContainsExact(
        eng::LogLevel::Info,
        "[----打点测试----]  事件名：eventId=[plain]      属性=[" + WithDays("{}") + "]"));
    EXPECT_TRUE(log.ContainsExact(
        eng::LogLevel::Info,
        "AndroidCall_OnNewEvent(eventId:plain,jsonProperties:" + WithDays("{}") + ")"));
}

TEST_F(PellixTest, PropertiesAndRemoteParameters) {
    PellixController::Init();
    fakes().settings().Set("/publisher/onlineParams/dressupAD", "B");
    EXPECT_EQ(PellixController::GetOnlineParamsByKey("dressupAD"), "B");
    EXPECT_EQ(PellixController::Platform()->GetOnlineParamsByKey("missing"), "");
    PellixController::SetProperty("k", "v");
    EXPECT_EQ(fakes().log().Calls("publisher", "setUserProperty").at(0).Line(),
              R"({"sdk":"publisher","call":"setUserProperty","args":["k","v"]})");
    EXPECT_TRUE(log.ContainsExact(eng::LogLevel::Info,
                                  "[----打点测试----] GetOnlineParamsByKey：key=[dressupAD] "));
    EXPECT_TRUE(log.ContainsExact(eng::LogLevel::Info,
                                  "[----打点测试----]  SetUserProperty:key=[k] value=[v]"));
    EXPECT_TRUE(
        log.ContainsExact(eng::LogLevel::Info, "AndroidCall_SetUserProperty(key:k,value:v)"));
    EXPECT_TRUE(log.ContainsExact(
        eng::LogLevel::Info,
        R"([----打点测试----]  FlushCurrentUserInfo:json=[{"_cpu_abi":"test cpu"}])"));
}

TEST_F(PellixTest, NothingIsSentBeforeTheBridgeStarts) {
    PellixController::OnNewEvent("early");
    PellixController::FlushCurrentUserInfo("k", 1);
    PellixController::SetProperty("k", "v");
    EXPECT_EQ(PellixController::GetOnlineParamsByKey("dressupAD"), "");
    EXPECT_FALSE(PellixController::GetDeviceId().has_value());
    EXPECT_TRUE(fakes().log().Calls().empty());
}

TEST_F(PellixTest, FirstLaunchOfTheDay) {
    SetLocal(2024, 3, 5, 10);
    EXPECT_TRUE(SDKLocalData::IsTodayFirstLaunch());
    EXPECT_FALSE(SDKLocalData::IsTodayFirstLaunch());
    SetLocal(2024, 3, 5, 23, 59, 59);
    EXPECT_FALSE(SDKLocalData::IsTodayFirstLaunch());
    SetLocal(2024, 3, 6, 0, 0, 0);
    EXPECT_TRUE(SDKLocalData::IsTodayFirstLaunch());
    SetLocal(2024, 4, 1, 9);
    EXPECT_TRUE(SDKLocalData::IsTodayFirstLaunch());
}

TEST_F(PellixTest, StoringAnAdvertCountAlwaysAnnouncesIt) {
    int heard = 0;
    auto listener = Action::Lambda([&] { ++heard; });
    EventCenter::AddListener(AdsEvent::广告次数变化, listener);
    SDKLocalData::SetRewardAdShowedCount(1);
    SDKLocalData::SetRewardAdShowedCount(1);
    SDKLocalData::SetIntsertAdShowedCount(0);
    EXPECT_EQ(heard, 3);
    EXPECT_EQ(SDKLocalData::RewardAdShowedCount(), 1);
    EventCenter::RemoveListener(AdsEvent::广告次数变化, listener);
}

TEST_F(PellixTest, FlagsReadTrueOnlyForOne) {
    EXPECT_TRUE(SDKLocalData::IsNewUser());
    prefs().SetInt("IsNewUser", 2);
    EXPECT_FALSE(SDKLocalData::IsNewUser());
    EXPECT_FALSE(SDKLocalData::IsPraised());
    SDKLocalData::SetIsPraised(true);
    EXPECT_EQ(prefs().GetInt("IsPraised"), 1);
}

}  // namespace

/*
 * Turns stored times into day counters at launch, then counts seconds and stamps the counters on
 * outgoing events. The static fields hold the values of this run, while Prefs, used directly or
 * through SDKLocalData, holds what must outlast it. The event overloads meet in the one taking
 * EventParams&, which adds the counters and hands JSON text to platform_. That pointer is the
 * gate: while it is null, events and properties are dropped, so Init creates it before any other
 * step.
 */
#include "game/services/PellixController.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/DateTime.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "game/services/AnalyticsController.h"
#include "game/services/CurrentBundleVersion.h"
#include "game/services/NativeController.h"
#include "game/services/SDKLocalData.h"
#include "game/services/TimeUtils.h"
#include "game/time/SDKTimer.h"

namespace {
// The comma expression registers Reset during static initialization and then yields true; the
// constant exists for that side effect.
const bool kRegistered = (eng::StaticReset::Register(&PellixController::Reset), true);

// Null when no World is current; the day counters then start from their defaults and nothing is
// saved.
eng::Prefs* Store() {
    eng::World* w = eng::World::Current();
    return w ? &w->prefs() : nullptr;
}

// Rounds up to a whole millisecond, so 12.3401 s gives 12341. The clock counts from startup, so
// values can be compared only within one run.
int64_t RealMilliseconds() {
    return static_cast<int64_t>(std::ceil(eng::Time::realtimeSinceStartup() * 1000.0));
}

int SecondsOfDay(const eng::DateTime& t) {
    return t.Hour() * 3600 + t.Minute() * 60 + t.Second();
}
}  // namespace

// Prefs are left alone, so the next Init works the counters out again from the stored times. Until
// then the missing platform_ stops events.
void PellixController::Reset() {
    (void)kRegistered;
    platform_.reset();
    activeDay_ = 1;
    IsNewUserAtLaunch = false;
    LifecycleDay = 1;
    HourDay = 1;
    BackgroundStartMs = 0;
    RegisterTimeText.clear();
}

// UpdateLaunchCount must come before SendAppOpenEvent, which reports the launch count and new-user
// flag it sets.
void PellixController::Init() {
    platform_ = std::make_unique<PellixAndroidPlatform>();
    InitRegisterTime();
    StartOnlineTimer();
    UpdateLaunchCount();
    SendAppOpenEvent();
}

void PellixController::InitRegisterTime() {
    eng::Prefs* p = Store();
    std::string text = p ? p->GetString("RegisterTime", "") : std::string();
    // Only a launch that finds no stored time writes one; later launches reuse it, which keeps the
    // start of the lifecycle count fixed.
    if (text.empty()) {
        text = TimeUtils::GetLocalNowTimeString();
        if (p) p->SetString("RegisterTime", text);
    }
    // UpdateLifecycleDay reads this field, so it has to be set before that call.
    RegisterTimeText = text;
    eng::Log::Info("注册时间：" + text);
    UpdateLifecycleDay();
    UpdateActiveDay();
    UpdateUserHourDay();
    SetCpuAbiProperty();
}

void PellixController::UpdateLifecycleDay() {
    eng::DateTime start = TimeUtils::LocalTimeStringToDateTimeYMD(RegisterTimeText);
    int64_t ticks = (eng::DateTime::Now() - start).Ticks();
    constexpr int64_t day = eng::TimeSpan::TicksPerDay;
    // Whole days rounded up: the registration day is day 1, and midnight itself still
    // belongs to the day before.
    int64_t days = ticks > 0 ? (ticks + day - 1) / day : 0;
    // A launch 34 hours after the start gives 34/24 rounded up, day 2. A zero or negative span, as
    // after the clock is set back, counts as day 1, and the upper bound keeps the cast within int.
    LifecycleDay = days <= 0 ? 1 : static_cast<int>(std::min<int64_t>(days, INT32_MAX));
    eng::Log::Info("生命周期天数:" + std::to_string(LifecycleDay));
}

void PellixController::UpdateActiveDay() {
    eng::Prefs* p = Store();
    eng::DateTime now = eng::DateTime::Now();
    // Read before the next line overwrites it, because the comparison below needs the previous
    // launch's date.
    std::string last = p ? p->GetString("LastOpenTime", "") : std::string();
    if (p) p->SetString("LastOpenTime", TimeUtils::GetLocalTimeString(now));
    activeDay_ = p ? p->GetInt("UserActiveDay", 1) : 1;
    // Compares calendar dates, not elapsed time: launches at 23:59 and 00:01 make two active days,
    // while a gap of ten days still adds just one. With no earlier launch the count stays as read.
    if (!last.empty() && TimeUtils::LocalTimeStringToDateTime(last).Date() != now.Date()) {
        ++activeDay_;
        if (p) p->SetInt("UserActiveDay", activeDay_);
    }
    eng::Log::Info("活跃周期天数:" + std::to_string(activeDay_));
}

void PellixController::UpdateUserHourDay() {
    eng::Prefs* p = Store();
    eng::DateTime now = eng::DateTime::Now();
    HourDay = p ? p->GetInt("UserHourDay", 1) : 1;
    std::string text = p ? p->GetString("LastHourTime", "") : std::string();
    if (text.empty()) {
        text = TimeUtils::GetLocalTimeString(now);
        if (p) p->SetString("LastHourTime", text);
    }
    eng::DateTime anchor = TimeUtils::LocalTimeStringToDateTime(text);
    // Integer division drops the part hour: 23 h 59 min gives 23, so the step below waits for a
    // full 24 hours.
    int64_t hours = (now - anchor).Ticks() / eng::TimeSpan::TicksPerHour;
    if (hours > 23) {
        // The latest moment not after now that lies whole days after the anchor.
        eng::DateTime date =
            SecondsOfDay(now) >= SecondsOfDay(anchor) ? now.Date() : now.Date().AddDays(-1);
        // With the anchor on Monday 10:00 and now Wednesday 09:00, 47 hours have passed. 09:00 is
        // earlier in the day than 10:00, so the anchor moves to Tuesday 10:00 and the next step
        // can come on Wednesday at 10:00. Keeping the anchor's time of day stops the window from
        // drifting with launch times.
        eng::DateTime moved = date + eng::TimeSpan(anchor.Hour(), anchor.Minute(), anchor.Second());
        // Adds one however many days have passed, so this counts 24-hour windows with a launch in
        // them.
        ++HourDay;
        if (p) {
            p->SetString("LastHourTime", TimeUtils::GetLocalTimeString(moved));
            p->SetInt("UserHourDay", HourDay);
        }
    }
    eng::Log::Info("观察周期天数:" + std::to_string(HourDay));
}

void PellixController::SetCpuAbiProperty() {
    std::string cpu = eng::platform::System().ProcessorType();
    // The lambda takes unsigned char because std::tolower is undefined for negative character
    // values.
    std::transform(cpu.begin(), cpu.end(), cpu.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    FlushCurrentUserInfo("_cpu_abi", cpu);
}

// Clears only the "app_run" counter. OnLineRealTime keeps what an earlier run left: with 15
// stored, "mode_gaming" goes out after 5 more ticks.
void PellixController::StartOnlineTimer() {
    SDKLocalData::SetOnLineTime(0);
    SDKTimer::SetInterval(1, Action::Function(&PellixController::OnOnlineSecond), false, 0);
}

void PellixController::UpdateLaunchCount() {
    // Kept in a field because the stored flag is cleared just below, yet SendAppOpenEvent still
    // needs the answer for this launch.
    IsNewUserAtLaunch = SDKLocalData::IsNewUser();
    if (IsNewUserAtLaunch) {
        SDKLocalData::SetIsNewUser(false);
        SDKLocalData::SetCurrentVersionLaunchCount(1);
        SDKLocalData::SetFirstInstallVersion(CurrentBundleVersion::version());
    } else {
        SDKLocalData::SetCurrentVersionLaunchCount(SDKLocalData::CurrentVersionLaunchCount() + 1);
    }
}

// IsTodayFirstLaunch also records today's date, so a second call on the same day would report
// false.
void PellixController::SendAppOpenEvent() {
    AnalyticsController::UploadLoadingStartEvent(SDKLocalData::CurrentVersionLaunchCount(),
                                                 IsNewUserAtLaunch,
                                                 SDKLocalData::IsTodayFirstLaunch());
}

// OnLineTime starts at 0 and returns to 0 on each send, so it meets 20 exactly; OnLineRealTime can
// start from a stored value and is tested with >=.
void PellixController::OnOnlineSecond() {
    SDKLocalData::SetOnLineTime(SDKLocalData::OnLineTime() + 1);
    SDKLocalData::SetTotalOnLineTime(SDKLocalData::TotalOnLineTime() + 1);
    SDKLocalData::SetOnLineRealTime(SDKLocalData::OnLineRealTime() + 1);
    if (SDKLocalData::OnLineTime() == 20) SendRunTime();
    if (SDKLocalData::OnLineRealTime() >= 20) SendRealRunTime();
}

// The duration must be read before it is zeroed. The total is reported but never cleared here.
void PellixController::SendRunTime() {
    AnalyticsController::SetTotalGameTimeProperty(SDKLocalData::TotalOnLineTime());
    OnNewEvent("app_run", "_duration", SDKLocalData::OnLineTime());
    SDKLocalData::SetOnLineTime(0);
}

void PellixController::SendRealRunTime() {
    OnNewEvent("mode_gaming", "_duration", SDKLocalData::OnLineRealTime());
    SDKLocalData::SetOnLineRealTime(0);
}

void PellixController::OnFocus(bool focus) {
    if (!focus) {
        // Sends the part interval, for example 7 seconds, so it isn't lost or joined to the time
        // after the return. OnLineRealTime is not sent here and carries on from its value.
        SendRunTime();
        BackgroundStartMs = RealMilliseconds();
        OnNewEvent("app_background", "mode_name",
                   NativeController::IsPlayingRewardAdOrInsertAd() ? "ad" : "back");
    } else {
        OnNewEvent("app_foreground", "background_duration", RealMilliseconds() - BackgroundStartMs);
    }
}

// Anything but a JSON object, null included, is replaced by an empty object, as members can't be
// set by key on other kinds. A caller's own value under one of the three names is overwritten.
void PellixController::AddDayCounters(EventParams& params) {
    if (!params.is_object()) params = EventParams::object();
    params["_day"] = LifecycleDay;
    params["user_day"] = activeDay_;
    params["user_24h"] = HourDay;
}

void PellixController::OnNewEvent(const std::string& eventId) {
    EventParams params = EventParams::object();
    OnNewEvent(eventId, params);
}

void PellixController::OnNewEvent(const std::string& eventId, const std::string& key,
                                  const nlohmann::ordered_json& value) {
    EventParams params = EventParams::object();
    params[key] = value;
    OnNewEvent(eventId, params);
}

void PellixController::OnNewEvent(const std::string& eventId, EventParams& params) {
    // Returns before the counters are added, so a dropped event leaves the caller's map unchanged.
    if (!platform_) return;
    AddDayCounters(params);
    platform_->OnNewEvent(eventId, ServiceJson::Write(params));
}

// A named parameter is an lvalue, so this call picks the EventParams& overload and doesn't
// recurse.
void PellixController::OnNewEvent(const std::string& eventId, EventParams&& params) {
    OnNewEvent(eventId, params);
}

// Carries no day counters, unlike events.
void PellixController::FlushCurrentUserInfo(const std::string& key,
                                            const nlohmann::ordered_json& value) {
    if (!platform_) return;
    EventParams one = EventParams::object();
    one[key] = value;
    platform_->FlushCurrentUserInfo(ServiceJson::Write(one));
}

void PellixController::SetProperty(const std::string& key, const std::string& value) {
    if (!platform_) return;
    platform_->SetUserProperty(key, value);
}

std::string PellixController::GetOnlineParamsByKey(const std::string& key) {
    return platform_ ? platform_->GetOnlineParamsByKey(key) : std::string();
}

// Keeps "not started" (nullopt) apart from an id that the platform returns as empty text.
std::optional<std::string> PellixController::GetDeviceId() {
    if (!platform_) return std::nullopt;
    return platform_->GetDeviceId();
}

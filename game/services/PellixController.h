#pragma once
// The publisher bridge: every analytics event and user property leaves through here.
// Each event gets the three day counters "_day", "user_day" and "user_24h", worked out
// once per launch by Init; the bridge also counts focused online seconds and sends the
// run-time, background and foreground events. Events sent before Init are dropped.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/services/PellixPlatform.h"
#include "game/services/ServiceJson.h"

class PellixController {
public:
    static inline bool IsNewUserAtLaunch = false;
    static inline int LifecycleDay = 1;  // "_day"
    static inline int HourDay = 1;       // "user_24h"
    static inline int64_t BackgroundStartMs = 0;
    static inline std::string RegisterTimeText;

    static PellixPlatformBase* Platform() { return platform_.get(); }
    static int ActiveDay() { return activeDay_; }  // "user_day"

    static void Init();

    static void OnNewEvent(const std::string& eventId);
    static void OnNewEvent(const std::string& eventId, const std::string& key,
                           const nlohmann::ordered_json& value);
    // Adds the day counters to the caller's map itself, then sends it.
    static void OnNewEvent(const std::string& eventId, EventParams& params);
    static void OnNewEvent(const std::string& eventId, EventParams&& params);
    // A user property as the one-member JSON object {key: value}.
    static void FlushCurrentUserInfo(const std::string& key, const nlohmann::ordered_json& value);
    static void SetProperty(const std::string& key, const std::string& value);
    static std::string GetOnlineParamsByKey(const std::string& key);
    // The publisher's device id; absent while the bridge has not started.
    static std::optional<std::string> GetDeviceId();

    static void OnFocus(bool focus);
    static void SendRunTime();
    static void SendRealRunTime();

    // The steps of Init, in its order.
    static void InitRegisterTime();
    static void UpdateLifecycleDay();
    static void UpdateActiveDay();
    static void UpdateUserHourDay();
    static void SetCpuAbiProperty();
    static void StartOnlineTimer();
    static void UpdateLaunchCount();
    static void SendAppOpenEvent();
    // The one-second tick of the online counters.
    static void OnOnlineSecond();

    static void Reset();

private:
    static void AddDayCounters(EventParams& params);
    static inline std::unique_ptr<PellixPlatformBase> platform_;
    static inline int activeDay_ = 1;
};

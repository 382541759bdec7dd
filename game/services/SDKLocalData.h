#pragma once
// Small counters and flags of the outside services, each under its own preference key,
// read and written at once (no caching). A flag is stored as the int 1 or 0 and reads
// true only when the stored int is exactly 1.
#include <string>

class SDKLocalData {
public:
    static int TotalOnLineTime();  // focused seconds since install
    static void SetTotalOnLineTime(int value);
    static int OnLineTime();  // focused seconds since the last "app_run"
    static void SetOnLineTime(int value);
    static int OnLineRealTime();  // focused seconds since the last "mode_gaming"
    static void SetOnLineRealTime(int value);
    // Storing either advert count broadcasts AdsEvent::广告次数变化, changed or not.
    static int IntsertAdShowedCount();
    static void SetIntsertAdShowedCount(int value);
    static int RewardAdShowedCount();
    static void SetRewardAdShowedCount(int value);
    static bool IsNewUser();  // default true
    static void SetIsNewUser(bool value);
    static int CurrentVersionLaunchCount();  // default 1
    static void SetCurrentVersionLaunchCount(int value);
    static std::string FirstInstallVersion();
    static void SetFirstInstallVersion(const std::string& value);
    static bool IsPraised();
    static void SetIsPraised(bool value);
    static bool IsNatureUser();
    static void SetIsNatureUser(bool value);
    // The first read on each calendar day answers true (and stores now under "lastDay").
    static bool IsTodayFirstLaunch();
};

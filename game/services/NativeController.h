#pragma once
// The game's only road to the phone's own side: device facts, vibration, the advert
// permission, the advert-playing state and the store review. The platform object is
// made on the first call and kept for the process (always the Android one here).
#include <optional>
#include <string>

#include "game/services/NativePlatform.h"

class NativeController {
public:
    static bool CanInitAds();
    static bool GetIsTablet();
    static std::string GetCountry();
    static std::string GetProvider();
    static std::string GetLanguage();
    static std::string GetDeviceManu();
    static std::string GetDeviceBoard();
    static std::string GetDeviceBrand();
    static std::string GetDeviceModel();
    static std::string GetDeviceSystemVersion();
    static std::string GetNetwork();
    static std::optional<std::string> GetDeviceId();
    static bool GetAuthorizationState();
    static void OpenReview();
    static bool SplashAdReady(bool ready);
    static void SetIsPlayingRewardAdOrInsertAd(bool playing);
    // What the ad facade last told the native side (false before it said anything).
    static bool IsPlayingRewardAdOrInsertAd();
    // Vibrates only while the preference int "VibratorEnable" (default 1) is exactly 1.
    static void PlayVibrate(VibrateType type);

    static NativePlatformBase& Platform();
};

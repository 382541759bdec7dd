#pragma once
// The platform objects behind NativeController. The base answers as an iOS build does
// (IOSNativePlatform overrides nothing); the Android platform asks the app's own
// Android helper class and host activity (eng::platform::Native()).
#include <functional>
#include <optional>
#include <string>

enum class VibrateType { Short = 0, Medium = 1, Long = 2 };

class NativePlatformBase {
public:
    virtual ~NativePlatformBase() = default;
    virtual std::string DeviceSystemVersion() { return {}; }
    virtual void PlayVibrate(VibrateType type) {}
    virtual bool SplashAdReady(bool ready) { return ready; }
    virtual std::string DeviceBrand() { return {}; }
    // Screen height / width below 1.77.
    virtual bool IsTablet();
    virtual std::string DeviceBoard() { return {}; }
    virtual std::string GetLanguage() { return "en"; }
    virtual std::string DeviceModel();
    virtual void OpenReview() {}
    virtual std::string Provider() { return {}; }
    virtual std::string DeviceManu() { return {}; }
    virtual std::optional<std::string> DeviceId();
    // "reachable" with carrier data or a local network, else "notReachable".
    virtual std::string Network();
    virtual bool CanInitAds() { return true; }
    virtual std::string Country() { return "China"; }
    virtual bool GetAuthorizationState() { return true; }
    virtual void SetIsPlayingRewardAdOrInsertAd(bool playing) {}
};

class IOSNativePlatform final : public NativePlatformBase {};

class AndroidNativePlatform final : public NativePlatformBase {
public:
    std::string DeviceSystemVersion() override;
    // Short 30 ms, Medium 100 ms, Long 500 ms, any other value 0.
    void PlayVibrate(VibrateType type) override;
    bool SplashAdReady(bool ready) override;
    std::string DeviceBrand() override;
    bool IsTablet() override;
    std::string DeviceBoard() override;
    std::string GetLanguage() override;
    std::string DeviceModel() override;
    void OpenReview() override;
    std::string Provider() override;
    std::string DeviceManu() override;
    // The publisher SDK's device id; absent before the publisher bridge has started.
    std::optional<std::string> DeviceId() override;
    std::string Network() override;
    bool CanInitAds() override;
    std::string Country() override;
    void SetIsPlayingRewardAdOrInsertAd(bool playing) override;

    static int VibrateMilliseconds(VibrateType type);

    // The store review of the rate-us issue (AppReview.OpenAndroidReview) is set here
    // when that issue lands; until then OpenReview logs that there is none.
    static std::function<void()>& ReviewOpener();
};

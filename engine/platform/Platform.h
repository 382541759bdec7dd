#pragma once
// The outside services a phone build talks to, as interfaces: the app's own Android helper
// (device facts, vibration, advert permission, advert-playing state), the publisher's
// analytics plug-in, the attribution SDK, the second analytics SDK, the crash reporter, and
// the engine's own device facts. A registry holds the implementation in use for each;
// see README.md for the stand-ins that fill it on the desktop and in tests.
//
// Main thread only.
#include <map>
#include <memory>
#include <string>

namespace eng::platform {

// The app's helper class and host activity on the Android side.
class INativeBridge {
public:
    virtual ~INativeBridge() = default;
    virtual bool IsTablet() = 0;
    virtual bool CanInitAds() = 0;  // whether adverts may start now
    virtual std::string GetCountry() = 0;
    virtual std::string GetProvider() = 0;
    virtual std::string GetLanguage() = 0;
    virtual std::string GetDeviceManu() = 0;
    virtual std::string GetDeviceBoard() = 0;
    virtual std::string GetNetwork() = 0;  // "notReachable" when offline
    virtual std::string GetPhoneModel() = 0;
    virtual std::string GetBuildVersion() = 0;  // the system's version
    virtual std::string GetPhoneBrand() = 0;
    virtual void DoVibrator(int milliseconds) = 0;
    virtual bool SplashAdReady(bool ready) = 0;
    // Tells the host activity whether a full-screen advert is on screen.
    virtual void IsPlayingRewardAdOrInsertAd(bool playing) = 0;
};

// The publisher's analytics and remote-parameter plug-in (its static methods).
class IPublisherPlugin {
public:
    virtual ~IPublisherPlugin() = default;
    virtual void onNewEvent(const std::string& eventId, const std::string& jsonProperties) = 0;
    virtual void onNewEvent(const std::string& eventId) = 0;
    virtual void setUserProperty(const std::string& key, const std::string& value) = 0;
    virtual void flushCurrentUserInfo(const std::string& jsonProperties) = 0;
    virtual std::string getDeviceId() = 0;
    // Empty when the key is unknown.
    virtual std::string getOnlineParamByKey(const std::string& key) = 0;
};

// The attribution SDK. Its results reach the game later, as messages with one text
// argument to the receiver object named in Init (World::SendMessage), by these names.
class IAttributionSdk {
public:
    static constexpr const char* kConversionData = "OnConversionData";
    static constexpr const char* kConversionDataFailed = "OnConversionDataFailed";
    static constexpr const char* kAppOpenAttribution = "OnAppOpenAttribution";
    static constexpr const char* kAppOpenAttributionFailed = "OnAppOpenAttributionFailed";

    virtual ~IAttributionSdk() = default;
    // An empty prefix and host mean the SDK's standard host.
    virtual void SetHost(const std::string& prefix, const std::string& host) = 0;
    virtual void Init(const std::string& devKey, const std::string& appId,
                      const std::string& receiverObject) = 0;
    virtual void SetCustomerUserId(const std::string& id) = 0;
    virtual void Start() = 0;
    virtual void SendEvent(const std::string& name,
                           const std::map<std::string, std::string>& values) = 0;
    // Hands a text to the SDK's own log.
    virtual void Log(const std::string& text) = 0;
};

// The second analytics SDK.
class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    // Parameters as one JSON object text.
    virtual void LogEvent(const std::string& name, const std::string& jsonParameters) = 0;
};

class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;
    virtual void SetDebugMode(bool on) = 0;
    virtual void SetCaptureUnhandledExceptions(bool on) = 0;
};

// What the engine itself knows of the device.
class ISystemInfo {
public:
    virtual ~ISystemInfo() = default;
    virtual int SystemMemoryMegabytes() = 0;
    virtual std::string ProcessorType() = 0;
    virtual std::string DeviceModel() = 0;
    virtual std::string DeviceUniqueIdentifier() = 0;
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;
};

// The implementations in use. Until something is installed, and after every
// StaticReset, these are a fresh set of recording stand-ins (StandIns.h).
INativeBridge& Native();
IPublisherPlugin& Publisher();
IAttributionSdk& Attribution();
IAnalyticsSdk& Analytics();
ICrashReporter& CrashReporter();
ISystemInfo& System();

// Replaces one implementation; null puts back the stand-in of the current set.
void SetNative(std::shared_ptr<INativeBridge> impl);
void SetPublisher(std::shared_ptr<IPublisherPlugin> impl);
void SetAttribution(std::shared_ptr<IAttributionSdk> impl);
void SetAnalytics(std::shared_ptr<IAnalyticsSdk> impl);
void SetCrashReporter(std::shared_ptr<ICrashReporter> impl);
void SetSystem(std::shared_ptr<ISystemInfo> impl);

}  // namespace eng::platform

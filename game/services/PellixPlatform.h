#pragma once
// The platform objects of the publisher bridge. The base answers as an iOS build does
// (PellixIosPlatform overrides nothing); the Android platform logs each call and hands
// it to PellixAndroidSDK, which calls the plug-in (eng::platform::Publisher()).
#include <string>

class PellixPlatformBase {
public:
    virtual ~PellixPlatformBase() = default;
    virtual std::string GetOnlineParamsByKey(const std::string& key) { return {}; }
    virtual void OnNewEvent(const std::string& eventId, const std::string& json) {}
    virtual void SetUserProperty(const std::string& key, const std::string& value) {}
    virtual void FlushCurrentUserInfo(const std::string& json) {}
    virtual std::string GetDeviceId() { return {}; }
};

class PellixIosPlatform final : public PellixPlatformBase {};

class PellixAndroidPlatform final : public PellixPlatformBase {
public:
    std::string GetOnlineParamsByKey(const std::string& key) override;
    void OnNewEvent(const std::string& eventId, const std::string& json) override;
    void SetUserProperty(const std::string& key, const std::string& value) override;
    void FlushCurrentUserInfo(const std::string& json) override;
    std::string GetDeviceId() override;
};

// The plug-in's static methods, each logged as it is called.
class PellixAndroidSDK {
public:
    static void AndroidCall_OnNewEvent(const std::string& eventId, const std::string& json);
    static void AndroidCall_OnNewEvent(const std::string& eventId);
    static void AndroidCall_SetUserProperty(const std::string& key, const std::string& value);
    static void AndroidCall_FlushCurrentUserInfo(const std::string& json);
    static std::string AndroidCall_GetOnlineParamsByKey(const std::string& key);
    static std::string AndroidCall_GetDeviceId();
};

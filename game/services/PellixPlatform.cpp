/*
 * Passes the bridge's calls to the publisher plug-in through two layers: the platform object
 * behind the virtual interface, then the static methods that call eng::platform::Publisher().
 * Neither layer keeps state or changes the arguments, and results come back unaltered. An event or
 * property is logged by both layers before the plug-in gets it, so one call shows as two log
 * lines.
 */
#include "game/services/PellixPlatform.h"

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"

std::string PellixAndroidPlatform::GetOnlineParamsByKey(const std::string& key) {
    eng::Log::Info("[----打点测试----] GetOnlineParamsByKey：key=[" + key + "] ");
    return PellixAndroidSDK::AndroidCall_GetOnlineParamsByKey(key);
}

// The JSON arrives finished, with the day counters already in it; nothing is added from here on.
void PellixAndroidPlatform::OnNewEvent(const std::string& eventId, const std::string& json) {
    eng::Log::Info("[----打点测试----]  事件名：eventId=[" + eventId + "]      属性=[" + json +
                   "]");
    PellixAndroidSDK::AndroidCall_OnNewEvent(eventId, json);
}

void PellixAndroidPlatform::SetUserProperty(const std::string& key, const std::string& value) {
    eng::Log::Info("[----打点测试----]  SetUserProperty:key=[" + key + "] value=[" + value + "]");
    PellixAndroidSDK::AndroidCall_SetUserProperty(key, value);
}

void PellixAndroidPlatform::FlushCurrentUserInfo(const std::string& json) {
    eng::Log::Info("[----打点测试----]  FlushCurrentUserInfo:json=[" + json + "]");
    PellixAndroidSDK::AndroidCall_FlushCurrentUserInfo(json);
}

// The device id is fetched without a log line in either layer, which keeps its value out of this
// log.
std::string PellixAndroidPlatform::GetDeviceId() {
    return PellixAndroidSDK::AndroidCall_GetDeviceId();
}

void PellixAndroidSDK::AndroidCall_OnNewEvent(const std::string& eventId, const std::string& json) {
    eng::Log::Info("AndroidCall_OnNewEvent(eventId:" + eventId + ",jsonProperties:" + json + ")");
    eng::platform::Publisher().onNewEvent(eventId, json);
}

// Uses the plug-in's form without properties, so an event sent this way carries no day counters.
void PellixAndroidSDK::AndroidCall_OnNewEvent(const std::string& eventId) {
    eng::Log::Info("AndroidCall_OnNewEvent(eventId:" + eventId + ")");
    eng::platform::Publisher().onNewEvent(eventId);
}

void PellixAndroidSDK::AndroidCall_SetUserProperty(const std::string& key,
                                                   const std::string& value) {
    eng::Log::Info("AndroidCall_SetUserProperty(key:" + key + ",value:" + value + ")");
    eng::platform::Publisher().setUserProperty(key, value);
}

void PellixAndroidSDK::AndroidCall_FlushCurrentUserInfo(const std::string& json) {
    eng::Log::Info("AndroidCall_FlushCurrentUserInfo(jsonProperties:" + json + ")");
    eng::platform::Publisher().flushCurrentUserInfo(json);
}

// Logs neither the key nor the result; the key appears in the platform object's own line.
std::string PellixAndroidSDK::AndroidCall_GetOnlineParamsByKey(const std::string& key) {
    eng::Log::Info("AndroidCall_GetOnlineParamsByKey");
    return eng::platform::Publisher().getOnlineParamByKey(key);
}

std::string PellixAndroidSDK::AndroidCall_GetDeviceId() {
    return eng::platform::Publisher().getDeviceId();
}

/*
 * Starts the attribution SDK from Awake and then reports milestones to it. Init stores the key and
 * app id and goes on only with a key; StartAttribution then sets up the SDK, reads the device
 * memory and starts a one-second timer for online time. DeviceMemoryGb links the parts, as both
 * milestone handlers stay silent while it is below 3.
 */
#include "game/services/AttributionManager.h"

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "game/events/EventCenter.h"
#include "game/services/AnalyticsController.h"
#include "game/services/DeviceUtils.h"
#include "game/services/NativeController.h"
#include "game/services/SDKID.h"
#include "game/services/SDKLocalData.h"
#include "game/time/SDKTimer.h"

namespace {
using Sdk = eng::platform::IAttributionSdk;
}

void AttributionManager::Awake() {
    listening_.Add(AdsEvent::广告次数变化,
                   Action::Bind(this, &AttributionManager::OnAdCountChanged));
    Init(SDKID::AttributionDevKey, SDKID::AttributionAppId);
}

void AttributionManager::OnDestroy() {
    listening_.Clear();
    // The timer is named by an equal binding of the same object and method, so this must match the
    // one given to SetInterval.
    SDKTimer::ClearTimer(Action::Bind(this, &AttributionManager::OnOnlineTimeTick));
}

void AttributionManager::Init(const std::string& devKey, const std::string& appId) {
    DevKey = devKey;
    AppId = appId;
    if (CheckDevKey()) StartAttribution();
}

bool AttributionManager::CheckDevKey() {
    // Without a key the SDK isn't started and DeviceMemoryGb stays 0, which also keeps the advert
    // milestones from being sent.
    if (DevKey.empty()) {
        eng::Log::Error("请在菜单栏【SDK】中检查AttributionDevKey");
        return false;
    }
    return true;
}

void AttributionManager::StartAttribution() {
    Sdk& sdk = eng::platform::Attribution();
    sdk.SetHost("", "");
    // The object's name goes to the SDK only when conversion data is wanted; otherwise the name is
    // empty.
    sdk.Init(DevKey, AppId, getConversionData ? gameObject()->name() : std::string());
    // A missing device id leaves the part before the bar empty, so the bar is present either way.
    sdk.SetCustomerUserId(NativeController::GetDeviceId().value_or("") + "|" + SDKID::PellixId);
    sdk.Start();
    ReportDeviceProperties();
    if (SDKLocalData::TotalOnLineTime() < 3600)
        SDKTimer::SetInterval(1, Action::Bind(this, &AttributionManager::OnOnlineTimeTick), false,
                              0);
}

void AttributionManager::ReportDeviceProperties() {
    DeviceMemoryGb = DeviceUtils::GetDeviceMemory();
    eng::Log::Info("设备内存:" + std::to_string(DeviceMemoryGb) + "G");
    AnalyticsController::SetDeviceMemorySizeProperty(DeviceMemoryGb);
    bool tablet = NativeController::GetIsTablet();
    eng::Log::Info(tablet ? "是平板" : "是手机");
    AnalyticsController::SetDeviceIsPadProperty(tablet);
}

void AttributionManager::OnOnlineTimeTick() {
    if (DeviceMemoryGb < 3) return;
    int t = SDKLocalData::TotalOnLineTime();
    if (t > 3600) {
        SDKTimer::ClearTimer(Action::Bind(this, &AttributionManager::OnOnlineTimeTick));
        return;
    }
    int minutes = t / 60;
    // At 300 seconds this sends online_time_Lv.5, and at 3600 it sends Lv.60, because the timer
    // stops only above 3600. The test for 0 minutes is needed since 0 is also a multiple of 300.
    if (t % 300 != 0 || minutes == 0) return;
    eng::Log::Info("在线时长:" + std::to_string(minutes) + "分钟");
    eng::platform::Attribution().SendEvent("online_time_Lv." + std::to_string(minutes), {});
}

void AttributionManager::OnAdCountChanged() {
    if (DeviceMemoryGb < 3) return;
    int n = SDKLocalData::IntsertAdShowedCount() + SDKLocalData::RewardAdShowedCount();
    // Totals such as 5, 10 and 45 are sent; from 50 on nothing is.
    if (n >= 50 || n % 5 != 0) return;
    eng::Log::Info("广告次数:" + std::to_string(n));
    eng::platform::Attribution().SendEvent("video_count_" + std::to_string(n), {});
}

// The result tells whether the message was one of the four handled here. Only conversion data
// announces a successful start; the other three are just logged.
bool AttributionManager::OnMessage(const std::string& method, const std::string& argument) {
    Sdk& sdk = eng::platform::Attribution();
    if (method == Sdk::kConversionData) {
        EventCenter::Broadcast(SDKInitType::InitSuccess,
                               SDKInitSuccessType::AttributionInitSuccess);
        sdk.Log(argument);
        return true;
    }
    if (method == Sdk::kConversionDataFailed || method == Sdk::kAppOpenAttribution ||
        method == Sdk::kAppOpenAttributionFailed) {
        sdk.Log(argument);
        return true;
    }
    return false;
}

#include "game/startup/SDKManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "game/ads/AdsController.h"
#include "game/services/AttributionManager.h"
#include "game/services/NativeController.h"
#include "game/services/PellixController.h"
#include "game/services/SDKID.h"
#include "game/tables/GlobalExcelData.h"

namespace {
const bool kRegistered = (eng::StaticReset::Register(&SDKManager::Reset), true);

// The names the log lines give the stand-in SDKs.
constexpr const char* kCrashReporterName = "CrashReporter";
constexpr const char* kAttributionName = "Attribution";
constexpr const char* kAnalyticsName = "Analytics";
constexpr const char* kPrimaryAdsName = "Primary";
}  // namespace

void SDKManager::Reset() {
    (void)kRegistered;
    started_ = false;
}

void SDKManager::InitSDK() {
    if (started_) {
        eng::Log::Info("[SDKManager] 外部服务已经启动过了");
        return;
    }
    started_ = true;
    GlobalExcelData::LoadConfigDataTable();
    InitSDKIDs();
    InitCrashReporter();
    RunFromPellix();
}

void SDKManager::InitSDK_IOS() {
    // Both entries start the same services; a second start would double every counter
    // and timer, so whichever comes first runs the chain and the other does nothing.
    if (started_) {
        eng::Log::Info("[SDKManager] 外部服务已经启动过了");
        return;
    }
    started_ = true;
    RunFromPellix();
}

void SDKManager::RunFromPellix() {
    InitPellix();
    InitAttribution();
    InitAnalyticsCollection();
    InitPrimaryAds();
}

void SDKManager::InitSDKIDs() {
    eng::Log::Info("初始化SDKID");
    SDKID::InitIDs();
}

void SDKManager::InitCrashReporter() {
    eng::Log::Info(std::string("初始化") + kCrashReporterName);
    eng::platform::ICrashReporter& crash = eng::platform::CrashReporter();
    crash.SetDebugMode(false);
    crash.SetCaptureUnhandledExceptions(true);
}

void SDKManager::InitPellix() {
    eng::Log::Info("初始化Pellix");
    PellixController::Init();
}

void SDKManager::InitAttribution() {
    eng::Log::Info(std::string("初始化") + kAttributionName);
    eng::GameObject* object = eng::GameObject::Create("AttributionManager");
    if (!object) return;
    // It receives the SDK's results for the whole run, across scene loads.
    eng::GameObject::DontDestroyOnLoad(object);
    object->AddComponent<AttributionManager>();
}

void SDKManager::InitAnalyticsCollection() {
    eng::Log::Info(std::string("初始化") + kAnalyticsName);
    eng::platform::Analytics().SetAnalyticsCollectionEnabled(true);
}

void SDKManager::InitPrimaryAds() {
    eng::Log::Info(std::string("初始化") + kPrimaryAdsName + "Ads");
    if (NativeController::CanInitAds()) AdsController::Init();
}

#include "game/services/NativePlatform.h"

#include "engine/core/RunOnce.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "game/services/PellixController.h"

namespace plat = eng::platform;

bool NativePlatformBase::IsTablet() {
    plat::ISystemInfo& s = plat::System();
    if (s.ScreenWidth() <= 0) return false;
    return static_cast<float>(s.ScreenHeight()) / static_cast<float>(s.ScreenWidth()) < 1.77f;
}

std::string NativePlatformBase::DeviceModel() {
    return plat::System().DeviceModel();
}

std::optional<std::string> NativePlatformBase::DeviceId() {
    return plat::System().DeviceUniqueIdentifier();
}

std::string NativePlatformBase::Network() {
    eng::World* w = eng::World::Current();
    if (!w) return "notReachable";
    auto r = w->app().internetReachability;
    return r == eng::NetworkReachability::ViaCarrier || r == eng::NetworkReachability::ViaLocalArea
               ? "reachable"
               : "notReachable";
}

std::string AndroidNativePlatform::DeviceSystemVersion() {
    return plat::Native().GetBuildVersion();
}

int AndroidNativePlatform::VibrateMilliseconds(VibrateType type) {
    switch (type) {
        case VibrateType::Short:
            return 30;
        case VibrateType::Medium:
            return 100;
        case VibrateType::Long:
            return 500;
    }
    return 0;
}

void AndroidNativePlatform::PlayVibrate(VibrateType type) {
    plat::Native().DoVibrator(VibrateMilliseconds(type));
}

bool AndroidNativePlatform::SplashAdReady(bool ready) {
    return plat::Native().SplashAdReady(ready);
}
std::string AndroidNativePlatform::DeviceBrand() {
    return plat::Native().GetPhoneBrand();
}
bool AndroidNativePlatform::IsTablet() {
    return plat::Native().IsTablet();
}
std::string AndroidNativePlatform::DeviceBoard() {
    return plat::Native().GetDeviceBoard();
}
std::string AndroidNativePlatform::GetLanguage() {
    return plat::Native().GetLanguage();
}
std::string AndroidNativePlatform::DeviceModel() {
    return plat::Native().GetPhoneModel();
}
std::string AndroidNativePlatform::Provider() {
    return plat::Native().GetProvider();
}
std::string AndroidNativePlatform::DeviceManu() {
    return plat::Native().GetDeviceManu();
}
std::optional<std::string> AndroidNativePlatform::DeviceId() {
    return PellixController::GetDeviceId();
}
std::string AndroidNativePlatform::Network() {
    return plat::Native().GetNetwork();
}
bool AndroidNativePlatform::CanInitAds() {
    return plat::Native().CanInitAds();
}
std::string AndroidNativePlatform::Country() {
    return plat::Native().GetCountry();
}

void AndroidNativePlatform::SetIsPlayingRewardAdOrInsertAd(bool playing) {
    plat::Native().IsPlayingRewardAdOrInsertAd(playing);
}

std::function<void()>& AndroidNativePlatform::ReviewOpener() {
    static std::function<void()> opener;
    eng::RunOnce([] { eng::StaticReset::Register([] { opener = nullptr; }); });
    return opener;
}

void AndroidNativePlatform::OpenReview() {
    if (auto& open = ReviewOpener()) {
        open();
        return;
    }
    eng::Log::Warning("NativeController: no store review in this build");
}

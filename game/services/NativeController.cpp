#include "game/services/NativeController.h"

#include <memory>

#include "engine/core/RunOnce.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"

namespace {

bool& PlayingState() {
    static bool playing = false;
    eng::RunOnce([] { eng::StaticReset::Register([] { playing = false; }); });
    return playing;
}

}  // namespace

NativePlatformBase& NativeController::Platform() {
    static std::unique_ptr<NativePlatformBase> platform;
    eng::RunOnce([] { eng::StaticReset::Register([] { platform.reset(); }); });
    if (!platform) platform = std::make_unique<AndroidNativePlatform>();
    return *platform;
}

bool NativeController::CanInitAds() {
    return Platform().CanInitAds();
}
bool NativeController::GetIsTablet() {
    return Platform().IsTablet();
}
std::string NativeController::GetCountry() {
    return Platform().Country();
}
std::string NativeController::GetProvider() {
    return Platform().Provider();
}
std::string NativeController::GetLanguage() {
    return Platform().GetLanguage();
}
std::string NativeController::GetDeviceManu() {
    return Platform().DeviceManu();
}
std::string NativeController::GetDeviceBoard() {
    return Platform().DeviceBoard();
}
std::string NativeController::GetDeviceBrand() {
    return Platform().DeviceBrand();
}
std::string NativeController::GetDeviceModel() {
    return Platform().DeviceModel();
}
std::string NativeController::GetDeviceSystemVersion() {
    return Platform().DeviceSystemVersion();
}
std::string NativeController::GetNetwork() {
    return Platform().Network();
}
std::optional<std::string> NativeController::GetDeviceId() {
    return Platform().DeviceId();
}
bool NativeController::GetAuthorizationState() {
    return Platform().GetAuthorizationState();
}
void NativeController::OpenReview() {
    Platform().OpenReview();
}
bool NativeController::SplashAdReady(bool ready) {
    return Platform().SplashAdReady(ready);
}

void NativeController::SetIsPlayingRewardAdOrInsertAd(bool playing) {
    PlayingState() = playing;
    Platform().SetIsPlayingRewardAdOrInsertAd(playing);
}

bool NativeController::IsPlayingRewardAdOrInsertAd() {
    return PlayingState();
}

void NativeController::PlayVibrate(VibrateType type) {
    eng::World* w = eng::World::Current();
    int enabled = w ? w->prefs().GetInt("VibratorEnable", 1) : 1;
    if (enabled != 1) return;
    Platform().PlayVibrate(type);
}

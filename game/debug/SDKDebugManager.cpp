/*
 * Runs the SDK test screen. OpenScreen retries through posted main-thread calls until the screen
 * manager exists, then asks for the screen. Start binds the listener, the country text and the
 * buttons. From then on events only set flags in started, and Update repaints the state texts from
 * those flags each frame, so a handler never touches a text itself.
 */
#include "game/debug/SDKDebugManager.h"

#if GAME_DEBUG_OPTIONS
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/StandIns.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/EventCenter.h"
#include "game/services/DeviceUtils.h"
#include "game/services/NativeController.h"
#include "game/startup/SDKManager.h"
#include "game/ui/UiManager.h"

namespace {
constexpr int kOpenAttempts = 600;  // frames to wait for the screen manager

// Posts itself again with one attempt fewer until the manager appears. It gives up silently at 0
// or when there is no world; starting from 600, that makes at most 601 checks.
void TryOpen(int attemptsLeft) {
    eng::World* w = eng::World::Current();
    if (!UiManager::_instance) {
        if (w && attemptsLeft > 0)
            w->mainThread().Post([attemptsLeft] { TryOpen(attemptsLeft - 1); });
        return;
    }
    SDKDebugManager::Ins();
}
}  // namespace

void SDKDebugManager::OpenScreen() {
    if (eng::World* w = eng::World::Current()) w->mainThread().Post([] { TryOpen(kOpenAttempts); });
}

// The service number indexes kStateNames, so the enum and the array must change together.
// Publisher, for example, is looked up at "States/Publisher/State".
eng::Text* SDKDebugManager::StateText(int service) const {
    // Read every frame: a state the panel leaves out is quietly not shown.
    return FindAt<eng::Text>(std::string("States/") + kStateNames[service] + "/State");
}

void SDKDebugManager::Start() {
    // SetSDKState has no case for these two services, so their flags are set here.
    started[Analytics] = true;
    started[Publisher] = true;
    Listen(SDKInitType::InitSuccess, &SDKDebugManager::SetSDKState);
    DebugDeviceInfos();
    if (auto* country = At<eng::Text>("Country")) country->SetText(NativeController::GetCountry());
    OnClick("Buttons/ShortVibrate", &SDKDebugManager::OnClickPlayShortVibrateButton);
    OnClick("Buttons/MidVibrate", &SDKDebugManager::OnClickPlayMidVibrateButton);
    OnClick("Buttons/LongVibrate", &SDKDebugManager::OnClickPlayLongVibrateButton);
    OnClick("Buttons/RewardAd", &SDKDebugManager::OnClickPlayRewardAdButton);
    OnClick("Buttons/InsertAd", &SDKDebugManager::OnClickPlayInsertAdButton);
    OnClick("Buttons/SendErr", &SDKDebugManager::onClickSendErr);
}

void SDKDebugManager::Update() {
    if (auto* fill = FindAt<eng::Image>("Progress/Fill")) {
        // Advances by frames, not by time: at 0.001 a frame the bar fills in about 1000 frames,
        // then starts again from 0.
        float v = fill->fillAmount() + 0.001f;
        fill->SetFillAmount(v >= 1 ? 0 : v);
    }
    // The crash reporter has no notice; its start is part of the start-up chain.
    if (!started[CrashReporter]) started[CrashReporter] = SDKManager::started();
    // Comes after the crash reporter's poll, so a change there shows in the same frame.
    for (int i = 0; i < kServiceCount; ++i) ShowState(StateText(i), started[i]);
}

void SDKDebugManager::SetSDKState(SDKInitSuccessType type) {
    switch (type) {
        case SDKInitSuccessType::AttributionInitSuccess:
            started[Attribution] = true;
            break;
        case SDKInitSuccessType::RewardInitSuccess:
            // PrimaryAds has no event of its own; whichever ad format reports first marks it as
            // started too.
            started[Reward] = started[PrimaryAds] = true;
            break;
        case SDKInitSuccessType::InsertInitSuccess:
            started[Insert] = started[PrimaryAds] = true;
            break;
        case SDKInitSuccessType::BannerInitSuccess:
            started[Banner] = started[PrimaryAds] = true;
            break;
    }
}

void SDKDebugManager::ShowState(eng::Text* text, bool isStarted) {
    // StateText finds nothing for a service the panel leaves out, and Update passes that null on.
    if (!text) return;
    text->SetText(isStarted ? "成功" : "失败");
    text->SetColor(isStarted ? eng::Color(0.12f, 0.65f, 0.05f, 1)
                             : eng::Color(0.65f, 0.05f, 0.07f, 1));
}

void SDKDebugManager::DebugDeviceInfos() {
    // Returns a std::string because two plain character literals cannot be joined with +.
    auto flag = [](bool b) { return std::string(b ? "True" : "False"); };
    // The device id is optional; without one the line is logged with an empty value.
    eng::Log::Info("设备ID：" + NativeController::GetDeviceId().value_or(""));
    eng::Log::Info("设备制造商：" + NativeController::GetDeviceManu());
    eng::Log::Info("设备品牌：" + NativeController::GetDeviceBrand());
    eng::Log::Info("设备处理器：" + NativeController::GetDeviceBoard());
    eng::Log::Info("设备型号：" + NativeController::GetDeviceModel());
    eng::Log::Info("国家：" + NativeController::GetCountry());
    eng::Log::Info("是否是平板：" + flag(NativeController::GetIsTablet()));
    eng::Log::Info("当前网络类型：" + NativeController::GetNetwork());
    eng::Log::Info("服务提供商：" + NativeController::GetProvider());
    eng::Log::Info("设备内存：" + std::to_string(DeviceUtils::GetDeviceMemory()));
    eng::Log::Info("项目发行渠道：" + DeviceUtils::GetProjectChannelSource());
    eng::Log::Info("系统语言：" + DeviceUtils::GetSystemLanguage());
}

void SDKDebugManager::OnClickPlayShortVibrateButton() {
    NativeController::PlayVibrate(VibrateType::Short);
}
void SDKDebugManager::OnClickPlayMidVibrateButton() {
    NativeController::PlayVibrate(VibrateType::Medium);
}
void SDKDebugManager::OnClickPlayLongVibrateButton() {
    NativeController::PlayVibrate(VibrateType::Long);
}

void SDKDebugManager::onClickSendErr() {
    // The callback captures nothing, so it does not depend on this screen still being there when
    // the reply comes.
    DeviceUtils::UploadDeviceInfo(
        1, "test", "this is a test", [](bool success, const std::string& reply) {
            eng::Log::Info("feedback response");
            eng::Log::Info(std::string("response:") + (success ? "True" : "False"));
            eng::Log::Info("payID:" + reply);
        });
}
#endif

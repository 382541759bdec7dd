/*
 * Polls the device's connection and makes the offline notice match it. Start sets the first due
 * time; Update compares it with game time, moves it past the current frame and calls CheckNetWork.
 */
#include "game/overlays/CheckNetWorkManager.h"

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "game/overlays/NetWorkPanel.h"
#include "game/services/DeviceUtils.h"
#include "game/ui/UiManager.h"

void CheckNetWorkManager::Awake() {
    eng::GameObject::DontDestroyOnLoad(gameObject());
}

void CheckNetWorkManager::Start() {
    started_ = true;
    nextCheck_ = static_cast<double>(eng::Time::time()) + kFirstCheck;
}

void CheckNetWorkManager::Update() {
    // Before Start the due time is still 0 and a check would run at once.
    if (!started_) return;
    // Due times stay on the fixed rhythm whatever the frame lengths; a long frame runs one
    // check, not several.
    const double now = eng::Time::time();
    // The small tolerance absorbs float rounding of the game time. With checks due at 4.3 and 8.3,
    // a frame at 9.0 that missed both runs one, and the next is due at 12.3.
    if (now + 1e-4 < nextCheck_) return;
    while (nextCheck_ <= now + 1e-4) nextCheck_ += kInterval;
    CheckNetWork();
}

void CheckNetWorkManager::CheckNetWork() {
    try {
        if (!DeviceUtils::GetIsNetworkConnected())
            NetWorkPanel::Ins()->Show();
        else
            NetWorkPanel::Ins()->Hide();
    } catch (const UiLoadError& e) {
        // A notice that fails to load is logged and does not stop the rhythm; the next check tries
        // again.
        eng::Log::Error(std::string("CheckNetWorkManager: ") + e.what());
    }
}

eng::platform::INativeBridge* CheckNetWorkManager::GetPlayerClass() {
    return &eng::platform::Native();
}

eng::platform::INativeBridge* CheckNetWorkManager::GetCurrentActivity() {
    return &eng::platform::Native();
}

#pragma once
// The SDK test screen's component (debug builds only): whether each outside service
// reported a successful start, the device facts in the log, vibration tests and a test
// upload of the event submit.
#if GAME_DEBUG_OPTIONS
#include <array>
#include <string>

#include "game/events/EventTypes.h"
#include "game/ui/UiScreen.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class SDKDebugManager : public UiScreen<SDKDebugManager> {
public:
    static constexpr const char* LoadPath = "Assets/Marquetta/Prefabs/Debug/SDKDebugPanel.prefab";
    static constexpr UiLayer kLayer = UiLayer::Up;
    enum Service {
        CrashReporter,
        Attribution,
        Analytics,
        Publisher,
        PrimaryAds,
        Reward,
        Insert,
        Banner,
        kServiceCount
    };
    // The state texts' objects under "States", in Service order.
    static constexpr std::array<const char*, kServiceCount> kStateNames = {
        "CrashReporter", "Attribution", "Analytics", "Publisher",
        "PrimaryAds",    "Reward",      "Insert",    "Banner"};

    std::array<bool, kServiceCount> started{};

    // Opens the screen on the upper layer once the game scene's screen manager is there.
    static void OpenScreen();

    void Start() override;
    void Update() override;
    // Binds in Start, also when made without Ins (a bare panel object).
    eng::GameObject* KitRoot() const override { return gameObject(); }

    void SetSDKState(SDKInitSuccessType type);
    void OnClickPlayShortVibrateButton();
    void OnClickPlayMidVibrateButton();
    void OnClickPlayLongVibrateButton();
    void OnClickPlayRewardAdButton() {}
    void OnClickPlayInsertAdButton() {}
    void onClickSendErr();

    static void ShowState(eng::Text* text, bool isStarted);
    static void DebugDeviceInfos();

private:
    eng::Text* StateText(int service) const;
};
#endif

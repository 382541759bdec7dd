#include "game/services/GameConfig.h"

#include "engine/core/StaticReset.h"
#include "engine/log/Log.h"
#include "game/services/PellixController.h"

namespace GameConfigLinks {
NavSlot<bool()> isGmBuild{"GameConfig.isGmBuild"};
NavSlot<> startDebugPanel{"GameConfig.startDebugPanel"};
NavSlot<GameConfig&> createLogConsole{"GameConfig.createLogConsole"};
}  // namespace GameConfigLinks

namespace {
// The log filter is process-wide; tests start with everything passing.
[[maybe_unused]] const bool kLogFilterReset = [] {
    eng::StaticReset::Register([] { eng::Log::SetMinLevel(eng::LogLevel::Info); });
    return true;
}();
}  // namespace

void GameConfig::Awake() {
    using namespace GameConfigLinks;
    // Unfilled slots here are the default build, not a fault: no line for them.
    const bool gm = isGmBuild.Installed() && isGmBuild();
    if (runMode == RunMode::Release) {
        if (gm && startDebugPanel.Installed()) startDebugPanel();
        haveAd = true;
        eng::Log::SetMinLevel(eng::LogLevel::Error);
        return;
    }
    eng::Log::SetMinLevel(eng::LogLevel::Info);
    if (gm) {
        haveAd = false;
    } else if (createLogConsole.Installed()) {
        createLogConsole(*this);
    }
    if (startDebugPanel.Installed()) startDebugPanel();
}

void GameConfig::OnApplicationFocus(bool focus) {
    PellixController::OnFocus(focus);
}

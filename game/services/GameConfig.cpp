#include "game/services/GameConfig.h"

#include "engine/core/RunOnce.h"
#include "engine/core/StaticReset.h"
#include "engine/log/Log.h"
#include "game/services/PellixController.h"

GameConfig::Hooks& GameConfig::hooks() {
    static Hooks h;
    eng::RunOnce([] {
        // The log filter is process-wide; tests start with everything passing.
        eng::StaticReset::Register([] {
            h = Hooks{};
            eng::Log::SetMinLevel(eng::LogLevel::Info);
        });
    });
    return h;
}

void GameConfig::Awake() {
    Hooks& h = hooks();
    bool gm = h.isGmBuild && h.isGmBuild();
    if (runMode == RunMode::Release) {
        if (gm && h.startDebugPanel) h.startDebugPanel();
        haveAd = true;
        eng::Log::SetMinLevel(eng::LogLevel::Error);
        return;
    }
    eng::Log::SetMinLevel(eng::LogLevel::Info);
    if (gm) {
        haveAd = false;
    } else if (h.createLogConsole) {
        h.createLogConsole(*this);
    }
    if (h.startDebugPanel) h.startDebugPanel();
}

void GameConfig::OnApplicationFocus(bool focus) {
    PellixController::OnFocus(focus);
}

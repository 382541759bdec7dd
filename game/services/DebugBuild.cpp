#include "game/services/DebugBuild.h"

#if GAME_DEBUG_OPTIONS
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/frame/Tools.h"
#include "game/services/DebugOptions.h"
#include "game/services/GameConfig.h"
#endif

void DebugBuild::Install() {
#if GAME_DEBUG_OPTIONS
    GameConfig::Hooks& h = GameConfig::hooks();
    if (!h.isGmBuild)
        h.isGmBuild = [] {
            try {
                return Tools::Instance()->GetAutoBuildGm();
            } catch (const std::runtime_error& e) {
                eng::Log::Error(e.what());
                return false;
            }
        };
    if (!h.startDebugPanel) h.startDebugPanel = &DebugOptions::StartPanel;
#endif
}

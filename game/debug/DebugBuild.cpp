#include "game/debug/DebugBuild.h"

#if GAME_DEBUG_OPTIONS
#include <stdexcept>

#include "engine/log/Log.h"
#include "game/debug/DebugOptions.h"
#include "game/services/GameConfig.h"
#include "game/toolbox/Tools.h"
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

/*
 * Asks the toolbox for the GM answer and turns a runtime_error into a logged false.
 */
#include "game/debug/DebugBuild.h"

#if GAME_DEBUG_OPTIONS
#include <stdexcept>

#include "engine/log/Log.h"
#include "game/toolbox/Tools.h"

bool DebugBuild::IsGmBuild() {
    try {
        return Tools::Instance()->GetAutoBuildGm();
    } catch (const std::runtime_error& e) {
        eng::Log::Error(e.what());
        return false;
    }
}
#endif

#pragma once
// The testers' aids of a debug build (GAME_DEBUG_OPTIONS): the options object of the
// debug panel and the SDK test screen. In a default build neither is compiled and the
// run-mode object's debug slots stay empty (the executable fills them in a debug build).
class DebugBuild {
public:
    static constexpr bool Enabled() {
#if GAME_DEBUG_OPTIONS
        return true;
#else
        return false;
#endif
    }
#if GAME_DEBUG_OPTIONS
    // Whether this is a GM build (Tools.GetAutoBuildGm); a build without the answer is not.
    static bool IsGmBuild();
#endif
};

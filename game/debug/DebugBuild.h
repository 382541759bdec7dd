#pragma once
// The testers' aids of a debug build (GAME_DEBUG_OPTIONS): the options object of the
// debug panel and the SDK test screen. In a default build neither is compiled and
// Install leaves the run-mode object's debug hooks empty.
class DebugBuild {
public:
    static constexpr bool Enabled() {
#if GAME_DEBUG_OPTIONS
        return true;
#else
        return false;
#endif
    }
    // Before the run-mode object is made: whether this is a GM build, and the panel.
    static void Install();
};

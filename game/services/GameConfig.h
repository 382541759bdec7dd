#pragma once
// The run-mode object of the first scene. On creation it sets the log filter and whether
// adverts are on; on focus changes it tells the publisher bridge.
#include <functional>

#include "game/util/MonoSingleton.h"

enum class RunMode { Debug = 0, Release = 1 };

class GameConfig : public MonoSingleton<GameConfig> {
public:
    // The scene's values: set before the object is created.
    explicit GameConfig(RunMode mode = RunMode::Release, bool adverts = true)
        : runMode(mode), haveAd(adverts) {}

    RunMode runMode;
    bool haveAd;

    // What the creation step needs from other issues, filled in as they land: the GM
    // build flag (Tools.GetAutoBuildGm), the debug panel, and the in-game log console.
    // Unset, a build is not a GM build and there is no panel and no console.
    struct Hooks {
        std::function<bool()> isGmBuild;
        std::function<void()> startDebugPanel;
        std::function<void(GameConfig&)> createLogConsole;
    };
    static Hooks& hooks();

    void Awake() override;
    void OnApplicationFocus(bool focus) override;
};

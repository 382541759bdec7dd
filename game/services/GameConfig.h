#pragma once
// The run-mode object of the first scene. On creation it sets the log filter and whether
// adverts are on; on focus changes it tells the publisher bridge.
#include <functional>

#include "game/nav/NavSlot.h"
#include "game/util/MonoSingleton.h"

enum class RunMode { Debug = 0, Release = 1 };

class GameConfig : public MonoSingleton<GameConfig> {
public:
    // The scene's values: set before the object is created.
    explicit GameConfig(RunMode mode = RunMode::Release, bool adverts = true)
        : runMode(mode), haveAd(adverts) {}

    RunMode runMode;
    bool haveAd;

    void Awake() override;
    void OnApplicationFocus(bool focus) override;
};

// What the creation step needs of the debug build, filled by the executable
// (app/FeatureLinks.cpp): the GM build flag (Tools.GetAutoBuildGm), the debug panel and the
// in-game log console. Empty, a build is not a GM build and there is no panel and no
// console.
namespace GameConfigLinks {
extern NavSlot<bool()> isGmBuild;
extern NavSlot<> startDebugPanel;
extern NavSlot<GameConfig&> createLogConsole;
}  // namespace GameConfigLinks

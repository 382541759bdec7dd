#pragma once
// The root component of the game scene: 60 frames per second, single touch, the stored
// language, the one-second play-time tick, the resource layer's ticks, and the save and
// day refresh on focus changes once the game data is booted.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Object.h"

class GameMain : public eng::Script {
public:
    static inline eng::Handle<GameMain> _instance;

    bool _isLoadEdit = false;
    bool _isLoadMovie = false;
    int RepeatNub = 0;
    eng::DateTime startTime;
    // Set by the title screen once the game data is booted; gates the focus handling.
    bool isSysGlobleData = false;

    static GameMain* Instance() { return _instance.get(); }

    // Empties the asset caches over a few frames, then runs the action.
    void PlayUnLoadAs(std::function<void()> action);

    void SetIsLoadEdit(bool v) { _isLoadEdit = v; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;
    const char* ClassName() const override { return "GameMain"; }

private:
    void OnPlaySecond();
    eng::Routine UnloadRoutine(std::function<void()> action);
    int playTimer_ = 0;
};

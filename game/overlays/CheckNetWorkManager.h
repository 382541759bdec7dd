#pragma once
// The connectivity watchdog of the game scene: 0.3 s after the scene starts, then every
// 4 s of game time, it shows the offline notice while the device has no network and hides
// it once the network is back.
#include "game/util/MonoSingleton.h"

namespace eng::platform {
class INativeBridge;
}

class CheckNetWorkManager : public MonoSingleton<CheckNetWorkManager> {
public:
    static constexpr float kFirstCheck = 0.3f;
    static constexpr float kInterval = 4.0f;

    // One check.
    void CheckNetWork();

    // The phone's player class and its current activity (our native bridge stands in for
    // both). Nothing calls them.
    void Init() {}
    eng::platform::INativeBridge* GetPlayerClass();
    eng::platform::INativeBridge* GetCurrentActivity();

    const char* ClassName() const override { return "CheckNetWorkManager"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool started_ = false;
    double nextCheck_ = 0;
};

#pragma once
// A frame-rate governor: the active rate while it is disabled, while a named request for
// the high rate is held or while a bump runs (a touch bumps it); the idle rate otherwise.
// The game keeps the 60 that GameMain sets and does not run it.
#include <set>
#include <string>

class FrameRateManager {
public:
    static inline int IdleFrameRate = 30;
    static inline int ActiveFrameRate = 60;
    static inline bool autoBumpOnTouch = true;
    static inline float touchBumpDuration = 0.5f;

    static void Init(int idle, int active);
    static void SetEnabled(bool enabled);
    // An empty name counts as "default".
    static void RequestHigh(const std::string& name);
    static void ReleaseHigh(const std::string& name);
    static void ClearAllHigh();
    static void BumpFor(float seconds);
    // Once per frame.
    static void Tick();

    static int lastApplied() { return lastApplied_; }
    static float bumpRemaining() { return bump_; }

private:
    static void Apply();
    static inline std::set<std::string> requests_;
    static inline float bump_ = 0;
    static inline int lastApplied_ = -1;
    static inline bool enabled_ = true;
    friend struct FrameRateManagerReset;
};

/*
 * Chooses between two frame rates from shared static state and passes the result to the current
 * world. The public calls change the switch, the set of named requests or the bump time, then let
 * Apply decide; Tick also runs the bump down, so it has to be called for a bump to end.
 */
#include "game/main/FrameRateManager.h"

#include <algorithm>

#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

struct FrameRateManagerReset {
    static void Reset() {
        FrameRateManager::IdleFrameRate = 30;
        FrameRateManager::ActiveFrameRate = 60;
        FrameRateManager::autoBumpOnTouch = true;
        FrameRateManager::touchBumpDuration = 0.5f;
        FrameRateManager::requests_.clear();
        FrameRateManager::bump_ = 0;
        FrameRateManager::lastApplied_ = -1;
        FrameRateManager::enabled_ = true;
    }
};

namespace {
const bool kResetRegistered = [] {
    eng::StaticReset::Register(&FrameRateManagerReset::Reset);
    return true;
}();

std::string Key(const std::string& name) {
    return name.empty() ? "default" : name;
}
}  // namespace

void FrameRateManager::Apply() {
    (void)kResetRegistered;
    // Disabling the governor selects the active rate, not the idle one.
    int wanted = (!enabled_ || !requests_.empty() || bump_ > 0) ? ActiveFrameRate : IdleFrameRate;
    if (wanted == lastApplied_) return;
    lastApplied_ = wanted;
    if (eng::World* world = eng::World::Current()) world->app().targetFrameRate = wanted;
}

void FrameRateManager::Init(int idle, int active) {
    IdleFrameRate = idle;
    ActiveFrameRate = active;
    enabled_ = true;
    requests_.clear();
    bump_ = 0;
    // No real rate equals -1, so the Apply below does not return early as unchanged.
    lastApplied_ = -1;
    Apply();
}

void FrameRateManager::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Apply();
}

void FrameRateManager::RequestHigh(const std::string& name) {
    requests_.insert(Key(name));
    Apply();
}

void FrameRateManager::ReleaseHigh(const std::string& name) {
    // Names form a set, so two requests under one name end with a single release.
    if (requests_.erase(Key(name))) Apply();
}

void FrameRateManager::ClearAllHigh() {
    if (requests_.empty()) return;
    requests_.clear();
    Apply();
}

void FrameRateManager::BumpFor(float seconds) {
    if (seconds <= 0) return;
    // Bumps do not add up: with 0.5 s left, asking for 0.3 s keeps 0.5 s.
    bump_ = std::max(bump_, seconds);
    Apply();
}

void FrameRateManager::Tick() {
    eng::EventSystem* events = eng::EventSystem::current();
    if (autoBumpOnTouch && events && events->IsPointerDown(0))
        bump_ = std::max(bump_, touchBumpDuration);
    // Unscaled time keeps a bump's length independent of the game's time scale.
    if (bump_ > 0) bump_ = std::max(0.f, bump_ - eng::Time::unscaledDeltaTime());
    Apply();
}

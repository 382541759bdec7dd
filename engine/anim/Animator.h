#pragma once
// Plays the states of a controller on its object: one state at a time (layer 0), from its
// start. Each frame an enabled animator on an active object moves on by the frame's time
// (scaled, or unscaled in UnscaledTime mode) times its speed and the state's speed, after
// the scripts' Update and before their LateUpdate; it sets the curves' properties at the
// new time, then fires the events it passed, in time order, each once per pass: a long
// frame fires every event it jumps over, and a looping state wraps and fires them again.
// A non-looping state stops at its end (its last values stay). A disabled animator
// neither samples nor fires, and keeps its place. An event that plays another state ends
// the pass it came from.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace eng {

class CanvasGroup;
class Graphic;

class Animator : public Script {
public:
    enum class UpdateMode : uint8_t { Normal = 0, UnscaledTime = 1 };

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Stops what plays; a default state plays when the animator is next enabled.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed < 0 ? 0 : speed; }
    UpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(UpdateMode mode) { updateMode_ = mode; }

    // Plays the state from its start on layer 0, setting its values at time 0 at once when
    // the animator is enabled (its events at time 0 fire with the next step). A name the
    // controller lacks is a warning and changes nothing.
    void Play(std::string_view state);

    // A state plays and has not reached the end of a non-looping pass.
    bool IsPlaying() const { return state_ && !finished_; }
    // The state playing or last played ("" for none).
    const std::string& currentStateName() const;
    bool IsInState(std::string_view name) const { return state_ && state_->name == name; }
    // Passes played: 0.5 halfway through the first, 2.25 a quarter into the third.
    float normalizedTime() const;
    // Seconds into the current pass.
    float stateTime() const { return time_; }

    // Moves on by `seconds` of frame time (the world calls it once a frame); nothing while
    // disabled or inactive.
    void Advance(float seconds);

    const char* ClassName() const override { return "Animator"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Binding {
        const AnimCurve* curve = nullptr;
        Handle<GameObject> object;
        Handle<CanvasGroup> group;
        Handle<Graphic> graphic;
    };
    void Bind();
    void Sample();
    void Warn(size_t curve, const std::string& what);

    std::shared_ptr<const AnimatorController> controller_;
    const AnimState* state_ = nullptr;
    float speed_ = 1;
    UpdateMode updateMode_ = UpdateMode::Normal;
    float time_ = 0;
    int loops_ = 0;
    size_t nextEvent_ = 0;
    bool finished_ = false;
    uint64_t playSerial_ = 0;
    std::vector<Binding> bindings_;
    std::set<std::pair<const AnimState*, size_t>> warned_;
    std::set<std::string> warnedEvents_;
};

// The animators of one world, stepped in its Update hooks.
class AnimatorSystem final : public WorldExtension {
public:
    explicit AnimatorSystem(World& world);
    ~AnimatorSystem() override;
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    void Add(Animator* animator);
    void Remove(Animator* animator);

private:
    void Tick();
    // While an animator plays, the next frame is wanted at once.
    void AskForFrames() const;
    World& world_;
    World::HookId hook_ = 0;
    World::HookId paceHook_ = 0;
    std::vector<Handle<Animator>> animators_;
};

}  // namespace eng

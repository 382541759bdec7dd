#pragma once
// Inside of the tween library: the timing state shared by every tween, value tweens, path
// tweens and sequences. Game code uses Tween.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace eng {
class TweenManager;
}

namespace eng::detail {

// Steps this close to a boundary count as reaching it, so float frame times summed in double
// still land on the end of a tween.
inline constexpr double kTimeEpsilon = 1e-6;

struct EaseSpec {
    Ease type = Ease::OutQuad;
    bool hasParams = false;
    float overshootOrAmplitude = kDefaultOvershoot;
    float period = 0;
    std::function<float(float)> custom;

    float Evaluate(float t) const;
};

class TweenCore {
public:
    virtual ~TweenCore() = default;
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // ---- settings
    double delay = 0;
    double duration = 0;  // of one loop
    int loops = 1;        // -1: without end
    LoopType loopType = LoopType::Restart;
    EaseSpec ease;
    float timeScale = 1;
    bool autoKill = true;
    bool unscaled = false;
    bool relative = false;  // end values (path points) are offsets from the start
    bool hasIntId = false;
    int intId = 0;
    bool hasStringId = false;
    std::string stringId;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // ---- state
    TweenManager* manager = nullptr;
    TweenCore* parent = nullptr;  // the sequence holding it
    double delayElapsed = 0;
    double position = 0;  // within the current loop
    int completedLoops = 0;
    bool initialised = false;  // start values taken
    bool started = false;      // OnStart ran
    bool complete = false;
    bool killed = false;
    bool playing = true;
    int bornFrame = 0;
    bool bornInFrame = false;  // made during a frame: first advanced in the next one
    uint32_t epoch = 0;        // bumped by every jump (restart, goto, complete)

    // ---- target link
    void SetTarget(Handle<Object> target);
    bool HasTarget() const { return hasTarget_; }
    ObjectId TargetId() const { return target_.id(); }
    // The linked object is live and not being destroyed (nor is its game object).
    bool TargetAlive() const;
    // This tween's target or, for a sequence, any nested tween's target is gone.
    virtual bool TargetsLost() const { return hasTarget_ && !TargetAlive(); }

    virtual bool IsSequence() const { return false; }
    // Timing settings are fixed once started or nested.
    bool Locked() const { return initialised || started || parent != nullptr; }
    // Killed itself or through a sequence holding it.
    bool Dead() const;
    TweenCore* Root();
    bool Endless() const { return loops < 0; }
    double FullDuration() const;  // delay + all loops (infinity when endless)
    double FullElapsed() const;

    // Forward by dt with callbacks; returns the time not used (past the end).
    double Advance(double dt);
    // Shows the state at time t of the whole timeline (delay included), without callbacks.
    void RenderFull(double t);
    // Jumps to the end with callbacks (the end of the current loop when endless).
    void CompleteNow();
    // Marks killed and runs OnKill once.
    void KillNow();
    void Fire(const std::function<void()>& fn);
    // From mode: the given value becomes the start, the current value the end (written at
    // once). False when the tween has no single value to swap.
    virtual bool ApplyFrom(bool fromRelative) { return false; }

protected:
    // Takes the start values (first time the tween plays or is shown).
    virtual void Initialise() {}
    // Writes the state at `loopPos` of loop `loop`. `prevPos` is the position before this
    // step when `stepping` forward with callbacks.
    virtual void Apply(double loopPos, int loop, double prevPos, bool stepping) = 0;
    // A new loop begins (after the previous one ended).
    virtual void BeginLoop(int loop) {}
    virtual void KillChildren() {}
    // The eased fraction for a loop position (yoyo loops reversed).
    float EasedFraction(double loopPos, int loop) const;
    // Kills the whole tween because a target is gone: nothing more is written.
    void LoseTarget();

private:
    Handle<Object> target_;
    Handle<GameObject> targetOwner_;
    bool hasTarget_ = false;
};

// A value of type T read through a getter and written through a setter.
template <class T>
class ValueTweener final : public TweenCore {
public:
    std::function<T()> get;
    std::function<void(T)> set;
    T argument{};  // the end value given (the start value in From mode)
    T startValue{};
    T endValue{};

    bool ApplyFrom(bool fromRelative) override;

protected:
    void Initialise() override;
    void Apply(double loopPos, int loop, double prevPos, bool stepping) override;
};

class PathTweener final : public TweenCore {
public:
    std::function<Vec3()> get;
    std::function<void(Vec3)> set;
    std::vector<Vec3> waypoints;
    PathType type = PathType::Linear;
    int resolution = 10;

protected:
    void Initialise() override;
    void Apply(double loopPos, int loop, double prevPos, bool stepping) override;

private:
    Vec3 PointAt(float fraction) const;
    std::vector<Vec3> samples_;
    std::vector<float> lengths_;  // length of the path up to each sample
};

class SequenceCore final : public TweenCore {
public:
    struct Item {
        double start = 0;
        double full = 0;  // length on the timeline; 0 for a callback
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool fired = false;
        uint32_t order = 0;
    };

    bool IsSequence() const override { return true; }
    bool TargetsLost() const override;

    // Checks that the sequence may still change, and that the tween may join; logs why not.
    bool Editable(const char* what) const;
    bool CanAdd(const std::shared_ptr<TweenCore>& tween, const char* what) const;
    void Add(double start, std::shared_ptr<TweenCore> tween);
    void AddCallback(double start, std::function<void()> fn);
    void Prepend(double seconds);

    double lastInsert = 0;  // where Join puts the next tween
    const std::vector<Item>& items() const { return items_; }

protected:
    void Apply(double loopPos, int loop, double prevPos, bool stepping) override;
    void BeginLoop(int loop) override;
    void KillChildren() override;

private:
    void Insert(Item item);
    void StepTo(double from, double to);
    void RenderAt(double time);
    std::vector<Item> items_;  // by start, then by order of adding
    uint32_t nextOrder_ = 0;
};

}  // namespace eng::detail

namespace eng {

// Handles from cores and back, for the library's own files.
struct TweenAccess {
    static Tween Make(const std::shared_ptr<detail::TweenCore>& core) { return Tween(core); }
    static Sequence MakeSequence(const std::shared_ptr<detail::TweenCore>& core) {
        return Sequence(core);
    }
    static std::shared_ptr<detail::TweenCore> Core(const Tween& t) { return t.core_.lock(); }
};

}  // namespace eng

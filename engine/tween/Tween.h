#pragma once
// Tweens: values driven from a start to an end over time, owned by the world's tween manager.
//
//     eng::Tweens::MoveLocal(node, {0, 32, 0}, 0.3f).SetEase(eng::Ease::Linear).OnComplete(done);
//
// A Tween is a small handle. It reads as inactive once its tween is killed, or completed and
// auto-killed; every call on an inactive handle does nothing, so keeping one past the
// tween's life is safe.
//
// Time. A tween waits its delay, then plays `duration` seconds per loop. It is first advanced
// in the frame after the one that made it, on the scaled game time (or the unscaled time with
// SetUnscaled), in the world's Update hooks. Each step hands back the time it did not use, so
// a sequence loses nothing between its parts.
//
// Callbacks: OnStart when it first plays (after the delay), OnUpdate after every write,
// OnStepComplete at the end of every loop, OnComplete when the last loop ends or when it is
// completed on purpose (Complete, or Kill with complete), OnKill whenever it is removed
// (after OnComplete for an auto-killed tween). A killed tween calls nothing after OnKill.
//
// Targets. A tween may be linked to an object (the shortcuts link the object they move).
// Once that object is destroyed the tween is killed before it writes again: no setter,
// OnUpdate or OnComplete runs; OnKill does. A sequence dies with any object one of its
// tweens targets.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace eng {

class Transform;

namespace detail {
class TweenCore;
}

enum class LoopType {
    Restart,      // every loop plays from the start
    Yoyo,         // every other loop plays backwards
    Incremental,  // every loop goes on from where the last one ended (tweens of values only)
};

enum class PathType {
    Linear,      // straight lines between the points
    CatmullRom,  // a smooth curve through the points
};

class Tween {
public:
    Tween() = default;

    // Settings. Delay, loops, From and SetRelative are fixed once the tween has started or
    // joined a sequence; later calls are refused with a warning.
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0);
    Tween& SetEase(EaseCurve curve);
    Tween& SetEase(std::function<float(float)> curve);
    Tween& SetDelay(float seconds);
    // loops -1: without end. A sequence plays Incremental as Restart.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetTimeScale(float scale);
    Tween& SetAutoKill(bool autoKill);
    Tween& SetId(int id);
    Tween& SetId(std::string id);
    Tween& SetTarget(Handle<Object> target);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Plays from the given end value to the value at this call, which is written at once.
    Tween& From(bool relative = false);

    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // Control. A tween inside a sequence is controlled through its sequence.
    void Kill(bool complete = false);
    // Jumps to the end (of the current loop, for endless tweens), running the callbacks passed.
    void Complete();
    void Pause();
    void Play();
    // Back to the start values and playing again.
    void Restart(bool includeDelay = true);
    // Back to the start values, paused.
    void Rewind(bool includeDelay = true);
    // Shows the tween at `seconds` past its delay (loops counted), without callbacks. A tween
    // sent to its end is complete (and killed, when auto-killed).
    void Goto(float seconds, bool andPlay = false);

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played past the delay: of all loops, or of the current one.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all (infinity for endless tweens); the delay is not counted.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    explicit operator bool() const { return IsActive(); }
    // Forgets the tween (it keeps running).
    void Reset() { core_.reset(); }

protected:
    friend class Sequence;
    friend struct TweenAccess;
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    std::shared_ptr<detail::TweenCore> Live() const;
    std::weak_ptr<detail::TweenCore> core_;
};

// A timeline of tweens, intervals and callbacks, played as one tween.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // With the tween added last (at its start).
    Sequence& Join(const Tween& tween);
    // At a time; the timeline grows when the tween ends past its end.
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

private:
    friend struct TweenAccess;
    explicit Sequence(std::weak_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
};

namespace Tweens {

namespace detail_ {
template <class T>
Tween MakeTo(std::function<T()> get, std::function<void(T)> set, T end, float duration,
             Handle<Object> target);
template <class T>
Tween MakeValue(T from, T to, float duration, std::function<void(T)> onValue,
                Handle<Object> target);
}  // namespace detail_

// A value read through `get` and written through `set`, to `end`. The value type is the
// getter's: float, double, int (rounded half to even), Vec2, Vec3 or Color. With a target the
// tween dies with it.
template <class G, class S>
Tween To(G&& get, S&& set, std::type_identity_t<std::decay_t<std::invoke_result_t<G&>>> end,
         float duration, Handle<Object> target = {}) {
    using T = std::decay_t<std::invoke_result_t<G&>>;
    return detail_::MakeTo<T>(std::function<T()>(std::forward<G>(get)),
                              std::function<void(T)>(std::forward<S>(set)), end, duration, target);
}

// A value from `from` to `to` held by the tween; `onValue` gets every new value.
template <class T>
Tween Value(T from, std::type_identity_t<T> to, float duration,
            std::function<void(std::type_identity_t<T>)> onValue, Handle<Object> target = {}) {
    return detail_::MakeValue<T>(from, to, duration, std::move(onValue), target);
}

Sequence NewSequence();

// Shortcuts on a transform; the transform is the target. Positions keep their other axes.
Tween Move(Transform* t, Vec3 to, float duration);
Tween MoveX(Transform* t, float to, float duration);
Tween MoveY(Transform* t, float to, float duration);
Tween MoveLocal(Transform* t, Vec3 to, float duration);
Tween MoveLocalX(Transform* t, float to, float duration);
Tween MoveLocalY(Transform* t, float to, float duration);
Tween Scale(Transform* t, Vec3 to, float duration);
Tween Scale(Transform* t, float to, float duration);
// Rotation about z, in degrees.
Tween RotateLocal(Transform* t, float degrees, float duration);
Tween Rotate(Transform* t, float degrees, float duration);
// Along the points, starting where the transform is when the tween starts, at an even speed.
// A curved path is measured with `resolution` pieces per segment.
Tween Path(Transform* t, std::vector<Vec3> points, float duration, PathType type = PathType::Linear,
           int resolution = 10);
Tween PathLocal(Transform* t, std::vector<Vec3> points, float duration,
                PathType type = PathType::Linear, int resolution = 10);

// Control of the current world's tweens that are not inside a sequence. Each returns how
// many tweens it touched. A target matches the object itself only, not its children.
int KillTarget(Handle<Object> target, bool complete = false);
int KillId(int id, bool complete = false);
int KillId(std::string_view id, bool complete = false);
int KillAll(bool complete = false);
int CompleteTarget(Handle<Object> target);
int CompleteId(int id);
int PauseTarget(Handle<Object> target);
int PlayTarget(Handle<Object> target);
bool IsTweening(Handle<Object> target);
// Tweens alive (not killed) outside sequences.
int ActiveCount();

}  // namespace Tweens

}  // namespace eng

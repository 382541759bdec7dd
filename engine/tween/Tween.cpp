/*
 * Implements the Tween and Sequence handles and the functions that create tweens. A handle refers
 * weakly to a core; the manager of the current world adopts that core, and the calls here lock it,
 * check that it may be changed, and then set fields or ask it to render. Creation runs in a fixed
 * order: find the manager, build the core, apply the manager's defaults, fill in the specifics,
 * adopt, return a handle. When creation fails, the handle returned is empty and later calls on it
 * do nothing, so call chains need no checks.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace eng {

using detail::SequenceCore;
using detail::TweenCore;

namespace {

// Refusals are logged as warnings and the call returns normally, so a chain of settings continues
// with its next call.
void Refuse(const char* what, const char* why) {
    Log::Warning(std::string("Tween::") + what + ": " + why);
}

// Timing settings are fixed once the tween plays or sits in a sequence.
bool Settable(const TweenCore& c, const char* what) {
    if (!c.Locked()) return true;
    Refuse(what, "the tween has already started or is inside a sequence");
    return false;
}

// Control goes through the outermost sequence.
bool Controllable(const TweenCore& c, const char* what) {
    if (!c.parent) return true;
    Refuse(what, "a tween inside a sequence is controlled through its sequence");
    return false;
}

float Seconds(double s) {
    return static_cast<float>(s);
}

}  // namespace

// The gate for every handle method. It yields null once the core is gone or reports Dead, and the
// methods then do nothing or return false or 0. The shared pointer it returns also keeps the core
// in memory until the calling method ends, even if the tween is killed meanwhile.
std::shared_ptr<TweenCore> Tween::Live() const {
    auto c = core_.lock();
    if (!c || c->Dead()) return nullptr;
    return c;
}

// ---- settings ------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
    if (auto c = Live()) {
        // Starts from a fresh EaseSpec so that parameters or a custom function from an earlier
        // SetEase do not linger.
        c->ease = detail::EaseSpec{};
        c->ease.type = ease;
        if (c->IsSequence()) Refuse("SetEase", "a sequence plays its timeline linearly");
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (auto c = Live()) {
        c->ease = detail::EaseSpec{};
        c->ease.type = ease;
        // Tells the given numbers apart from the defaults. Without the flag, values that happen to
        // equal a default could not be recognized as chosen by the caller.
        c->ease.hasParams = true;
        c->ease.overshootOrAmplitude = overshootOrAmplitude;
        c->ease.period = period;
        if (c->IsSequence()) Refuse("SetEase", "a sequence plays its timeline linearly");
    }
    return *this;
}

Tween& Tween::SetEase(EaseCurve curve) {
    // The curve moves into the lambda, which then owns its keys, so the caller's EaseCurve need
    // not outlive the tween. From there on it is an ordinary custom function.
    return SetEase(std::function<float(float)>(
        [curve = std::move(curve)](float t) { return curve.Evaluate(t); }));
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
    if (auto c = Live()) {
        // Replaces just the function and leaves the rest of the spec alone. A later SetEase with
        // an Ease builds a new spec and so drops this function.
        c->ease.custom = std::move(curve);
        if (c->IsSequence()) Refuse("SetEase", "a sequence plays its timeline linearly");
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Negative delays count as 0, and so does NaN, because std::max returns its first argument
    // when the comparison fails.
    if (auto c = Live(); c && Settable(*c, "SetDelay")) c->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto c = Live(); c && Settable(*c, "SetLoops")) {
        // Every negative count is stored as -1, the form for endless, and 0 is raised to 1. So -5
        // becomes -1, 0 becomes 1 and 3 stays 3.
        c->loops = loops < 0 ? -1 : std::max(1, loops);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    // There is no Settable check here, so unlike delay and loops this can change while the tween
    // runs. The same goes for the time scale, auto-kill, ids and callbacks.
    if (auto c = Live()) c->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    // An infinite or NaN scale falls back to normal speed, while a negative one becomes 0; time
    // does not run backwards.
    if (auto c = Live()) c->timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto c = Live()) c->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetId(int id) {
    if (auto c = Live()) {
        // The flag records that an id was given, so 0 is a usable id. Number and string ids are
        // stored separately, and a tween can carry one of each.
        c->hasIntId = true;
        c->intId = id;
    }
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (auto c = Live()) {
        c->hasStringId = true;
        c->stringId = std::move(id);
    }
    return *this;
}

Tween& Tween::SetTarget(Handle<Object> target) {
    if (auto c = Live()) c->SetTarget(target);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto c = Live(); c && Settable(*c, "SetRelative")) {
        if (c->IsSequence())
            Refuse("SetRelative", "a sequence has no end value of its own");
        else
            c->relative = relative;
    }
    return *this;
}

Tween& Tween::From(bool relative) {
    if (auto c = Live(); c && Settable(*c, "From")) {
        // ApplyFrom decides whether this kind of core has a start and end to exchange, and its
        // false result becomes a warning.
        if (!c->ApplyFrom(relative)) Refuse("From", "this kind of tween has no value to swap");
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    // One function is held per event: a second OnStart replaces the first, and an empty function
    // removes it. The other callback setters behave alike.
    if (auto c = Live()) c->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto c = Live()) c->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (auto c = Live()) c->onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto c = Live()) c->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (auto c = Live()) c->onKill = std::move(fn);
    return *this;
}

// ---- control -------------------------------------------------------------------

void Tween::Kill(bool complete) {
    auto c = Live();
    if (!c || !Controllable(*c, "Kill")) return;
    // The final value is applied just while the targets exist, since the setters would otherwise
    // work on an object that is gone. The kill itself goes ahead in both cases.
    if (complete && !c->TargetsLost()) c->CompleteNow();
    c->KillNow();
}

void Tween::Complete() {
    auto c = Live();
    if (!c || !Controllable(*c, "Complete")) return;
    if (c->TargetsLost()) {
        c->KillNow();
        return;
    }
    c->CompleteNow();
    // The state is read again after CompleteNow, which may have ended the tween already. With
    // autoKill off the completed tween stays alive, so Restart or Rewind can still use it.
    if (!c->killed && c->complete && c->autoKill) c->KillNow();
}

void Tween::Pause() {
    // Clears the flag and nothing else; position and delay stay where they are, so Play continues
    // from there.
    if (auto c = Live(); c && Controllable(*c, "Pause")) c->playing = false;
}

void Tween::Play() {
    // A completed tween does not resume. Restart is the way to run it again, because it clears
    // complete.
    if (auto c = Live(); c && Controllable(*c, "Play") && !c->complete) c->playing = true;
}

namespace {
// Shared by Restart and Rewind, which differ just in whether the tween plays afterwards.
void BackToStart(TweenCore& c, bool includeDelay, bool play) {
    if (c.TargetsLost()) {
        c.KillNow();
        return;
    }
    // Raised before the render, so anything that RenderFull sets off already sees the new number.
    // Goto keeps the same order.
    ++c.epoch;
    // RenderFull counts time from the start of the delay. Passing 0 shows the tween before its
    // delay, passing delay shows the first moment after it.
    c.RenderFull(includeDelay ? 0 : c.delay);
    // The render can end the tween; in that case its state is left alone.
    if (c.Dead()) return;
    // Set after the render, so these values replace whatever it left behind. With a delay of 2 and
    // includeDelay false, delayElapsed becomes 2 and there is no further waiting.
    c.delayElapsed = includeDelay ? 0 : c.delay;
    c.position = 0;
    c.completedLoops = 0;
    c.complete = false;
    c.started = false;
    c.playing = play;
}
}  // namespace

void Tween::Restart(bool includeDelay) {
    if (auto c = Live(); c && Controllable(*c, "Restart")) BackToStart(*c, includeDelay, true);
}

void Tween::Rewind(bool includeDelay) {
    if (auto c = Live(); c && Controllable(*c, "Rewind")) BackToStart(*c, includeDelay, false);
}

void Tween::Goto(float seconds, bool andPlay) {
    auto c = Live();
    if (!c || !Controllable(*c, "Goto")) return;
    if (c->TargetsLost()) {
        c->KillNow();
        return;
    }
    ++c->epoch;
    // The caller's seconds do not include the delay, so it is added here: with a delay of 1,
    // Goto(2) renders time 3. Negative seconds count as 0.
    c->RenderFull(c->delay + std::max(0.0f, seconds));
    if (c->Dead()) return;
    // A jump that reaches the end leaves nothing to play, so andPlay is ignored then, and with
    // autoKill on the tween is removed just as after a normal finish.
    c->playing = andPlay && !c->complete;
    if (c->complete && c->autoKill) c->KillNow();
}

// ---- state ---------------------------------------------------------------------

bool Tween::IsActive() const {
    return Live() != nullptr;
}

bool Tween::IsPlaying() const {
    auto c = Live();
    // A nested tween is driven by its outermost sequence, so the root's flags decide. Its own
    // complete flag is checked too, because it may have finished while the sequence goes on.
    return c && c->Root()->playing && !c->Root()->complete && !c->complete;
}

bool Tween::IsComplete() const {
    auto c = Live();
    return c && c->complete;
}

float Tween::Elapsed(bool includeLoops) const {
    auto c = Live();
    if (!c) return 0;
    // A completed tween reports full lengths without looking at position: with a duration of 2 and
    // 3 loops that is 6, or 2 for a single loop.
    if (c->complete) return Seconds(includeLoops ? c->duration * c->loops : c->duration);
    // Midway, a duration of 2 with one loop done and position 0.5 gives 2.5 with loops and 0.5
    // without.
    return Seconds(includeLoops ? c->completedLoops * c->duration + c->position : c->position);
}

float Tween::Duration(bool includeLoops) const {
    auto c = Live();
    if (!c) return 0;
    if (!includeLoops) return Seconds(c->duration);
    // Must come before the multiplication: endless is stored as -1, which would turn a duration of
    // 2 into -2. The delay is not part of either result.
    if (c->Endless()) return std::numeric_limits<float>::infinity();
    return Seconds(c->duration * c->loops);
}

int Tween::CompletedLoops() const {
    auto c = Live();
    return c ? c->completedLoops : 0;
}

// ---- sequences -----------------------------------------------------------------

namespace {
// The kind is checked before the static cast, which does no check itself. A null result makes the
// sequence methods below skip their work and return the handle.
std::shared_ptr<SequenceCore> AsSequence(const std::shared_ptr<TweenCore>& c) {
    if (!c || !c->IsSequence()) return nullptr;
    return std::static_pointer_cast<SequenceCore>(c);
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    auto s = AsSequence(Live());
    auto t = TweenAccess::Core(tween);
    // The current duration is the end of the timeline, so on a sequence 2 seconds long the tween
    // starts at 2. CanAdd must approve first, as it sees both the sequence and the tween to be
    // added.
    if (s && s->CanAdd(t, "Append")) s->Add(s->duration, t);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    auto s = AsSequence(Live());
    auto t = TweenAccess::Core(tween);
    // Starts at lastInsert instead of the end, which puts the tween alongside the one placed
    // before it.
    if (s && s->CanAdd(t, "Join")) s->Add(s->lastInsert, t);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    auto s = AsSequence(Live());
    auto t = TweenAccess::Core(tween);
    if (s && s->CanAdd(t, "Insert")) s->Add(std::max(0.0f, atSeconds), t);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto s = AsSequence(Live());
    // A gap is just extra length, with no item stored for it. From a duration of 2, an interval of
    // 0.5 makes the next Append start at 2.5.
    if (s && s->Editable("AppendInterval")) s->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    auto s = AsSequence(Live());
    // A gap at the front concerns the items already placed, not just the total length, so the core
    // handles it instead of a simple addition.
    if (s && s->Editable("PrependInterval")) s->Prepend(std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    auto s = AsSequence(Live());
    // Placed at the present end. A tween appended next starts at the same moment, since a callback
    // takes no time.
    if (s && s->Editable("AppendCallback")) s->AddCallback(s->duration, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    auto s = AsSequence(Live());
    if (s && s->Editable("InsertCallback"))
        s->AddCallback(std::max(0.0f, atSeconds), std::move(fn));
    return *this;
}

// ---- making tweens -------------------------------------------------------------

namespace Tweens {
namespace {

// Tweens can be made just while a world is current. The error names the calling function, and
// callers answer a null result with an empty handle.
TweenManager* ManagerFor(const char* what) {
    TweenManager* m = TweenManager::Current();
    if (!m) Log::Error(std::string("Tweens::") + what + ": no current world");
    return m;
}

// Copies the manager's defaults into the new core, so changing them later affects new tweens
// alone. Callers run this before their own settings, which may then override it.
void Setup(TweenCore& c, TweenManager& m, float duration, Handle<Object> target) {
    // An infinite or NaN duration becomes 0, as does a negative one.
    c.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    c.ease.type = m.defaultEase;
    c.autoKill = m.defaultAutoKill;
    c.SetTarget(target);
}

// Has to run before the shortcuts build their lambdas, because these capture the raw pointer and
// use it without another null check.
bool HasTransform(const Transform* t, const char* what) {
    if (t) return true;
    Log::Error(std::string("Tweens::") + what + ": no transform");
    return false;
}

}  // namespace

namespace detail_ {

template <class T>
Tween MakeTo(std::function<T()> get, std::function<void(T)> set, T end, float duration,
             Handle<Object> target) {
    TweenManager* m = ManagerFor("To");
    if (!m) return {};
    if (!get || !set) {
        Log::Error("Tweens::To: needs a getter and a setter");
        return {};
    }
    auto c = std::make_shared<detail::ValueTweener<T>>();
    Setup(*c, *m, duration, target);
    // The getter is stored here and not called by this function, so the caller's present value is
    // not captured at this point.
    c->get = std::move(get);
    c->set = std::move(set);
    c->argument = end;
    // The handle is weak, so the manager has to take the core over; otherwise it would be
    // destroyed when this function returns.
    m->Adopt(c);
    return TweenAccess::Make(c);
}

template <class T>
Tween MakeValue(T from, T to, float duration, std::function<void(T)> onValue,
                Handle<Object> target) {
    // The wrapper is never empty, so it passes the setter check in MakeTo even when onValue is
    // empty; the tween then runs without reporting values.
    std::function<void(T)> set = [fn = std::move(onValue)](T v) {
        if (fn) fn(v);
    };
    // The getter gives the fixed start value, which lets a plain from-to tween reuse the code for
    // tweening a property.
    return MakeTo<T>([from] { return from; }, std::move(set), to, duration, target);
}

#define ENG_TWEEN_VALUE_TYPE(T)                                                    \
    template Tween MakeTo<T>(std::function<T()>, std::function<void(T)>, T, float, \
                             Handle<Object>);                                      \
    template Tween MakeValue<T>(T, T, float, std::function<void(T)>, Handle<Object>);
// The template bodies live in this source file, so other files can link against just the types
// listed here. Supporting another type takes a line of its own.
ENG_TWEEN_VALUE_TYPE(float)
ENG_TWEEN_VALUE_TYPE(double)
ENG_TWEEN_VALUE_TYPE(int)
ENG_TWEEN_VALUE_TYPE(Vec2)
ENG_TWEEN_VALUE_TYPE(Vec3)
ENG_TWEEN_VALUE_TYPE(Color)
#undef ENG_TWEEN_VALUE_TYPE

}  // namespace detail_

Sequence NewSequence() {
    TweenManager* m = ManagerFor("NewSequence");
    if (!m) return {};
    auto c = std::make_shared<SequenceCore>();
    // A sequence starts with length 0 and no target; its length comes from what is added to it.
    Setup(*c, *m, 0, {});
    // Must follow Setup, which has just stored the manager's default ease. A sequence runs its
    // timeline linearly whatever that default is.
    c->ease.type = Ease::Linear;
    m->Adopt(c);
    return TweenAccess::MakeSequence(c);
}

// ---- transform shortcuts -----------------------------------------------------------

Tween Move(Transform* t, Vec3 to, float duration) {
    if (!HasTransform(t, "Move")) return {};
    // The lambdas hold a bare pointer, so t is also passed as the target. That link is what lets
    // the core notice a lost transform and keep from calling them.
    return detail_::MakeTo<Vec3>([t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); },
                                 to, duration, t);
}

Tween MoveX(Transform* t, float to, float duration) {
    if (!HasTransform(t, "MoveX")) return {};
    return detail_::MakeTo<float>([t] { return t->position().x; },
                                  [t](float x) {
                                      // Reads the position afresh for every write and changes x
                                      // alone, so a MoveY on the same transform can run at the
                                      // same time without either undoing the other.
                                      Vec3 p = t->position();
                                      p.x = x;
                                      t->SetPosition(p);
                                  },
                                  to, duration, t);
}

Tween MoveY(Transform* t, float to, float duration) {
    if (!HasTransform(t, "MoveY")) return {};
    return detail_::MakeTo<float>([t] { return t->position().y; },
                                  [t](float y) {
                                      Vec3 p = t->position();
                                      p.y = y;
                                      t->SetPosition(p);
                                  },
                                  to, duration, t);
}

Tween MoveLocal(Transform* t, Vec3 to, float duration) {
    if (!HasTransform(t, "MoveLocal")) return {};
    return detail_::MakeTo<Vec3>([t] { return t->localPosition(); },
                                 [t](Vec3 v) { t->SetLocalPosition(v); }, to, duration, t);
}

Tween MoveLocalX(Transform* t, float to, float duration) {
    if (!HasTransform(t, "MoveLocalX")) return {};
    return detail_::MakeTo<float>([t] { return t->localPosition().x; },
                                  [t](float x) {
                                      // As in MoveX, y and z are taken from the transform at each
                                      // step, but in the parent's space.
                                      Vec3 p = t->localPosition();
                                      p.x = x;
                                      t->SetLocalPosition(p);
                                  },
                                  to, duration, t);
}

Tween MoveLocalY(Transform* t, float to, float duration) {
    if (!HasTransform(t, "MoveLocalY")) return {};
    return detail_::MakeTo<float>([t] { return t->localPosition().y; },
                                  [t](float y) {
                                      Vec3 p = t->localPosition();
                                      p.y = y;
                                      t->SetLocalPosition(p);
                                  },
                                  to, duration, t);
}

Tween Scale(Transform* t, Vec3 to, float duration) {
    if (!HasTransform(t, "Scale")) return {};
    return detail_::MakeTo<Vec3>([t] { return t->localScale(); },
                                 [t](Vec3 v) { t->SetLocalScale(v); }, to, duration, t);
}

Tween Scale(Transform* t, float to, float duration) {
    if (!HasTransform(t, "Scale")) return {};
    // Uses one factor for all axes, so 2 becomes (2, 2, 2), and animates all three together even
    // if they start out different.
    return Scale(t, Vec3{to, to, to}, duration);
}

Tween RotateLocal(Transform* t, float degrees, float duration) {
    if (!HasTransform(t, "RotateLocal")) return {};
    // The angle is tweened as a plain number without looking for the shorter way round: from a
    // reading of 350 to a goal of 10 it falls by 340 degrees rather than rising by 20.
    return detail_::MakeTo<float>([t] { return t->localEulerAngles().z; },
                                  [t](float z) {
                                      Vec3 e = t->localEulerAngles();
                                      e.z = z;
                                      t->SetLocalEulerAngles(e);
                                  },
                                  degrees, duration, t);
}

Tween Rotate(Transform* t, float degrees, float duration) {
    if (!HasTransform(t, "Rotate")) return {};
    return detail_::MakeTo<float>([t] { return t->eulerAngles().z; },
                                  [t](float z) {
                                      Vec3 e = t->eulerAngles();
                                      e.z = z;
                                      t->SetEulerAngles(e);
                                  },
                                  degrees, duration, t);
}

namespace {
// Does the common work for Path and PathLocal, both of which check the transform first. The local
// flag selects the accessors and the name used in the error message.
Tween MakePath(Transform* t, bool local, std::vector<Vec3> points, float duration, PathType type,
               int resolution) {
    TweenManager* m = ManagerFor(local ? "PathLocal" : "Path");
    if (!m) return {};
    auto c = std::make_shared<detail::PathTweener>();
    Setup(*c, *m, duration, t);
    if (local) {
        c->get = [t] { return t->localPosition(); };
        c->set = [t](Vec3 v) { t->SetLocalPosition(v); };
    } else {
        c->get = [t] { return t->position(); };
        c->set = [t](Vec3 v) { t->SetPosition(v); };
    }
    c->waypoints = std::move(points);
    c->type = type;
    // Zero or negative resolutions are raised to 1.
    c->resolution = std::max(1, resolution);
    m->Adopt(c);
    return TweenAccess::Make(c);
}
}  // namespace

Tween Path(Transform* t, std::vector<Vec3> points, float duration, PathType type, int resolution) {
    if (!HasTransform(t, "Path")) return {};
    return MakePath(t, false, std::move(points), duration, type, resolution);
}

Tween PathLocal(Transform* t, std::vector<Vec3> points, float duration, PathType type,
                int resolution) {
    if (!HasTransform(t, "PathLocal")) return {};
    return MakePath(t, true, std::move(points), duration, type, resolution);
}

// ---- control of many -------------------------------------------------------------

int KillTarget(Handle<Object> target, bool complete) {
    // Having no current world is not an error here: nothing can be running, so the answer is 0
    // without a log entry. The functions below follow the same rule.
    TweenManager* m = TweenManager::Current();
    return m ? m->KillTarget(target.id(), complete) : 0;
}
int KillId(int id, bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->KillId(id, complete) : 0;
}
// Matches string ids, which are kept apart from number ids, so KillId(7) does not find a tween
// whose id is the text "7".
int KillId(std::string_view id, bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->KillId(id, complete) : 0;
}
int KillAll(bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->KillAll(complete) : 0;
}
int CompleteTarget(Handle<Object> target) {
    TweenManager* m = TweenManager::Current();
    return m ? m->CompleteTarget(target.id()) : 0;
}
int CompleteId(int id) {
    TweenManager* m = TweenManager::Current();
    return m ? m->CompleteId(id) : 0;
}
int PauseTarget(Handle<Object> target) {
    TweenManager* m = TweenManager::Current();
    return m ? m->PauseTarget(target.id()) : 0;
}
int PlayTarget(Handle<Object> target) {
    TweenManager* m = TweenManager::Current();
    return m ? m->PlayTarget(target.id()) : 0;
}
bool IsTweening(Handle<Object> target) {
    TweenManager* m = TweenManager::Current();
    return m && m->IsTweening(target.id());
}
int ActiveCount() {
    TweenManager* m = TweenManager::Current();
    return m ? m->ActiveCount() : 0;
}

}  // namespace Tweens

}  // namespace eng

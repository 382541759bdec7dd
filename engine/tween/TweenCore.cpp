/*
 * Advances, positions and kills tweens, with one timing routine shared by value tweens, path
 * tweens and sequences. Advance consumes the delay, initialises the tween on first play, then
 * walks through loops and hands back unused time; RenderFull places a tween at a given time
 * without its callbacks. Both draw through the virtual Apply, which writes an eased value or, for
 * a sequence, drives its children through the same two routines. Callbacks may kill or restart
 * tweens in the middle of a step, so the killed flags up the parent chain and the root's epoch are
 * checked again after user code runs.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/log/Log.h"

namespace eng::detail {

float EaseSpec::Evaluate(float t) const {
    // A custom curve wins over the built-in type and its parameters.
    if (custom) return custom(t);
    return hasParams ? EaseValue(type, t, overshootOrAmplitude, period) : EaseValue(type, t);
}

// ---- the shared timing --------------------------------------------------------

void TweenCore::SetTarget(Handle<Object> target) {
    // hasTarget_ comes from the handle's id, not from the live object, so a tween whose object has
    // gone is told apart from one that was given no target. For a component the owning game object
    // is remembered too, and losing either one counts as losing the target.
    target_ = target;
    targetOwner_ = {};
    hasTarget_ = !target.id().IsNull();
    if (auto* component = dynamic_cast<Component*>(target.get()))
        targetOwner_ = Handle<GameObject>(component->gameObject());
}

bool TweenCore::TargetAlive() const {
    Object* o = target_.get();
    if (!o || o->IsDestroying()) return false;
    if (!targetOwner_.id().IsNull() && !targetOwner_.IsAlive()) return false;
    return true;
}

bool TweenCore::Dead() const {
    // A child counts as dead as soon as an ancestor is killed, even before its own flag is set.
    for (const TweenCore* p = this; p; p = p->parent)
        if (p->killed) return true;
    return false;
}

TweenCore* TweenCore::Root() {
    TweenCore* p = this;
    while (p->parent) p = p->parent;
    return p;
}

double TweenCore::FullDuration() const {
    if (Endless()) return std::numeric_limits<double>::infinity();
    // The delay counts once, not per loop: delay 1, duration 2 and 3 loops give 7.
    return delay + duration * loops;
}

double TweenCore::FullElapsed() const {
    // A finished tween keeps position at duration with its last loop already counted, so the sum
    // below would count that loop twice: 9 instead of 7 for delay 1, duration 2, 3 loops.
    if (complete) return FullDuration();
    return delayElapsed + completedLoops * duration + position;
}

void TweenCore::Fire(const std::function<void()>& fn) {
    if (!fn) return;
    // An exception stops here and is logged, so a failing callback does not break off the step
    // that called it.
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("tween callback failed: ") + e.what());
    } catch (...) {
        Log::Error("tween callback failed");
    }
}

float TweenCore::EasedFraction(double loopPos, int loop) const {
    // A tween of no length sits at its end. On odd Yoyo loops time is mirrored before easing, so
    // the curve itself runs backwards: position 0.5 of 2 gives 0.25, eased as 0.75.
    float t = duration > 0 ? static_cast<float>(loopPos / duration) : 1.0f;
    if (loopType == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
    return ease.Evaluate(t);
}

void TweenCore::LoseTarget() {
    // Killing the root takes the whole enclosing sequence down, not just this part.
    Root()->KillNow();
}

void TweenCore::KillNow() {
    if (killed) return;
    // The flag is set before any callback runs, so a Kill made from onKill returns at once and
    // onKill fires a single time. Children are killed first, so their onKill runs before the
    // parent's.
    killed = true;
    playing = false;
    KillChildren();
    Fire(onKill);
}

// Returns the part of dt left after completion, or 0 while the tween still runs. With delay 0.5,
// duration 1 and 2 loops, a step of 0.7 ends at position 0.2; a following step of 2 uses 0.8 and
// 1.0, completes, and returns 0.2.
double TweenCore::Advance(double dt) {
    if (Dead() || complete) return dt;
    // Written as a negated test so that NaN becomes 0 as well as negative steps.
    if (!(dt > 0)) dt = 0;
    // A callback that kills, restarts or completes the tween ends this step.
    TweenCore* root = Root();
    // The epoch is read from the root because a callback of a nested tween can act on the sequence
    // around it. A changed value means the state was moved elsewhere, and carrying on would
    // overwrite it.
    const uint32_t epochAtStart = root->epoch;
    auto interrupted = [&] { return Dead() || root->epoch != epochAtStart; };

    if (delayElapsed < delay) {
        double need = delay - delayElapsed;
        // A step that falls short by no more than kTimeEpsilon counts as reaching the end of the
        // delay; the clamp below keeps the leftover from going negative.
        if (dt + kTimeEpsilon < need) {
            delayElapsed += dt;
            return 0;
        }
        dt = std::max(0.0, dt - need);
        delayElapsed = delay;
    }
    // Start values are read after the delay, so they include whatever moved the object in the
    // meantime. The flag is set first, and a target found dead during Initialise ends the step.
    if (!initialised) {
        initialised = true;
        Initialise();
        if (interrupted()) return 0;
    }
    if (!started) {
        started = true;
        Fire(onStart);
        if (interrupted()) return 0;
    }
    while (true) {
        double remaining = std::max(0.0, duration - position);
        if (dt + kTimeEpsilon < remaining) {
            double prev = position;
            position += dt;
            Apply(position, completedLoops, prev, true);
            if (interrupted()) return 0;
            Fire(onUpdate);
            return 0;
        }
        dt = std::max(0.0, dt - remaining);
        double prev = position;
        // The loop's exact end is written before the loop is counted, so a long step still shows
        // the final value and runs onUpdate before onStepComplete.
        position = duration;
        Apply(duration, completedLoops, prev, true);
        if (interrupted()) return 0;
        Fire(onUpdate);
        if (interrupted()) return 0;
        ++completedLoops;
        Fire(onStepComplete);
        if (interrupted()) return 0;
        if (!Endless() && completedLoops >= loops) {
            // Set before onComplete, so a Complete made from that callback finds the tween
            // finished and does nothing.
            complete = true;
            Fire(onComplete);
            return dt;
        }
        position = 0;
        BeginLoop(completedLoops);
        if (interrupted()) return 0;
        // Endless loops of no length: one per step, not forever.
        if (duration <= kTimeEpsilon && Endless()) return 0;
    }
}

// Sets the state from an absolute time, delay included. It leaves `started` alone, so a tween
// shown this way before it has played still fires onStart on its next Advance.
void TweenCore::RenderFull(double t) {
    if (!(t > 0)) t = 0;
    if (t + kTimeEpsilon < delay) {
        delayElapsed = t;
        position = 0;
        completedLoops = 0;
        complete = false;
        // An uninitialised tween has no start value to show yet, so it writes nothing during its
        // delay.
        if (initialised) Apply(0, 0, 0, false);
        return;
    }
    delayElapsed = delay;
    if (!initialised) {
        initialised = true;
        Initialise();
        if (Dead()) return;
    }
    double e = t - delay;
    if (!Endless() && e + kTimeEpsilon >= duration * loops) {
        // completedLoops becomes the full count, but the picture drawn is the end of the last
        // loop, index loops - 1. That index decides whether a Yoyo tween rests at its start or its
        // end.
        completedLoops = loops;
        position = duration;
        complete = true;
        Apply(duration, std::max(loops - 1, 0), duration, false);
        return;
    }
    int loop = 0;
    if (duration > kTimeEpsilon) {
        // The epsilon moves a time just short of a boundary into the next loop, and the clamp
        // below turns the slightly negative position into 0. With delay 0.5 and duration 2, t = 5
        // gives e = 4.5, loop 2, position 0.5.
        double whole = std::floor((e + kTimeEpsilon) / duration);
        loop = whole > INT_MAX - 1 ? INT_MAX - 1 : static_cast<int>(whole);
    }
    if (!Endless()) loop = std::min(loop, loops - 1);
    double pos = std::clamp(e - loop * duration, 0.0, duration);
    completedLoops = loop;
    position = pos;
    complete = false;
    Apply(pos, loop, pos, false);
}

void TweenCore::CompleteNow() {
    if (Dead() || complete) return;
    // Raised before Advance takes its own copy: an outer Advance that is running the calling
    // callback stops, while the new one proceeds.
    ++Root()->epoch;
    // An endless tween becomes finite here, ending with its current loop. With duration 2, no
    // delay, 3 loops done and position 0.5, loops becomes 4 and 1.5 seconds remain.
    if (Endless()) loops = completedLoops + 1;
    double remaining = std::max(0.0, FullDuration() - FullElapsed());
    // The extra second keeps rounding from leaving the tween just short of its end; the returned
    // leftover is dropped.
    Advance(remaining + 1.0);
}

// ---- value tweens -------------------------------------------------------------

namespace {

float Mix(float a, float b, float t) {
    // The end is returned exactly, since a + (b - a) can miss b by rounding. t is not clamped, so
    // easings that overshoot go past the end.
    return t == 1.0f ? b : a + (b - a) * t;
}
double Mix(double a, double b, float t) {
    return t == 1.0f ? b : a + (b - a) * t;
}
int Mix(int a, int b, float t) {
    if (t == 1.0f) return b;
    // The difference is taken in double because b - a can overflow int. In the default rounding
    // mode halves go to even: 0 to 5 at 0.5 gives 2. The clamp covers overshoot beyond the int
    // range.
    double v = std::nearbyint(a + (static_cast<double>(b) - a) * t);
    return static_cast<int>(
        std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}
Vec2 Mix(Vec2 a, Vec2 b, float t) {
    return {Mix(a.x, b.x, t), Mix(a.y, b.y, t)};
}
Vec3 Mix(Vec3 a, Vec3 b, float t) {
    return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)};
}
Color Mix(Color a, Color b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

float Add(float a, float b) {
    return a + b;
}
double Add(double a, double b) {
    return a + b;
}
int Add(int a, int b) {
    long long v = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}
Vec2 Add(Vec2 a, Vec2 b) {
    return a + b;
}
Vec3 Add(Vec3 a, Vec3 b) {
    return a + b;
}
Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// (end - start) x loops, the offset of an incremental loop.
float Offset(float s, float e, int n) {
    return (e - s) * static_cast<float>(n);
}
double Offset(double s, double e, int n) {
    return (e - s) * n;
}
int Offset(int s, int e, int n) {
    // The widest int difference times the largest int still fits in 64 bits, so the result is
    // clamped rather than wrapped.
    long long v = (static_cast<long long>(e) - s) * n;
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}
Vec2 Offset(Vec2 s, Vec2 e, int n) {
    return (e - s) * static_cast<float>(n);
}
Vec3 Offset(Vec3 s, Vec3 e, int n) {
    return (e - s) * static_cast<float>(n);
}
Color Offset(Color s, Color e, int n) {
    float k = static_cast<float>(n);
    return {(e.r - s.r) * k, (e.g - s.g) * k, (e.b - s.b) * k, (e.a - s.a) * k};
}

}  // namespace

template <class T>
bool ValueTweener<T>::ApplyFrom(bool fromRelative) {
    if (HasTarget() && !TargetAlive()) {
        LoseTarget();
        return true;
    }
    // The present value becomes the end and the argument the start: at 10 with argument 3 it plays
    // 3 to 10, or 13 to 10 when relative. Marking it initialised keeps Advance from calling
    // Initialise, which would read the start value just written.
    T current = get();
    endValue = current;
    startValue = fromRelative ? Add(current, argument) : argument;
    initialised = true;
    set(startValue);
    return true;
}

template <class T>
void ValueTweener<T>::Initialise() {
    if (HasTarget() && !TargetAlive()) {
        LoseTarget();
        return;
    }
    startValue = get();
    endValue = relative ? Add(startValue, argument) : argument;
}

template <class T>
void ValueTweener<T>::Apply(double loopPos, int loop, double, bool) {
    if (HasTarget() && !TargetAlive()) {
        LoseTarget();
        return;
    }
    T v = Mix(startValue, endValue, EasedFraction(loopPos, loop));
    // Shifts the loop by the distance of those before it: 0 to 10, halfway through loop 2 with
    // linear easing, gives 5 + 20 = 25.
    if (loopType == LoopType::Incremental && loop > 0)
        v = Add(v, Offset(startValue, endValue, loop));
    set(v);
}

template class ValueTweener<float>;
template class ValueTweener<double>;
template class ValueTweener<int>;
template class ValueTweener<Vec2>;
template class ValueTweener<Vec3>;
template class ValueTweener<Color>;

// ---- paths --------------------------------------------------------------------

namespace {
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
           0.5f;
}
}  // namespace

void PathTweener::Initialise() {
    if (HasTarget() && !TargetAlive()) {
        LoseTarget();
        return;
    }
    Vec3 start = get();
    std::vector<Vec3> points;
    points.reserve(waypoints.size() + 1);
    points.push_back(start);
    // Relative waypoints are offsets from the start position, not from the previous waypoint.
    for (Vec3 p : waypoints) points.push_back(relative ? start + p : p);

    samples_.clear();
    if (type == PathType::Linear || points.size() < 3) {
        samples_ = points;
    } else {
        int pieces = std::max(1, resolution);
        size_t n = points.size();
        for (size_t i = 0; i + 1 < n; ++i) {
            // The end points stand in for their missing neighbours, so the curve also covers the
            // first and last segments.
            Vec3 p0 = points[i == 0 ? 0 : i - 1], p1 = points[i], p2 = points[i + 1];
            Vec3 p3 = points[std::min(i + 2, n - 1)];
            // k stops before pieces because the next segment begins at that point; the last point
            // is added once after the loop. Three points with 10 pieces give 21 samples.
            for (int k = 0; k < pieces; ++k)
                samples_.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(k) / pieces));
        }
        samples_.push_back(points.back());
    }
    // lengths_[i] is the distance along the path up to sample i, which PointAt uses to turn a
    // fraction into an even speed.
    lengths_.assign(samples_.size(), 0.0f);
    for (size_t i = 1; i < samples_.size(); ++i)
        lengths_[i] = lengths_[i - 1] + (samples_[i] - samples_[i - 1]).Length();
}

Vec3 PathTweener::PointAt(float fraction) const {
    if (samples_.empty()) return {};
    float total = lengths_.back();
    // A path of no length has nothing to divide, so it answers with an end sample directly.
    if (fraction >= 1 || total <= 0) return fraction <= 0 ? samples_.front() : samples_.back();
    if (fraction <= 0) return samples_.front();
    float d = fraction * total;
    // Finds the first sample beyond distance d. With lengths 0, 3, 7 and fraction 0.5, d is 3.5, i
    // is 2 and u is 0.5 / 4 = 0.125. The clamp keeps both i - 1 and i valid when rounding puts d
    // at the total.
    size_t i = static_cast<size_t>(std::upper_bound(lengths_.begin(), lengths_.end(), d) -
                                   lengths_.begin());
    i = std::clamp<size_t>(i, 1, samples_.size() - 1);
    float span = lengths_[i] - lengths_[i - 1];
    float u = span > 0 ? (d - lengths_[i - 1]) / span : 1.0f;
    return Lerp(samples_[i - 1], samples_[i], u);
}

void PathTweener::Apply(double loopPos, int loop, double, bool) {
    if (HasTarget() && !TargetAlive()) {
        LoseTarget();
        return;
    }
    // Unlike value tweens, an overshooting ease is held at the ends of the path.
    Vec3 p = PointAt(std::clamp(EasedFraction(loopPos, loop), 0.0f, 1.0f));
    if (loopType == LoopType::Incremental && loop > 0 && !samples_.empty())
        p += (samples_.back() - samples_.front()) * static_cast<float>(loop);
    set(p);
}

// ---- sequences ----------------------------------------------------------------

bool SequenceCore::TargetsLost() const {
    if (TweenCore::TargetsLost()) return true;
    // Nested sequences answer for their own parts through the same virtual call.
    for (const Item& it : items_)
        if (it.tween && it.tween->TargetsLost()) return true;
    return false;
}

bool SequenceCore::Editable(const char* what) const {
    if (Locked()) {
        Log::Error(std::string("Sequence::") + what +
                   ": the sequence has started or is inside another one");
        return false;
    }
    return true;
}

bool SequenceCore::CanAdd(const std::shared_ptr<TweenCore>& tween, const char* what) const {
    if (!Editable(what)) return false;
    const char* why = nullptr;
    // The null test comes first because the later branches dereference the tween.
    if (!tween || tween->Dead())
        why = "the tween is not active";
    else if (tween.get() == this)
        why = "a sequence cannot hold itself";
    else if (tween->parent)
        why = "the tween is already in a sequence";
    else if (tween->Locked())
        why = "the tween has already started";
    else if (tween->manager != manager)
        why = "the tween belongs to another world";
    if (!why) return true;
    Log::Error(std::string("Sequence::") + what + ": " + why);
    return false;
}

void SequenceCore::Insert(Item item) {
    item.order = nextOrder_++;
    // upper_bound places an item after those with the same start, so ties run in the order they
    // were added. StepTo and RenderAt stop at the first item that is too late and rely on this
    // sorting.
    auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                               [](double s, const Item& it) { return s < it.start; });
    items_.insert(at, std::move(item));
}

void SequenceCore::Add(double start, std::shared_ptr<TweenCore> tween) {
    if (tween->Endless()) {
        Log::Warning("Sequence: an endless tween inside a sequence plays its loop once");
        // Done before FullDuration is read; an infinite length would make the sequence's duration
        // infinite.
        tween->loops = 1;
    }
    tween->parent = this;
    Item item;
    item.start = start;
    // The length includes the child's delay and loops: start 2, delay 0.5, duration 1 and 2 loops
    // give 2.5, so the sequence lasts at least 4.5.
    item.full = tween->FullDuration();
    item.tween = std::move(tween);
    duration = std::max(duration, start + item.full);
    lastInsert = start;
    Insert(std::move(item));
}

void SequenceCore::AddCallback(double start, std::function<void()> fn) {
    Item item;
    item.start = start;
    item.callback = std::move(fn);
    // lastInsert is left alone, so it still refers to the last tween added, not to the callback.
    duration = std::max(duration, start);
    Insert(std::move(item));
}

void SequenceCore::Prepend(double seconds) {
    // Equal shifts keep the items sorted, so no reinsertion is needed.
    for (Item& it : items_) it.start += seconds;
    duration += seconds;
    lastInsert += seconds;
}

void SequenceCore::KillChildren() {
    for (Item& it : items_)
        if (it.tween) it.tween->KillNow();
}

void SequenceCore::Apply(double loopPos, int loop, double prevPos, bool stepping) {
    bool backward = loopType == LoopType::Yoyo && loop % 2 == 1;
    if (stepping && !backward && prevPos <= loopPos) {
        StepTo(prevPos, loopPos);
        return;
    }
    // Played backwards or jumped to: the state is shown without the nested callbacks.
    RenderAt(backward ? duration - loopPos : loopPos);
}

void SequenceCore::BeginLoop(int loop) {
    bool backward = loopType == LoopType::Yoyo && loop % 2 == 1;
    // Parts return to their start and callbacks are armed again for the new pass. A backward loop
    // begins where the forward one ended and needs no reset.
    if (!backward) RenderAt(0);
}

void SequenceCore::StepTo(double from, double to) {
    // Advances in pieces that end where a part starts or ends, so the parts' callbacks run
    // in the order of their times even when one step covers several.
    double t = from;
    while (true) {
        // For tweens at 0 to 1 and 1 to 2, a step from 0.5 to 1.5 is cut at 1: the first finishes
        // and the second starts there, then the second moves on to 1.5.
        double next = to;
        for (const Item& it : items_) {
            if (it.start > t + kTimeEpsilon && it.start < next) next = it.start;
            double end = it.start + it.full;
            if (it.tween && end > t + kTimeEpsilon && end < next) next = end;
        }
        for (Item& it : items_) {
            if (it.start > next + kTimeEpsilon) break;
            if (!it.tween) {
                if (!it.fired) {
                    it.fired = true;
                    Fire(it.callback);
                    if (Dead()) return;
                }
                continue;
            }
            TweenCore& child = *it.tween;
            if (child.complete) continue;
            double local = std::clamp(next - it.start, 0.0, it.full);
            // The child gets the difference between where it should be and where it is, not the
            // raw step, so it stays in line with the sequence's clock.
            child.Advance(std::max(0.0, local - child.FullElapsed()));
            if (Dead()) return;
        }
        if (next >= to) break;
        t = next;
    }
}

void SequenceCore::RenderAt(double time) {
    // Parts not reached go back to their start, latest first, so where parts share a value
    // the earliest one's start shows; then the reached parts in order.
    for (size_t i = items_.size(); i-- > 0;) {
        Item& it = items_[i];
        if (it.start <= time + kTimeEpsilon) continue;
        if (!it.tween) {
            // Parts that have not been initialised are skipped: RenderFull(0) on one without a
            // delay would read its start value too early.
            it.fired = false;
        } else if (it.tween->initialised) {
            it.tween->RenderFull(0);
            if (Dead()) return;
        }
    }
    for (Item& it : items_) {
        if (it.start > time + kTimeEpsilon) break;
        if (!it.tween) {
            // A callback exactly at `time` stays armed, so one at 0 still fires in the first step
            // after BeginLoop.
            it.fired = it.start < time - kTimeEpsilon;
            continue;
        }
        it.tween->RenderFull(std::clamp(time - it.start, 0.0, it.full));
        if (Dead()) return;
    }
}

}  // namespace eng::detail

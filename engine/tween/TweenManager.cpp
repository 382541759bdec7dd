/*
 * Keeps one world's tweens in a single list and advances them from its Update hook, then uses an
 * end-of-frame hook to tell the world when it is needed again. The bulk calls by target or id
 * share ForEach, which, like Tick, walks the list by index up to the size it had at the start.
 * Callbacks may add tweens or start another pass meanwhile, so erasing is left to Compact once
 * busy_ is back at zero.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/tween/TweenCore.h"

namespace eng {

using detail::TweenCore;

namespace {
// Keeps the manager from freeing tweens while a pass over them is under way.
struct BusyScope {
    explicit BusyScope(int& n) : count(n) { ++count; }
    ~BusyScope() { --count; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    int& count;
};

// A tween whose target is gone is killed without completing, since completing would write to that
// target.
void KillOne(TweenCore& c, bool complete) {
    if (complete && !c.TargetsLost()) c.CompleteNow();
    c.KillNow();
}
}  // namespace

TweenManager::TweenManager(World& world) : world_(world) {
    hook_ = world_.AddHook(FramePhase::Update, [this] { Tick(); });
    // At the end of the frame, after whatever started, paused or killed tweens.
    paceHook_ = world_.AddHook(FramePhase::EndOfFrame, [this] { AskForFrames(); });
}

TweenManager::~TweenManager() {
    // Both hooks capture this, so they must go before the manager does.
    world_.RemoveHook(hook_);
    world_.RemoveHook(paceHook_);
}

void TweenManager::AskForFrames() const {
    const FrameTime& ft = world_.time();
    for (const auto& c : tweens_) {
        // Paused, finished or zero-speed tweens need no frames, so they don't keep the world
        // awake.
        if (c->killed || c->parent || !c->playing || c->complete || c->timeScale <= 0) continue;
        double delayLeft = c->delay - c->delayElapsed;
        if (delayLeft <= 0) {
            world_.RequestFrame();
            return;
        }
        // The delay runs at the tween's own speed: 1.5 s left at timeScale 0.5 is a wait of 3 s on
        // the clock the tween follows.
        double wait = delayLeft / c->timeScale;
        if (c->unscaled)
            world_.WakeAt(ft.unscaledTime + wait, World::TimeBase::Unscaled);
        else
            world_.WakeAt(ft.time + wait, World::TimeBase::Game);
    }
}

TweenManager& TweenManager::Of(World& world) {
    return world.Extension<TweenManager>();
}

TweenManager* TweenManager::Current() {
    World* w = World::Current();
    return w ? &Of(*w) : nullptr;
}

void TweenManager::Adopt(const std::shared_ptr<TweenCore>& core) {
    core->manager = this;
    core->bornFrame = world_.time().frameCount;
    core->bornInFrame = world_.inFrame();
    tweens_.push_back(core);
}

void TweenManager::Tick() {
    {
        BusyScope busy(busy_);
        const FrameTime& ft = world_.time();
        // Tweens made by callbacks during the pass are left for the next frame.
        const size_t count = tweens_.size();
        // Indexing, not iterators, because a callback may adopt a tween and reallocate the vector.
        // The raw pointer stays good, as nothing is erased while busy_ is above zero.
        for (size_t i = 0; i < count; ++i) {
            TweenCore* c = tweens_[i].get();
            if (c->killed || c->parent) continue;
            if (c->bornInFrame) {
                if (c->bornFrame == ft.frameCount) continue;
                c->bornInFrame = false;
            }
            // Tested before the playing check, so paused and finished tweens also go when their
            // target does.
            if (c->TargetsLost()) {
                c->KillNow();
                continue;
            }
            if (!c->playing || c->complete) continue;
            double dt = static_cast<double>(c->unscaled ? ft.unscaledDeltaTime : ft.deltaTime) *
                        c->timeScale;
            // An exception from one tween ends that tween alone; the rest of the pass goes on.
            try {
                c->Advance(dt);
            } catch (const std::exception& e) {
                Log::Error(std::string("tween failed: ") + e.what());
                c->KillNow();
            } catch (...) {
                Log::Error("tween failed");
                c->KillNow();
            }
            if (!c->killed && c->complete && c->autoKill) c->KillNow();
        }
    }
    // Must follow the scope above: while busy_ still counts this pass, Compact would return at
    // once.
    Compact();
}

void TweenManager::Compact() {
    if (busy_ > 0) return;
    // A tween with a parent is owned by its sequence's item, so dropping it here doesn't free it.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& c) {
        return c->killed || c->parent != nullptr;
    });
}

template <class Match, class Act>
int TweenManager::ForEach(Match match, Act act) {
    int n = 0;
    {
        BusyScope busy(busy_);
        const size_t count = tweens_.size();
        for (size_t i = 0; i < count; ++i) {
            // Copied rather than referenced, since act may run callbacks that grow tweens_ and
            // move its elements.
            std::shared_ptr<TweenCore> c = tweens_[i];
            if (c->killed || c->parent || !match(*c)) continue;
            act(*c);
            ++n;
        }
    }
    Compact();
    return n;
}

int TweenManager::KillTarget(ObjectId target, bool complete) {
    if (target.IsNull()) return 0;
    return ForEach([&](const TweenCore& c) { return c.HasTarget() && c.TargetId() == target; },
                   [&](TweenCore& c) { KillOne(c, complete); });
}

int TweenManager::KillId(int id, bool complete) {
    return ForEach([&](const TweenCore& c) { return c.hasIntId && c.intId == id; },
                   [&](TweenCore& c) { KillOne(c, complete); });
}

int TweenManager::KillId(std::string_view id, bool complete) {
    return ForEach([&](const TweenCore& c) { return c.hasStringId && c.stringId == id; },
                   [&](TweenCore& c) { KillOne(c, complete); });
}

int TweenManager::KillAll(bool complete) {
    return ForEach([](const TweenCore&) { return true; },
                   [&](TweenCore& c) { KillOne(c, complete); });
}

namespace {
// Unlike KillOne, this leaves a tween alive when autoKill is off or when it is still not complete
// after the jump, as an endless one can be.
void CompleteOne(TweenCore& c) {
    if (c.TargetsLost()) {
        c.KillNow();
        return;
    }
    c.CompleteNow();
    if (!c.killed && c.complete && c.autoKill) c.KillNow();
}
}  // namespace

int TweenManager::CompleteTarget(ObjectId target) {
    if (target.IsNull()) return 0;
    // Finished tweens that were kept are left out, so they are neither completed again nor
    // counted.
    return ForEach(
        [&](const TweenCore& c) { return c.HasTarget() && c.TargetId() == target && !c.complete; },
        CompleteOne);
}

int TweenManager::CompleteId(int id) {
    return ForEach([&](const TweenCore& c) { return c.hasIntId && c.intId == id && !c.complete; },
                   CompleteOne);
}

int TweenManager::PauseTarget(ObjectId target) {
    if (target.IsNull()) return 0;
    return ForEach([&](const TweenCore& c) { return c.HasTarget() && c.TargetId() == target; },
                   [](TweenCore& c) { c.playing = false; });
}

int TweenManager::PlayTarget(ObjectId target) {
    if (target.IsNull()) return 0;
    return ForEach([&](const TweenCore& c) { return c.HasTarget() && c.TargetId() == target; },
                   [](TweenCore& c) {
                       // A finished tween stays as it is but still counts in the result.
                       if (!c.complete) c.playing = true;
                   });
}

// Paused tweens and those waiting in their delay count as tweening.
bool TweenManager::IsTweening(ObjectId target) const {
    if (target.IsNull()) return false;
    for (const auto& c : tweens_)
        if (!c->killed && !c->parent && !c->complete && c->HasTarget() && c->TargetId() == target)
            return true;
    return false;
}

// Includes paused tweens and finished ones kept with autoKill off; a sequence counts as one.
int TweenManager::ActiveCount() const {
    int n = 0;
    for (const auto& c : tweens_)
        if (!c->killed && !c->parent) ++n;
    return n;
}

}  // namespace eng

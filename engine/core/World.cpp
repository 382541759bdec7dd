/*
 * Drives frames and owns the objects, scripts, routines and hooks they run. RunFrame puts its
 * world in g_current, through which the free functions here read the clocks, then walks the
 * script, routine and hook lists by index, because a callback may append to them. Destruction
 * takes two steps: MarkDestroy flags a tree and stops its routines, and FlushDestroyed later makes
 * the calls and frees the memory. Stopped routines are likewise only flagged until CompactRoutines
 * may free them. What a frame asks of the next is gathered as it runs and read by
 * SecondsToNextFrame.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "engine/log/Log.h"

namespace eng {
namespace {
World* g_current = nullptr;
// Infinity works as "nothing due": std::min in WakeAt replaces it with the first finite time
// given.
constexpr double kNever = std::numeric_limits<double>::infinity();
// 2024-01-01 00:00:00 UTC: a fixed start for worlds made without a wall clock.
constexpr int64_t kDefaultStartMicros = 1704067200LL * 1000000;
}  // namespace

namespace detail {
// Keeps double precision, unlike Time::time(). Without a current world it gives 0 instead of
// dereferencing null.
double NowGameSeconds() {
    return g_current ? g_current->time().time : 0;
}
double NowRealSeconds() {
    return g_current ? g_current->time().realtimeSinceStartup : 0;
}
int NowFrame() {
    return g_current ? g_current->time().frameCount : 0;
}
bool InEndPhase() {
    return g_current && g_current->inEndPhase();
}
}  // namespace detail

// Runs inside the coroutine's own handler, so the bare throw below gets the active exception back
// for its message. Swallowing it keeps it from leaving h.resume(); Drive learns of the failure
// from the flag.
void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed");
    }
}

World::World() : World(Options{}) {}

World::World(Options options) {
    Init(std::move(options));
}

// A null option gets its default here, so the clock and store pointers are set from now on. The
// first frame's delta counts from the clock reading taken here, not from the clock's zero.
void World::Init(Options options) {
    realClock_ =
        options.realClock ? std::move(options.realClock) : std::make_unique<ManualRealClock>();
    wallClock_ = options.wallClock ? std::move(options.wallClock)
                                   : std::make_unique<ManualWallClock>(kDefaultStartMicros, 0);
    prefs_ = options.prefs ? std::move(options.prefs) : std::make_unique<Prefs>();
    random_.Seed(options.seed);
    lastReal_ = realClock_->Now();
    time_.realtimeSinceStartup = 0;
    // A second world does not take over from the first; that needs MakeCurrent, or one of the
    // calls that switch for their duration.
    if (!g_current) g_current = this;
}

// Becomes current so that OnDisable and OnDestroy reach this world and not another. Objects are
// cleared by hand because members die in reverse order of declaration, which would destroy
// extensions_ before objects_. The store commits after the destroy calls, so their writes are
// included.
World::~World() {
    World* previous = g_current;
    g_current = this;
    // Every object gets its disable and destroy calls, then all are freed.
    for (auto& o : objects_)
        if (o && !o->transform()->parent()) MarkDestroy(o.get());
    FlushDestroyed();
    objects_.clear();
    if (prefs_) prefs_->Commit();
    g_current = previous == this ? nullptr : previous;
}

World* World::Current() {
    return g_current;
}
void World::MakeCurrent() {
    g_current = this;
}

// Null when the world runs on another kind of clock; Step relies on this to refuse such a world.
ManualRealClock* World::manualClock() const {
    return dynamic_cast<ManualRealClock*>(realClock_.get());
}
ManualWallClock* World::manualWallClock() const {
    return dynamic_cast<ManualWallClock*>(wallClock_.get());
}

// The old store commits before it is let go, so its unsaved changes are not lost. Null installs a
// fresh default store, which keeps prefs() valid.
void World::SetPrefs(std::unique_ptr<Prefs> prefs) {
    if (prefs_) prefs_->Commit();
    prefs_ = prefs ? std::move(prefs) : std::make_unique<Prefs>();
}

void World::SetWallClock(std::unique_ptr<IWallClock> clock) {
    if (clock) wallClock_ = std::move(clock);
}

// With a real clock this logs an error and runs no frame. The wall clock moves along only if it is
// manual too.
void World::Step(double seconds) {
    ManualRealClock* c = manualClock();
    if (!c) {
        Log::Error("World::Step needs the manual real-time clock");
        return;
    }
    c->Advance(seconds);
    if (ManualWallClock* w = manualWallClock()) w->AdvanceSeconds(seconds);
    RunFrame();
}

void World::StepFrames(int frames, double seconds) {
    for (int i = 0; i < frames; ++i) Step(seconds);
}

void World::AdvanceClocks() {
    double now = realClock_->Now();
    double realDelta = now - lastReal_;
    // A clock that steps backwards counts as no time passed, so time never runs back.
    if (realDelta < 0) realDelta = 0;
    // Updated even while paused; otherwise the first frame after a pause would get the whole pause
    // as its delta.
    lastReal_ = now;
    time_.realtimeSinceStartup += realDelta;
    ++time_.frameCount;
    if (app_.isPaused) {
        time_.deltaTime = 0;
        time_.unscaledDeltaTime = 0;
        return;
    }
    float unscaled = static_cast<float>(realDelta);
    time_.unscaledDeltaTime = unscaled;
    time_.unscaledTime += unscaled;
    // Only scaled time is clamped. With a 0.5 s frame, a maximum of 1/3 and a scale of 2,
    // unscaledTime grows by 0.5 and game time by about 0.667.
    float clamped = std::min(unscaled, time_.maximumDeltaTime);
    time_.deltaTime = clamped * time_.timeScale;
    time_.time += time_.deltaTime;
}

// An exception from a callback is logged under the label in what and goes no further, so one
// failing script does not end the frame for the rest.
void World::CallSafely(const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " failed");
    }
}

void World::RunFrame() {
    World* previous = g_current;
    g_current = this;
    inFrame_ = true;
    AdvanceClocks();
    // What this frame asks of the next.
    frameStartRevision_ = sceneRevision_;
    // Cleared before any work runs, since this frame answers the earlier requests. Whatever is
    // asked from the next line on counts for the following frame.
    frameRequested_ = false;
    wakeGame_ = wakeUnscaled_ = wakeReal_ = kNever;
    mainThread_.Drain();
    RunHooks(FramePhase::PreUpdate);

    // The count is fixed for both loops below, so a script registered during Start or Update waits
    // for the next frame to get its own Start.
    size_t count = scripts_.size();
    for (size_t i = 0; i < count; ++i) {
        Script* s = scripts_[i];
        if (!s || s->started_ || !s->isActiveAndEnabled()) continue;
        // Set before the call, so a Start that throws is not tried again next frame.
        s->started_ = true;
        CallSafely("Start", [s] { s->Start(); });
    }
    for (size_t i = 0; i < count; ++i) {
        Script* s = scripts_[i];
        // started_ is checked again because a script may have become active after the Start loop
        // passed it; it must get Start before its first Update.
        if (!s || !s->started_ || s->noUpdate_ || !s->isActiveAndEnabled()) continue;
        CallSafely("Update", [s] { s->Update(); });
    }
    RunRoutines(false);
    RunHooks(FramePhase::Update);
    count = scripts_.size();
    for (size_t i = 0; i < count; ++i) {
        Script* s = scripts_[i];
        if (!s || !s->started_ || s->noLateUpdate_ || !s->isActiveAndEnabled()) continue;
        CallSafely("LateUpdate", [s] { s->LateUpdate(); });
    }
    RunHooks(FramePhase::LateUpdate);
    RunHooks(FramePhase::Render);
    // Covers the routine pass and the EndOfFrame hooks. A routine started in this span that waits
    // for the end of the frame gets that of the next frame.
    inEndPhase_ = true;
    RunRoutines(true);
    RunHooks(FramePhase::EndOfFrame);
    inEndPhase_ = false;
    FlushDestroyed();
    prefs_->Commit();
    // Cleared before the pending load, so a LoadScene call made by the build function loads at
    // once instead of waiting for another frame.
    inFrame_ = false;
    if (sceneLoadPending_) DoLoadScene();
    // A world that was current before comes back, even if MakeCurrent was called during the frame.
    // If there was none, this world stays current.
    g_current = previous ? previous : this;
}

void World::SetFocus(bool focus) {
    app_.isFocused = focus;
    auto scripts = scripts_;
    // Handles are taken first because a callback may destroy other scripts or add new ones; each
    // is looked up again just before its call.
    std::vector<Handle<Script>> live;
    for (Script* s : scripts)
        if (s) live.emplace_back(s);
    for (auto& h : live)
        if (Script* s = h.get(); s && s->isActiveAndEnabled())
            CallSafely("OnApplicationFocus", [s, focus] { s->OnApplicationFocus(focus); });
    // Comes after the callbacks, so what scripts store in them is committed too. SetPaused and
    // Quit keep the same order.
    if (!focus) prefs_->Commit();
}

void World::SetPaused(bool paused) {
    app_.isPaused = paused;
    std::vector<Handle<Script>> live;
    for (Script* s : scripts_)
        if (s) live.emplace_back(s);
    for (auto& h : live)
        if (Script* s = h.get(); s && s->isActiveAndEnabled())
            CallSafely("OnApplicationPause", [s, paused] { s->OnApplicationPause(paused); });
    if (paused) prefs_->Commit();
}

void World::Quit() {
    std::vector<Handle<Script>> live;
    for (Script* s : scripts_)
        if (s) live.emplace_back(s);
    for (auto& h : live)
        if (Script* s = h.get(); s && s->isActiveAndEnabled())
            CallSafely("OnApplicationQuit", [s] { s->OnApplicationQuit(); });
    // Only raises the flag; frames go on until the caller acts on it. Scripts still see the old
    // value during OnApplicationQuit.
    app_.quitRequested = true;
    prefs_->Commit();
}

// ---- pacing ----------------------------------------------------------------

void World::WakeAt(double time, TimeBase base) {
    double& slot = base == TimeBase::Game       ? wakeGame_
                   : base == TimeBase::Unscaled ? wakeUnscaled_
                                                : wakeReal_;
    slot = std::min(slot, time);
}

namespace {
// The wait the innermost routine of a chain is in.
const WaitState& LeafWait(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h.promise().wait;
}
}  // namespace

// Works from the clock values of the last frame. Posted work or a pending load answers 0 even
// while paused; otherwise the earliest due time wins, capped by limit.
double World::SecondsToNextFrame(double limit) const {
    if (sceneLoadPending_ || mainThread_.Pending() > 0) return 0;
    // While paused (minimised, hidden) game time stands still, so nothing it drives moves:
    // only real-time waits, posted work and events call for a frame.
    bool running = !app_.isPaused;
    if (running && (frameRequested_ || sceneRevision_ != frameStartRevision_)) return 0;
    // Due times land a little after the clock reaches them, so that a frame that comes
    // right on time finds them due despite rounding.
    constexpr double kSlack = 0.001;
    double due = limit;
    // Turns a due time on one clock into real seconds from now. At game time 10 and scale 2, a
    // wake at 10.5 gives 0.5 / 2 + 0.001 = 0.251. Times already past give 0.
    auto real = [&](double at, TimeBase base) {
        if (at == kNever) return;
        double seconds = limit;
        if (base == TimeBase::Real) {
            seconds = at - time_.realtimeSinceStartup;
        } else if (base == TimeBase::Unscaled) {
            if (!running) return;
            seconds = at - time_.unscaledTime;
        } else {
            // Game time stands still in both cases, so the wake cannot come; the test also keeps
            // the division below from dividing by zero.
            if (!running || time_.timeScale <= 0) return;
            seconds = (at - time_.time) / time_.timeScale;
        }
        due = std::min(due, std::max(0.0, seconds + kSlack));
    };
    real(wakeGame_, TimeBase::Game);
    real(wakeUnscaled_, TimeBase::Unscaled);
    real(wakeReal_, TimeBase::Real);
    // Routines never call WakeAt for their waits, so these are read straight from the innermost
    // routine, the one that holds up its chain.
    for (const RoutineEntry& e : routines_) {
        if (e.stopped || !e.handle) continue;
        const WaitState& w = LeafWait(e.handle);
        if (w.kind == WaitKind::GameSeconds)
            real(w.until, TimeBase::Game);
        else if (w.kind == WaitKind::RealSeconds)
            real(w.until, TimeBase::Real);
        else if (running)
            return 0;  // the next frame, the end of one, or a condition to poll
    }
    return std::max(0.0, due);
}

// ---- objects ---------------------------------------------------------------

void World::AddObject(std::unique_ptr<GameObject> object) {
    objects_.push_back(std::move(object));
}

// The list holds plain pointers, while the object's component list owns the script. A freed script
// must therefore have its slot set to null.
void World::RegisterScript(Script* s) {
    scripts_.push_back(s);
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o && !o->IsDestroying() && !o->transform()->parent()) out.push_back(o.get());
    return out;
}

// A plain name matches at any depth, first in order of creation. With a slash the first part must
// be a root: "ui/panel/ok" looks for a root "ui", then "panel/ok" beneath it. If that fails,
// another root of the same name is tried.
GameObject* World::FindActive(std::string_view nameOrPath) const {
    auto slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    for (auto& o : objects_) {
        if (!o || o->IsDestroying() || !o->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) {
            if (o->name() == first) return o.get();
        } else if (!o->transform()->parent() && o->name() == first) {
            Transform* t = o->transform()->Find(nameOrPath.substr(slash + 1));
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
    }
    return nullptr;
}

// Flags the whole subtree but queues only its top, since FreeObject descends to the children. A
// second call on a flagged object does nothing.
void World::MarkDestroy(GameObject* object) {
    if (object->IsDestroying()) return;
    NoteSceneChange();
    NoteStructureChange();
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroying_ = true;
        for (Script* s : g->GetComponents<Script>()) StopRoutinesOf(s);
        for (Transform* c : g->transform()->children()) stack.push_back(c->gameObject());
    }
    pendingDestroy_.push_back(object);
}

void World::MarkDestroy(Component* component) {
    if (component->IsDestroying()) return;
    NoteSceneChange();
    NoteStructureChange();
    component->destroying_ = true;
    if (auto* s = dynamic_cast<Script*>(component)) StopRoutinesOf(s);
    pendingComponentDestroy_.push_back(component);
}

// Parents get their calls before their children. enabledCalled_ is cleared before OnDisable so the
// call is not repeated, and a script whose awoken_ is false gets no OnDestroy. The child list is
// copied because callbacks may change it.
void World::DisableAndDestroyCalls(GameObject* object) {
    for (auto& c : object->components_) {
        auto* s = dynamic_cast<Script*>(c.get());
        if (!s) continue;
        if (s->enabledCalled_) {
            s->enabledCalled_ = false;
            CallSafely("OnDisable", [s] { s->OnDisable(); });
        }
        if (s->awoken_) CallSafely("OnDestroy", [s] { s->OnDestroy(); });
    }
    auto kids = object->transform()->children();
    for (Transform* c : kids) DisableAndDestroyCalls(c->gameObject());
}

void World::FreeObject(GameObject* object) {
    // Children first, so no transform outlives its parent's list.
    auto kids = object->transform()->children();
    for (Transform* c : kids) FreeObject(c->gameObject());
    for (auto& c : object->components_)
        if (auto* s = dynamic_cast<Script*>(c.get()))
            std::replace(scripts_.begin(), scripts_.end(), s, static_cast<Script*>(nullptr));
    // The slot is left null, not erased, so freeing children does not shift the list;
    // FlushDestroyed removes the empty slots at the end.
    for (auto& o : objects_)
        if (o.get() == object) {
            o.reset();
            break;
        }
}

void World::FlushDestroyed() {
    // Stopped routines go first, so destructors of their locals run while the objects about to be
    // freed still exist.
    CompactRoutines();
    bool freedAny = false;
    // Destroy calls may destroy more; loop until nothing is pending.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        // The batch is moved out so that callbacks can queue more without touching the list being
        // walked. The new entries are taken by the next round of the loop.
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (Component* c : comps) {
            GameObject* owner = c->gameObject();
            if (!owner || owner->IsDestroying()) continue;  // goes with its object
            if (auto* s = dynamic_cast<Script*>(c)) {
                if (s->enabledCalled_) {
                    s->enabledCalled_ = false;
                    CallSafely("OnDisable", [s] { s->OnDisable(); });
                }
                if (s->awoken_) CallSafely("OnDestroy", [s] { s->OnDestroy(); });
                std::replace(scripts_.begin(), scripts_.end(), static_cast<Script*>(s),
                             static_cast<Script*>(nullptr));
            }
            auto& list = owner->components_;
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->get() == c) {
                    list.erase(it);
                    break;
                }
        }
        auto objs = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        // Handles, because freeing one entry can free another that lies beneath it in the tree.
        std::vector<Handle<GameObject>> handles(objs.begin(), objs.end());
        for (auto& h : handles)
            if (GameObject* g = h.get()) DisableAndDestroyCalls(g);
        CompactRoutines();
        for (auto& h : handles)
            if (GameObject* g = h.get()) {
                // A parent that lives on must drop the child from its list before the child is
                // freed.
                if (Transform* p = g->transform()->parent(); p && !p->gameObject()->IsDestroying())
                    g->transform()->DetachFromParent();
                FreeObject(g);
                freedAny = true;
            }
    }
    if (freedAny)
        objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    scripts_.erase(std::remove(scripts_.begin(), scripts_.end(), nullptr), scripts_.end());
}

// ---- scenes ----------------------------------------------------------------

void World::LoadScene(std::string name, std::function<void()> build) {
    pendingSceneName_ = std::move(name);
    pendingSceneBuild_ = std::move(build);
    sceneLoadPending_ = true;
    if (!inFrame_) DoLoadScene();
}

void World::DoLoadScene() {
    sceneLoadPending_ = false;
    World* previous = g_current;
    g_current = this;
    // Only the root's flag counts: a persistent object below a root that is not persistent goes
    // with it.
    for (GameObject* root : RootObjects())
        if (!root->persistent()) MarkDestroy(root);
    FlushDestroyed();
    // Renamed between teardown and build, so OnDestroy still reads the old scene name and the
    // build function reads the new one.
    sceneName_ = std::move(pendingSceneName_);
    // Moved to a local, so a LoadScene call from inside the build can set its own function without
    // overwriting the one running.
    auto build = std::move(pendingSceneBuild_);
    pendingSceneBuild_ = nullptr;
    if (build) CallSafely("scene build", build);
    g_current = previous ? previous : this;
}

// ---- hooks and messages ----------------------------------------------------

World::HookId World::AddHook(FramePhase phase, std::function<void()> hook) {
    HookId id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(hook)});
    return id;
}

// Only empties the entry, so a hook may remove itself or others while RunHooks walks the list. An
// unknown id does nothing.
void World::RemoveHook(HookId id) {
    for (auto& h : hooks_)
        if (h.id == id) h.fn = nullptr;
}

void World::RunHooks(FramePhase phase) {
    // A hook added during this pass lies beyond the count and first runs in a later pass.
    size_t count = hooks_.size();
    for (size_t i = 0; i < count; ++i) {
        if (hooks_[i].phase != phase || !hooks_[i].fn) continue;
        auto fn = hooks_[i].fn;  // the hook may add or remove hooks
        CallSafely("frame hook", fn);
    }
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](const Hook& h) { return !h.fn; }),
                 hooks_.end());
}

// The name is looked up at delivery, not here, so the object may be created or activated in
// between. All enabled scripts on the target get the message, and one that throws counts as not
// having handled it.
void World::SendMessage(std::string objectName, std::string method, std::string argument) {
    mainThread_.Post([this, objectName = std::move(objectName), method = std::move(method),
                      argument = std::move(argument)] {
        GameObject* target = FindActive(objectName);
        if (!target) {
            Log::Warning("SendMessage: no active object named \"" + objectName + "\"");
            return;
        }
        bool handled = false;
        for (Script* s : target->GetComponents<Script>())
            if (s->isActiveAndEnabled()) {
                bool h = false;
                CallSafely("SendMessage", [&] { h = s->OnMessage(method, argument); });
                handled = handled || h;
            }
        if (!handled) Log::Warning("SendMessage: " + objectName + " has no receiver for " + method);
    });
}

// ---- routines --------------------------------------------------------------

namespace {
// Frees from the innermost routine outwards, clearing each child handle so that no promise points
// to a freed frame.
void DestroyChain(Routine::Handle h) {
    if (!h) return;
    DestroyChain(h.promise().child);
    h.promise().child = {};
    h.destroy();
}
}  // namespace

// The entry is listed before the first run, so the routine can already be stopped from its own
// body. Afterwards it is found by id, because nested starts may have reallocated the list. An
// empty routine returns a default id.
RoutineId World::StartRoutine(Script* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    RoutineId id{nextRoutineId_++};
    routines_.push_back({id, Handle<Script>(owner), h, false});
    // Run up to the first wait at once.
    ++resumeDepth_;
    bool done = Drive(h, inEndPhase_);
    --resumeDepth_;
    if (done) {
        for (auto& e : routines_)
            if (e.id == id) e.stopped = true;
    }
    if (resumeDepth_ == 0) CompactRoutines();
    return id;
}

// Flags only, so a routine may stop itself: its frame is still running and is freed later.
void World::StopRoutine(RoutineId id) {
    for (auto& e : routines_)
        if (e.id == id) e.stopped = true;
}

void World::StopRoutinesOf(const Script* owner) {
    for (auto& e : routines_)
        if (e.owner.get() == owner) e.stopped = true;
}

// Nested routines are not counted apart, as only StartRoutine adds entries.
size_t World::RoutineCount() const {
    size_t n = 0;
    for (auto& e : routines_)
        if (!e.stopped) ++n;
    return n;
}

// Destroying a coroutine that is not suspended is undefined behaviour, so nothing is freed while
// one is being resumed. If routine A starts B and B finishes at once, the depth is still 1 and B's
// entry stays until A has returned.
void World::CompactRoutines() {
    if (resumeDepth_ != 0) return;
    auto it = std::remove_if(routines_.begin(), routines_.end(), [](RoutineEntry& e) {
        if (!e.stopped) return false;
        DestroyChain(e.handle);
        e.handle = {};
        return true;
    });
    routines_.erase(it, routines_.end());
}

// The frame test makes a wait last into a later frame: with w.frame 10, NextFrame is over in frame
// 11. EndOfFrame differs: asked for before the end phase it is over in the same frame, asked for
// within it, in the next.
bool World::Ready(const WaitState& w, bool endPhase) const {
    int frame = time_.frameCount;
    switch (w.kind) {
        case WaitKind::None:
            return true;
        case WaitKind::NextFrame:
            return !endPhase && frame > w.frame;
        case WaitKind::GameSeconds:
            return !endPhase && frame > w.frame && time_.time >= w.until;
        case WaitKind::RealSeconds:
            return !endPhase && frame > w.frame && time_.realtimeSinceStartup >= w.until;
        case WaitKind::EndOfFrame:
            return endPhase && (frame > w.frame || !w.inEndPhase);
        case WaitKind::Until:
            return !endPhase && frame > w.frame && (!w.predicate || w.predicate());
    }
    return false;
}

// Resumes h (or the nested routine it waits for) if its wait is over.
// Returns true when h has finished.
bool World::Drive(Routine::Handle h, bool endPhase) {
    auto& p = h.promise();
    if (p.child) {
        // Only the innermost routine tests its wait. When it finishes, its parent goes on in this
        // same call, with no frame lost in between.
        if (!Drive(p.child, endPhase)) return false;
        DestroyChain(p.child);
        p.child = {};
    } else if (!Ready(p.wait, endPhase)) {
        return false;
    }
    while (true) {
        p.wait = {};
        h.resume();
        // A failed routine counts as finished, so a parent waiting for it is resumed.
        if (h.done() || p.failed) return true;
        if (!p.child) {
            if (p.wait.kind == WaitKind::EndOfFrame) p.wait.inEndPhase = endPhase;
            return false;
        }
        // A nested routine starts at once.
        if (!Drive(p.child, endPhase)) return false;
        DestroyChain(p.child);
        p.child = {};
    }
}

void World::RunRoutines(bool endPhase) {
    size_t count = routines_.size();
    ++resumeDepth_;
    for (size_t i = 0; i < count; ++i) {
        if (routines_[i].stopped) continue;
        Script* owner = routines_[i].owner.get();
        if (!owner || !owner->isActiveAndEnabled()) {
            // A routine whose owner is gone or inactive is stopped for good; enabling the owner
            // again does not resume it.
            routines_[i].stopped = true;
            continue;
        }
        // Copied out because Drive may start routines and reallocate the list.
        Routine::Handle h = routines_[i].handle;
        if (Drive(h, endPhase)) routines_[i].stopped = true;
    }
    --resumeDepth_;
    CompactRoutines();
}

// ---- Time ------------------------------------------------------------------

namespace Time {
// Float loses precision as time grows: at 131072 s, about 36 hours, neighbouring values lie 1/64 s
// apart.
float time() {
    return g_current ? static_cast<float>(g_current->time().time) : 0.0f;
}
float deltaTime() {
    return g_current ? g_current->time().deltaTime : 0.0f;
}
float unscaledTime() {
    return g_current ? static_cast<float>(g_current->time().unscaledTime) : 0.0f;
}
float unscaledDeltaTime() {
    return g_current ? g_current->time().unscaledDeltaTime : 0.0f;
}
double realtimeSinceStartup() {
    return g_current ? g_current->time().realtimeSinceStartup : 0.0;
}
// Defaults to 1, not 0, so code without a world sees normal speed.
float timeScale() {
    return g_current ? g_current->time().timeScale : 1.0f;
}
void SetTimeScale(float scale) {
    if (g_current) g_current->SetTimeScale(scale);
}
int frameCount() {
    return g_current ? g_current->time().frameCount : 0;
}
}  // namespace Time

}  // namespace eng

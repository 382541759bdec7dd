#pragma once
// The world: the scene tree, the frame driver and the per-run services (clocks,
// random source, app facts, preference store, built-in resources, main-thread queue).
// One world is current at a time; game code reaches it through World::Current().
//
// One frame, in order:
//   1. clocks advance (game time stands still while paused), main-thread work runs
//   2. PreUpdate hooks (input, asset polling)
//   3. Start of scripts not yet started, then Update of every active script
//   4. routines waiting for a frame, seconds or a condition
//   5. Update hooks (tweens, timers' own scripts run in step 3)
//   6. LateUpdate of scripts, then LateUpdate hooks (layout, canvases)
//   7. Render hooks, then routines waiting for the end of the frame, then EndOfFrame hooks
//   8. objects marked for destroy are freed; the preference store commits; a requested
//      scene load happens
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/BuiltinResources.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/storage/Prefs.h"

namespace eng {

struct FrameTime {
    double time = 0;          // scaled game seconds since start
    float deltaTime = 0;      // scaled seconds of this frame
    double unscaledTime = 0;  // game seconds without scale (still stands while paused)
    float unscaledDeltaTime = 0;
    double realtimeSinceStartup = 0;  // real seconds, also while paused
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long frame advances game time at most this much
    int frameCount = 0;
};

enum class FramePhase { PreUpdate, Update, LateUpdate, Render, EndOfFrame };

// Per-world state of a platform piece (the UI's canvas and layout registry, the event
// system): made on first use through World::Extension<T>() and destroyed with the world,
// after its objects. T is constructed from the World&.
class WorldExtension {
public:
    virtual ~WorldExtension() = default;
};

class World {
public:
    struct Options {
        std::unique_ptr<IRealClock> realClock;  // default: a manual clock
        std::unique_ptr<IWallClock> wallClock;  // default: a manual clock at 2024-01-01 00:00 UTC
        std::unique_ptr<Prefs> prefs;           // default: in memory
        uint64_t seed = 1;
    };

    World();
    explicit World(Options options);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();
    void MakeCurrent();

    // Runs one frame on the real-time clock.
    void RunFrame();
    // Advances the manual real-time clock (and with it a manual wall clock) and runs a frame.
    void Step(double seconds = 1.0 / 60.0);
    // Steps `frames` frames of `seconds` each.
    void StepFrames(int frames, double seconds = 1.0 / 60.0);
    ManualRealClock* manualClock() const;
    ManualWallClock* manualWallClock() const;

    const FrameTime& time() const { return time_; }
    void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
    bool inFrame() const { return inFrame_; }
    bool inEndPhase() const { return inEndPhase_; }

    Random& random() { return random_; }
    Application& app() { return app_; }
    Prefs& prefs() { return *prefs_; }
    void SetPrefs(std::unique_ptr<Prefs> prefs);
    BuiltinResources& resources() { return resources_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    IRealClock& realClock() const { return *realClock_; }
    IWallClock& wallClock() const { return *wallClock_; }
    void SetWallClock(std::unique_ptr<IWallClock> clock);

    // App state from the window or the phone. Focus loss and pause commit the store at once.
    void SetFocus(bool focus);
    void SetPaused(bool paused);
    // Sends quit to every script and commits the store.
    void Quit();

    // Replaces every object not kept across loads with what `build` makes. Inside a frame
    // the load happens at the end of that frame.
    void LoadScene(std::string name, std::function<void()> build);
    const std::string& sceneName() const { return sceneName_; }

    std::vector<GameObject*> RootObjects() const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (!o || o->IsDestroying()) continue;
            if (!includeInactive && !o->activeInHierarchy()) continue;
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    GameObject* FindActive(std::string_view nameOrPath) const;
    size_t ObjectCount() const { return objects_.size(); }

    using HookId = uint64_t;
    HookId AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(HookId id);

    // A message to the scripts of a named active object, by method name. Safe from any
    // thread: it is delivered on the main thread at the start of the next frame.
    void SendMessage(std::string objectName, std::string method, std::string argument);

    // Frees what is marked for destroy now (the end-of-frame point; tests may call it).
    void FlushDestroyed();

    // Counts changes to the scene's tree (parents, order, activity, components, transforms,
    // destroys) and whatever else a drawing system reports, so a frame where nothing moved
    // can be told apart at no cost.
    uint64_t sceneRevision() const { return sceneRevision_; }
    void NoteSceneChange() { ++sceneRevision_; }
    // Counts changes to the tree's structure: activity, parents, components, what is
    // enabled. Answers that only these change (what is active in the hierarchy, which canvas
    // a graphic is under) are kept between them.
    uint64_t structureRevision() const { return structureRevision_; }
    void NoteStructureChange() { ++structureRevision_; }

    // ---- when the next frame is wanted, for a window that sleeps between frames ----
    // What asks for the next frame is gathered during a frame and read after it: a scene
    // change, a request, a due time, a routine's wait, posted work, a scene to load.
    enum class TimeBase { Game, Unscaled, Real };
    // Something moves or polls: the next frame is wanted at the frame rate.
    void RequestFrame() { frameRequested_ = true; }
    // Something is due at `time` on `base` (as time() counts it): the next frame is wanted
    // by then. A game time never comes while paused or at time scale 0.
    void WakeAt(double time, TimeBase base);
    // Real seconds from this frame's start until the next frame is wanted: 0 when this
    // frame changed the scene or anything asked for the next frame, else the earliest due
    // time, at most `limit`.
    double SecondsToNextFrame(double limit) const;

    template <class T>
    T& Extension() {
        static_assert(std::is_base_of_v<WorldExtension, T>);
        if (T* found = FindExtension<T>()) return *found;
        auto made = std::make_unique<T>(*this);
        T* raw = made.get();
        extensions_.push_back({ExtensionKey<T>(), std::move(made)});
        return *raw;
    }
    template <class T>
    T* FindExtension() const {
        for (auto& e : extensions_)
            if (e.key == ExtensionKey<T>()) return static_cast<T*>(e.extension.get());
        return nullptr;
    }

    // Routine plumbing for Script.
    RoutineId StartRoutine(Script* owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Script* owner);
    size_t RoutineCount() const;

private:
    friend class GameObject;
    friend class Script;
    template <class T>
    static const void* ExtensionKey() {
        static const char key = 0;
        return &key;
    }
    void Init(Options options);
    void AddObject(std::unique_ptr<GameObject> object);
    void RegisterScript(Script* s);
    void MarkDestroy(GameObject* object);
    void MarkDestroy(Component* component);
    void CallSafely(const char* what, const std::function<void()>& fn);
    void RunHooks(FramePhase phase);
    void RunRoutines(bool endPhase);
    bool Drive(Routine::Handle h, bool endPhase);
    bool Ready(const WaitState& w, bool endPhase) const;
    void CompactRoutines();
    void FreeObject(GameObject* object);
    void DisableAndDestroyCalls(GameObject* object);
    void DoLoadScene();
    void AdvanceClocks();

    std::unique_ptr<IRealClock> realClock_;
    std::unique_ptr<IWallClock> wallClock_;
    std::unique_ptr<Prefs> prefs_;
    Random random_;
    Application app_;
    BuiltinResources resources_;
    MainThreadQueue mainThread_;
    FrameTime time_;
    double lastReal_ = 0;
    bool inFrame_ = false;
    bool inEndPhase_ = false;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Script*> scripts_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;

    struct RoutineEntry {
        RoutineId id;
        Handle<Script> owner;
        Routine::Handle handle;
        bool stopped = false;
    };
    std::vector<RoutineEntry> routines_;
    uint64_t nextRoutineId_ = 1;
    int resumeDepth_ = 0;
    uint64_t sceneRevision_ = 1;
    uint64_t structureRevision_ = 1;
    uint64_t frameStartRevision_ = 0;  // the scene revision when the last frame began
    bool frameRequested_ = true;
    // The earliest due time on each clock (infinity: nothing due).
    double wakeGame_ = HUGE_VAL, wakeUnscaled_ = HUGE_VAL, wakeReal_ = HUGE_VAL;

    struct Hook {
        HookId id;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
    HookId nextHookId_ = 1;

    struct ExtensionEntry {
        const void* key;
        std::unique_ptr<WorldExtension> extension;
    };
    std::vector<ExtensionEntry> extensions_;

    std::string sceneName_;
    std::string pendingSceneName_;
    std::function<void()> pendingSceneBuild_;
    bool sceneLoadPending_ = false;
};

// Short reads of the current world's clocks for game code.
namespace Time {
float time();
float deltaTime();
float unscaledTime();
float unscaledDeltaTime();
double realtimeSinceStartup();
float timeScale();
void SetTimeScale(float scale);
int frameCount();
}  // namespace Time

}  // namespace eng

/*
 * Pins down how a tween's life ends: by running out, by explicit calls, from inside a callback,
 * through the loss of its target, or with its world. Tests attach callbacks that log a name and
 * the current frame, step the world by fixed times, then compare the log, the tweened value and
 * IsActive(). An entry such as "kill@2" therefore checks both the order of the callbacks and the
 * frame they ran in. Frame numbers count from the creation of the world, so an added or removed
 * Step shifts the expected entries after it. The last tests cover refused sequence edits and
 * throwing callbacks, which show up in the captured log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/LogCapture.h"

using namespace eng;

namespace {

class TweenLifetime : public tweentest::TweenWorld {
protected:
    // Records the end-of-life callbacks by name.
    Tween Watched(Tween t) {
        return t.OnStepComplete(Note("step")).OnComplete(Note("complete")).OnKill(Note("kill"));
    }
};

TEST_F(TweenLifetime, CompletionAndKillCallbacks) {
    // The first frame takes x to 0.2; act then runs between frames, so whatever it triggers is
    // still stamped with frame 1. Running out instead takes four more frames: 5 x 0.1 s = 0.5 s,
    // hence "@5".
    struct Case {
        const char* name;
        std::function<void(Tween&)> act;  // after one 0.1 s frame of a 0.5 s tween
        Events expected;
        float x;
        bool active;
    };
    const Case cases[] = {
        {"runs out",
         [this](Tween&) { StepFrames(4, 0.1); },
         {"step@5", "complete@5", "kill@5"},
         1,
         false},
        {"Kill", [](Tween& t) { t.Kill(); }, {"kill@1"}, 0.2f, false},
        {"Kill(complete)",
         [](Tween& t) { t.Kill(true); },
         {"step@1", "complete@1", "kill@1"},
         1,
         false},
        {"Complete", [](Tween& t) { t.Complete(); }, {"step@1", "complete@1", "kill@1"}, 1, false},
        {"Complete, no auto-kill",
         [](Tween& t) {
             // Without auto-kill a completed tween stays active and no "kill" is recorded.
             t.SetAutoKill(false);
             t.Complete();
         },
         {"step@1", "complete@1"},
         1,
         true},
        {"Goto the end", [](Tween& t) { t.Goto(5); }, {"kill@1"}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x = 0;
        events.clear();
        // A new world restarts the frame count, which lets every case expect "@1" for its first
        // frame, and leaves the previous case's tweens behind.
        world = std::make_unique<World>();
        world->MakeCurrent();
        Tween t = Watched(ToX(1, 0.5f));
        Step(0.1);
        c.act(t);
        // Compared before the next frame: Kill, Complete and Goto take effect and run their
        // callbacks at the call. Goto(5) lies past the 0.5 s end, so it writes the end value and
        // kills, but reports neither a step nor a completion.
        EXPECT_EQ(events, c.expected);
        EXPECT_NEAR(x, c.x, 1e-4);
        EXPECT_EQ(t.IsActive(), c.active);
        StepFrames(5, 0.1);  // nothing more happens
        EXPECT_EQ(events, c.expected);
        EXPECT_NEAR(x, c.x, 1e-4);
    }
}

TEST_F(TweenLifetime, KillByTargetAndId) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    float y = 0, z = 0;
    // Four tweens overlap on purpose: x has id 7 and target a, y has id "fade" and target a, z has
    // id 7 and target b, and the last one targets a's transform. Each kill below must pick out one
    // of them by its count.
    ToX(1, 1).SetId(7).SetTarget(a);
    Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f, a).SetId("fade");
    Tweens::To([&] { return z; }, [&](float v) { z = v; }, 1.0f, 1.0f, b).SetId(7);
    Tween onTransform = Tweens::MoveLocal(a->transform(), {5, 0, 0}, 1);
    Step(0.1);

    EXPECT_TRUE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::KillId("fade"), 1);
    // Only x is counted, since y, the other tween on a, went with "fade" just before.
    EXPECT_EQ(Tweens::KillTarget(a, true), 1);  // the object only, not its transform
    EXPECT_EQ(x, 1);                            // completed on the way out
    EXPECT_EQ(Tweens::KillId(7), 1);            // only b's is left with id 7
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(onTransform.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    // y and z run on the default ease, so their stopped values are remembered rather than worked
    // out.
    float yNow = y, zNow = z;
    Step(0.1);
    EXPECT_EQ(y, yNow);
    EXPECT_EQ(z, zNow);
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenLifetime, CompleteAndPauseByTarget) {
    GameObject* a = GameObject::Create("a");
    ToX(1, 1, a).OnComplete(Note("complete"));
    Step(0.1);
    // Frame 2 passes while paused and adds nothing, so frame 3 brings x to 0.2 and not 0.3.
    // CompleteTarget then writes the end value at the call, still within frame 3.
    EXPECT_EQ(Tweens::PauseTarget(a), 1);
    Step(0.1);
    EXPECT_NEAR(x, 0.1f, 1e-4);
    EXPECT_EQ(Tweens::PlayTarget(a), 1);
    Step(0.1);
    EXPECT_NEAR(x, 0.2f, 1e-4);
    EXPECT_EQ(Tweens::CompleteTarget(a), 1);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(events, (Events{"complete@3"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenLifetime, KilledFromInsideItsOwnCallbacks) {
    int updates = 0;
    // Declared before it is assigned, because the lambda captures the variable by reference and
    // must find the finished handle in it when it runs.
    Tween t;
    t = Watched(ToX(1, 0.5f)).OnUpdate([&] {
        ++updates;
        t.Kill();
    });
    StepFrames(3, 0.1);
    // OnUpdate runs after the frame's write, so one write has happened by the time of the kill.
    // Neither "step" nor "complete" may follow.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(events, (Events{"kill@1"}));

    writes = 0;
    events.clear();
    Tween s;
    // OnStart comes before the first write, so a kill there leaves x untouched.
    s = ToX(1, 0.5f).OnStart([&] { s.Kill(); });
    Step(0.1);
    EXPECT_EQ(writes, 0);  // killed before its first write
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenLifetime, ASequenceKilledByOneOfItsCallbacksStopsThere) {
    Sequence s = Tweens::NewSequence();
    // The first part ends at 0.2 s, in frame 2, where both callbacks are due at the same moment.
    // The first kills the sequence, so the second is skipped and x never heads for 5. The finished
    // part reports its kill before the sequence does.
    s.Append(ToX(1, 0.2f).OnKill(Note("partKilled")))
        .AppendCallback([&] { s.Kill(); })
        .AppendCallback(Note("never"))
        .Append(ToX(5, 0.2f))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    StepFrames(4, 0.1);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(events, (Events{"partKilled@2", "kill@2"}));
}

TEST_F(TweenLifetime, KillAllFromACallbackDuringThePass) {
    float y = 0;
    // This tween ends in frame 2 and kills everything while the manager is still going through its
    // tweens, itself included. What must hold is that the other tween is inactive afterwards and
    // gets no write in the next frame.
    ToX(1, 0.2f).OnComplete([] { Tweens::KillAll(); });
    Tween other = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f);
    StepFrames(2, 0.1);
    EXPECT_FALSE(other.IsActive());
    float yNow = y;
    Step(0.1);
    EXPECT_EQ(y, yNow);
}

TEST_F(TweenLifetime, ATweenOnADestroyedObjectStopsWithoutACall) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> destroy;
    };
    const Case cases[] = {
        {"marked between frames", [](GameObject* g) { GameObject::Destroy(g); }},
        {"freed",
         [this](GameObject* g) {
             GameObject::Destroy(g);
             world->FlushDestroyed();
         }},
        {"destroyed earlier in the frame",
         [this](GameObject* g) {
             // The hook stays in the world and runs again in later frames, when the object may be
             // gone, so it holds a handle and asks it first instead of keeping the raw pointer.
             Handle<GameObject> h(g);
             world->AddHook(FramePhase::PreUpdate, [h] {
                 if (h.IsAlive()) GameObject::Destroy(h.get());
             });
         }},
        {"its transform's object, the tween on a component",
         [](GameObject* g) { GameObject::Destroy(g->transform()->GetChild(0)->gameObject()); }},
        {"the component alone",
         [](GameObject* g) {
             GameObject::Destroy(g->transform()->GetChild(0)->gameObject()->GetComponent<Script>());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world = std::make_unique<World>();
        world->MakeCurrent();
        events.clear();
        writes = 0;
        GameObject* g = GameObject::Create("g");
        GameObject* child = GameObject::Create("child", g->transform());
        Script* script = child->AddComponent<Script>();
        // The case names steer the test: those containing "component" put the tween on the script,
        // the others on g. Renaming a case can change what it tests.
        Handle<Object> target = (std::string(c.name).find("component") != std::string::npos)
                                    ? Handle<Object>(script)
                                    : Handle<Object>(g);
        Tween t = Watched(ToX(1, 0.5f, target)).OnUpdate(Note("update"));
        // Lasts 5 s, far longer than the 0.7 s stepped here, so if it is inactive at the end it
        // was killed and did not run out.
        Tween move = Tweens::MoveLocal(child->transform(), {9, 9, 0}, 5);
        Step(0.1);
        ASSERT_EQ(writes, 1);
        c.destroy(g);
        StepFrames(6, 0.1);
        EXPECT_EQ(writes, 1);
        // The loss is noticed in the next frame, before any write. OnKill still runs; update, step
        // and complete do not.
        EXPECT_EQ(events, (Events{"update@1", "kill@2"}));
        EXPECT_FALSE(t.IsActive());
        // Destroying g takes its child along, and with it the transform that move works on.
        // Removing just the script leaves that transform, so move goes on.
        bool objectGoes = std::string(c.name) != "the component alone";
        EXPECT_EQ(move.IsActive(), !objectGoes);
    }
}

TEST_F(TweenLifetime, ASequenceDiesWithAnyObjectItsTweensTarget) {
    GameObject* icon = GameObject::Create("icon");
    GameObject* trail = GameObject::Create("trail");
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(icon->transform(), 0, 0.2f))
        .Append(Tweens::MoveLocal(trail->transform(), {5, 0, 0}, 0.2f))
        .AppendCallback(Note("landed"))
        .OnKill(Note("kill"));
    Step(0.3);  // the icon is done; the trail is moving
    // The icon's part ended at 0.2 s, yet losing its object still kills the whole sequence in the
    // next frame. The trail stops where it was, 0.1 s into its move, and "landed" is not recorded.
    GameObject::Destroy(icon);
    world->FlushDestroyed();
    Vec3 trailAt = trail->transform()->localPosition();
    StepFrames(3, 0.1);
    EXPECT_EQ(trail->transform()->localPosition(), trailAt);
    EXPECT_EQ(events, (Events{"kill@2"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenLifetime, APartWhoseObjectACallbackDestroyedIsNotWritten) {
    GameObject* g = GameObject::Create("g");
    int laterWrites = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(ToX(1, 0.2f))
        .AppendCallback([g] { GameObject::Destroy(g); })
        .Append(Tweens::To([] { return 0.0f; }, [&](float) { ++laterWrites; }, 1.0f, 0.2f, g))
        .OnKill(Note("kill"));
    // Frame 2 goes from 0.15 to 0.3 s and crosses 0.2, where the callback destroys g. The
    // remaining 0.1 s would enter the last part within the same step, so its target has to be
    // checked again after the callback.
    StepFrames(3, 0.15);
    EXPECT_EQ(laterWrites, 0);
    EXPECT_EQ(events, (Events{"kill@2"}));
}

TEST_F(TweenLifetime, HandlesOutliveTheirWorld) {
    Tween t = ToX(1, 1);
    Sequence s = Tweens::NewSequence();
    world.reset();
    EXPECT_FALSE(t.IsActive());
    t.Kill();  // does nothing
    // Both handles are stale here; calls on them must be harmless and leave nothing behind for the
    // new world to pick up.
    s.Append(t);
    world = std::make_unique<World>();
    world->MakeCurrent();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenLifetime, SequenceMisuseIsRefusedAndLogged) {
    testsupport::LogCapture log;
    Tween started = ToX(1, 1);
    Step(0.1);
    Tween fresh = ToX(2, 1);
    Sequence s = Tweens::NewSequence();
    // One append succeeds, the first of fresh. The three errors are for started, the second fresh
    // and the sequence itself, and the duration stays at fresh's 1 s.
    s.Append(started).Append(fresh).Append(fresh).Append(s);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has already started"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "already in a sequence"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot hold itself"));
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    // Starts the sequence, after which its timeline can no longer be extended.
    Step(0.1);
    s.AppendInterval(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the sequence has started"));
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    fresh.Kill();  // controlled through its sequence only
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "controlled through its sequence"));
}

}  // namespace

namespace {

TEST_F(TweenLifetime, FailingCallbacksAndSettersAreLogged) {
    testsupport::LogCapture log;
    ToX(1, 0.5f).OnStart([] { throw std::runtime_error("boom"); });
    Tween bad = Tweens::To([] { return 0.0f; }, [](float) { throw std::runtime_error("bad set"); },
                           1.0f, 0.5f);
    // Neither exception leaves the frame. The throwing setter costs its tween its life, while the
    // throwing OnStart is logged and x still reaches 0.25 / 0.5 = 0.5.
    Step(0.25);
    EXPECT_NEAR(x, 0.5f, 1e-4);  // a callback's failure does not stop its tween
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "tween callback failed: boom"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "tween failed: bad set"));
}

}  // namespace

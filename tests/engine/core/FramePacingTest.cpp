// When a window's next frame is wanted (World::SecondsToNextFrame) and how the loop waits
// for it (PlanNextFrame), on the injected clock.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/FramePacer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/WorldFixture.h"

namespace {

using eng::World;
constexpr double kLimit = eng::kIdleFrameSeconds;
constexpr double kSlack = 0.001;  // due times land a millisecond after their clock

class Waiter : public eng::Script {
public:
    enum class Kind { GameSeconds, RealSeconds, NextFrame, Condition };
    Kind kind = Kind::GameSeconds;
    float seconds = 0;
    bool flag = false;
    void Start() override { StartRoutine(Wait()); }
    eng::Routine Wait() {
        switch (kind) {
            case Kind::GameSeconds:
                co_await eng::WaitSeconds{seconds};
                break;
            case Kind::RealSeconds:
                co_await eng::WaitRealSeconds{seconds};
                break;
            case Kind::NextFrame:
                for (;;) co_await eng::NextFrame{};
            case Kind::Condition: {
                eng::WaitUntil until{[this] { return flag; }};
                co_await until;
                break;
            }
        }
    }
};

class FramePacingTest : public testsupport::WorldTest {
protected:
    FramePacingTest() {
        // A first frame with the scene built; the one after it changes nothing.
        eng::GameObject::Create("thing");
        Step();
    }
    double Due() const { return world->SecondsToNextFrame(kLimit); }
};

TEST_F(FramePacingTest, AFrameThatChangedNothingWaitsAsLongAsAllowed) {
    Step();
    EXPECT_DOUBLE_EQ(Due(), kLimit);
    // A moved object asks for the next frame at once.
    world->FindActive("thing")->transform()->SetLocalPosition({1, 2, 0});
    EXPECT_DOUBLE_EQ(Due(), 0);
    // The frame after it shows the move; one that moves nothing again waits.
    Step();
    EXPECT_DOUBLE_EQ(Due(), kLimit);
}

TEST_F(FramePacingTest, RequestsAndDueTimesLastOneFrame) {
    Step();
    world->RequestFrame();
    EXPECT_DOUBLE_EQ(Due(), 0);
    Step();
    EXPECT_DOUBLE_EQ(Due(), kLimit);

    // Due times on the three clocks, the earliest wins; game seconds follow the time scale.
    double now = world->time().time;
    world->WakeAt(now + 0.2, World::TimeBase::Game);
    world->WakeAt(world->time().realtimeSinceStartup + 0.1, World::TimeBase::Real);
    EXPECT_NEAR(Due(), 0.1 + kSlack, 1e-9);
    Step();
    world->SetTimeScale(2);
    world->WakeAt(world->time().time + 0.2, World::TimeBase::Game);
    EXPECT_NEAR(Due(), 0.1 + kSlack, 1e-9);
    world->WakeAt(world->time().unscaledTime + 0.05, World::TimeBase::Unscaled);
    EXPECT_NEAR(Due(), 0.05 + kSlack, 1e-9);
    // Past due: at once. Beyond the limit: the limit.
    Step();
    world->WakeAt(world->time().time - 1, World::TimeBase::Game);
    EXPECT_DOUBLE_EQ(Due(), 0);
    Step();
    world->WakeAt(world->time().realtimeSinceStartup + 60, World::TimeBase::Real);
    EXPECT_DOUBLE_EQ(Due(), kLimit);
}

TEST_F(FramePacingTest, AStillOrPausedGameClockIsNeverDue) {
    Step();
    world->SetTimeScale(0);
    world->WakeAt(world->time().time + 0.1, World::TimeBase::Game);
    EXPECT_DOUBLE_EQ(Due(), kLimit);
    world->SetTimeScale(1);
    Step();
    world->SetPaused(true);
    Step();
    world->WakeAt(world->time().time + 0.1, World::TimeBase::Game);
    world->WakeAt(world->time().unscaledTime + 0.1, World::TimeBase::Unscaled);
    // Nothing game time drives moves while paused, whatever asks.
    world->RequestFrame();
    world->FindActive("thing")->transform()->SetLocalPosition({3, 0, 0});
    EXPECT_DOUBLE_EQ(Due(), kLimit);
    // Real time goes on.
    world->WakeAt(world->time().realtimeSinceStartup + 0.1, World::TimeBase::Real);
    EXPECT_NEAR(Due(), 0.1 + kSlack, 1e-9);
}

TEST_F(FramePacingTest, RoutinesWaitingTellWhenTheyAreDue) {
    struct Case {
        const char* name;
        Waiter::Kind kind;
        float seconds;
        double due;
    };
    constexpr double kFrame = 1.0 / 60;
    for (Case c : {Case{"game seconds", Waiter::Kind::GameSeconds, 0.1f, 0.1 - kFrame + kSlack},
                   Case{"real seconds", Waiter::Kind::RealSeconds, 0.15f, 0.15 - kFrame + kSlack},
                   Case{"past the limit", Waiter::Kind::GameSeconds, 5, kLimit},
                   Case{"every frame", Waiter::Kind::NextFrame, 0, 0},
                   Case{"a condition", Waiter::Kind::Condition, 0, 0}}) {
        SCOPED_TRACE(c.name);
        auto* go = eng::GameObject::Create(c.name);
        auto* w = go->AddComponent<Waiter>();
        w->kind = c.kind;
        w->seconds = c.seconds;
        Step();  // starts it: the scene changed
        Step();  // one frame of its wait
        EXPECT_NEAR(Due(), c.due, 1e-6);
        eng::GameObject::Destroy(go);
        Step();
        Step();
        EXPECT_DOUBLE_EQ(Due(), kLimit);
    }
}

TEST_F(FramePacingTest, WorkPostedFromAnotherThreadWakesTheWindow) {
    Step();
    int wakes = 0;
    world->mainThread().SetWakeUp([&] { ++wakes; });
    std::thread([&] { world->mainThread().Post([] {}); }).join();
    EXPECT_EQ(wakes, 1);
    EXPECT_DOUBLE_EQ(Due(), 0);
    Step();  // runs it
    EXPECT_DOUBLE_EQ(Due(), kLimit);
    world->mainThread().SetWakeUp({});
}

// After the frame: sleep out the frame's budget whatever comes, then wait for an event
// until the next frame is due.
TEST(FramePlan, SleepsToTheFrameRateThenWaitsForEventsUntilDue) {
    constexpr double kBudget = 1.0 / 60;
    struct Case {
        const char* name;
        double due, spent;
        eng::FramePlan plan;
    };
    for (Case c : {
             Case{"moving", 0, 0.004, {kBudget - 0.004, 0}},
             Case{"moving, a long frame", 0, 0.03, {0, 0}},
             Case{"idle", 0.25, 0.004, {kBudget - 0.004, 0.25 - kBudget}},
             Case{"a timer within the frame", 0.01, 0.004, {kBudget - 0.004, 0}},
             Case{"a long frame, idle", 0.25, 0.05, {0, 0.2}},
         }) {
        SCOPED_TRACE(c.name);
        eng::FramePlan plan = eng::PlanNextFrame(c.due, c.spent, kBudget);
        EXPECT_NEAR(plan.sleep, c.plan.sleep, 1e-12);
        EXPECT_NEAR(plan.wait, c.plan.wait, 1e-12);
    }
}

}  // namespace

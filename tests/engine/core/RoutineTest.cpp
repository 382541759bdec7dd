/*
 * Starts coroutines on a script in a test world, steps frames by hand and checks in which frame
 * each wait ends. The script's routines write markers to its log, often with the frame count, so a
 * test can read the timing back from the text. A routine runs inside StartRoutine up to its first
 * wait, and from then on each Step gives it a chance to go on. Other tests check that routines end
 * with their owner, by id or on an exception, using the world's routine count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

using namespace eng;
using testsupport::WorldTest;

namespace {

struct Runner : Script {
    std::vector<std::string> log;
    // Needs n + 1 turns in all: with n = 2 it logs a frame on the first two and "done" on the
    // third, when the loop condition fails.
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            log.push_back("frame" + std::to_string(Time::frameCount()));
            co_await NextFrame{};
        }
        log.push_back("done");
    }
    Routine Seconds(float s) {
        log.push_back("begin");
        co_await WaitSeconds{s};
        log.push_back("waited@" + std::to_string(Time::frameCount()));
    }
    Routine Real(float s) {
        co_await WaitRealSeconds{s};
        log.push_back("real@" + std::to_string(Time::frameCount()));
    }
    Routine Inner() {
        log.push_back("inner-start");
        co_await NextFrame{};
        log.push_back("inner-end");
    }
    Routine Outer() {
        log.push_back("outer-start");
        co_await Inner();
        log.push_back("outer-end");
    }
    Routine End() {
        co_await EndOfFrame{};
        log.push_back("end@" + std::to_string(Time::frameCount()));
    }
    bool flag = false;
    Routine Until() {
        // Conditions that own memory are built before the co_await, never inside it.
        std::string big(100, 'x');
        WaitUntil until{[this, big] { return flag && big.size() == 100; }};
        co_await until;
        WaitWhile whileNot{[this, big] { return !flag || big.empty(); }};
        // The flag is already true when this wait begins, yet a condition is first checked in the
        // following frame, so the two waits take two frames.
        co_await whileNot;
        log.push_back("until");
    }
    Routine Fails() {
        co_await NextFrame{};
        throw std::runtime_error("routine boom");
    }
};

class RoutineTest : public WorldTest {
protected:
    Runner* MakeRunner() { return GameObject::Create("r")->AddComponent<Runner>(); }
};

TEST_F(RoutineTest, RunsAtOnceUpToFirstWaitThenOncePerFrame) {
    Runner* r = MakeRunner();
    r->StartRoutine(r->Frames(2));
    // No frame has run yet, so the first entry carries frame 0 and was written inside
    // StartRoutine.
    EXPECT_EQ(r->log, std::vector<std::string>{"frame0"});
    Step();
    Step();
    EXPECT_EQ(r->log, (std::vector<std::string>{"frame0", "frame1", "done"}));
    EXPECT_EQ(world->RoutineCount(), 0u);
}

TEST_F(RoutineTest, WaitSecondsUsesGameTimeThatStandsStillWhilePaused) {
    Runner* r = MakeRunner();
    r->StartRoutine(r->Seconds(1.0f));
    StepFrames(3, 0.25);  // 0.75 s
    world->SetPaused(true);
    StepFrames(10, 0.25);  // paused: no game time
    EXPECT_EQ(r->log.size(), 1u);
    world->SetPaused(false);
    Step(0.25);
    ASSERT_EQ(r->log.size(), 2u);
    // The 0.75 s from before the pause and one more step of 0.25 s make exactly 1 s. Paused frames
    // still count as frames, so 3 + 10 + 1 gives frame 14.
    EXPECT_EQ(r->log[1], "waited@14");
}

TEST_F(RoutineTest, RealSecondsIgnoreTimeScale) {
    Runner* r = MakeRunner();
    // At scale 0 game time stands still, so only the real clock can end this wait: two steps of
    // 0.25 s reach 0.5 s in frame 2.
    world->SetTimeScale(0);
    r->StartRoutine(r->Real(0.5f));
    StepFrames(2, 0.25);
    ASSERT_EQ(r->log.size(), 1u);
    EXPECT_EQ(r->log[0], "real@2");
}

TEST_F(RoutineTest, NestedRoutineRunsInsideItsCaller) {
    Runner* r = MakeRunner();
    r->StartRoutine(r->Outer());
    EXPECT_EQ(r->log, (std::vector<std::string>{"outer-start", "inner-start"}));
    Step();
    // The caller goes on in the same frame in which the inner routine ends; awaiting a routine
    // adds no frame of its own.
    EXPECT_EQ(r->log,
              (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
    Runner* r = MakeRunner();
    // Moves the count to frame 1, so the "end@2" below can only come from the Step after the
    // start.
    Step();
    r->StartRoutine(r->End());
    Step();  // started between frames: resumes at the end of the next frame
    EXPECT_EQ(r->log, std::vector<std::string>{"end@2"});
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    Runner* r = MakeRunner();
    r->StartRoutine(r->Until());
    StepFrames(3);
    EXPECT_TRUE(r->log.empty());
    r->flag = true;
    Step();  // the first wait ends; the second is checked from the next frame on
    EXPECT_TRUE(r->log.empty());
    Step();
    EXPECT_EQ(r->log, std::vector<std::string>{"until"});
}

TEST_F(RoutineTest, StopsWithItsOwner) {
    Runner* r = MakeRunner();
    r->StartRoutine(r->Frames(100));
    Step();
    // Destroying the object frees the runner in the next Step, so r and its log must not be read
    // after that. The last Step checks that a frame still runs with the routine gone.
    GameObject::Destroy(r->gameObject());
    Step();
    EXPECT_EQ(world->RoutineCount(), 0u);
    Step();
}

TEST_F(RoutineTest, StopsWhenOwnerIsDisabledOrDeactivated) {
    Runner* r = MakeRunner();
    r->StartRoutine(r->Frames(100));
    r->SetEnabled(false);
    // Disabling the script drops the routine at once, without a Step. It is therefore started
    // afresh below for the second case, deactivating the object.
    EXPECT_EQ(world->RoutineCount(), 0u);
    r->SetEnabled(true);
    r->StartRoutine(r->Frames(100));
    r->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(world->RoutineCount(), 0u);
}

TEST_F(RoutineTest, StopRoutineById) {
    Runner* r = MakeRunner();
    // Both routines come from the same method on the same script, so only the id tells them apart;
    // stopping one must leave the other running.
    RoutineId a = r->StartRoutine(r->Frames(100));
    r->StartRoutine(r->Frames(100));
    r->StopRoutine(a);
    Step();
    EXPECT_EQ(world->RoutineCount(), 1u);
}

TEST_F(RoutineTest, FailingRoutineIsLoggedAndEnds) {
    testsupport::LogCapture log;
    Runner* r = MakeRunner();
    r->StartRoutine(r->Fails());
    // The routine throws after its first wait, so the exception comes up inside the Step. It must
    // be logged there and not reach the test.
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "routine boom"));
    EXPECT_EQ(world->RoutineCount(), 0u);
}

}  // namespace

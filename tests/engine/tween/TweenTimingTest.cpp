/*
 * Checks when tweens and sequences advance, start, loop and end, down to the leftover part of a
 * frame. Tests step the world by times that often do not divide evenly into the durations, then
 * compare the values with linear results worked out by hand. Callbacks log their name and frame,
 * which fixes the order of events within a frame too. The fixture's ToX is linear and reads x when
 * it starts, so chained parts continue from wherever the previous one left x.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace eng;

namespace {

class TweenTiming : public tweentest::TweenWorld {};

TEST_F(TweenTiming, SequenceCarriesLeftoverTimeAndEndsExactlyOnTime) {
    float y = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(ToX(10, 0.5f).OnComplete(Note("firstDone")));
    s.Append(Tweens::To([&] { return y; }, [&](float v) { y = v; }, 10.0f, 0.5f)
                 .SetEase(Ease::Linear)
                 .OnStart(Note("secondStart")));
    // Auto-kill is off so that the sequence can still be asked for IsComplete() and Elapsed()
    // after its end.
    s.SetAutoKill(false).OnComplete(Note("done"));

    Step(0.3);
    EXPECT_NEAR(x, 6, 1e-4);
    Step(0.3);  // the first ends at 0.5 and hands 0.1 s on to the second
    EXPECT_EQ(x, 10);
    // 0.1 s of 0.5 s towards 10 gives 2. Had the second part waited for the next frame, y would
    // still be 0.
    EXPECT_NEAR(y, 2, 1e-4);
    Step(0.3);
    EXPECT_NEAR(y, 8, 1e-4);
    EXPECT_TRUE(s.IsPlaying());
    Step(0.3);
    EXPECT_EQ(y, 10);
    EXPECT_TRUE(s.IsComplete());
    // The four steps add up to 1.2 s; the surplus is cut off, so Elapsed() is exactly the
    // duration.
    EXPECT_EQ(s.Elapsed(), 1.0f);
    EXPECT_EQ(events, (Events{"firstDone@2", "secondStart@2", "done@4"}));
}

TEST_F(TweenTiming, NestedSequencesLoseNoTimeEither) {
    Sequence inner = Tweens::NewSequence();
    inner.Append(ToX(1, 0.25f)).Append(ToX(2, 0.25f));
    Sequence outer = Tweens::NewSequence();
    outer.Append(inner).Append(ToX(4, 0.5f)).OnComplete(Note("done"));

    // The third step runs from 0.4 to 0.6 s and crosses the end of the inner sequence at 0.5. The
    // outer one passes the other 0.1 s on to its last part: 2 + (4 - 2) x 0.1 / 0.5 = 2.4.
    StepFrames(3, 0.2);  // 0.6 s: 0.1 s into the last part
    EXPECT_NEAR(x, 2.4f, 1e-4);
    StepFrames(2, 0.2);  // 1.0 s
    EXPECT_EQ(x, 4);
    EXPECT_EQ(events, (Events{"done@5"}));
    EXPECT_FALSE(outer.IsActive());  // auto-killed
}

TEST_F(TweenTiming, JoinInsertIntervalsAndCallbacksRunAtTheirTimes) {
    float a = 0, b = 0;
    auto tweenA = Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.4f)
                      .SetEase(Ease::Linear)
                      .OnComplete(Note("a"));
    auto tweenB = Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.2f)
                      .SetEase(Ease::Linear)
                      .OnComplete(Note("b"));
    Sequence s = Tweens::NewSequence();
    // Join starts tweenA together with the part appended before it, and the longer of the two sets
    // the end at 0.4. "end" is appended after Insert has stretched the timeline, so it falls at
    // 0.7, and the prepended interval moves it to 0.8.
    s.AppendCallback(Note("begin"))
        .Append(ToX(1, 0.2f))  // 0.0 - 0.2
        .Join(tweenA)          // 0.0 - 0.4
        .AppendInterval(0.2f)  // the timeline is 0.6 long
        .InsertCallback(0.3f, Note("at0.3"))
        .Insert(0.5f, tweenB)  // 0.5 - 0.7 stretches it to 0.7
        .AppendCallback(Note("end"))
        .PrependInterval(0.1f)  // everything 0.1 later
        .OnComplete(Note("done"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.8f);

    Step(0.1);  // 0.1: the parts begin now
    EXPECT_EQ(x, 0);
    EXPECT_EQ(events, (Events{"begin@1"}));
    Step(0.2);  // 0.3: x done, a halfway
    EXPECT_EQ(x, 1);
    EXPECT_NEAR(a, 0.5f, 1e-4);
    Step(0.1);  // 0.4: the callback inserted at 0.3 (+ 0.1)
    Step(0.1);  // 0.5: a done
    EXPECT_EQ(a, 1);
    Step(0.1);  // 0.6: b starts
    EXPECT_NEAR(b, 0, 1e-4);
    Step(0.1);  // 0.7: b halfway
    EXPECT_NEAR(b, 0.5f, 1e-4);
    Step(0.1);  // 0.8: the end
    EXPECT_EQ(b, 1);
    // Frame 7 holds three events at the same time, in a fixed order: the part that ends, the
    // callback placed at that end, then the sequence's own completion.
    EXPECT_EQ(events, (Events{"begin@1", "at0.3@3", "a@4", "b@7", "end@7", "done@7"}));
}

TEST_F(TweenTiming, OneLongStepRunsTheCallbacksInTimeOrder) {
    Sequence s = Tweens::NewSequence();
    // "long" is added first but must be logged last: the order follows the times 0.4, 0.5 and 1.0
    // s, not the order of insertion. The tween without a setter serves purely as a timer.
    s.Append(ToX(1, 1.0f).OnComplete(Note("long")))
        .Insert(0.2f, Tweens::Value(0.0f, 1.0f, 0.2f, nullptr).OnComplete(Note("short")))
        .InsertCallback(0.5f, Note("middle"))
        .SetTimeScale(10);  // one 0.2 s frame covers the whole second
    Step(0.2);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(events, (Events{"short@1", "middle@1", "long@1"}));
}

TEST_F(TweenTiming, TweensStartInTheFrameAfterTheOneThatMadeThem) {
    Tween made;
    world->AddHook(FramePhase::PreUpdate, [&] {
        // The hook runs every frame; the check on the handle keeps it from making a second tween.
        if (!made) made = ToX(1, 0.5f);
    });
    Step(0.25);  // made during this frame: not advanced yet
    EXPECT_EQ(x, 0);
    EXPECT_EQ(writes, 0);
    Step(0.25);
    EXPECT_NEAR(x, 0.5f, 1e-4);
    Step(0.25);
    EXPECT_EQ(x, 1);
}

TEST_F(TweenTiming, DelayWaitsAndHandsOnItsRemainder) {
    // The second frame ends at 0.4 s, 0.1 s past the delay, and 0.1 / 0.5 = 0.2. OnStart belongs
    // to the end of the delay, so it is stamped with frame 2 and not with the frame of creation.
    ToX(1, 0.5f).SetDelay(0.3f).OnStart(Note("start"));
    Step(0.2);
    EXPECT_EQ(writes, 0);
    Step(0.2);  // 0.1 s past the delay
    EXPECT_NEAR(x, 0.2f, 1e-4);
    EXPECT_EQ(events, (Events{"start@2"}));
    StepFrames(2, 0.2);
    EXPECT_EQ(x, 1);
}

TEST_F(TweenTiming, StartValuesAreTakenWhenATweenStartsNotWhenItIsMade) {
    // Two scales on one node, the second after the first's time: the second starts at 1.2.
    ToX(1.2f, 0.25f);
    ToX(1, 0.1f).SetDelay(0.25f);
    Step(0.25);
    EXPECT_NEAR(x, 1.2f, 1e-5);
    // Halfway from 1.2 to 1. A start value read at creation would have been 0, giving 0.5 here.
    Step(0.05);
    EXPECT_NEAR(x, 1.1f, 1e-4);
    Step(0.05);
    EXPECT_EQ(x, 1);
}

TEST_F(TweenTiming, UnscaledTweensRunWhileGameTimeStandsStill) {
    float y = 0;
    ToX(1, 0.5f);
    Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetUnscaled();
    world->SetTimeScale(0);
    Step(0.25);
    EXPECT_EQ(x, 0);
    EXPECT_NEAR(y, 0.5f, 1e-4);
    world->SetTimeScale(2);
    // The doubled game time moves x by 0.2 / 0.5 = 0.4, while y ignores the scale and gains 0.1 /
    // 0.5 = 0.2.
    Step(0.1);
    EXPECT_NEAR(x, 0.4f, 1e-4);
    EXPECT_NEAR(y, 0.7f, 1e-4);
    world->SetPaused(true);  // a paused app moves nothing
    Step(0.1);
    EXPECT_NEAR(x, 0.4f, 1e-4);
    EXPECT_NEAR(y, 0.7f, 1e-4);
}

TEST_F(TweenTiming, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        float at07, at10, at15;  // values after 0.7 s, 1.0 s and 1.5 s of 0.5 s loops 0 -> 2
    };
    // 0.7 s is 0.2 s into the second loop, a fraction of 0.4. Restart gives 0.4 x 2 = 0.8, Yoyo
    // runs backwards to 2 - 0.8 = 1.2, and Incremental adds the first loop's 2 to get 2.8.
    const Case cases[] = {
        {LoopType::Restart, 0.8f, 0.0f, 2.0f},  // at 1.0 the third loop has just begun
        {LoopType::Yoyo, 1.2f, 0.0f, 2.0f},
        {LoopType::Incremental, 2.8f, 4.0f, 6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The tween takes its start from x, so the previous case's end value must be cleared.
        x = 0;
        events.clear();
        Tween t =
            ToX(2, 0.5f).SetLoops(3, c.type).OnStepComplete(Note("loop")).OnComplete(Note("done"));
        StepFrames(7, 0.1);
        EXPECT_NEAR(x, c.at07, 1e-4);
        StepFrames(3, 0.1);
        EXPECT_NEAR(x, c.at10, 1e-4);
        EXPECT_EQ(t.CompletedLoops(), 2);
        StepFrames(5, 0.1);
        EXPECT_EQ(x, c.at15);
        EXPECT_FALSE(t.IsActive());
        // The cases share one world and its frame count runs on, so the expected frames are
        // counted back from the current one: loops end 10, 5 and 0 frames ago.
        int f = Time::frameCount();
        EXPECT_EQ(events, (Events{"loop@" + std::to_string(f - 10), "loop@" + std::to_string(f - 5),
                                  "loop@" + std::to_string(f), "done@" + std::to_string(f)}));
    }
}

TEST_F(TweenTiming, EndlessLoopsRunUntilKilledAndCarryLeftovers) {
    int loops = 0;
    Tween t = ToX(1, 0.5f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++loops; });
    EXPECT_TRUE(std::isinf(t.Duration()));
    // Frames of 0.3 s do not line up with loops of 0.5 s. Dropping the leftover at each turn would
    // give fewer than six loops, and an even number of yoyo loops ends at the start value.
    StepFrames(10, 0.3);  // 3.0 s: six loops, back at the start
    EXPECT_EQ(loops, 6);
    EXPECT_NEAR(x, 0, 1e-4);
    Step(0.3);
    EXPECT_NEAR(x, 0.6f, 1e-4);
    t.Kill();
    Step(0.3);
    EXPECT_NEAR(x, 0.6f, 1e-4);
}

TEST_F(TweenTiming, SequenceLoopsReplayTheirPartsAndCallbacks) {
    Sequence s = Tweens::NewSequence();
    s.Append(ToX(1, 0.2f)).Append(ToX(3, 0.2f)).AppendCallback(Note("end")).SetLoops(2);
    StepFrames(3, 0.2);  // second loop, first part done again
    EXPECT_NEAR(x, 1, 1e-4);
    Step(0.2);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(events, (Events{"end@2", "end@4"}));

    // The yoyo ends on the value it started from, so x has to be 0 for the final check.
    x = 0;
    Sequence yoyo = Tweens::NewSequence();
    yoyo.Append(ToX(1, 0.2f)).Append(ToX(3, 0.2f)).SetLoops(2, LoopType::Yoyo);
    StepFrames(2, 0.2);
    EXPECT_EQ(x, 3);
    Step(0.1);  // backwards through the second part
    EXPECT_NEAR(x, 2, 1e-4);
    // 0.3 s back from the end leaves 0.1 s of the first part, half of its way from 0 to 1.
    Step(0.2);  // into the first part backwards
    EXPECT_NEAR(x, 0.5f, 1e-4);
    Step(0.1);
    EXPECT_EQ(x, 0);
    EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(TweenTiming, ZeroDurationTweensAndEmptySequencesFinishOnTheirFirstStep) {
    Sequence s = Tweens::NewSequence();
    // One frame does it all: x jumps to 5, the callback runs, and the whole 0.1 s goes to the last
    // part, halfway from 5 to 7.
    s.Append(ToX(5, 0)).AppendCallback(Note("after")).Append(ToX(7, 0.2f));
    Step(0.1);
    EXPECT_NEAR(x, 6, 1e-4);
    EXPECT_EQ(events, (Events{"after@1"}));

    // Dropping the returned handle does not end the sequence; it still completes in the next
    // frame.
    Tweens::NewSequence().OnComplete(Note("empty"));
    Step(0.1);
    EXPECT_EQ(events, (Events{"after@1", "empty@2"}));
}

TEST_F(TweenTiming, TimeScaleOfOneTween) {
    // 0.25 s at double speed counts as 0.5 s of the 1 s duration.
    ToX(1, 1.0f).SetTimeScale(2);
    Step(0.25);
    EXPECT_NEAR(x, 0.5f, 1e-4);
}

}  // namespace

/*
 * Checks which values tweens produce: where they start and end, how each value type is
 * interpolated, and what easing, seeking, transform shortcuts and paths do to them. Most tests
 * compare with results worked out from linear motion, and use exact equality at the end because
 * the last write must be the end value itself. The fixture's ToX reads and writes x, so tests that
 * reuse x reset it and kill older tweens first.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace eng;

namespace {

class TweenValues : public tweentest::TweenWorld {};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TweenValues, FromStartsAtTheGivenValueAtOnceAndEndsAtTheCurrentOne) {
    x = 5;
    // From swaps the roles: the given 1 becomes the start and the current 5 the end, so halfway is
    // 3.
    ToX(1, 0.5f).From();
    EXPECT_EQ(x, 1);  // written at the call, before any frame
    Step(0.25);
    EXPECT_NEAR(x, 3, 1e-4);
    Step(0.25);
    EXPECT_EQ(x, 5);

    ToX(1, 0.5f).From(true);  // from 5 + 1
    EXPECT_EQ(x, 6);
    StepFrames(2, 0.25);
    EXPECT_EQ(x, 5);
}

TEST_F(TweenValues, RelativeEndsAreOffsetsFromTheStart) {
    x = 5;
    // Six frames cover the 0.1 s delay and the 0.5 s duration. With the start read after the
    // delay, the end is 10 + 2 = 12, not 5 + 2.
    ToX(2, 0.5f).SetRelative().SetDelay(0.1f);
    x = 10;  // the start is read when the tween starts
    StepFrames(6, 0.1);
    EXPECT_EQ(x, 12);

    GameObject* g = GameObject::Create("g");
    g->transform()->SetLocalPosition({1, 1, 3});
    Tweens::MoveLocal(g->transform(), {10, 0, 0}, 0.2f).SetRelative();
    StepFrames(2, 0.1);
    EXPECT_EQ(g->transform()->localPosition(), (Vec3{11, 1, 3}));
}

TEST_F(TweenValues, TimingSettingsAreFixedOnceStarted) {
    Tween t = ToX(1, 0.5f);
    Step(0.1);
    // Had the delay or the loops been accepted, the tween would still be active after the 0.5 s
    // checked below.
    t.SetDelay(1).SetLoops(3).SetRelative().From();  // refused with warnings
    StepFrames(4, 0.1);
    EXPECT_EQ(x, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenValues, IntDoubleVectorAndColourValues) {
    std::vector<int> ints;
    Tweens::Value(0, 3, 1.0f, [&](int v) { ints.push_back(v); }).SetEase(Ease::Linear);
    StepFrames(4, 0.25);  // 0.75, 1.5, 2.25, 3: halves round to even
    EXPECT_EQ(ints, (std::vector<int>{1, 2, 2, 3}));

    double d = 0;
    Tweens::Value(0.0, 1e9, 1.0f, [&](double v) { d = v; }).SetEase(Ease::OutCubic);
    Step(0.25);
    // The expected value is 578125000, where neighbouring floats are 64 apart, so a tolerance of 1
    // needs interpolation in double.
    EXPECT_NEAR(d, 1e9 * EaseValue(Ease::OutCubic, 0.25f), 1);

    Vec2 v2{};
    Tweens::To([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{4, -4}, 0.5f)
        .SetEase(Ease::Linear);
    Color c = Color::White();
    Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Color{1, 0, 0, 0}, 0.5f)
        .SetEase(Ease::Linear);
    Step(0.25);
    EXPECT_NEAR(v2.x, 2, 1e-4);
    EXPECT_NEAR(c.g, 0.5f, 1e-4);
    EXPECT_NEAR(c.a, 0.5f, 1e-4);
    Step(0.25);
    EXPECT_EQ(v2, (Vec2{4, -4}));
    EXPECT_EQ(c, (Color{1, 0, 0, 0}));
}

TEST_F(TweenValues, AHoldKeepsItsValueExactly) {
    x = 1;
    std::vector<float> seen;
    // Start and end are both 1, and the comparison is exact: interpolating must not add rounding
    // noise. The 0.6 s end in the third frame, so the fourth adds no update.
    ToX(1, 0.6f).OnUpdate([&] { seen.push_back(x); });
    StepFrames(4, 0.2);
    ASSERT_EQ(seen.size(), 3u);
    for (float v : seen) EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenValues, GotoRewindAndRestart) {
    Tween t = ToX(2, 1).SetDelay(0.5f).OnStart(Note("start")).OnComplete(Note("complete"));
    // Goto counts time without the delay, 0.25 s of 1 s towards 2, and leaves the tween paused.
    // The following step therefore changes nothing.
    t.Goto(0.25f);
    EXPECT_NEAR(x, 0.5f, 1e-4);
    EXPECT_FALSE(t.IsPlaying());
    Step(0.2);
    EXPECT_NEAR(x, 0.5f, 1e-4);
    t.Play();
    Step(0.25);
    EXPECT_NEAR(x, 1, 1e-4);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    EXPECT_EQ(events, (Events{"start@2"}));  // Goto ran no callbacks

    t.Rewind();
    EXPECT_EQ(x, 0);
    EXPECT_FALSE(t.IsPlaying());
    Step(0.25);
    EXPECT_EQ(x, 0);

    // The 0.5 s delay takes frames 4 and 5, which puts the second "start" in frame 5. Frame 7 is
    // halfway and frame 9 the end.
    t.Restart();  // waits its delay again and starts anew
    Step(0.25);
    EXPECT_EQ(x, 0);
    StepFrames(3, 0.25);
    EXPECT_NEAR(x, 1, 1e-4);
    EXPECT_EQ(events, (Events{"start@2", "start@5"}));
    StepFrames(2, 0.25);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(events, (Events{"start@2", "start@5", "complete@9"}));
}

TEST_F(TweenValues, GotoInsideASequenceShowsEveryPartAtThatTime) {
    Sequence s = Tweens::NewSequence();
    s.Append(ToX(1, 1)).Append(ToX(3, 1)).AppendCallback(Note("end"));
    // Jumping into the second part has to finish the first, since the second starts from its end
    // value: halfway from 1 to 3 is 2. Jumping back must undo that and show the first part again.
    s.Goto(1.5f);
    EXPECT_NEAR(x, 2, 1e-4);
    s.Goto(0.5f);  // back into the first part
    EXPECT_NEAR(x, 0.5f, 1e-4);
    s.Play();
    // Six frames add 1.5 s to the 0.5 s position and reach the 2 s end, where the callback runs
    // once despite the earlier jumps.
    StepFrames(6, 0.25);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(events, (Events{"end@6"}));
}

TEST_F(TweenValues, TransformShortcuts) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({100, 0, 0});
    GameObject* g = GameObject::Create("g", parent->transform());
    Transform* t = g->transform();
    t->SetLocalPosition({0, 5, 7});
    // The parent sits at x = 100, so world 110 becomes local 10; y and z keep their values.
    Tweens::MoveX(t, 110, 0.2f).SetEase(Ease::Linear);  // world x
    Tweens::Scale(t, 2, 0.2f);
    Tweens::RotateLocal(t, 90, 0.2f);
    StepFrames(2, 0.1);
    EXPECT_EQ(t->position().x, 110);
    EXPECT_EQ(t->localPosition(), (Vec3{10, 5, 7}));
    EXPECT_EQ(t->localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(t->localEulerAngles().z, 90);

    Tweens::MoveLocalY(t, -5, 0.2f);
    // Made after MoveLocalY, so its write is the one that remains in each frame.
    Tweens::Move(t, {0, 0, 7}, 0.2f);
    StepFrames(2, 0.1);
    ExpectNear(t->position(), {0, 0, 7});
}

TEST_F(TweenValues, PathsRunAtAnEvenSpeedAndEndOnTheLastPoint) {
    GameObject* g = GameObject::Create("g");
    Transform* t = g->transform();
    // The path begins at the object's current position, which is not in the list. That makes two
    // legs of 10, so a quarter of the time covers 5 of the 20 units.
    Tweens::Path(t, {{10, 0, 0}, {10, 10, 0}}, 1, PathType::Linear).SetEase(Ease::Linear);
    Step(0.25);
    ExpectNear(t->position(), {5, 0, 0});
    Step(0.25);
    ExpectNear(t->position(), {10, 0, 0});
    Step(0.25);
    ExpectNear(t->position(), {10, 5, 0});
    Step(0.25);
    EXPECT_EQ(t->position(), (Vec3{10, 10, 0}));

    // A symmetric curve: half of its length is its top.
    t->SetPosition({0, 0, 0});
    Tweens::Path(t, {{10, 10, 0}, {20, 0, 0}}, 1, PathType::CatmullRom, 20).SetEase(Ease::Linear);
    Step(0.25);
    Vec3 quarter = t->position();
    EXPECT_GT(quarter.y, 5);  // curved, above the straight line to the top
    Step(0.25);
    ExpectNear(t->position(), {10, 10, 0}, 0.05f);
    StepFrames(2, 0.25);
    EXPECT_EQ(t->position(), (Vec3{20, 0, 0}));
}

TEST_F(TweenValues, CustomCurves) {
    ToX(1, 1).SetEase([](float u) { return u * u; });
    Step(0.25);
    EXPECT_NEAR(x, 0.0625f, 1e-5);

    x = 0;
    // The previous tween has 0.75 s left and would go on writing x alongside the new one.
    Tweens::KillAll();
    ToX(1, 1).SetEase(EaseCurve::EaseInOut());
    Step(0.25);
    // The smooth curve 3u² - 2u³ at u = 0.25: 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(x, 0.15625f, 1e-5);

    x = 0;
    Tweens::KillAll();
    ToX(1, 1).SetEase(Ease::OutBack, 0);  // no overshoot: the cubic
    Step(0.25);
    EXPECT_NEAR(x, EaseValue(Ease::OutCubic, 0.25f), 1e-5);
}

TEST_F(TweenValues, DefaultEaseIsTheManagers) {
    // Made without ToX, which would set a linear ease. The default gives 1 - 0.75² = 0.4375 after
    // a quarter of the time.
    Tweens::To([this] { return x; }, [this](float v) { x = v; }, 1.0f, 1.0f);
    Step(0.25);
    EXPECT_NEAR(x, EaseValue(Ease::OutQuad, 0.25f), 1e-5);
}

}  // namespace

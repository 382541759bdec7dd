/*
 * Checks easing curves as plain functions from time to progress. Exact end points, worked values
 * and the symmetry between related curves are tested over hand-written lists of curves, followed
 * by the optional shape parameters. The last test covers curves built from keys, which are
 * evaluated by interpolating between them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "engine/tween/Ease.h"

using eng::Ease;
using eng::EaseValue;

namespace {

// Kept by hand: a curve added to the enum is tested for its end points only once it is listed
// here.
constexpr Ease kAll[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,  Ease::InQuad,
    Ease::OutQuad,     Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,   Ease::InOutCubic,
    Ease::InQuart,     Ease::OutQuart,  Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,
    Ease::InOutQuint,  Ease::InExpo,    Ease::OutExpo,    Ease::InOutExpo,  Ease::InCirc,
    Ease::OutCirc,     Ease::InOutCirc, Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic,
    Ease::InBack,      Ease::OutBack,   Ease::InOutBack,  Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce,
};

// The ends are compared exactly, without a tolerance, because a rounding error at 1 would leave a
// finished tween just off its target.
TEST(TweenEase, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(EaseValue(e, 0), 0.0f);
        EXPECT_EQ(EaseValue(e, 1), 1.0f);
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f);  // outside the range: clamped
        EXPECT_EQ(EaseValue(e, 1.5f), 1.0f);
        // Explicit shape parameters must not move the end point either.
        EXPECT_EQ(EaseValue(e, 1, 3.0f, 0.2f), 1.0f);
    }
}

TEST(TweenEase, KnownValues) {
    // Curve, time and expected value. For example, InOutQuad at 0.25 is 2 * 0.25^2 = 0.125,
    // OutQuint at 0.5 is 1 - 0.5^5 = 0.96875, and InExpo at 0.5 is 2^-5 = 0.03125. The Back and
    // Elastic rows lie outside 0 to 1, as these curves overshoot.
    const std::tuple<Ease, float, float> cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f},
    };
    for (auto [e, t, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(EaseValue(e, t), expected, 1e-5f);
    }
}

// Each Out curve is its In curve turned round; each InOut curve is point-symmetric.
TEST(TweenEase, OutMirrorsInAndInOutIsSymmetric) {
    // The order within a row matters: the checks read index 0 as In, 1 as Out and 2 as InOut.
    const Ease families[][3] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    };
    for (auto& f : families) {
        SCOPED_TRACE(static_cast<int>(f[0]));
        for (float t = 0.05f; t < 1; t += 0.1f) {
            // For the quadratic row at t = 0.25, Out is 1 - 0.75^2 = 0.4375, the same as 1 -
            // In(0.75).
            EXPECT_NEAR(EaseValue(f[1], t), 1 - EaseValue(f[0], 1 - t), 1e-4f) << t;
            EXPECT_NEAR(EaseValue(f[2], t) + EaseValue(f[2], 1 - t), 1.0f, 1e-4f) << t;
        }
        // The samples above step over 0.5, where the two halves of an InOut curve meet.
        EXPECT_NEAR(EaseValue(f[2], 0.5f), 0.5f, 1e-5f);
    }
}

TEST(TweenEase, OvershootParameterShapesTheBackCurves) {
    for (float t = 0.1f; t < 1; t += 0.2f) {
        // With an overshoot of 0 the Back formula loses its extra term and leaves 1 + (t - 1)^3,
        // which is OutCubic. It also shows that 0 is taken as a real value and not as a request
        // for the default.
        EXPECT_NEAR(EaseValue(Ease::OutBack, t, 0, 0), EaseValue(Ease::OutCubic, t), 1e-6f);
        EXPECT_GT(EaseValue(Ease::OutBack, t, 3, 0), EaseValue(Ease::OutBack, t));
    }
    // A larger amplitude swings further past the end.
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f, 2, 0), EaseValue(Ease::OutElastic, 0.1f));
}

TEST(TweenEase, AuthoredCurves) {
    auto inOut = eng::EaseCurve::EaseInOut();
    EXPECT_EQ(inOut.Evaluate(0), 0.0f);
    EXPECT_EQ(inOut.Evaluate(1), 1.0f);
    // 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    EXPECT_NEAR(inOut.Evaluate(0.25f), 0.15625f, 1e-6f);  // 3t^2 - 2t^3
    EXPECT_NEAR(inOut.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_EQ(inOut.Evaluate(-1), 0.0f);  // held before the first key and after the last
    EXPECT_EQ(inOut.Evaluate(2), 1.0f);

    auto line = eng::EaseCurve::Linear(0, 0, 2, 1);
    // The line rises from 0 at time 0 to 1 at time 2, so time 0.5 is a quarter of the way.
    EXPECT_NEAR(line.Evaluate(0.5f), 0.25f, 1e-6f);

    // Keys given out of order are sorted; an empty curve reads 0.
    eng::EaseCurve three({{1, 0, 0, 0}, {0, 1, 0, 0}, {0.5f, 0.5f, -2, -2}});
    EXPECT_NEAR(three.Evaluate(0.5f), 0.5f, 1e-6f);
    // The key at time 0 was given second; without sorting, the first one listed would be the key
    // at time 1 with value 0.
    EXPECT_EQ(three.Evaluate(0), 1.0f);
    EXPECT_EQ(eng::EaseCurve().Evaluate(0.5f), 0.0f);
}

}  // namespace

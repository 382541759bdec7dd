#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/SmoothDamp.h"

using namespace eng;

namespace {

TEST(TweenSmoothDamp, ApproachesWithoutOvershootAndSettles) {
    float v = 0, pos = 0, last = 0;
    for (int i = 0; i < 180; ++i) {  // 3 s of 60 fps frames
        pos = SmoothDamp(pos, 10, v, 0.3f, kNoSpeedLimit, 1.0f / 60);
        ASSERT_LE(pos, 10.0f);
        ASSERT_GE(pos, last);
        last = pos;
    }
    EXPECT_NEAR(pos, 10, 1e-3);
    EXPECT_NEAR(v, 0, 1e-2);

    // From above, a long frame lands on the target instead of passing it.
    float v2 = -100;
    EXPECT_EQ(SmoothDamp(10.5f, 10, v2, 0.1f, kNoSpeedLimit, 1.0f), 10.0f);
    EXPECT_EQ(v2, 0.0f);
}

TEST(TweenSmoothDamp, ZeroTimeStepChangesNothing) {
    float v = 3;
    EXPECT_EQ(SmoothDamp(1.0f, 5.0f, v, 0.2f, kNoSpeedLimit, 0), 1.0f);
    EXPECT_EQ(v, 3.0f);
    Vec2 v2{1, 2};
    EXPECT_EQ(SmoothDamp(Vec2{1, 1}, Vec2{1, 1}, v2, 0.2f, kNoSpeedLimit, 0), (Vec2{1, 1}));
    EXPECT_EQ(v2, (Vec2{1, 2}));
    // At the target with no speed: stays, with a finite velocity.
    float still = 0;
    EXPECT_EQ(SmoothDamp(2.0f, 2.0f, still, 0.2f, kNoSpeedLimit, 1.0f / 60), 2.0f);
    EXPECT_EQ(still, 0.0f);
}

TEST(TweenSmoothDamp, SpeedLimit) {
    float v = 0, pos = 0;
    for (int i = 0; i < 10; ++i) pos = SmoothDamp(pos, 1000, v, 0.1f, 10, 0.1f);
    EXPECT_LE(pos, 10.5f);  // about one second at 10 units a second
    EXPECT_GT(pos, 5.0f);
    EXPECT_LE(std::abs(v), 10.5f);
}

TEST(TweenSmoothDamp, PointMatchesTheScalarOnEachAxisAndClampsByLength) {
    Vec2 v{}, p{};
    float vx = 0, x = 0;
    for (int i = 0; i < 30; ++i) {
        p = SmoothDamp(p, Vec2{6, 0}, v, 0.2f, kNoSpeedLimit, 1.0f / 30);
        x = SmoothDamp(x, 6, vx, 0.2f, kNoSpeedLimit, 1.0f / 30);
        ASSERT_NEAR(p.x, x, 1e-4);
        ASSERT_EQ(p.y, 0.0f);
    }
    // The speed limit holds for the length of the motion, not per axis.
    Vec2 w{}, q{};
    for (int i = 0; i < 10; ++i) q = SmoothDamp(q, Vec2{1000, 1000}, w, 0.1f, 10, 0.1f);
    EXPECT_LE(q.Length(), 10.5f);
    EXPECT_NEAR(q.x, q.y, 1e-3);
}

}  // namespace

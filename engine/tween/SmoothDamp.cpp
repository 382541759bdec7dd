/*
 * Moves a value toward a target like a critically damped spring, in a scalar and a Vec2 form with
 * the same steps. The caller keeps velocity between calls, and both forms update it in place.
 */
#include "engine/tween/SmoothDamp.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
constexpr float kMinSmoothTime = 0.0001f;

// exp(-omega dt) by its Taylor-fitted approximation: stable for large steps.
float Decay(float x) {
    // With a smooth time of 0.5 and a step of 0.1, x is 0.4 and the result about 0.670, close to
    // exp(-0.4).
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    if (!(deltaTime > 0)) return current;
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    float omega = 2.0f / smoothTime;
    float decay = Decay(omega * deltaTime);
    float maxChange = maxSpeed * smoothTime;
    // With kNoSpeedLimit maxChange is infinite and the clamp changes nothing.
    float change = std::clamp(current - target, -maxChange, maxChange);
    float goal = current - change;  // the target, moved closer when the speed is limited
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = goal + (change + temp) * decay;
    // Never past the real target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed,
                float deltaTime) {
    if (!(deltaTime > 0)) return current;
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    float omega = 2.0f / smoothTime;
    float decay = Decay(omega * deltaTime);
    float maxChange = maxSpeed * smoothTime;
    Vec2 change = current - target;
    float length = change.Length();
    // Limits the length, not each axis, so the direction of movement is kept.
    if (length > maxChange && length > 0) change = change * (maxChange / length);
    Vec2 goal = current - change;
    Vec2 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vec2 output = goal + (change + temp) * decay;
    Vec2 toTarget = target - current;
    Vec2 past = output - target;
    // A positive dot product means the output lies beyond the target along the direction of
    // travel; the scalar form compares signs instead.
    if (toTarget.x * past.x + toTarget.y * past.y > 0) {
        output = target;
        velocity = {};
    }
    return output;
}

}  // namespace eng

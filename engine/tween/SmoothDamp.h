#pragma once
// Critically damped easing toward a moving target: each call moves `current` one frame
// closer and carries the velocity to the next call. It never overshoots the target.
#include <limits>

#include "engine/core/Math.h"

namespace eng {

inline constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

// smoothTime: about the time to reach the target (at least 0.0001 s). A delta time of 0 or
// less changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed,
                float deltaTime);

}  // namespace eng

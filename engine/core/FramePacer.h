#pragma once
// When a window's next frame runs. A frame whose scene changed, or that something asked
// to follow at once (a tween, a routine waiting a frame), is followed at the frame rate;
// otherwise the window waits for input, posted work or the next due time (a timer, a
// tween's delay, a routine's seconds), and at the longest kIdleFrameSeconds:
//
//   FramePlan plan = PlanNextFrame(world.SecondsToNextFrame(kIdleFrameSeconds), spent, 1 / fps);
//   sleep plan.sleep; then wait at most plan.wait for an event
//
// Headless runs and tests step their frames by hand and never wait.
namespace eng {

// The longest wait without a frame: under the longest game step a frame may advance
// (FrameTime::maximumDeltaTime, 1/3 s), so waiting never slows game time, and soon enough
// for a script that reads a clock in its Update (a countdown) to be seen.
inline constexpr double kIdleFrameSeconds = 0.25;

struct FramePlan {
    double sleep = 0;  // seconds to wait whatever comes: never faster than the frame rate
    double wait = 0;   // then seconds to wait for an event, which ends the wait
    constexpr bool operator==(const FramePlan&) const = default;
};

// `due`: seconds from the frame's start until the next frame is wanted; `spent`: seconds
// the frame took; `budget`: one frame at the target rate.
FramePlan PlanNextFrame(double due, double spent, double budget);

}  // namespace eng

#pragma once
// Process-wide state of the game (singletons, buses, timer services) registers a
// reset here, so that tests start from a clean process state with one call.
#include <functional>

namespace eng::StaticReset {
void Register(std::function<void()> reset);
// Runs every registered reset, newest first.
void ResetAll();
}  // namespace eng::StaticReset

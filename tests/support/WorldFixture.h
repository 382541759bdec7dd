#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"

namespace testsupport {

// A fresh world per test: manual clocks at 2024-01-01 00:00 UTC, in-memory store, seed 1.
class WorldTest : public testing::Test {
protected:
    WorldTest() : world(std::make_unique<eng::World>()) { world->MakeCurrent(); }
    ~WorldTest() override = default;
    void Step(double seconds = 1.0 / 60.0) { world->Step(seconds); }
    void StepFrames(int n, double seconds = 1.0 / 60.0) { world->StepFrames(n, seconds); }
    eng::ManualWallClock& wall() { return *world->manualWallClock(); }

    std::unique_ptr<eng::World> world;
};

}  // namespace testsupport

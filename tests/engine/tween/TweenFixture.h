#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "tests/support/WorldFixture.h"

namespace tweentest {

// A world plus a plain value to tween and a record of what happened, frame by frame.
class TweenWorld : public testsupport::WorldTest {
protected:
    float x = 0;
    int writes = 0;
    std::vector<std::string> events;

    eng::Tween ToX(float end, float duration, eng::Handle<eng::Object> target = {}) {
        return eng::Tweens::To([this] { return x; },
                               [this](float v) {
                                   x = v;
                                   ++writes;
                               },
                               end, duration, target)
            .SetEase(eng::Ease::Linear);
    }
    // A callback that records its name with the frame it ran in.
    std::function<void()> Note(std::string name) {
        return [this, name] {
            events.push_back(name + "@" + std::to_string(eng::Time::frameCount()));
        };
    }
    using Events = std::vector<std::string>;
};

}  // namespace tweentest

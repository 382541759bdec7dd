/*
 * Drives the store review through its request and launch steps, with the fake service's settings
 * deciding how each one ends. A single fixture serves the three cases, so each case sets both
 * settings again and starts from an empty call log.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/services/AppReview.h"
#include "game/services/GameConfig.h"
#include "game/services/NativeController.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/ServicesFixture.h"

namespace {

class PraiseReviewTest : public servicestest::ServicesTest {
protected:
    PraiseReviewTest() {
        eng::GameObject::Create("GameConfig")->AddComponent<GameConfig>(RunMode::Debug, true);
        AppReview::Install();
    }
};

TEST_F(PraiseReviewTest, TheStoreReviewRequestsThenLaunchesTheFlow) {
    struct Case {
        int requestError;
        bool launchSucceeds;
        const char* line;  // empty: nothing logged
        int launches;
    };
    // A failed launch still counts as one launch and logs no "review" line. Request error 7 stops
    // before the launch, so the count stays 0 and the code ends the logged line.
    for (Case c : {Case{0, true, "open review over !", 1}, Case{0, false, "", 1},
                   Case{7, true, "requestFlowOperation:7", 0}}) {
        SCOPED_TRACE(c.requestError);
        // Without the clear, the second case would count two requests.
        fakes().log().Clear();
        fakes().settings().Set("/review/requestError", c.requestError);
        fakes().settings().Set("/review/launchSucceeds", c.launchSucceeds);
        testsupport::LogCapture logs;
        NativeController::OpenReview();
        StepFrames(4);
        EXPECT_EQ(fakes().log().Calls("review", "RequestReviewFlow").size(), 1u);
        EXPECT_EQ(fakes().log().Calls("review", "LaunchReviewFlow").size(), size_t(c.launches));
        if (*c.line)
            EXPECT_TRUE(logs.ContainsExact(eng::LogLevel::Info, c.line));
        else
            EXPECT_FALSE(logs.Contains(eng::LogLevel::Info, "review"));
    }
}

}  // namespace

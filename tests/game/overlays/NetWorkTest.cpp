#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/overlays/CheckNetWorkManager.h"
#include "game/overlays/NetWorkPanel.h"
#include "tests/support/game/FrameSceneFixture.h"

namespace {

using eng::NetworkReachability;

class NetWorkTest : public testsupport::FrameSceneTest {
protected:
    // Places the watchdog in the scene; its rhythm starts with the next frame.
    void StartWatchdog(NetworkReachability reachability) {
        SetReachability(reachability);
        eng::GameObject::Create("CheckNetWorkManager")->AddComponent<CheckNetWorkManager>();
        Step(kFrame);
        start = eng::Time::time();
    }
    void SetReachability(NetworkReachability r) { world->app().internetReachability = r; }
    // Steps frames until `seconds` after the watchdog started.
    void RunUntil(double seconds) {
        while (eng::Time::time() - start < seconds - 1e-4) Step(kFrame);
    }
    static bool Shown() {
        NetWorkPanel* panel = NetWorkPanel::Live();
        return panel && panel->gameObject()->activeSelf();
    }
    static bool Loaded() { return NetWorkPanel::Live() != nullptr; }
    static eng::Transform* LoadCanvas() { return eng::GameObject::Find("LoadCanvas")->transform(); }
    static bool OnTop() {
        eng::Transform* t = NetWorkPanel::Live()->gameObject()->transform();
        return t->GetSiblingIndex() == LoadCanvas()->childCount() - 1;
    }

    static constexpr double kFrame = 0.05;
    double start = 0;
};

TEST_F(NetWorkTest, StartingOfflineShowsTheNoticeAfterAFewTenthsOfASecond) {
    StartWatchdog(NetworkReachability::NotReachable);
    RunUntil(0.25);
    EXPECT_FALSE(Loaded());
    RunUntil(0.3);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(NetWorkPanel::Live()->gameObject()->transform()->parent(), LoadCanvas());
    EXPECT_TRUE(OnTop());
    auto* title = NetWorkPanel::Live()->gameObject()->transform()->Find("bg/title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->gameObject()->GetComponent<eng::Text>()->text(), "No connection");
}

TEST_F(NetWorkTest, TheNoticeFollowsTheChecksEveryFourSeconds) {
    StartWatchdog(NetworkReachability::ViaLocalArea);
    RunUntil(0.3);
    // Online: the first check loads the notice and hides it at once.
    EXPECT_TRUE(Loaded());
    EXPECT_FALSE(Shown());

    struct Step {
        double at;  // seconds after the watchdog started
        std::optional<NetworkReachability> set;
        bool shown;
    };
    const Step steps[] = {
        {1.0, NetworkReachability::NotReachable, false},  // lost between two checks
        {3.0, NetworkReachability::ViaCarrier, false},    // back before the check at 4.3
        {4.3, std::nullopt, false},
        {5.0, NetworkReachability::NotReachable, false},
        {8.25, std::nullopt, false},
        {8.3, std::nullopt, true},
        {9.0, NetworkReachability::ViaLocalArea, true},  // stays until the next check
        {12.25, std::nullopt, true},
        {12.3, std::nullopt, false},
        {20.3, std::nullopt, false},
    };
    for (const Step& s : steps) {
        RunUntil(s.at);
        SCOPED_TRACE(testing::Message() << "at " << s.at);
        EXPECT_EQ(Shown(), s.shown);
        EXPECT_TRUE(Loaded());  // hiding never unloads it
        if (s.set) SetReachability(*s.set);
    }
}

TEST_F(NetWorkTest, EachOfflineCheckBringsTheNoticeBackOnTop) {
    StartWatchdog(NetworkReachability::NotReachable);
    RunUntil(0.3);
    ASSERT_TRUE(Shown());
    // A toast or curtain put on the loading layer later covers it ...
    eng::GameObject::CreateWith<eng::RectTransform>("curtain", LoadCanvas());
    EXPECT_FALSE(OnTop());
    RunUntil(4.25);
    EXPECT_FALSE(OnTop());
    // ... until the next check.
    RunUntil(4.3);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(OnTop());
}

TEST_F(NetWorkTest, TheWatchdogOutlivesSceneLoads) {
    StartWatchdog(NetworkReachability::ViaLocalArea);
    auto* watchdog = CheckNetWorkManager::Instance();
    ASSERT_TRUE(watchdog);
    EXPECT_EQ(watchdog->gameObject()->name(), "CheckNetWorkManager");  // the scene's, not a new one
    world->LoadScene("next", [] {});
    Step(kFrame);
    EXPECT_EQ(CheckNetWorkManager::Instance(), watchdog);
}

}  // namespace

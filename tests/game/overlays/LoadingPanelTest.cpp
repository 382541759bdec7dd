#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Presenter.h"
#include "engine/ui/EventSystem.h"
#include "game/main/GameMain.h"
#include "game/nav/Nav.h"
#include "game/overlays/GeneralTips.h"
#include "game/overlays/LoadingPanel.h"
#include "game/resources/ResourcesTools.h"
#include "tests/support/game/FrameSceneFixture.h"

namespace {

constexpr const char* kBackdrop = "Assets/Marquetta/DynamicAssets/Ui/Loading/curtain_bg";

// The curtain over the real template, with the app root in the scene and the OOTD drift
// counted.
class LoadingPanelTest : public testsupport::FrameSceneTest {
protected:
    LoadingPanelTest() {
        eng::GameObject::Create("GameMain")->AddComponent<GameMain>();
        Nav::OOTDRankListChange.Install([this] { ++drifts; });
        Step();
    }
    void Frames(int n) { StepFrames(n); }
    static bool Up() {
        LoadingPanel* curtain = LoadingPanel::Live();
        return curtain && curtain->gameObject()->activeSelf();
    }
    void Request(bool animated, std::function<void()> call, std::function<void()> endCall) {
        if (animated)
            LoadingPanel::Ins()->SetAniShow(std::move(call), std::move(endCall));
        else
            LoadingPanel::Ins()->SetShow(std::move(call), std::move(endCall));
    }

    int drifts = 0;
};

// Frames of 1/60 s: `call` runs behind the curtain, `endCall` just before it lifts, each
// once; the animated curtain empties the asset caches on the way and lets the OOTD board
// drift; empty actions change nothing.
TEST_F(LoadingPanelTest, EachCurtainRunsItsActionsOnTimeAndLifts) {
    struct Case {
        const char* name;
        bool animated;
        bool actions;
        int callFrame;  // first frame with call run
        int endFrame;   // first frame with the curtain lifted
    };
    const Case cases[] = {
        {"plain", false, true, 6, 120},
        {"plain without actions", false, false, 6, 120},
        // 1 s, the unloading's two frames, 0.5 s
        {"animated", true, true, 30, 92},
        {"animated without actions", true, false, 30, 92},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drifts = 0;
        int calls = 0, ends = 0;
        bool upAtEnd = false;
        ASSERT_TRUE(ResourcesTools::Instance()->GetSprite(kBackdrop));
        std::function<void()> call, endCall;
        if (c.actions) {
            call = [&] { ++calls; };
            endCall = [&] {
                ++ends;
                upAtEnd = Up();
            };
        }
        Request(c.animated, call, endCall);
        EXPECT_TRUE(Up());
        EXPECT_EQ(drifts, c.animated ? 1 : 0);
        EXPECT_EQ(LoadingPanel::Live()->transform()->parent()->gameObject()->name(), "LoadCanvas");
        Frames(c.callFrame - 1);
        EXPECT_EQ(calls, 0);
        Frames(1);
        EXPECT_EQ(calls, c.actions ? 1 : 0);
        Frames(c.endFrame - c.callFrame - 1);
        EXPECT_TRUE(Up());
        EXPECT_EQ(ends, 0);
        // The animated curtain has emptied the caches by now; the plain one keeps them.
        EXPECT_EQ(ResourcesTools::Instance()->spriteCache.empty(), c.animated);
        Frames(1);
        EXPECT_FALSE(LoadingPanel::Live());
        EXPECT_EQ(ends, c.actions ? 1 : 0);
        EXPECT_EQ(upAtEnd, c.actions);
        Frames(150);
        EXPECT_EQ(calls, c.actions ? 1 : 0);
        EXPECT_EQ(ends, c.actions ? 1 : 0);
        EXPECT_FALSE(eng::GameObject::Find("LoadCanvas/LoadingPanel"));
    }
}

// Requests 0.3 s apart share one curtain: both calls run, the first end lifts it, and the
// second end still runs its own action on the curtain that is gone.
TEST_F(LoadingPanelTest, OverlappingRequestsShareTheCurtainAndTheFirstEndLiftsIt) {
    int calls[2] = {0, 0}, ends[2] = {0, 0};
    Request(
        true, [&] { ++calls[0]; }, [&] { ++ends[0]; });
    LoadingPanel* curtain = LoadingPanel::Live();
    Frames(18);
    Request(
        true, [&] { ++calls[1]; }, [&] { ++ends[1]; });
    EXPECT_EQ(LoadingPanel::Live(), curtain);
    EXPECT_EQ(drifts, 2);
    Frames(12);  // 0.5 s after the first
    EXPECT_EQ(calls[0], 1);
    EXPECT_EQ(calls[1], 0);
    Frames(18);  // 0.5 s after the second
    EXPECT_EQ(calls[1], 1);
    Frames(92 - 48);  // the first end
    EXPECT_EQ(ends[0], 1);
    EXPECT_FALSE(LoadingPanel::Live());
    EXPECT_EQ(ends[1], 0);
    Frames(18);  // the second end
    EXPECT_EQ(ends[1], 1);
    EXPECT_EQ(calls[0] + calls[1] + ends[0] + ends[1], 4);

    // The next request makes a new curtain.
    Request(false, nullptr, nullptr);
    EXPECT_TRUE(Up());
}

// A late end of an old request leaves a newer curtain up.
TEST_F(LoadingPanelTest, AnOldRequestsEndLeavesANewCurtainUp) {
    Request(false, nullptr, nullptr);  // ends at 2 s
    Frames(60);
    Request(true, nullptr, nullptr);  // would lift the shared curtain at about 2.5 s
    Frames(60);                       // 2 s: the first end lifts it
    EXPECT_FALSE(LoadingPanel::Live());
    Request(false, nullptr, nullptr);  // a new curtain, up until 4 s
    Frames(40);                        // the animated request ends on the old curtain
    EXPECT_TRUE(Up());
}

// The curtain takes every tap meant for the screens below it.
TEST_F(LoadingPanelTest, TheCurtainKeepsTapsFromTheScreensBelow) {
    int yes = 0;
    GeneralTips::Ins()->SetShow(90202, [&] { ++yes; }, {});
    Frames(30);
    Request(false, nullptr, nullptr);
    Step();
    eng::Vec3 p = GeneralTips::Live()->_obj->transform()->Find("bg/yesBtn")->position();
    eng::EventSystem::current()->Click({p.x, p.y});
    Step();
    EXPECT_EQ(yes, 0);
    EXPECT_TRUE(GeneralTips::Live());
}

// The picture: the curtain covers the whole screen, a dialog included, from the blush top to
// the cream bottom. Kept as out/LoadingPanel.png in the build tree.
TEST_F(LoadingPanelTest, TheCurtainCoversTheScreen) {
    eng::render::Presenter* presenter =
        eng::render::Presenter::Create(*world, eng::render::BackendKind::Software, 1080, 1920);
    GeneralTips::Ins()->SetShow(90202, {}, {});
    Frames(30);
    Request(false, nullptr, nullptr);
    Frames(2);
    std::string error;
    std::string shot = std::string(PACKAGED_DATA_DIR) + "/../out/LoadingPanel.png";
    ASSERT_TRUE(presenter->SaveScreenshot(shot, error)) << error;
    struct Probe {
        int x, y;  // screen pixels, origin bottom left
        eng::Color expected;
    };
    const Probe probes[] = {
        {4, 1915, eng::Color(0xf7 / 255.f, 0xb5 / 255.f, 0xcf / 255.f, 1)},   // the top: blush
        {1075, 4, eng::Color(0xff / 255.f, 0xf7 / 255.f, 0xfa / 255.f, 1)},   // the bottom: cream
        {230, 960, eng::Color(0xfb / 255.f, 0xd6 / 255.f, 0xe4 / 255.f, 1)},  // over the dialog
    };
    for (const Probe& probe : probes) {
        auto pixel = presenter->ReadPixels({probe.x, probe.y, 1, 1}, error);
        ASSERT_TRUE(pixel) << error;
        eng::Color seen = pixel->GetPixel(0, 0);
        EXPECT_NEAR(seen.r, probe.expected.r, 0.05f) << probe.x << ", " << probe.y;
        EXPECT_NEAR(seen.g, probe.expected.g, 0.05f) << probe.x << ", " << probe.y;
        EXPECT_NEAR(seen.b, probe.expected.b, 0.05f) << probe.x << ", " << probe.y;
    }
}

}  // namespace

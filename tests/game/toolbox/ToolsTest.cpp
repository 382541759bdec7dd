/*
 * Drives the Tools singleton and a few list and path helpers against a simulated world whose clock
 * moves only when a test steps it. The animation tests share one pattern: start the effect, check
 * what it set at once, step a counted number of frames, then compare values and callback counts.
 * Expected values are worked out from elapsed time, so changing a duration, an easing or a frame
 * count means working them out again. The last test runs on a scene fixture because it needs the
 * grey material.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Clipboard.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/StandIns.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/resources/AssetsPath.h"
#include "game/toolbox/Tools.h"
#include "game/util/ListExtensions.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/game/FrameSceneFixture.h"

namespace {

class ToolsTest : public testsupport::WorldTest {
protected:
    // Instance() hands back a shared object, so what one call leaves running, such as a roll on a
    // text, can affect a later call in the same test.
    Tools* tools() { return Tools::Instance(); }
    eng::Text* MakeText() {
        auto* go = eng::GameObject::CreateWith<eng::RectTransform>("Text");
        return go->AddComponent<eng::Text>();
    }
};

// The tolerance is absolute and applies to each axis separately, which suits curve points computed
// in floats with coordinates in the hundreds.
void ExpectNear(eng::Vec3 a, eng::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

TEST_F(ToolsTest, BezierPathBowsToTheChosenSideAndEndsOnItsPoints) {
    const eng::Vec3 from{0, 0, 0}, to{100, 0, 0};
    // Control points of the left-hand curve: (30, 182, 0) and (70, 182, 0).
    const eng::Vec3 p1{30, 182, 0}, p2{70, 182, 0};
    // Both control points sit 182 up: a lift of 160 plus a sideways push of 22. The 160 is the
    // midpoint between this side's 182 and the other side's 138.
    auto path = tools()->GetBezierPath(from, to, true);
    ASSERT_EQ(path.size(), 20u);
    EXPECT_EQ(path.front(), from);
    EXPECT_EQ(path.back(), to);
    // Twenty points span 19 gaps, so dividing by 19 puts index 0 at t = 0 and index 19 at t = 1,
    // with both ends included.
    for (int i = 0; i < 20; ++i)
        ExpectNear(path[static_cast<size_t>(i)], eng::CubicBezier(i / 19.0f, from, p1, p2, to));
    // Checks the reference curve by hand: the weights at t = 0.5 are 1/8, 3/8, 3/8, 1/8, so x =
    // (90 + 210 + 100) / 8 = 50 and y = (546 + 546) / 8 = 136.5.
    ExpectNear(eng::CubicBezier(0.5f, from, p1, p2, to), {50, 136.5f, 0});

    // The other side: the sideways push flips (-22) while the lift stays.
    auto right = tools()->GetBezierPath(from, to, false);
    ExpectNear(right[10], eng::CubicBezier(10 / 19.0f, from, {30, 138, 0}, {70, 138, 0}, to));

    // Equal end points leave no direction to push sideways along. The path must still have 20
    // points, all exactly on the spot, with no lift and no NaN.
    auto same = tools()->GetBezierPath({5, 6, 7}, {5, 6, 7}, true);
    ASSERT_EQ(same.size(), 20u);
    for (auto& p : same) EXPECT_EQ(p, (eng::Vec3{5, 6, 7}));
}

TEST_F(ToolsTest, RollNumberCountsSmoothlyAndLandsExactly) {
    eng::Text* text = MakeText();
    int done = 0;
    // An empty formatter means plain digits. The start value is written during the call, so the
    // text reads "0" before any frame has run.
    auto tween = tools()->RollNumber(text, 0, 1000, 1.2f, {}, [&] { ++done; });
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(text->text(), "0");
    StepFrames(18, 0.1 / 3);  // 0.6 s of 1.2 s, out-cubic: 1 - 0.5^3 = 0.875
    EXPECT_NEAR(std::stoi(text->text()), 875, 2);
    EXPECT_EQ(done, 0);
    StepFrames(40, 0.1 / 3);
    EXPECT_EQ(text->text(), "1000");
    EXPECT_EQ(done, 1);
}

TEST_F(ToolsTest, RollNumberEdgeCases) {
    int done = 0;
    // Without a text there is nothing to roll: the tween comes back inactive and done is not run,
    // unlike the zero-duration case below.
    EXPECT_FALSE(tools()->RollNumber(nullptr, 0, 5, 1, {}, [&] { ++done; }).IsActive());
    EXPECT_EQ(done, 0);

    eng::Text* text = MakeText();
    auto formatted = [](int v) { return "x" + std::to_string(v); };
    // A zero duration skips the tween: the final value is written through the formatter and done
    // runs before the call returns.
    EXPECT_FALSE(tools()->RollNumber(text, 3, 9, 0, formatted, [&] { ++done; }).IsActive());
    EXPECT_EQ(text->text(), "x9");
    EXPECT_EQ(done, 1);

    // A new roll on the same text stops the old one: its done never runs.
    int first = 0;
    tools()->RollNumber(text, 0, 10, 1, {}, [&] { ++first; });
    Step();
    tools()->RollNumber(text, 0, 20, 0.5f, {}, {});
    // Ninety frames are 1.5 s, longer than the first roll's full second, so a first roll that was
    // still alive would have raised its counter by now.
    StepFrames(90);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(text->text(), "20");
}

TEST_F(ToolsTest, ScoreTextStepsAndEndsOnTheTarget) {
    eng::Text* text = MakeText();
    // The first step is already written when the call returns, which is why the recorded list
    // starts at "11" and not "0". Steps of 11 reach 99, and the next would be 110, so the last one
    // is cut to the target.
    tools()->PlayScoreTextAni(text, 0, 100, 0.1f, 10);
    std::vector<std::string> shown{text->text()};
    // Polling every 0.05 s, half the step interval, catches each value. Nine changes after the
    // first take 0.9 s, and the loop covers 1.0 s.
    for (int i = 0; i < 20; ++i) {
        Step(0.05);
        if (shown.back() != text->text()) shown.push_back(text->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"11", "22", "33", "44", "55", "66", "77", "88", "99",
                                               "100"}));
}

TEST_F(ToolsTest, RepeatIntervalStepsEachLoopAndEndsOnce) {
    int steps = 0, ends = 0;
    tools()->RepeatInterval(
        true, 3, 0.1f, [&] { ++steps; }, [&] { ++ends; });
    // One step runs during the call and one more as each loop finishes: 1 + 2 = 3 at 0.25 s, and 1
    // + 3 = 4 in the end, so three loops give four steps.
    EXPECT_EQ(steps, 1);
    StepFrames(5, 0.05);  // 0.25 s: two loops done
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(ends, 0);
    StepFrames(10, 0.05);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(ends, 1);
}

TEST_F(ToolsTest, PanelPopNeedsBgAndMbAndUnblocksWhenFaded) {
    auto* root = eng::GameObject::CreateWith<eng::RectTransform>("Panel");
    auto* bg = eng::GameObject::CreateWith<eng::RectTransform>("bg", root->transform());
    auto* mb = eng::GameObject::CreateWith<eng::RectTransform>("mb", root->transform());
    auto* click = eng::GameObject::CreateWith<eng::RectTransform>("clickmb", root->transform());
    // Starts inactive so the test can see the pop switch it on while the panel fades in and off
    // again once the fade is done.
    click->SetActive(false);
    auto* group = mb->AddComponent<eng::CanvasGroup>();
    int done = 0;
    tools()->PlayNormalPanelAni(root, [&] { ++done; });
    // These three are checked before any frame runs, so the starting state must be set in the call
    // itself; otherwise the panel could show one frame at full size.
    EXPECT_TRUE(click->activeSelf());
    EXPECT_EQ(group->alpha(), 0);
    EXPECT_EQ(bg->transform()->localScale().x, 0.5f);
    StepFrames(15);  // 0.25 s
    EXPECT_NEAR(bg->transform()->localScale().x, 1.2f, 1e-4);
    EXPECT_EQ(group->alpha(), 1);
    EXPECT_FALSE(click->activeSelf());
    EXPECT_EQ(done, 1);
    // Six more frames (0.1 s) bring the overshoot from 1.2 back to 1. done has already run by
    // then, at the end of the fade.
    StepFrames(6);
    EXPECT_NEAR(bg->transform()->localScale().x, 1.0f, 1e-4);

    // Without "mb" nothing changes and done never runs.
    auto* bare = eng::GameObject::CreateWith<eng::RectTransform>("Bare");
    auto* onlyBg = eng::GameObject::CreateWith<eng::RectTransform>("bg", bare->transform());
    tools()->PlayNormalPanelAni(bare, [&] { ++done; });
    StepFrames(30);
    EXPECT_EQ(onlyBg->transform()->localScale().x, 1.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(ToolsTest, ClickPulseRunsOnRealTime) {
    auto* node = eng::GameObject::Create("Node");
    int done = 0;
    // With the time scale at 0, a tween on scaled time would never move, so any change in scale
    // below proves the pulse uses unscaled time.
    world->SetTimeScale(0);
    tools()->PlayNormalClickAni(node->transform(), 1, [&] { ++done; });
    StepFrames(8);  // 0.133 s
    EXPECT_NEAR(node->transform()->localScale().x, 0.9f, 0.005f);
    StepFrames(9);
    EXPECT_NEAR(node->transform()->localScale().x, 1.0f, 1e-4);
    EXPECT_EQ(done, 1);
}

TEST_F(ToolsTest, ShortScreensLowerTheRectangle) {
    struct Case {
        int w, h;
        float y;
    };
    // 1080x1920 and 540x960 have the same shape but different results, so the aspect ratio does
    // not decide. Nor does height alone: 720x960 keeps its 100 while 640x960 drops by 30. The x of
    // 5 must survive in each case.
    for (Case c :
         {Case{1080, 1920, 100}, Case{540, 960, 70}, Case{640, 960, 70}, Case{720, 960, 100}}) {
        eng::platform::StandIns().settings().Set("/system/screenWidth", c.w);
        eng::platform::StandIns().settings().Set("/system/screenHeight", c.h);
        auto* go = eng::GameObject::CreateWith<eng::RectTransform>("Top");
        auto* rect = static_cast<eng::RectTransform*>(go->transform());
        rect->SetAnchoredPosition({5, 100});
        tools()->SetResolution(rect);
        EXPECT_EQ(rect->anchoredPosition(), (eng::Vec2{5, c.y})) << c.w << "x" << c.h;
    }
}

TEST_F(ToolsTest, SmallServices) {
    // The argument has no effect on the address, which is built from the application's own
    // identifier.
    tools()->OpenAppStore("ignored");
    ASSERT_EQ(world->app().openedUrls.size(), 1u);
    EXPECT_EQ(world->app().openedUrls[0], "market://details?id=" + world->app().identifier);

    // A channel of 0.5 scales to 127.5 and rounds up to 128, hex 80. Alpha is not written, and the
    // result has no leading "#".
    EXPECT_EQ(tools()->GetColorString(eng::Color(1, 0.5f, 0)), "FF8000");
    EXPECT_EQ(tools()->GetColorString("#FF000080"), (eng::Color(1, 0, 0, 128 / 255.0f)));
    EXPECT_EQ(tools()->GetColorString("#0f0"), (eng::Color(0, 1, 0, 1)));
    // Text that does not parse as a colour gives white rather than an error.
    EXPECT_EQ(tools()->GetColorString("nonsense"), eng::Color::White());

    EXPECT_EQ(tools()->StringToFloat(1, "2.5"), 2.5f);
    {
        testsupport::LogCapture log;
        // The first argument is the fallback. A number followed by other characters is refused as
        // a whole, not cut to 2.5, and the log must match to the character.
        EXPECT_EQ(tools()->StringToFloat(7, "2.5kg"), 7.0f);
        EXPECT_TRUE(log.ContainsExact(eng::LogLevel::Error, "类型格式错误 2.5kg"));
    }
    tools()->CopyString("look #3");
    EXPECT_EQ(eng::Clipboard::GetText(), "look #3");
    EXPECT_FALSE(tools()->checkIDFA());
    EXPECT_EQ(tools()->GetAniEndPos({1, 2, 3}, {4, 5, 6}), (eng::Vec3{1, 2, 3}));
    {
        testsupport::LogCapture log;
        EXPECT_EQ(tools()->GetTextForStreamingAssets("../secret"), "");
        EXPECT_TRUE(log.ContainsExact(eng::LogLevel::Error, "error : ../secret"));
    }
}

TEST_F(ToolsTest, ShuffleKeepsTheItemsAndOneItemStays) {
    std::vector<int> one{42};
    EXPECT_EQ(ListExtend::Shuffle(one), std::vector<int>{42});
    std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
    auto copy = many;
    ListExtend::Shuffle(many);
    // The shuffled order is random, so sorting first lets the test check that no item was lost or
    // doubled without depending on the order.
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, copy);

    std::vector<std::string> source{"a", "b", "c"};
    auto shuffled = ListExtensions::ShuffleList(source);
    // ShuffleList drains the list it is given, whereas Shuffle above reorders in place; callers
    // must use the returned list.
    EXPECT_TRUE(source.empty());
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(AssetsPathTest, RenamedTemplatesAndFolders) {
    EXPECT_STREQ(AssetsPath::RankPanel, "Assets/Marquetta/Prefabs/PK/RankUI.prefab");
    EXPECT_STREQ(AssetsPath::MomentsTagItem,
                 "Assets/Marquetta/Prefabs/Moments/Item/TagItem.prefab");
    EXPECT_STREQ(AssetsPath::CoinAni, "Assets/Marquetta/Prefabs/Main/Item/CoinAni.prefab");
    EXPECT_STREQ(AssetsPath::RoomItem, "Assets/Marquetta/Prefabs/Room/Item/RoomItem.prefab");
    EXPECT_STREQ(AssetsPath::SkeletonPath2, "Assets/Marquetta/DynamicAssets/brevan_slt/");
}

}  // namespace

namespace {

using ToolsSceneTest = testsupport::FrameSceneTest;

TEST_F(ToolsSceneTest, GreyGoesDownTheTreeAndWhiteTakesItOff) {
    auto grey = Tools::Instance()->GetUIGray();
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->shader(), eng::Shaders::kGrey);
    // Comparing with the first result shows that repeated calls share one material instead of
    // making a new one each time.
    EXPECT_EQ(Tools::Instance()->GetUIGray(), grey);  // kept

    auto* root = eng::GameObject::CreateWith<eng::RectTransform>("Save");
    auto* image = root->AddComponent<eng::Image>();
    auto* label = eng::GameObject::CreateWith<eng::RectTransform>("Text", root->transform());
    auto* text = label->AddComponent<eng::Text>();
    // Sits two levels below the root, under a text, so greying only direct children would miss it.
    auto* deep = eng::GameObject::CreateWith<eng::RectTransform>("Icon", label->transform());
    auto* icon = deep->AddComponent<eng::Image>();
    Tools::Instance()->SetUIGray(root);
    EXPECT_EQ(image->material(), grey);
    EXPECT_EQ(text->material(), grey);
    EXPECT_EQ(icon->material(), grey);
    Tools::Instance()->SetUIWhite(root);
    // White drops the assigned material instead of setting another one, so each graphic falls back
    // to its default.
    EXPECT_FALSE(image->hasOwnMaterial());
    EXPECT_FALSE(text->hasOwnMaterial());
    EXPECT_FALSE(icon->hasOwnMaterial());
}

}  // namespace

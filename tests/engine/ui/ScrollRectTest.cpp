#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scroll/ScrollRect.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

// A 400 x 600 view in the middle of the screen (x 340..740, y 660..1260) over a content
// 1500 high whose top starts at the view's top.
class ScrollRectTest : public uitest::UiTest {
protected:
    ScrollRectTest() : canvas(MakeCanvas()), events(EventSystem::current()) {
        view = MakeRect("scroll", canvas, {400, 600});
        view->gameObject()->AddComponent<Image>();
        view->gameObject()->AddComponent<RectMask2D>();
        content = MakeRect("content", view, {0, 1500}, {}, {0, 1}, {1, 1}, {0.5f, 1});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->onValueChanged.AddListener([this](Vec2 v) { reported.push_back(v); });
        Step();
    }

    // Presses at the view's middle and moves up by `dy` (negative: down), in steps of 20
    // pixels, one frame each.
    void Drag(float dy, bool release = true) {
        Vec2 p{540, 960};
        events->PointerDown(0, p);
        // Past the drag threshold first: the drag starts there.
        p.y += dy > 0 ? 12 : -12;
        events->PointerMove(0, p);
        float moved = 0;
        while (std::fabs(moved) < std::fabs(dy)) {
            float step = std::min(20.0f, std::fabs(dy) - std::fabs(moved)) * (dy > 0 ? 1 : -1);
            moved += step;
            p.y += step;
            events->PointerMove(0, p);
            Step();
        }
        if (release) events->PointerUp(0, p);
    }
    float y() const { return content->anchoredPosition().y; }

    RectTransform* canvas;
    EventSystem* events;
    RectTransform* view;
    RectTransform* content;
    ScrollRect* scroll;
    std::vector<Vec2> reported;
};

TEST_F(ScrollRectTest, DragMovesTheContentWithThePointer) {
    Drag(200);
    EXPECT_FLOAT_EQ(y(), 200);
    // 200 of the 900 hidden units scrolled.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 200.0f / 900, 1e-5f);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back().y, 1 - 200.0f / 900, 1e-5f);
}

TEST_F(ScrollRectTest, ClampedViewStopsAtItsEnds) {
    scroll->SetMovementType(MovementType::Clamped);
    Drag(-150);
    EXPECT_FLOAT_EQ(y(), 0);
    Drag(1200);
    EXPECT_FLOAT_EQ(y(), 900);
    StepFrames(30);
    EXPECT_FLOAT_EQ(y(), 900);
}

TEST_F(ScrollRectTest, ElasticViewStretchesAndSpringsBack) {
    Drag(-100, false);
    // Pulled 100 past the top, the content gives way less and less.
    float stretched = y();
    EXPECT_NEAR(stretched, -RubberDelta(100, 600), 0.01f);
    EXPECT_GT(stretched, -100);
    events->PointerUp(0, {540, 848});
    std::vector<float> path;
    for (int i = 0; i < 60; ++i) {
        Step();
        path.push_back(y());
    }
    // It comes back to the top without passing it, and rests there: within a fifth of a
    // second (twice the elasticity) most of the way.
    for (float p : path) EXPECT_LE(p, 0.0f);
    EXPECT_GT(path[11], stretched * 0.25f);
    EXPECT_NEAR(path.back(), 0, 0.5f);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
}

TEST_F(ScrollRectTest, FlingGlidesAndSlowsDown) {
    Drag(200);
    float released = y();
    float v0 = scroll->velocity().y;
    EXPECT_GT(v0, 600);  // 20 pixels a frame is 1200 a second; the estimate follows it
    std::vector<float> speeds;
    for (int i = 0; i < 30; ++i) {
        Step();
        speeds.push_back(scroll->velocity().y);
    }
    EXPECT_GT(y(), released);
    for (size_t i = 1; i < speeds.size(); ++i) EXPECT_LT(speeds[i], speeds[i - 1]);
    // decelerationRate is what is left after a second.
    EXPECT_NEAR(speeds[29], v0 * std::pow(scroll->decelerationRate(), 30.0f / 60), v0 * 0.01f);

    // A press stops it.
    events->PointerDown(0, {540, 960});
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
    float held = y();
    Step();
    EXPECT_FLOAT_EQ(y(), held);
    events->PointerUp(0, {540, 960});
}

TEST_F(ScrollRectTest, WithoutInertiaTheContentStopsOnRelease) {
    scroll->SetInertia(false);
    Drag(200);
    float released = y();
    StepFrames(10);
    EXPECT_FLOAT_EQ(y(), released);
}

TEST_F(ScrollRectTest, NormalizedPositionsPlaceTheContent) {
    struct Case {
        float normalized;
        float anchoredY;
    };
    const Case cases[] = {{1, 0}, {0, 900}, {0.5f, 450}, {0.25f, 675}};
    for (const Case& c : cases) {
        scroll->SetVerticalNormalizedPosition(c.normalized);
        EXPECT_NEAR(y(), c.anchoredY, 0.01f) << c.normalized;
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.normalized, 1e-5f);
    }
    // Reported once, in the next frame.
    reported.clear();
    Step();
    Step();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0].y, 0.25f, 1e-5f);
}

TEST_F(ScrollRectTest, HorizontalContentMeasuresFromTheLeft) {
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    content->SetPlacement({0, 0}, {0, 1}, {0, 0.5f}, {1000, 0}, {});
    scroll->SetHorizontalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 0.01f);
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition().x, -600, 0.01f);
    // A drag to the left shows what is on the right.
    scroll->SetHorizontalNormalizedPosition(0);
    events->PointerDown(0, {540, 960});
    events->PointerMove(0, {528, 960});
    events->PointerMove(0, {428, 960});
    events->PointerUp(0, {428, 960});
    EXPECT_NEAR(content->anchoredPosition().x, -100, 0.01f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 100.0f / 600, 1e-5f);
}

TEST_F(ScrollRectTest, WheelScrollsBySensitivity) {
    scroll->SetScrollSensitivity(40);
    // Turned towards the player: further down the content.
    events->Scroll({540, 960}, {0, -3});
    EXPECT_FLOAT_EQ(y(), 120);
    events->Scroll({540, 960}, {0, 1});
    EXPECT_FLOAT_EQ(y(), 80);
    scroll->SetMovementType(MovementType::Clamped);
    events->Scroll({540, 960}, {0, 10});
    EXPECT_FLOAT_EQ(y(), 0);
}

TEST_F(ScrollRectTest, ShortContentRestsAtTheTop) {
    content->SetSizeDelta({0, 300});
    Step();
    EXPECT_FLOAT_EQ(y(), 0);
    Drag(100, false);
    EXPECT_LT(y(), 100);  // pulled past its end at once
    events->PointerUp(0, {540, 1072});
    StepFrames(60);
    EXPECT_NEAR(y(), 0, 0.5f);
}

}  // namespace

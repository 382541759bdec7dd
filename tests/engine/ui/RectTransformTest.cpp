/*
 * Checks the geometry of RectTransform against numbers worked out by hand: corners from anchors,
 * pivot, size and position, then scale and rotation, resizing and changing parents, the sizing
 * helpers and screen point conversion. Most tests place rectangles under a canvas whose centre is
 * at (540, 960) and compare world corners with screen pixels. The last one uses a smaller screen,
 * where canvas units and pixels differ.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

class RectTransformTest : public uitest::UiTest {};

void ExpectNear(Vec3 a, Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}

// The canvas fills the 1080 x 1920 screen at scale 1, so world corners are screen pixels.
TEST_F(RectTransformTest, CornersFollowAnchorsPivotSizeAndPosition) {
    // rect is measured from the pivot, while the two world points are on screen. For "centred" the
    // pivot is at (540 + 10, 960 + 20), and half of 200 x 100 off that gives (450, 930).
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect rect;
        Vec2 worldBottomLeft, worldTopRight;
    };
    // Where the anchors are apart, sizeDelta is added to the distance between them: "stretched
    // with margins" is 1080 - 40 = 1040 wide and 1920 - 60 = 1860 high.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 100},
         {10, 20},
         {-100, -50, 200, 100},
         {450, 930},
         {650, 1030}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-40, -60},
         {0, 0},
         {-520, -930, 1040, 1860},
         {20, 30},
         {1060, 1890}},
        {"top left",
         {0, 1},
         {0, 1},
         {0, 1},
         {300, 200},
         {50, -80},
         {0, -200, 300, 200},
         {50, 1640},
         {350, 1840}},
        {"bottom bar",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 150},
         {0, 30},
         {-540, 0, 1080, 150},
         {0, 30},
         {1080, 180}},
        {"right edge",
         {1, 0.5f},
         {1, 0.5f},
         {1, 0.5f},
         {100, 100},
         {-20, 0},
         {-100, -50, 100, 100},
         {960, 910},
         {1060, 1010}},
    };
    RectTransform* canvas = MakeCanvas();
    for (const Case& c : cases) {
        RectTransform* rt = MakeRect(c.name, canvas, c.sizeDelta, c.anchoredPosition, c.anchorMin,
                                     c.anchorMax, c.pivot);
        EXPECT_EQ(rt->rect(), c.rect) << c.name;
        // The corners run bottom left, top left, top right, bottom right.
        auto corners = rt->GetWorldCorners();
        ExpectNear(corners[0], c.worldBottomLeft, c.name);
        ExpectNear(corners[1], {c.worldBottomLeft.x, c.worldTopRight.y}, c.name);
        ExpectNear(corners[2], c.worldTopRight, c.name);
        ExpectNear(corners[3], {c.worldTopRight.x, c.worldBottomLeft.y}, c.name);
    }
}

TEST_F(RectTransformTest, ScaleAndRotationApplyAboutThePivot) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("r", canvas, {100, 50});
    rt->SetLocalScale({2, 2, 1});
    auto c = rt->GetWorldCorners();
    // Half the size is 50 x 25, doubled to 100 x 50, and is taken off the centre (540, 960).
    ExpectNear(c[0], {440, 910}, "scaled");
    ExpectNear(c[2], {640, 1010}, "scaled");
    rt->SetLocalScale({1, 1, 1});
    rt->SetLocalEulerAngles({0, 0, 90});
    c = rt->GetWorldCorners();
    // Bottom left (-50, -25) turns a quarter to (25, -50).
    ExpectNear(c[0], {565, 910}, "rotated");
}

TEST_F(RectTransformTest, ParentResizeMovesAndStretchesChildrenAndDirtiesTheirMeshes) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("panel", canvas, {400, 400});
    RectTransform* fill = MakeRect("fill", panel, {-20, -20}, {}, {0, 0}, {1, 1});
    RectTransform* corner = MakeRect("corner", panel, {50, 50}, {0, 0}, {1, 1}, {1, 1}, {1, 1});
    auto* image = fill->gameObject()->AddComponent<Image>();
    // Building the mesh clears the dirty flag, so that the check further down can be put down to
    // the resize alone.
    image->GetMesh();
    ASSERT_FALSE(image->verticesDirty());

    panel->SetSizeDelta({600, 200});
    // The fill keeps its margins: 600 - 20 by 200 - 20, about its middle.
    EXPECT_EQ(fill->rect(), (Rect{-290, -90, 580, 180}));
    EXPECT_TRUE(image->verticesDirty());
    // The corner keeps its place at the parent's top right.
    EXPECT_FLOAT_EQ(corner->localPosition().x, 300);
    EXPECT_FLOAT_EQ(corner->localPosition().y, 100);
    EXPECT_EQ(corner->anchoredPosition(), (Vec2{0, 0}));
}

TEST_F(RectTransformTest, LocalPositionAndAnchoredPositionStayInStep) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("r", canvas, {100, 100}, {0, 0}, {0, 0}, {0, 0});
    // Anchored at the canvas' bottom left, which is (-540, -960) from its centre.
    EXPECT_FLOAT_EQ(rt->localPosition().x, -540);
    rt->SetLocalPosition({-500, -900, 7});
    // (-500, -900) less the anchor at (-540, -960) leaves (40, 60); z has no anchor and passes
    // through unchanged.
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{40, 60}));
    EXPECT_FLOAT_EQ(rt->anchoredPosition3D().z, 7);
    rt->SetPosition({100, 200, 0});
    // The anchor is at the screen's corner (0, 0) and the scale is 1, so world and anchored
    // position agree.
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{100, 200}));
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPlaceOrTheAnchoredPlace) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* a = MakeRect("a", canvas, {400, 400}, {-200, 0});
    RectTransform* b = MakeRect("b", canvas, {200, 200}, {300, 300});
    RectTransform* child = MakeRect("child", a, {50, 50}, {10, 10});
    auto before = child->GetWorldCorners();
    child->SetParent(b, true);
    auto after = child->GetWorldCorners();
    ExpectNear(after[0], {before[0].x, before[0].y}, "world kept");
    // The child's pivot is at (540 - 200 + 10, 960 + 10) = (350, 970) and b's centre at (840,
    // 1260); the difference is the new anchored position.
    EXPECT_EQ(child->anchoredPosition(), (Vec2{-490, -290}));

    child->SetParent(a, false);
    // With false the anchored numbers are kept instead, so the child moves on screen along with
    // its new parent's origin.
    EXPECT_EQ(child->anchoredPosition(), (Vec2{-490, -290}));
    ExpectNear(child->GetWorldCorners()[0], {540 - 200 - 490 - 25, 960 - 290 - 25},
               "anchored kept");
}

TEST_F(RectTransformTest, SizeHelpersKeepAnchorsOrPinToAnEdge) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("r", canvas, {0, 100}, {}, {0, 0.5f}, {1, 0.5f});
    rt->SetSizeWithCurrentAnchors(Axis::Horizontal, 500);
    // The anchors span all 1080, so a width of 500 takes a sizeDelta of 500 - 1080.
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, -580);
    EXPECT_FLOAT_EQ(rt->rect().width, 500);

    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 100, 300);
    auto c = rt->GetWorldCorners();
    // 100 down from the top at 1920 is 1820, and 300 further down is 1520.
    EXPECT_NEAR(c[1].y, 1820, 1e-3);
    EXPECT_NEAR(c[0].y, 1520, 1e-3);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 30, 200);
    c = rt->GetWorldCorners();
    EXPECT_NEAR(c[0].x, 30, 1e-3);
    EXPECT_NEAR(c[2].x, 230, 1e-3);

    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    // Read back after both were set, since setting one offset must not move the other.
    EXPECT_EQ(rt->offsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(rt->offsetMax(), (Vec2{-30, -40}));
}

TEST_F(RectTransformTest, ScreenPointsConvertThroughTheCanvasScale) {
    // Set before the canvas is made, so that it takes its scale of 0.5 from this screen.
    Screen::SetResolution(540, 960);
    RectTransform* canvas = MakeCanvas();
    ASSERT_FLOAT_EQ(canvas->localScale().x, 0.5f);
    RectTransform* rt = MakeRect("r", canvas, {200, 100}, {100, 0});
    Vec2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {345, 490}, &local));
    // The rectangle's centre is at 270 + 100 * 0.5 = 320 across and 480 up. The point is (25, 10)
    // pixels from it, which is (50, 20) in local units.
    EXPECT_NEAR(local.x, 50, 1e-3);
    EXPECT_NEAR(local.y, 20, 1e-3);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {345, 490}));
    // 200 units are 100 pixels, so the rectangle runs from 270 to 370 across and 380 is past it.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {380, 480}));
    Vec2 centre = RectTransformUtility::ScreenCenterOf(rt);
    EXPECT_NEAR(centre.x, 320, 1e-3);
    EXPECT_NEAR(centre.y, 480, 1e-3);
    EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(rt->position()), (Vec2{320, 480}));

    rt->SetLocalScale({0, 1, 1});
    // With a width scaled to 0 there is no way back from the screen to a local point, and the call
    // has to say so through its result.
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {345, 490}, &local));
}

}  // namespace

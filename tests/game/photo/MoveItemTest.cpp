/*
 * Drags photo elements with simulated pointers and checks how a drag becomes a clamped target, how
 * the element gets there and what it reports. Init sets the ranges and the free axes, a press
 * claims the element for one pointer, moves shift targetPos, frames ease toward it and the release
 * lands on it. The masks and selections lists collect what elements report, so their contents tell
 * a silent change from an announced one.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/photo/MoveItem.h"
#include "tests/game/photo/PhotoSceneFixture.h"

namespace {

using phototest::PhotoSceneTest;
using MoveItemTest = PhotoSceneTest;

// Press at the element, drag the pointer in steps, let a few frames ease, release.
TEST_F(MoveItemTest, DragsStayInsideTheBoxAndFixedAxesStay) {
    struct Case {
        const char* name;
        eng::Vec2 start;
        // Each pair holds the two ends of a range in either order: the second case passes 115
        // before -57 and still stops at -57.
        float x1, x2, y1, y2;
        bool moveX, moveY;
        eng::Vec2 dragTo;  // where the pointer ends, from the press point
        // On a free axis this is start plus dragTo, clamped to the range: 40 + 50 gives 90, while
        // 300 + 600 = 900 stops at 540. A fixed axis keeps its start value.
        eng::Vec2 want;
    };
    const Case cases[] = {
        // A frame: x fixed at 0, its centre between -57 and 115.
        {"frame upward past its range", {0, 40}, 0, 0, -57, 115, false, true, {300, 400}, {0, 115}},
        {"frame downward past its range",
         {0, 40},
         0,
         0,
         115,
         -57,
         false,
         true,
         {-300, -400},
         {0, -57}},
        {"frame inside its range", {0, 40}, 0, 0, -57, 115, false, true, {200, 50}, {0, 90}},
        // A sticker: the whole canvas, both axes.
        {"sticker past the right edge",
         {300, 0},
         -540,
         540,
         -960,
         960,
         true,
         true,
         {600, 100},
         {540, 100}},
        {"sticker past the bottom left",
         {-200, -800},
         -540,
         540,
         -960,
         960,
         true,
         true,
         {-900, -900},
         {-540, -960}},
        {"y fixed", {10, 20}, -540, 540, -960, 960, true, false, {100, 300}, {110, 20}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveItem* item = Element("item" + std::to_string(n++), c.start);
        item->Init(c.x1, c.x2, c.y1, c.y2, c.moveX, c.moveY, false);
        // Press a little off centre: the element keeps its offset to the finger.
        const eng::Vec2 press = c.start + eng::Vec2{10, -5};
        Press(0, press);
        EXPECT_TRUE(item->isDragging);
        for (int i = 1; i <= 4; ++i) {
            Move(0, press + c.dragTo * (i / 4.f));
            Step();
        }
        StepFrames(5);
        Release(0, press + c.dragTo);
        EXPECT_FALSE(item->isDragging);
        // INT_MIN stands for no pointer; 0 could not, because it is the id of the finger pressed
        // here.
        EXPECT_EQ(item->pointerId, INT_MIN);
        // The exact comparison holds however far the easing came, because the release puts the
        // element on its target.
        EXPECT_FLOAT_EQ(At(item).x, c.want.x);
        EXPECT_FLOAT_EQ(At(item).y, c.want.y);
        eng::GameObject::Destroy(item->gameObject());
        Step();
    }
}

TEST_F(MoveItemTest, BoundsInitClampsTheCurrentPlace) {
    MoveItem* frame = Element("cut1", {30, 500});
    // Clamping skips fixed axes, even though x = 30 lies outside its 0 to 0 range. On y, 500 comes
    // down to 115, and targetPos has to follow, or it would still point outside the range.
    frame->Init(0, 0, 115, -57, false, true, true);
    EXPECT_EQ(frame->minY, -57);
    EXPECT_EQ(frame->maxY, 115);
    // x is fixed, so it keeps its 30; y comes into the range.
    EXPECT_FLOAT_EQ(At(frame).x, 30);
    EXPECT_FLOAT_EQ(At(frame).y, 115);
    EXPECT_FLOAT_EQ(frame->targetPos.y, 115);
}

TEST_F(MoveItemTest, EasingReportsTheFrameAndReleaseSnapsWithoutAReport) {
    MoveItem* frame = Element("cut1", {0, 40});
    frame->Init(0, 0, -57, 115, false, true, true);
    frame->smoothTime = 0.5f;  // slow, so the release comes before the end
    Press(0, {0, 40});
    Move(0, {0, 100});
    Step();
    // The pointer has moved by 100 in all, so the target is 40 + 100 = 140, clamped to 115. The
    // eased place must therefore lie between 40 and 115.
    Move(0, {0, 140});
    Step();
    ASSERT_FALSE(masks.empty());
    const eng::Vec2 last = masks.back();
    EXPECT_GT(last.y, 40);
    EXPECT_LT(last.y, 115);
    // A report carries the place reached in that frame, not the target.
    EXPECT_FLOAT_EQ(At(frame).y, last.y);
    const size_t reports = masks.size();
    Release(0, {0, 140});
    EXPECT_FLOAT_EQ(At(frame).y, 115);  // onto the target at once
    StepFrames(3);
    EXPECT_EQ(masks.size(), reports);  // the mask keeps the last reported place
    EXPECT_FLOAT_EQ(masks.back().y, last.y);
    EXPECT_TRUE(selections.empty());  // frames never announce a selection
}

TEST_F(MoveItemTest, WithoutEasingTheElementFollowsAtOnceAndReportsNothing) {
    MoveItem* frame = Element("cut1", {0, 40});
    frame->Init(0, 0, -57, 115, false, true, true);
    // With no smoothing time the element takes its target, 40 + 50 = 90, within one frame. Mask
    // reports accompany easing steps, so a move without easing sends none.
    frame->smoothTime = 0;
    Press(0, {0, 40});
    Move(0, {0, 90});
    Step();
    EXPECT_FLOAT_EQ(At(frame).y, 90);
    EXPECT_TRUE(masks.empty());
    Release(0, {0, 90});
}

TEST_F(MoveItemTest, APressAnnouncesTheSelectionAndASecondFingerDoesNothing) {
    MoveItem* sticker = Element("PhotoMove1", {0, 0});
    sticker->Init(1, true);
    // This Init takes no range; after UpdateData the bounds are those of the whole canvas.
    sticker->UpdateData();
    EXPECT_EQ(sticker->maxX, 540);
    EXPECT_EQ(sticker->minY, -960);
    Press(0, {0, 0});
    EXPECT_EQ(selections, std::vector<int>{1});
    // Another finger on the same element while the first holds it.
    eng::PointerEventData second;
    second.pointerId = 1;
    second.position = Screen({0, 0});
    // The second finger's events are handed straight to the element, so it must itself compare
    // their pointer id with the one it holds.
    sticker->OnPointerDown(second);
    EXPECT_EQ(sticker->pointerId, 0);
    EXPECT_EQ(selections.size(), 1u);
    second.position = Screen({300, 300});
    sticker->OnDrag(second);
    sticker->OnPointerUp(second);
    EXPECT_TRUE(sticker->isDragging);
    // Had the second finger's drag counted, the target would have left 0; had its release counted,
    // isDragging would be false. Only pointer 0 can end this drag.
    EXPECT_FLOAT_EQ(sticker->targetPos.x, 0);
    Release(0, {0, 0});
    EXPECT_FALSE(sticker->isDragging);
}

TEST_F(MoveItemTest, ALockedStickerCannotBePressedOrDragged) {
    MoveItem* sticker = Element("PhotoMove1", {0, 0});
    sticker->Init(1, true);
    sticker->UpdateData();
    sticker->SetLock(true);
    // The lock works at two levels: the image stops receiving raycasts, and OnPointerDown refuses
    // the press itself, as the direct call below shows.
    EXPECT_FALSE(sticker->GetComponent<eng::Image>()->raycastTarget());
    Press(0, {0, 0});
    Move(0, {200, 200});
    Step();
    Release(0, {200, 200});
    eng::PointerEventData e;
    e.position = Screen({0, 0});
    sticker->OnPointerDown(e);  // even when reached directly
    EXPECT_FALSE(sticker->isDragging);
    EXPECT_FLOAT_EQ(At(sticker).x, 0);
    EXPECT_TRUE(selections.empty());
    sticker->SetLock(false);
    EXPECT_TRUE(sticker->GetComponent<eng::Image>()->raycastTarget());
}

TEST_F(MoveItemTest, TheDeleteButtonEmptiesTheElementAndSelectsTheDoll) {
    MoveItem* sticker = Element("PhotoMove1", {120, 80}, true);
    sticker->Init(1, true);
    sticker->id = 2005;
    sticker->transform()->SetLocalScale({-1.5f, 1.5f, 1.5f});
    sticker->UpdateData();
    // The argument is the selected index. It matches the 1 given to Init, so the handles show; 0
    // selects another element and hides them.
    sticker->UpdateItem(1);
    ASSERT_TRUE(sticker->delBtn.IsAlive());
    ASSERT_TRUE(sticker->front.IsAlive());
    EXPECT_TRUE(sticker->front->gameObject()->activeSelf());
    sticker->UpdateItem(0);
    EXPECT_FALSE(sticker->front->gameObject()->activeSelf());
    sticker->UpdateItem(1);
    // Mirrored: the handles are drawn unmirrored, the delete button at unit size.
    const eng::Vec3 s = sticker->transform()->localScale();
    const eng::Vec3 f = sticker->front->localScale();
    const eng::Vec3 d = sticker->delBtn->transform()->localScale();
    EXPECT_GT(s.x * f.x, 0);
    // The scales multiply down the chain of element, front and button. For y, 1.5 * f.y * d.y must
    // be 1, so the two inner scales together undo the 1.5. For x, the front's negative scale
    // cancels the mirroring.
    EXPECT_FLOAT_EQ(std::abs(s.x * f.x * d.x), 1);
    EXPECT_FLOAT_EQ(s.y * f.y * d.y, 1);
    // Deleting deactivates the element and resets its scale and place instead of destroying it. As
    // the id survives, an id alone does not show that an element is in use; activeSelf does.
    sticker->delBtn->onClick.Invoke();
    EXPECT_FALSE(sticker->gameObject()->activeSelf());
    EXPECT_EQ(sticker->transform()->localScale(), (eng::Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(At(sticker).x, 0);
    EXPECT_EQ(selections.back(), 0);
    EXPECT_EQ(sticker->id, 2005);  // kept
}

}  // namespace

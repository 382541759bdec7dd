/*
 * Drives toggles, sliders and a button with pointer input in screen pixels and checks their
 * values, notifications, anchors and tints. WidgetTest puts the widgets on one canvas and has each
 * toggle append its name and new state to a shared list; SliderTest adds a slider that records its
 * values the same way. Pointer calls change values at once, so they are checked straight
 * afterwards, while colours fade and need Step first. The lists are cleared between phases so that
 * a check sees only its own notifications.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

class WidgetTest : public uitest::UiTest {
protected:
    // Members initialise in declaration order, so the canvas is built before the current event
    // system is looked up.
    WidgetTest() : canvas(MakeCanvas()), events(EventSystem::current()) {}

    // The listener goes on last, after the toggle has its graphic and group, so changes made while
    // joining the group are not recorded.
    Toggle* MakeToggle(const std::string& name, Vec2 pos, ToggleGroup* group) {
        RectTransform* rt = MakeRect(name, canvas, {100, 100}, pos);
        rt->gameObject()->AddComponent<Image>();
        auto* t = rt->gameObject()->AddComponent<Toggle>();
        auto* check = MakeRect("check", rt, {50, 50})->gameObject()->AddComponent<Image>();
        // The check mark covers the middle of the toggle, exactly where the tests click, so it
        // must let the pointer through to the image on the root.
        check->SetRaycastTarget(false);
        t->SetGraphic(check);
        t->SetGroup(group);
        t->onValueChanged.AddListener(
            [this, name](bool on) { changes.push_back(name + (on ? "+" : "-")); });
        return t;
    }
    // Offset from the centre of the 1080 x 1920 screen, matching the x position given to
    // MakeToggle: At(0) is {540, 960}.
    Vec2 At(float x) { return {540 + x, 960}; }

    RectTransform* canvas;
    EventSystem* events;
    std::vector<std::string> changes;
};

TEST_F(WidgetTest, ToggleGroupKeepsOneOnAndReportsTheSwitch) {
    auto* group = MakeRect("group", canvas)->gameObject()->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("a", {-300, 0}, group);
    Toggle* b = MakeToggle("b", {0, 0}, group);
    Toggle* c = MakeToggle("c", {300, 0}, group);
    // No toggle is on yet and switching off is not allowed, so the group turns on a, the first one
    // made.
    group->EnsureValidState();
    EXPECT_TRUE(a->isOn());
    changes.clear();

    events->Click(At(0));
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    // The order matters: the toggle that goes off reports before the one that comes on.
    EXPECT_EQ(changes, (std::vector<std::string>{"a-", "b+"}));
    // The check mark fades with the value.
    Step(0.5);
    EXPECT_FLOAT_EQ(b->graphic()->rendererColor().a, 1);
    EXPECT_FLOAT_EQ(a->graphic()->rendererColor().a, 0);

    // The one that is on cannot be switched off, and says nothing.
    changes.clear();
    events->Click(At(0));
    EXPECT_TRUE(b->isOn());
    EXPECT_TRUE(changes.empty());

    group->SetAllowSwitchOff(true);
    events->Click(At(0));
    EXPECT_FALSE(b->isOn());
    EXPECT_FALSE(group->AnyTogglesOn());

    changes.clear();
    // Quiet sets still obey the group: turning a on turns c off again, and neither change is
    // reported.
    c->SetIsOnWithoutNotify(true);
    a->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{a}));
}

TEST_F(WidgetTest, ToggleOutsideAGroupFlipsOnEachClick) {
    Toggle* t = MakeToggle("t", {0, 0}, nullptr);
    events->Click(At(0));
    events->Click(At(0));
    EXPECT_EQ(changes, (std::vector<std::string>{"t+", "t-"}));
    t->SetInteractable(false);
    events->Click(At(0));
    EXPECT_EQ(changes.size(), 2u);
}

// A 200-wide slider area from x 440 to 640 on screen; values 0..10.
class SliderTest : public WidgetTest {
protected:
    SliderTest() {
        RectTransform* root = MakeRect("slider", canvas, {200, 40});
        root->gameObject()->AddComponent<Image>();
        slider = root->gameObject()->AddComponent<Slider>();
        // Anchors from 0 to 1 with no size delta stretch the area over the whole slider, so the
        // anchors of its child are fractions of the slider's length.
        RectTransform* fillArea = MakeRect("fillArea", root, {0, 0}, {}, {0, 0}, {1, 1});
        fill = MakeRect("fill", fillArea, {0, 0});
        RectTransform* handleArea = MakeRect("handleArea", root, {0, 0}, {}, {0, 0}, {1, 1});
        handle = MakeRect("handle", handleArea, {20, 0});
        handle->gameObject()->AddComponent<Image>();
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->SetMaxValue(10);
        // Added after the maximum is set, so the list holds only what the tests cause.
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
    }
    Slider* slider;
    RectTransform* fill;
    RectTransform* handle;
    std::vector<float> values;
};

TEST_F(SliderTest, PressAndDragSetTheValueAndMoveFillAndHandle) {
    events->PointerDown(0, {490, 960});  // a quarter in
    // (490 - 440) / 200 is 0.25 of the range 0..10, hence 2.5.
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    EXPECT_EQ(fill->anchorMax(), (Vec2{0.25f, 1}));
    EXPECT_EQ(handle->anchorMin(), (Vec2{0.25f, 0}));
    events->PointerMove(0, {590, 960});  // no threshold for sliders
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    // Far beyond the right end at 640, so the value stops at the maximum.
    events->PointerMove(0, {900, 960});
    EXPECT_FLOAT_EQ(slider->value(), 10);
    events->PointerUp(0, {900, 960});
    EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10}));
}

TEST_F(SliderTest, WholeNumbersRoundHalfToEvenAndQuietSetsSayNothing) {
    slider->SetWholeNumbers(true);
    events->PointerDown(0, {490, 960});
    events->PointerMove(0, {590, 960});
    events->PointerUp(0, {590, 960});
    // The raw values are 2.5 and 7.5; both halves go to the even neighbour, 2 and 8.
    EXPECT_EQ(values, (std::vector<float>{2, 8}));
    values.clear();
    slider->SetValueWithoutNotify(3);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.3f);
    EXPECT_TRUE(values.empty());
    // Clamped before it is reported: listeners get 10, not 42.
    slider->SetValue(42);
    EXPECT_EQ(values, (std::vector<float>{10}));
}

TEST_F(SliderTest, GrabbingTheHandleKeepsTheGripAndReversedRunsBackwards) {
    slider->SetValueWithoutNotify(5);  // handle centred at x 540
    // The handle spans 530 to 550, so this press grabs it 5 pixels right of its centre and the
    // value does not jump. At 565 the centre is at 560, and (560 - 440) / 200 gives 6.
    events->PointerDown(0, {545, 960});
    EXPECT_FLOAT_EQ(slider->value(), 5);
    events->PointerMove(0, {565, 960});
    EXPECT_FLOAT_EQ(slider->value(), 6);
    events->PointerUp(0, {565, 960});

    slider->SetDirection(Slider::Direction::RightToLeft);
    // Clear of the handle, so the value jumps to the pointer. A quarter from the left is three
    // quarters from the right, and the fill now reaches from 0.25 to the right end.
    events->PointerDown(0, {490, 960});
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    EXPECT_EQ(fill->anchorMin(), (Vec2{0.25f, 0}));
}

TEST_F(WidgetTest, ColourTintFollowsTheButtonState) {
    RectTransform* rt = MakeRect("btn", canvas, {100, 100});
    auto* img = rt->gameObject()->AddComponent<Image>();
    auto* button = rt->gameObject()->AddComponent<Button>();
    Selectable::ColorBlock colors;
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    colors.fadeDuration = 0.2f;
    button->SetColors(colors);

    events->PointerDown(0, At(0));
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    Step(0.1);
    // Half of the 0.2 s fade from 1 to 0.5.
    EXPECT_NEAR(img->rendererColor().r, 0.75f, 1e-4);
    Step(0.2);
    EXPECT_FLOAT_EQ(img->rendererColor().r, 0.5f);
    events->PointerUp(0, At(0));
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);
    button->SetInteractable(false);
    Step(0.5);
    EXPECT_EQ(img->rendererColor(), colors.disabledColor);
}

}  // namespace

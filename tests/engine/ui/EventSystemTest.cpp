/*
 * Feeds pointer input straight into the EventSystem and checks who receives what, and in which
 * order. Recorder and Dragger append a short text to a shared log for each event they get, so a
 * test can compare whole sequences; buttons count their clicks instead. The input calls act at
 * once, and a test steps the world only where the end of a frame matters. Pointer ids 0 and 1
 * stand for touches and -1 for the mouse, which can hover without a press.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/LogCapture.h"

using namespace eng;

namespace {

using Log = std::vector<std::string>;

// Writes "tag:event" for every pointer event it gets.
class Recorder : public UIBehaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IScrollHandler {
public:
    // The log is not owned and has to outlive the component.
    Recorder(Log* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void OnPointerDown(PointerEventData&) override { log_->push_back(tag_ + ":down"); }
    void OnPointerUp(PointerEventData&) override { log_->push_back(tag_ + ":up"); }
    void OnPointerClick(PointerEventData&) override { log_->push_back(tag_ + ":click"); }
    void OnPointerEnter(PointerEventData&) override { log_->push_back(tag_ + ":enter"); }
    void OnPointerExit(PointerEventData&) override { log_->push_back(tag_ + ":exit"); }
    void OnScroll(PointerEventData& e) override {
        // The amount is cut to a whole number, so tests should scroll by whole steps.
        log_->push_back(tag_ + ":scroll " + std::to_string(int(e.scrollDelta.y)));
    }

private:
    Log* log_;
    std::string tag_;
};

// Logs the stages of a drag, with the x position for each move. It can also ask for drags to start
// without the threshold.
class Dragger : public UIBehaviour,
                public IInitializePotentialDragHandler,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler {
public:
    Dragger(Log* log, bool noThreshold = false) : log_(log), noThreshold_(noThreshold) {}
    void OnInitializePotentialDrag(PointerEventData& e) override {
        log_->push_back("drag:init");
        // This runs at the press, before any move, which is why the choice can still affect the
        // drag that follows.
        if (noThreshold_) e.useDragThreshold = false;
    }
    void OnBeginDrag(PointerEventData&) override { log_->push_back("drag:begin"); }
    void OnDrag(PointerEventData& e) override {
        log_->push_back("drag:" + std::to_string(int(e.position.x)));
    }
    void OnEndDrag(PointerEventData&) override { log_->push_back("drag:end"); }

private:
    Log* log_;
    bool noThreshold_;
};

class EventSystemTest : public uitest::UiTest {
protected:
    EventSystemTest() : canvas(MakeCanvas()), events(EventSystem::current()) {}

    Image* MakeImage(const std::string& name, Transform* parent, Vec2 size, Vec2 pos = {}) {
        return MakeRect(name, parent, size, pos)->gameObject()->AddComponent<Image>();
    }
    // The button is 100 x 100, so at the canvas centre it covers x 490..590. The counter is
    // captured by pointer and must live as long as the button can be clicked.
    Button* MakeButton(const std::string& name, Transform* parent, Vec2 pos, int* clicks) {
        Image* img = MakeImage(name, parent, {100, 100}, pos);
        auto* b = img->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // Keeps the order of the raycast, in which the topmost hit comes first.
    std::vector<std::string> HitNames(Vec2 p) {
        std::vector<std::string> out;
        for (auto& r : events->RaycastAll(p)) out.push_back(r.gameObject->name());
        return out;
    }
    static constexpr Vec2 kCentre{540, 960};

    RectTransform* canvas;
    EventSystem* events;
    Log log;
};

TEST_F(EventSystemTest, RaycastsFindTheTopmostTargetHonouringOrderGroupsAndMasks) {
    Image* big = MakeImage("big", canvas, {400, 400});
    Image* small = MakeImage("small", canvas, {100, 100});
    // The later sibling draws on top, so it is hit first. Moving it to the front of the sibling
    // list turns the order round.
    EXPECT_EQ(HitNames(kCentre), (std::vector<std::string>{"small", "big"}));
    small->transform()->SetAsFirstSibling();
    EXPECT_EQ(HitNames(kCentre), (std::vector<std::string>{"big", "small"}));
    big->SetRaycastTarget(false);
    EXPECT_EQ(HitNames(kCentre), (std::vector<std::string>{"small"}));
    big->SetRaycastTarget(true);

    RectTransform* over = MakeCanvas("over", 1);
    Image* top = MakeImage("top", over, {50, 50});
    EXPECT_EQ(HitNames(kCentre).front(), "top");
    auto* group = top->gameObject()->AddComponent<CanvasGroup>();
    // The object stays visible but lets the ray through to the canvas below.
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(HitNames(kCentre).front(), "big");
    group->SetBlocksRaycasts(true);
    top->gameObject()->SetActive(false);
    EXPECT_EQ(HitNames(kCentre).front(), "big");

    // Inside a 50 x 50 mask at (300, 0): the 200 x 200 child is hit only within the mask.
    RectTransform* viewport = MakeRect("viewport", over, {50, 50}, {300, 0});
    viewport->gameObject()->AddComponent<RectMask2D>();
    MakeImage("masked", viewport, {200, 200});
    EXPECT_EQ(HitNames({840, 960}), (std::vector<std::string>{"masked"}));
    // x = 920 lies inside the child (740..940) but outside the mask (815..865). The big image ends
    // at 740, so nothing else can answer here.
    EXPECT_TRUE(HitNames({840 + 80, 960}).empty());
    EXPECT_TRUE(HitNames({10, 10}).empty());
}

TEST_F(EventSystemTest, ClickThroughTheInjectionCallReachesTheButton) {
    int clicks = 0;
    Button* button = MakeButton("btn", canvas, {0, 0}, &clicks);
    events->Click(kCentre);
    EXPECT_EQ(clicks, 1);

    // Released elsewhere: no click.
    events->PointerDown(0, kCentre);
    // 200 pixels to the side is well past the button's edge, 50 from its centre.
    events->PointerUp(0, {kCentre.x + 200, kCentre.y});
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    events->Click(kCentre);
    button->SetInteractable(true);
    // The button's own flag is on again here; the group on its parent canvas alone blocks the
    // click.
    canvas->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    events->Click(kCentre);
    EXPECT_EQ(clicks, 1);
    // The state reflects the group as well as the button's own flag.
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
}

TEST_F(EventSystemTest, DestroyingThePressedButtonCancelsItsCapture) {
    int clicks = 0;
    Button* button = MakeButton("btn", canvas, {0, 0}, &clicks);
    button->gameObject()->AddComponent<Recorder>(&log, "btn");
    events->PointerDown(0, kCentre);
    GameObject::Destroy(button->gameObject());
    // No frame has ended since Destroy, yet the release must already pass the object by: neither
    // up, click nor exit is logged.
    events->PointerUp(0, kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log, (Log{"btn:enter", "btn:down"}));

    // Freed at the end of a frame while held: the release reaches nothing.
    int other = 0;
    Button* second = MakeButton("second", canvas, {0, 0}, &other);
    events->PointerDown(0, kCentre);
    GameObject::Destroy(second->gameObject());
    Step();
    events->PointerUp(0, kCentre);
    EXPECT_EQ(other, 0);
    // The pointer itself must still count as lifted, though its target is gone.
    EXPECT_FALSE(events->IsPointerDown(0));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestAncestorThatHandlesThem) {
    Image* panel = MakeImage("panel", canvas, {400, 400});
    panel->gameObject()->AddComponent<Recorder>(&log, "panel");
    // The label is the topmost hit but handles nothing, so its parent receives the events.
    MakeImage("label", panel->transform(), {100, 100});
    events->Click(kCentre);
    // The exit at the end comes from the touch lifting: a finger that is gone no longer hovers.
    EXPECT_EQ(log, (Log{"panel:enter", "panel:down", "panel:up", "panel:click", "panel:exit"}));
    log.clear();
    events->Scroll(kCentre, {0, 3});
    // The earlier click ended with an exit, so scrolling enters the panel afresh.
    EXPECT_EQ(log, (Log{"panel:enter", "panel:scroll 3"}));
}

TEST_F(EventSystemTest, DragBeginsAtTheThresholdAndEndsThePressOfAnotherObject) {
    Image* list = MakeImage("list", canvas, {600, 600});
    list->gameObject()->AddComponent<Dragger>(&log);
    int clicks = 0;
    Button* item = MakeButton("item", list->transform(), {0, 0}, &clicks);
    item->gameObject()->AddComponent<Recorder>(&log, "item");
    ASSERT_FLOAT_EQ(events->pixelDragThreshold(), 10);

    events->PointerDown(0, kCentre);
    // Nine pixels is one short of the threshold, so only the potential drag has been announced.
    events->PointerMove(0, {kCentre.x + 9, kCentre.y});
    EXPECT_EQ(log, (Log{"item:enter", "item:down", "drag:init"}));
    // sqrt(36 + 64) = 10, so reaching the threshold exactly is enough. This one move begins the
    // drag, takes the press from the item and sends the first drag event at 546.
    events->PointerMove(0, {kCentre.x + 6, kCentre.y + 8});  // 10 from the press
    events->PointerMove(0, {kCentre.x + 30, kCentre.y});
    events->PointerUp(0, {kCentre.x + 30, kCentre.y});
    // The item gets its up before the first drag event and never a click. The release is at the
    // place of the last move, so 570 appears once.
    EXPECT_EQ(log, (Log{"item:enter", "item:down", "drag:init", "drag:begin", "item:up", "drag:546",
                        "drag:570", "drag:end", "item:exit"}));
    EXPECT_EQ(clicks, 0);

    // A short wobble under the threshold still clicks.
    log.clear();
    events->PointerDown(0, kCentre);
    // About 7.1 pixels from the press.
    events->PointerUp(0, {kCentre.x + 5, kCentre.y + 5});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PotentialDragHandlersMayDropTheThreshold) {
    Image* area = MakeImage("area", canvas, {600, 600});
    area->gameObject()->AddComponent<Dragger>(&log, true);
    events->PointerDown(0, kCentre);
    // A single pixel starts the drag once the handler has dropped the threshold.
    events->PointerMove(0, {kCentre.x + 1, kCentre.y});
    EXPECT_EQ(log, (Log{"drag:init", "drag:begin", "drag:541"}));
    // A release is also the last move.
    events->PointerUp(0, {kCentre.x + 4, kCentre.y});
    EXPECT_EQ(log.back(), "drag:end");
    EXPECT_EQ(log[log.size() - 2], "drag:544");
}

TEST_F(EventSystemTest, WithMultiTouchOffOnlyTheFirstPointerCounts) {
    int a = 0, b = 0;
    MakeButton("a", canvas, {-300, 0}, &a);
    MakeButton("b", canvas, {300, 0}, &b);
    world->app().multiTouchEnabled = false;
    events->PointerDown(0, {240, 960});
    // The second pointer presses and lifts while the first is held, so its whole click is dropped.
    events->Click({840, 960}, 1);
    events->PointerUp(0, {240, 960});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    // Ignored until it lifts, even once the first pointer is up.
    events->PointerDown(0, {240, 960});
    events->PointerDown(1, {840, 960});
    events->PointerUp(0, {240, 960});
    // The first pointer has lifted by now, but this one went down while it was held, so its
    // release makes no click.
    events->PointerUp(1, {840, 960});
    EXPECT_EQ(b, 0);

    world->app().multiTouchEnabled = true;
    events->PointerDown(0, {240, 960});
    events->Click({840, 960}, 1);
    events->PointerUp(0, {240, 960});
    // One click from each of the three presses on the first button, including the two made with
    // multi-touch off.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 1);
}

TEST_F(EventSystemTest, MouseHoverEntersAndExitsWithoutAPress) {
    Image* a = MakeImage("a", canvas, {100, 100});
    a->gameObject()->AddComponent<Recorder>(&log, "a");
    events->PointerMove(-1, kCentre);
    // Still over the same image (490..590), so no second enter is logged.
    events->PointerMove(-1, {kCentre.x + 10, kCentre.y});
    events->PointerMove(-1, {10, 10});
    EXPECT_EQ(log, (Log{"a:enter", "a:exit"}));
    // The last move ended over empty screen.
    EXPECT_FALSE(events->IsPointerOverGameObject(-1));
}

TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndInputGoesOn) {
    // Sits on the same object as the button, so both are there to receive the press.
    struct Thrower : UIBehaviour, IPointerDownHandler {
        void OnPointerDown(PointerEventData&) override { throw std::runtime_error("boom"); }
    };
    int clicks = 0;
    Button* b = MakeButton("btn", canvas, {0, 0}, &clicks);
    b->gameObject()->AddComponent<Thrower>();
    // Made before the click, so that it catches the message.
    testsupport::LogCapture capture;
    events->Click(kCentre);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "UI event handler failed: boom"));
    // The failure stays with the one handler: the same press and release still make a click.
    EXPECT_EQ(clicks, 1);
}

}  // namespace

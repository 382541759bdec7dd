/*
 * Drives a LoopList through its callbacks and through simulated touches, and checks which items
 * have views, where they stand on screen and how often views are made, filled and returned. The
 * fixture supplies the callbacks: getItem hands out a view, provideData names and sizes it for an
 * index, and returnItem hides it and puts it among the idle ones. With the usual length of 100,
 * six items fill the 600 high window, which is where most of the expected numbers come from. Later
 * tests swap single callbacks to cover pools, mixed lengths, destruction and a view that can't be
 * had.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scroll/LoopItemPool.h"
#include "engine/scroll/LoopList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/LogCapture.h"

using namespace eng;

namespace {

// A 400 x 600 list in the middle of the screen (y 660..1260) over a content stretched
// across it. Views are made by the test and sized by their item's height.
class LoopListTest : public uitest::UiTest {
protected:
    LoopListTest() : canvas(MakeCanvas()), events(EventSystem::current()) {
        RectTransform* rt = MakeRect("list", canvas, {400, 600});
        rt->gameObject()->AddComponent<Image>();
        rt->gameObject()->AddComponent<RectMask2D>();
        // Anchored along the top edge with its pivot there, so the content hangs down from the top
        // of the list and grows downwards.
        content = MakeRect("content", rt, {0, 0}, {}, {0, 1}, {1, 1}, {0.5f, 1});
        list = rt->gameObject()->AddComponent<LoopList>();
        list->SetContent(content);
        list->getItem = [this](int) {
            ++made;
            return MakeRect("view", canvas, {400, 10})->gameObject();
        };
        list->returnItem = [this](Transform* item) {
            // The name still tells which item the view last showed, so this records the items that
            // left and their order.
            returned.push_back(item->gameObject()->name());
            item->gameObject()->SetActive(false);
            idle.push_back(item->gameObject());
        };
        // Reads height at the moment of the call, so a test can replace that function after the
        // fixture is built. The length is known to the list only once this has run.
        list->provideData = [this](Transform* item, int index) {
            ++filled;
            item->gameObject()->SetName("item" + std::to_string(index));
            auto* r = static_cast<RectTransform*>(item);
            r->SetSizeDelta({r->sizeDelta().x, height(index)});
        };
        Step();
    }
    // Reuses returned views before making new ones.
    void UsePooledViews() {
        list->getItem = [this](int) {
            // The handles give null for a view that was destroyed while idle; such entries are
            // dropped and the next one is tried.
            while (!idle.empty()) {
                GameObject* go = idle.back().get();
                idle.pop_back();
                if (go) return go;
            }
            ++made;
            return MakeRect("view", canvas, {400, 10})->gameObject();
        };
    }
    std::vector<int> Shown() const { return list->ShownIndices(); }
    static std::vector<int> Range(int from, int to) {
        std::vector<int> out;
        for (int i = from; i <= to; ++i) out.push_back(i);
        return out;
    }
    // Distance from the list's top edge down to the view's top edge, on screen.
    float TopOnScreen(int index) const {
        GameObject* go = list->GetShownItem(index);
        if (!go) return -1;
        auto corners = static_cast<RectTransform*>(go->transform())->GetWorldCorners();
        return 1260 - corners[1].y;
    }
    // Drags up by dy (negative: down) in 20-pixel moves, one frame each.
    void Drag(float dy) {
        Vec2 p{540, 960};
        events->PointerDown(0, p);
        // The first 12 pixels only get the drag started and don't scroll, so they are not counted
        // in dy.
        p.y += dy > 0 ? 12 : -12;
        events->PointerMove(0, p);
        for (float moved = 0; std::fabs(moved) < std::fabs(dy);) {
            // The last move is cut to what is left: 250 is made of twelve moves of 20 and one of
            // 10.
            float step = std::min(20.0f, std::fabs(dy) - std::fabs(moved)) * (dy > 0 ? 1 : -1);
            moved += step;
            p.y += step;
            events->PointerMove(0, p);
            Step();
        }
        // Inertia is switched off before the finger lifts; otherwise the list would glide on past
        // dy. It stays off for the rest of the test.
        list->SetInertia(false);
        events->PointerUp(0, p);
        Step();
    }

    std::function<float(int)> height = [](int) { return 100.0f; };
    RectTransform* canvas;
    EventSystem* events;
    RectTransform* content;
    LoopList* list;
    int made = 0, filled = 0;
    std::vector<std::string> returned;
    std::vector<Handle<GameObject>> idle;
};

TEST_F(LoopListTest, OnlyTheItemsInSightHaveViews) {
    list->SetItemCount(100);
    // Item 6 would start at 600, exactly on the lower edge, and gets no view.
    EXPECT_EQ(Shown(), Range(0, 5));
    EXPECT_EQ(made, 6);
    EXPECT_FLOAT_EQ(list->contentLength(), 10000);
    EXPECT_FLOAT_EQ(content->rect().height, 10000);
    EXPECT_FLOAT_EQ(TopOnScreen(0), 0);
    EXPECT_FLOAT_EQ(TopOnScreen(3), 300);
    EXPECT_EQ(list->GetShownItem(3)->name(), "item3");
    EXPECT_EQ(list->GetShownItem(6), nullptr);
    // 1 is the start of the list and 0 its end.
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1);
}

TEST_F(LoopListTest, ScrollingHandsViewsOnToTheItemsComingIntoSight) {
    // Needed here because the fixture's own getItem makes a new view each time, and made would
    // then count fills instead of views.
    UsePooledViews();
    list->SetItemCount(100);
    Drag(250);
    // The window is 250 .. 850 of the content.
    EXPECT_EQ(Shown(), Range(2, 8));
    EXPECT_EQ(returned, (std::vector<std::string>{"item0", "item1"}));
    // Item 6 comes into sight before item 0 has left, so a seventh view is needed; items 7 and 8
    // then take over those of 0 and 1.
    EXPECT_EQ(made, 7);  // two views went round
    for (int i : Shown()) EXPECT_EQ(list->GetShownItem(i)->name(), "item" + std::to_string(i));
    EXPECT_FLOAT_EQ(TopOnScreen(2), -50);
    EXPECT_FLOAT_EQ(TopOnScreen(8), 550);

    // Back up: the first items come back and are filled again.
    int before = filled;
    Drag(-250);
    EXPECT_EQ(Shown(), Range(0, 5));
    // Items 2 to 5 stayed in sight throughout and are not filled again.
    EXPECT_EQ(filled - before, 2);
    EXPECT_EQ(made, 7);
}

TEST_F(LoopListTest, JumpPutsAnItemAtTheTopWithinTheEnds) {
    list->SetItemCount(100);
    list->JumpToIndex(50);
    EXPECT_EQ(Shown(), Range(50, 55));
    EXPECT_FLOAT_EQ(TopOnScreen(50), 0);
    // The second argument leaves a gap above the item, so the window starts at 4900 instead of
    // 5000.
    list->JumpToIndex(50, 100);
    EXPECT_FLOAT_EQ(TopOnScreen(50), 100);
    // Item 99 can't reach the top: the window can start no lower than 10000 - 600 = 9400, which is
    // item 94.
    list->JumpToIndex(99);
    EXPECT_EQ(Shown(), Range(94, 99));
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0);

    list->ScrollToIndex(10, 0.5f);
    StepFrames(15);
    // Coming from item 94, the scroll is still under way here; it takes time and doesn't jump.
    EXPECT_GT(Shown().front(), 10);
    StepFrames(20);
    EXPECT_EQ(Shown().front(), 10);
    EXPECT_FLOAT_EQ(TopOnScreen(10), 0);
}

TEST_F(LoopListTest, ItemsOfDifferentLengthsAreMeasuredWithoutJumps) {
    height = [](int i) { return i % 3 == 0 ? 200.0f : 100.0f; };
    UsePooledViews();
    list->SetItemCount(100);
    // 200 + 100 + 100 puts item 3 at 400, and its own 200 fills the window to 600.
    EXPECT_EQ(Shown(), Range(0, 3));
    EXPECT_FLOAT_EQ(TopOnScreen(3), 400);
    // Counted at 100 at first, six came into sight and were measured (800 in all); the
    // other 94 count at their average.
    EXPECT_NEAR(list->contentLength(), 800 + 94 * (800.0f / 6), 0.01f);

    list->JumpToIndex(60);
    // The 60 items above are mostly estimates, so the place is compared with a tolerance.
    EXPECT_NEAR(TopOnScreen(60), 0, 0.01f);
    // Scrolling back up brings in items never measured; what is on screen stays put and
    // moves only with the finger.
    events->PointerDown(0, {540, 960});
    events->PointerMove(0, {540, 948});
    for (int i = 1; i <= 8; ++i) {
        events->PointerMove(0, {540, 948 - 20.0f * i});
        Step();
        // Item 59 was counted at the average of about 133 and turns out to be 100. Unless the
        // scroll offset takes up the difference, item 60 would jump by some 33 at that move.
        EXPECT_NEAR(TopOnScreen(60), 20.0f * i, 0.01f) << "move " << i;
    }
    events->PointerUp(0, {540, 788});
    // Items 59 and 58 (100 long each) sit right above it.
    EXPECT_NEAR(TopOnScreen(59), 60, 0.01f);
    EXPECT_NEAR(TopOnScreen(58), -40, 0.01f);
    EXPECT_FLOAT_EQ(list->ItemLength(59), 100);
}

TEST_F(LoopListTest, CountChangesKeepOrResetThePlace) {
    UsePooledViews();
    list->SetItemCount(100);
    list->JumpToIndex(20);
    // Fewer items, same place: the list ends at item 21, so it moves back to show the end.
    list->SetItemCount(22, false);
    // The window still starts at 2000 while the content ends at 2200, so only two items are in it
    // at first.
    EXPECT_EQ(Shown(), Range(20, 21));
    StepFrames(60);
    // The window has come back to 1600 .. 2200, the last place that is full.
    EXPECT_EQ(Shown(), Range(16, 21));
    int before = filled;
    list->RefreshCells();
    // The same six items stay, but each is filled again.
    EXPECT_EQ(filled - before, 6);

    list->SetItemCount(3, true);
    EXPECT_EQ(Shown(), Range(0, 2));
    EXPECT_NEAR(TopOnScreen(0), 0, 0.01f);
    list->SetItemCount(0);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(LoopListTest, ReverseListGrowsUpFromTheBottom) {
    list->SetReverseDirection(true);
    list->SetItemCount(100);
    EXPECT_EQ(Shown(), Range(0, 5));
    // Item 0 at the bottom edge (y 660).
    auto corners =
        static_cast<RectTransform*>(list->GetShownItem(0)->transform())->GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[0].y, 660);
    // Dragging down shows items further up the list.
    Drag(-250);
    // The mirror of the upward drag in a normal list: 250 of travel again leaves items 2 to 8.
    EXPECT_EQ(Shown(), Range(2, 8));
}

TEST_F(LoopListTest, HorizontalListTakesItsSpacingFromTheContentGroup) {
    auto* row = content->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(20);
    row->SetPadding({30, 30, 0, 0});
    list->SetDirection(ScrollDirection::Horizontal);
    content->SetPlacement({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {});
    height = [](int) { return 300.0f; };
    list->provideData = [](Transform* item, int index) {
        static_cast<RectTransform*>(item)->SetSizeDelta({150, 300});
    };
    list->SetItemCount(10);
    // The list takes over spacing and padding and places the items itself; an enabled group would
    // place the same children a second time.
    EXPECT_FALSE(row->enabled());
    // 30 + 150 + 20 + 150 + 20 + 150 < 400 < + 20: items 0 .. 2 (the third ends at 560).
    EXPECT_EQ(Shown(), Range(0, 2));
    // Each item takes 150 and a gap of 20, so item 2 starts at 370, inside the 400 wide window,
    // and item 3 at 540, outside it. The seven items not yet seen count at the average of 150,
    // which makes the total exact.
    EXPECT_FLOAT_EQ(list->ItemStart(2), 30 + 2 * 170);
    EXPECT_FLOAT_EQ(list->contentLength(), 30 + 10 * 150 + 9 * 20 + 30);
}

TEST_F(LoopListTest, PoolKeepsViewsPerTemplate) {
    LoopItemPool pool(MakeRect("pool", canvas)->transform());
    int madeA = 0, madeB = 0;
    pool.AddTemplate("a", [&](Transform* parent) {
        ++madeA;
        return MakeRect("a", parent, {400, 100})->gameObject();
    });
    pool.AddTemplate("b", [&](Transform* parent) {
        ++madeB;
        return MakeRect("b", parent, {400, 100})->gameObject();
    });
    // Even items use template a and odd ones b. The callbacks hold the local pool by reference, so
    // they may run only while this test body does.
    list->getItem = [&pool](int i) { return pool.Get(i % 2 ? "b" : "a"); };
    list->returnItem = [&pool](Transform* t) { pool.Return(t); };
    list->provideData = {};
    list->SetItemCount(100);
    EXPECT_EQ(madeA, 3);
    EXPECT_EQ(madeB, 3);
    list->JumpToIndex(3);  // 3 .. 8: items 0, 1 and 2 leave; 6, 7, 8 come
    // Two a views and one b view leave, and the same mix comes in. No new view is made only if the
    // leaving ones are returned before the others are asked for.
    EXPECT_EQ(madeA + madeB, 6);
    EXPECT_EQ(pool.idleCount("a") + pool.idleCount("b"), 0u);
    EXPECT_EQ(pool.KeyOf(list->GetShownItem(8)->transform()), "a");
    list->JumpToIndex(94);
    EXPECT_EQ(madeA + madeB, 6);
    EXPECT_EQ(pool.idleCount("a"), 0u);
    list->SetItemCount(0);
    // An emptied list gives back what it still showed, three views of each kind.
    EXPECT_EQ(pool.idleCount("a"), 3u);
    EXPECT_EQ(pool.idleCount("b"), 3u);
    EXPECT_EQ(list->GetShownItem(94), nullptr);
}

TEST_F(LoopListTest, DestroyedListStopsCleanly) {
    list->SetItemCount(100);
    size_t objects = ObjectRegistry::LiveCount();
    GameObject::Destroy(list->gameObject());
    int calls = made + filled;
    Step();
    Step();
    EXPECT_EQ(made + filled, calls);
    // The views go down with the list as part of its content, not through returnItem.
    EXPECT_TRUE(returned.empty());
    // The list, its content and the six views are gone.
    EXPECT_LT(ObjectRegistry::LiveCount(), objects - 6);
}

TEST_F(LoopListTest, ListDestroyedFromItsOwnCallbackStops) {
    list->provideData = [this](Transform* item, int index) {
        ++filled;
        // Destroys the list in the middle of its own filling loop. These views stay 10 high, so
        // without a stop after this call many more would be filled.
        if (index == 2) GameObject::Destroy(list->gameObject());
    };
    list->SetItemCount(100);
    EXPECT_EQ(filled, 3);
    Step();
    Step();
    EXPECT_EQ(filled, 3);
}

TEST_F(LoopListTest, MissingViewIsReportedAndTheListStops) {
    testsupport::LogCapture log;
    list->getItem = [](int) -> GameObject* { return nullptr; };
    list->SetItemCount(10);
    // The first null ends the filling, so items 1 to 9 cause no further errors, and the next frame
    // doesn't try again.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no view for item 0"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    Step();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(Shown().empty());
}

}  // namespace

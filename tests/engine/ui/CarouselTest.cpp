#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scroll/Carousel.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

struct Card : CarouselCell<int> {
    int shown = -1;
    void UpdateContent(const int& value) override { shown = value; }
};

// A 900 x 400 horizontal carousel in the middle of the screen (x 90..990) over five items
// 10 .. 14, three cards to the viewport.
class CarouselTest : public uitest::UiTest {
protected:
    CarouselTest() : canvas(MakeCanvas()), events(EventSystem::current()) {
        RectTransform* rt = MakeRect("carousel", canvas, {900, 400});
        rt->gameObject()->AddComponent<Image>();
        scroller = rt->gameObject()->AddComponent<Scroller>();
        scroller->SetScrollDirection(ScrollDirection::Horizontal);
        carousel = rt->gameObject()->AddComponent<Carousel<int>>();
        carousel->SetScroller(scroller);
        carousel->SetCellFactory([this](Transform* parent) {
            ++made;
            GameObject* go = MakeRect("card", parent, {200, 300})->gameObject();
            go->AddComponent<Card>();
            return go;
        });
        carousel->onIndexChanged.AddListener([this](int i) { changes.push_back(i); });
        Step();
        carousel->UpdateContents({10, 11, 12, 13, 14});
    }
    // The card showing a value and in sight, or null.
    Card* CardOf(int value) const {
        for (auto* c : carousel->cells())
            if (c->IsVisible() && static_cast<Card*>(c)->shown == value)
                return static_cast<Card*>(c);
        return nullptr;
    }
    float XOf(int value) const {
        Card* c = CardOf(value);
        return c ? c->transform()->localPosition().x : NAN;
    }
    // Drags sideways by dx in 20-pixel moves a frame; then holds still (the glide dies
    // out) unless flinging, and lets go.
    void Drag(float dx, bool fling = false) {
        Vec2 p{540, 960};
        events->PointerDown(0, p);
        p.x += dx > 0 ? 12 : -12;
        events->PointerMove(0, p);
        for (float moved = 0; std::fabs(moved) < std::fabs(dx);) {
            float step = std::min(20.0f, std::fabs(dx) - std::fabs(moved)) * (dx > 0 ? 1 : -1);
            moved += step;
            p.x += step;
            events->PointerMove(0, p);
            Step();
        }
        if (!fling) StepFrames(30);
        events->PointerUp(0, p);
    }

    RectTransform* canvas;
    EventSystem* events;
    Scroller* scroller;
    Carousel<int>* carousel;
    int made = 0;
    std::vector<int> changes;
};

TEST_F(CarouselTest, CurrentItemSitsInTheMiddleWithNeighboursAround) {
    EXPECT_EQ(carousel->currentIndex(), 0);
    EXPECT_FLOAT_EQ(XOf(10), 0);
    EXPECT_FLOAT_EQ(XOf(11), 300);
    // It goes round: the last item sits before the first.
    EXPECT_FLOAT_EQ(XOf(14), -300);
    EXPECT_LE(made, 4);
}

TEST_F(CarouselTest, ReleasedDragSnapsToTheNearestItem) {
    struct Case {
        const char* name;
        float dx;  // screen pixels; to the left shows the next items
        int index;
    };
    // A drag of one third of the viewport (300 pixels) moves one item along.
    const Case cases[] = {
        {"most of the way to the next", -250, 1},
        {"not far enough", -100, 0},
        {"back past the first", 400, 4},
        {"two along", -560, 2},
    };
    for (const Case& c : cases) {
        carousel->JumpToIndex(0);
        changes.clear();
        Drag(c.dx);
        StepFrames(30);
        EXPECT_EQ(carousel->currentIndex(), c.index) << c.name;
        EXPECT_FLOAT_EQ(XOf(10 + c.index), 0) << c.name;
        EXPECT_EQ(changes, c.index ? std::vector<int>{c.index} : std::vector<int>{}) << c.name;
        EXPECT_FALSE(scroller->isScrolling()) << c.name;
    }
}

TEST_F(CarouselTest, CardsFollowTheFingerDuringADrag) {
    events->PointerDown(0, {540, 960});
    events->PointerMove(0, {528, 960});
    events->PointerMove(0, {428, 960});
    EXPECT_NEAR(XOf(10), -100, 0.01f);
    EXPECT_NEAR(XOf(11), 200, 0.01f);
    events->PointerUp(0, {428, 960});
}

TEST_F(CarouselTest, FlingGlidesOnBeforeItSnaps) {
    Drag(-250, true);
    float atRelease = scroller->position();
    StepFrames(120);
    EXPECT_GT(scroller->position(), atRelease + 0.5f);
    EXPECT_FLOAT_EQ(scroller->position(), std::round(scroller->position()));
    EXPECT_GE(carousel->currentIndex(), 2);
}

TEST_F(CarouselTest, SelectingGoesTheShortWayRound) {
    bool done = false;
    carousel->SelectIndex(4, 0.3f, Ease::OutCubic, [&] { done = true; });
    EXPECT_EQ(changes, std::vector<int>{4});
    StepFrames(10);
    EXPECT_LT(scroller->position(), 0);  // backwards, past the first item
    EXPECT_FALSE(done);
    StepFrames(10);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(scroller->position(), -1);
    EXPECT_EQ(carousel->currentIndex(), 4);
    EXPECT_FLOAT_EQ(XOf(14), 0);

    carousel->Next();
    StepFrames(20);
    EXPECT_EQ(carousel->currentIndex(), 0);
    EXPECT_FLOAT_EQ(XOf(10), 0);
}

TEST_F(CarouselTest, SideCardsShrinkAndFade) {
    carousel->SetSideScale(0.5f);
    carousel->SetSideAlpha(0.2f);
    // A neighbour two thirds of the way to the edge.
    Card* side = CardOf(11);
    ASSERT_NE(side, nullptr);
    EXPECT_NEAR(side->transform()->localScale().x, 1 - 2.0f / 3 * 0.5f, 1e-5f);
    auto* group = side->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_NEAR(group->alpha(), 1 - 2.0f / 3 * 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(CardOf(10)->transform()->localScale().x, 1);
}

TEST_F(CarouselTest, NewItemsRefreshTheCardsInPlace) {
    carousel->JumpToIndex(2);
    carousel->UpdateContents({20, 21, 22});
    EXPECT_EQ(carousel->currentIndex(), 2);
    EXPECT_FLOAT_EQ(XOf(22), 0);
    EXPECT_FLOAT_EQ(XOf(20), 300);  // round again after the last
    // Two items: index 2 is gone; the item in the middle counts (position 2 is item 0).
    carousel->UpdateContents({30, 31});
    EXPECT_EQ(carousel->currentIndex(), 0);
    EXPECT_FLOAT_EQ(XOf(30), 0);
    carousel->UpdateContents({});
    EXPECT_EQ(CardOf(22), nullptr);
    EXPECT_EQ(carousel->currentIndex(), -1);
}

}  // namespace

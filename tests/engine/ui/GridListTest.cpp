#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scroll/GridList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

// A 400 x 600 vertical grid list in the middle of the screen (x 340..740, y 660..1260).
// Its content carries a grid layout: cells 100 x 100, spacing 20 across and 10 down,
// padding 10 at the sides and 5 above and below, three columns, centred.
class GridListTest : public uitest::UiTest {
protected:
    GridListTest() : canvas(MakeCanvas()), events(EventSystem::current()) {
        RectTransform* rt = MakeRect("grid", canvas, {400, 600});
        rt->gameObject()->AddComponent<Image>();
        rt->gameObject()->AddComponent<RectMask2D>();
        content = MakeRect("content", rt, {0, 0}, {}, {0, 1}, {1, 1}, {0.5f, 1});
        group = content->gameObject()->AddComponent<GridLayoutGroup>();
        group->SetCellSize({100, 100});
        group->SetSpacing({20, 10});
        group->SetPadding({10, 10, 5, 5});
        group->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        group->SetConstraintCount(3);
        group->SetChildAlignment(TextAnchor::UpperCenter);
        list = rt->gameObject()->AddComponent<GridList>();
        list->SetContent(content);
        list->getItem = [this](int) {
            if (!idle.empty()) {
                GameObject* go = idle.back().get();
                idle.pop_back();
                if (go) return go;
            }
            ++made;
            return MakeRect("cell", canvas, {10, 10})->gameObject();
        };
        list->returnItem = [this](Transform* t) {
            t->gameObject()->SetActive(false);
            idle.emplace_back(t->gameObject());
        };
        list->provideData = [](Transform* t, int i) {
            t->gameObject()->SetName("cell" + std::to_string(i));
        };
        Step();
    }
    // Left and top of a shown cell from the content's top-left corner.
    Vec2 Place(int index) const {
        GameObject* go = list->GetShownItem(index);
        if (!go) return {-1, -1};
        auto corners = static_cast<RectTransform*>(go->transform())->GetWorldCorners();
        auto content_corners = content->GetWorldCorners();
        return {corners[1].x - content_corners[1].x, content_corners[1].y - corners[1].y};
    }
    static std::vector<int> Range(int from, int to) {
        std::vector<int> out;
        for (int i = from; i <= to; ++i) out.push_back(i);
        return out;
    }

    RectTransform* canvas;
    EventSystem* events;
    RectTransform* content;
    GridLayoutGroup* group;
    GridList* list;
    int made = 0;
    std::vector<Handle<GameObject>> idle;
};

TEST_F(GridListTest, LaysRowsOutAsTheContentGridWould) {
    list->SetItemCount(50);
    EXPECT_FALSE(group->enabled());
    EXPECT_EQ(list->itemsPerLine(), 3);
    // Rows start at 5 + 110 r; the sixth (555 .. 655) still reaches into the view.
    EXPECT_EQ(list->ShownIndices(), Range(0, 17));
    // Three columns of 100 and two gaps of 20 leave 40 of the inner 380: 20 on each side.
    struct Case {
        int index;
        Vec2 place;
    };
    const Case cases[] = {
        {0, {30, 5}}, {1, {150, 5}}, {2, {270, 5}}, {4, {150, 115}}, {15, {30, 555}}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Place(c.index).x, c.place.x, 0.01f) << c.index;
        EXPECT_NEAR(Place(c.index).y, c.place.y, 0.01f) << c.index;
        auto* rt = static_cast<RectTransform*>(list->GetShownItem(c.index)->transform());
        EXPECT_EQ(rt->rect().width, 100);
        EXPECT_EQ(rt->rect().height, 100);
    }
    // 17 rows of 100, 16 gaps of 10, padding 5 and 5.
    EXPECT_FLOAT_EQ(list->contentLength(), 1870);
}

TEST_F(GridListTest, ScrollingRecyclesWholeRows) {
    list->SetItemCount(50);
    list->SetInertia(false);
    events->PointerDown(0, {540, 960});
    events->PointerMove(0, {540, 972});
    for (int i = 1; i <= 11; ++i) {
        events->PointerMove(0, {540, 972 + 30.0f * i});
        Step();
    }
    events->PointerUp(0, {540, 1302});
    Step();
    // The window is 330 .. 930: rows 3 (335 .. 435) to 8 (885 .. 985).
    EXPECT_EQ(list->ShownIndices(), Range(9, 26));
    EXPECT_EQ(made, 21);  // one row more than a screenful was ever needed at once
    EXPECT_EQ(list->GetShownItem(26)->name(), "cell26");
    EXPECT_NEAR(Place(26).y, 885, 0.01f);
}

TEST_F(GridListTest, FollowsLaterChangesOfTheContentGrid) {
    list->SetItemCount(50);
    // Taller cells, as a screen may set after binding the list.
    group->SetCellSize({100, 200});
    Step();
    EXPECT_FLOAT_EQ(list->contentLength(), 5 + 17 * 200 + 16 * 10 + 5);
    EXPECT_EQ(list->ShownIndices(), Range(0, 8));
    // Without a fixed count, as many columns as fit: (380 + 20) / (80 + 20) = 4.
    group->SetConstraint(GridLayoutGroup::Constraint::Flexible);
    group->SetCellSize({80, 100});
    Step();
    EXPECT_EQ(list->itemsPerLine(), 4);
    EXPECT_EQ(list->ShownIndices(), Range(0, 23));
    EXPECT_NEAR(Place(5).x, 10 + 100, 0.01f);
}

TEST_F(GridListTest, HorizontalGridFillsColumnsOfFixedRows) {
    list->SetDirection(ScrollDirection::Horizontal);
    content->SetPlacement({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {});
    group->SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
    group->SetConstraintCount(2);
    group->SetChildAlignment(TextAnchor::UpperLeft);
    list->SetItemCount(20);
    // Columns start at 10 + 120 c; the fourth (370 .. 470) reaches into the 400 view.
    EXPECT_EQ(list->ShownIndices(), Range(0, 7));
    EXPECT_NEAR(Place(3).x, 130, 0.01f);
    EXPECT_NEAR(Place(3).y, 5 + 110, 0.01f);
    EXPECT_FLOAT_EQ(list->contentLength(), 10 + 10 * 100 + 9 * 20 + 10);
}

}  // namespace

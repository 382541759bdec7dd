#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scroll/RecyclingList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

struct Row : RecyclingListCell<std::string> {
    std::string shown;
    int fills = 0;
    void UpdateContent(const std::string& s) override {
        shown = s;
        ++fills;
    }
};

// A 400 x 600 list of rows 100 high in the middle of the screen (y 660..1260), driven by
// its scroller; rows are placed about the list's centre.
class ScrollerListTest : public uitest::UiTest {
protected:
    ScrollerListTest() : canvas(MakeCanvas()), events(EventSystem::current()) {
        RectTransform* rt = MakeRect("board", canvas, {400, 600});
        rt->gameObject()->AddComponent<Image>();
        scroller = rt->gameObject()->AddComponent<Scroller>();
        list = rt->gameObject()->AddComponent<RecyclingList<std::string>>();
        list->SetScroller(scroller);
        list->SetCellSize(100);
        list->SetCellFactory([this](Transform* parent) {
            ++made;
            GameObject* go = MakeRect("row", parent, {400, 100})->gameObject();
            go->AddComponent<Row>();
            return go;
        });
        Step();
        std::vector<std::string> rows;
        for (int i = 0; i < 50; ++i) rows.push_back("row" + std::to_string(i));
        list->UpdateContents(rows);
    }
    Row* RowOf(const std::string& s) const {
        for (auto* c : list->cells())
            if (c->IsVisible() && static_cast<Row*>(c)->shown == s) return static_cast<Row*>(c);
        return nullptr;
    }
    // Distance from the list's top down to the row's top edge.
    float TopOf(int i) const {
        Row* r = RowOf("row" + std::to_string(i));
        return r ? 300 - r->transform()->localPosition().y - 50 : NAN;
    }

    RectTransform* canvas;
    EventSystem* events;
    Scroller* scroller;
    RecyclingList<std::string>* list;
    int made = 0;
};

TEST_F(ScrollerListTest, RowsRunFromTheTopAndOnlyThoseInSightAreFilled) {
    EXPECT_FLOAT_EQ(TopOf(0), 0);
    EXPECT_FLOAT_EQ(TopOf(5), 500);
    EXPECT_EQ(RowOf("row7"), nullptr);
    EXPECT_LE(made, 8);
    EXPECT_FLOAT_EQ(list->maxScrollPosition(), 44);
}

TEST_F(ScrollerListTest, JumpAndScrollAlignARow) {
    struct Case {
        int index;
        float alignment;
        float top;  // of that row, from the list's top
    };
    const Case cases[] = {
        {10, 0, 0},       // at the top edge
        {10, 0.5f, 250},  // centred
        {10, 1, 500},     // at the bottom edge
        {0, 1, 0},        // cannot go past the start
        {49, 0, 500},     // nor past the end
    };
    for (const Case& c : cases) {
        list->JumpTo(c.index, c.alignment);
        EXPECT_FLOAT_EQ(TopOf(c.index), c.top) << c.index << " at " << c.alignment;
    }
    bool done = false;
    list->ScrollTo(20, 1.0f, 0.5f, Ease::Linear, [&] { done = true; });
    StepFrames(30);
    EXPECT_FALSE(done);
    StepFrames(31);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(TopOf(20), 250);
}

TEST_F(ScrollerListTest, RowsFollowTheFingerAndSpringBackAtTheEnds) {
    scroller->SetInertia(false);
    events->PointerDown(0, {540, 960});
    events->PointerMove(0, {540, 972});
    events->PointerMove(0, {540, 1122});
    EXPECT_EQ(RowOf("row0"), nullptr);  // wholly above the top now
    EXPECT_NEAR(TopOf(1), -50, 0.01f);
    EXPECT_NEAR(TopOf(3), 150, 0.01f);
    events->PointerUp(0, {540, 1122});
    Step();
    EXPECT_NEAR(TopOf(3), 150, 0.01f);

    // Pulled down past the first row, the list gives way less, then springs back.
    list->JumpTo(0, 0);
    events->PointerDown(0, {540, 960});
    events->PointerMove(0, {540, 948});
    events->PointerMove(0, {540, 848});
    float stretched = TopOf(0);
    EXPECT_GT(stretched, 0);
    EXPECT_LT(stretched, 100);
    events->PointerUp(0, {540, 848});
    StepFrames(60);
    EXPECT_NEAR(TopOf(0), 0, 0.5f);
}

TEST_F(ScrollerListTest, NewItemsRefreshTheRowsInSight) {
    list->JumpTo(20, 0);
    Row* r = RowOf("row20");
    ASSERT_NE(r, nullptr);
    int fills = r->fills;
    std::vector<std::string> rows(30, "x");
    rows[20] = "changed";
    list->UpdateContents(rows);
    EXPECT_EQ(RowOf("changed"), r);
    EXPECT_EQ(r->fills, fills + 1);
    // Fewer rows: the end moves in.
    list->UpdateContents(std::vector<std::string>(5, "y"));
    EXPECT_FLOAT_EQ(list->maxScrollPosition(), 0);
    list->JumpTo(4, 0);
    EXPECT_FLOAT_EQ(scroller->position(), 0);
}

}  // namespace

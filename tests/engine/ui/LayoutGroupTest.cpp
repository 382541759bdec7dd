/*
 * Checks where the vertical, horizontal and grid layout groups put their children, how large they
 * make them and what size a grid asks for. A test builds a group under the canvas, fills it
 * through Child, runs a frame with Step() or forces a rebuild, and compares the result. BoxOf
 * turns a child's world corners into distances from its parent's top-left corner, so expected
 * values can be added up from padding, sizes and spacing. The table tests build a new group for
 * each case and destroy it afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

// A child's box in its parent: left and top edges measured from the parent's top-left
// corner (y down), and its drawn size (scale included).
struct Box {
    float left, top, width, height;
};

// Goes through world space so that the child's own scale counts, then back with the parent's
// inverse, which removes the scale and position of everything above. Needs a parent that is a
// RectTransform, and a child not turned against it, since only the bottom-left and top-right
// corners are used.
Box BoxOf(RectTransform* child) {
    auto* parent = static_cast<RectTransform*>(child->parent());
    auto corners = child->GetWorldCorners();
    Affine2D toParent = parent->LocalToWorld().Inverse();
    Vec2 lo = toParent.Apply(corners[0].xy()), hi = toParent.Apply(corners[2].xy());
    Rect pr = parent->rect();
    // Flips y: in a 500 high parent with a centred pivot, whose top is at 250, a child whose upper
    // edge is at 220 gets a top of 30.
    return {lo.x - pr.x, pr.y + pr.height - hi.y, hi.x - lo.x, hi.y - lo.y};
}

void ExpectBox(RectTransform* child, Box want, const std::string& what) {
    Box got = BoxOf(child);
    // The tolerance absorbs the rounding of the trip to world space and back.
    EXPECT_NEAR(got.left, want.left, 0.01f) << what << " left";
    EXPECT_NEAR(got.top, want.top, 0.01f) << what << " top";
    EXPECT_NEAR(got.width, want.width, 0.01f) << what << " width";
    EXPECT_NEAR(got.height, want.height, 0.01f) << what << " height";
}

class LayoutGroupTest : public uitest::UiTest {
protected:
    LayoutGroupTest() : canvas(MakeCanvas()) {}

    // Sizes of -1 mean not given. If all four are left out the child gets no LayoutElement, and
    // the group has only its rectangle to go by.
    RectTransform* Child(RectTransform* parent, Vec2 size, Vec2 preferred = {-1, -1},
                         Vec2 min = {-1, -1}) {
        RectTransform* rt = MakeRect("child" + std::to_string(parent->childCount()), parent, size);
        if (preferred.x >= 0 || preferred.y >= 0 || min.x >= 0 || min.y >= 0) {
            auto* e = rt->gameObject()->AddComponent<LayoutElement>();
            e->SetPreferredWidth(preferred.x);
            e->SetPreferredHeight(preferred.y);
            e->SetMinWidth(min.x);
            e->SetMinHeight(min.y);
        }
        return rt;
    }

    RectTransform* canvas;
};

TEST_F(LayoutGroupTest, VerticalGroupPlacesAndSizesChildren) {
    struct Case {
        const char* name;
        TextAnchor alignment;
        // Switches control of width and height together, as expand does for both axes.
        bool control;
        bool expand;
        float height;  // of the group
        // Upper left: the second top is 30 + 50 + 5 = 85. Centred across the inner 270: 10 + (270
        // - 100) / 2 = 95. Lower right: 500 - 40 - 60 = 400 for the second top. Expanded: each
        // child gets 157.5 of the spare height, so 70 becomes 227.5 and 40 becomes 197.5.
        // Squeezed: each gets half the way from minimum to preferred, so 20 to 70 gives 45 and 20
        // to 40 gives 30.
        Box first, second;
    };
    // Group 300 wide, padding l10 r20 t30 b40, spacing 5. Children 100x50 and 80x60 by
    // size; prefer 120x70 and 90x40 and need at least 20 high when the group controls them.
    const Case cases[] = {
        {"upper left",
         TextAnchor::UpperLeft,
         false,
         false,
         500,
         {10, 30, 100, 50},
         {10, 85, 80, 60}},
        {"upper centre",
         TextAnchor::UpperCenter,
         false,
         false,
         500,
         {95, 30, 100, 50},
         {105, 85, 80, 60}},
        // 185 needed of 500: 315 spare, half of it above.
        {"middle centre",
         TextAnchor::MiddleCenter,
         false,
         false,
         500,
         {95, 187.5f, 100, 50},
         {105, 242.5f, 80, 60}},
        {"lower right",
         TextAnchor::LowerRight,
         false,
         false,
         500,
         {180, 345, 100, 50},
         {200, 400, 80, 60}},
        {"controlled",
         TextAnchor::UpperLeft,
         true,
         false,
         500,
         {10, 30, 120, 70},
         {10, 105, 90, 40}},
        // The 315 spare split evenly; across, the full inner width.
        {"controlled and expanded",
         TextAnchor::UpperLeft,
         true,
         true,
         500,
         {10, 30, 270, 227.5f},
         {10, 262.5f, 270, 197.5f}},
        // 150 high: halfway between the min total (115) and the preferred total (185).
        {"squeezed", TextAnchor::UpperLeft, true, false, 150, {10, 30, 120, 45}, {10, 80, 90, 30}},
    };
    for (const Case& c : cases) {
        RectTransform* group = MakeRect(c.name, canvas, {300, c.height});
        auto* v = group->gameObject()->AddComponent<VerticalLayoutGroup>();
        // The order is left, right, top, bottom; the four values differ so that a mix-up would
        // show.
        v->SetPadding({10, 20, 30, 40});
        v->SetSpacing(5);
        v->SetChildAlignment(c.alignment);
        v->SetChildControlWidth(c.control);
        v->SetChildControlHeight(c.control);
        v->SetChildForceExpandWidth(c.expand);
        v->SetChildForceExpandHeight(c.expand);
        // The rectangle and the preferred size differ in both directions, so the result tells
        // which of them the group used.
        RectTransform* a = Child(group, {100, 50}, {120, 70}, {-1, 20});
        RectTransform* b = Child(group, {80, 60}, {90, 40}, {-1, 20});
        Step();
        ExpectBox(a, c.first, std::string(c.name) + " first");
        ExpectBox(b, c.second, std::string(c.name) + " second");
        GameObject::Destroy(group->gameObject());
    }
}

TEST_F(LayoutGroupTest, HorizontalGroupHonoursScaleAndReverseOrder) {
    struct Case {
        const char* name;
        bool reverse;
        bool useScale;
        // Plain: the slot starts at 10, and halving 100 about its centre moves the left edge by 25
        // to 35; the second child starts at 10 + 100 + 10. With child scale the slot is 50 wide,
        // so the second starts at 70. Reversed, the second child comes first and the other's slot
        // starts at 10 + 60 + 10 = 80, its drawn edge at 105. Tops are centred in the inner 190: 5
        // + (190 - 80) / 2 = 60.
        Box first, second;
    };
    // Group 400 x 200, padding 10 sideways and 5 above and below, spacing 10, middle left.
    // The first child (100x50) is scaled to half; the second is 60x80.
    // Without child scale the half-size child keeps a full 100 x 50 slot and shrinks about
    // its centre in it.
    const Case cases[] = {
        {"plain", false, false, {35, 87.5f, 50, 25}, {120, 60, 60, 80}},
        {"child scale", false, true, {10, 87.5f, 50, 25}, {70, 60, 60, 80}},
        {"reversed", true, false, {105, 87.5f, 50, 25}, {10, 60, 60, 80}},
    };
    for (const Case& c : cases) {
        RectTransform* group = MakeRect(c.name, canvas, {400, 200});
        auto* h = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
        h->SetPadding({10, 10, 5, 5});
        h->SetSpacing(10);
        h->SetChildAlignment(TextAnchor::MiddleLeft);
        h->SetChildForceExpandWidth(false);
        h->SetChildForceExpandHeight(false);
        h->SetReverseArrangement(c.reverse);
        h->SetChildScaleWidth(c.useScale);
        h->SetChildScaleHeight(c.useScale);
        RectTransform* a = Child(group, {100, 50});
        // Scale changes the drawn size and leaves the rectangle at 100 x 50, so the group must be
        // told whether to count it.
        a->SetLocalScale({0.5f, 0.5f, 1});
        RectTransform* b = Child(group, {60, 80});
        Step();
        ExpectBox(a, c.first, std::string(c.name) + " first");
        ExpectBox(b, c.second, std::string(c.name) + " second");
        GameObject::Destroy(group->gameObject());
    }
}

TEST_F(LayoutGroupTest, GridPlacesCellsFromItsStartCorner) {
    using G = GridLayoutGroup;
    struct Case {
        const char* name;
        G::Corner corner;
        G::Axis axis;
        G::Constraint constraint;
        // Zero where the constraint is flexible and takes no count.
        int count;
        TextAnchor alignment;
        // The start corner mirrors the order inside the block of cells, while the alignment places
        // the block. From the upper right the first cell is in the third column, at 5 + 2 * 110 =
        // 225. Centred, the 210 x 190 block leaves 110 x 190 of the inner 320 x 380, so it starts
        // at 5 + 55 and 10 + 95.
        std::vector<Vec2> cells;  // left, top of each child
    };
    // Grid 330 x 400, padding l5 r5 t10 b10, cells 100 x 50, spacing 10 x 20, five children.
    // Three cells fit across: (330 - 10 + 10) / 110.
    const Case cases[] = {
        {"rows from upper left",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::Flexible,
         0,
         TextAnchor::UpperLeft,
         {{5, 10}, {115, 10}, {225, 10}, {5, 80}, {115, 80}}},
        {"rows from upper right",
         G::Corner::UpperRight,
         G::Axis::Horizontal,
         G::Constraint::Flexible,
         0,
         TextAnchor::UpperLeft,
         {{225, 10}, {115, 10}, {5, 10}, {225, 80}, {115, 80}}},
        {"rows from lower left",
         G::Corner::LowerLeft,
         G::Axis::Horizontal,
         G::Constraint::Flexible,
         0,
         TextAnchor::UpperLeft,
         {{5, 80}, {115, 80}, {225, 80}, {5, 10}, {115, 10}}},
        {"columns of two rows",
         G::Corner::UpperLeft,
         G::Axis::Vertical,
         G::Constraint::FixedRowCount,
         2,
         TextAnchor::UpperLeft,
         {{5, 10}, {5, 80}, {115, 10}, {115, 80}, {225, 10}}},
        // Two columns (210 wide) and three rows (190 high), centred in the padded room.
        {"two columns centred",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::FixedColumnCount,
         2,
         TextAnchor::MiddleCenter,
         {{60, 105}, {170, 105}, {60, 175}, {170, 175}, {60, 245}}},
    };
    for (const Case& c : cases) {
        RectTransform* grid = MakeRect(c.name, canvas, {330, 400});
        auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
        g->SetPadding({5, 5, 10, 10});
        g->SetCellSize({100, 50});
        g->SetSpacing({10, 20});
        g->SetStartCorner(c.corner);
        g->SetStartAxis(c.axis);
        g->SetConstraint(c.constraint);
        if (c.count) g->SetConstraintCount(c.count);
        g->SetChildAlignment(c.alignment);
        std::vector<RectTransform*> children;
        // The children's own 30 x 30 must not matter, as a grid gives each the cell size.
        for (int i = 0; i < 5; ++i) children.push_back(Child(grid, {30, 30}));
        Step();
        for (size_t i = 0; i < children.size(); ++i)
            ExpectBox(children[i], {c.cells[i].x, c.cells[i].y, 100, 50},
                      std::string(c.name) + " cell " + std::to_string(i));
        GameObject::Destroy(grid->gameObject());
    }
}

TEST_F(LayoutGroupTest, GridReportsTheSizeItsCellsNeed) {
    RectTransform* grid = MakeRect("grid", canvas, {330, 400});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->SetPadding({5, 5, 10, 10});
    g->SetCellSize({100, 50});
    g->SetSpacing({10, 20});
    g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->SetConstraintCount(2);
    for (int i = 0; i < 5; ++i) Child(grid, {30, 30});
    // Solves the layout on the spot, so the sizes can be read without running a frame.
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // Each column counts 110 with its gap, and the last 10 takes off the gap after the final
    // column: 220.
    EXPECT_FLOAT_EQ(g->preferredWidth(), 10 + 2 * 110 - 10);
    // Five children in two columns need three rows; the result is 210, and the grid's own 330 x
    // 400 plays no part.
    EXPECT_FLOAT_EQ(g->preferredHeight(), 20 + 3 * 70 - 20);
}

TEST_F(LayoutGroupTest, ChildrenThatLeaveOrIgnoreLayoutAreSkippedNextFrame) {
    RectTransform* group = MakeRect("group", canvas, {300, 500});
    auto* v = group->gameObject()->AddComponent<VerticalLayoutGroup>();
    // Expansion is off so that the expected tops are plain sums of heights and spacing.
    v->SetChildForceExpandHeight(false);
    v->SetChildForceExpandWidth(false);
    v->SetSpacing(10);
    RectTransform* a = Child(group, {100, 50});
    RectTransform* b = Child(group, {100, 60});
    RectTransform* c = Child(group, {100, 70});
    Step();
    // 50 + 10 + 60 + 10.
    EXPECT_NEAR(BoxOf(c).top, 130, 0.01f);

    // Layout is solved once a frame: nothing moves until the next one.
    b->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    EXPECT_NEAR(BoxOf(c).top, 130, 0.01f);
    Step();
    // The ignored child gives up its height and one gap, which leaves 50 + 10.
    EXPECT_NEAR(BoxOf(c).top, 60, 0.01f);
    EXPECT_NEAR(BoxOf(a).top, 0, 0.01f);

    // A child moved to another parent leaves its place too.
    a->SetParent(canvas);
    Step();
    // Only c still takes part, so it moves to the top. The child a is not measured here, since
    // BoxOf would now relate it to the canvas.
    EXPECT_NEAR(BoxOf(c).top, 0, 0.01f);
}

}  // namespace

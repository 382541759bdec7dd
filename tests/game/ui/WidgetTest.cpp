/*
 * Tests the game's own widgets one at a time: the grid with unequal cells, the looping carousel,
 * the label that fills in localized text and the button with a click sound. There are no
 * templates; objects are built in code with a given size and the component under test is added to
 * them. Grid and carousel results are read straight from their calculation methods, while the
 * label and the button need a Step before their results are checked.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/MusicManager.h"
#include "game/ui/Widgets.h"
#include "tests/support/WorldFixture.h"

namespace {

class WidgetTest : public testsupport::WorldTest {
protected:
    // Creates the object with a RectTransform in place of the plain transform, which is what makes
    // the cast below valid. A null parent leaves it at the top of the scene.
    eng::GameObject* Rect(const std::string& name, eng::Transform* parent, eng::Vec2 size) {
        auto* go = eng::GameObject::CreateWith<eng::RectTransform>(name, parent);
        static_cast<eng::RectTransform*>(go->transform())->SetSizeDelta(size);
        return go;
    }
};

// Three columns and four cells put the fourth below the first, which is 100 high. Its offset is
// 100 plus the spacing, and the column needs 100 + spacing + 40, so 140 or 150. The shorter
// neighbours have no influence on it.
TEST_F(WidgetTest, UnequalChildrenStackInTheirColumns) {
    struct Case {
        float spacing;
        float fourthY;
        float required;
    };
    for (Case c : {Case{0, 100, 140}, Case{10, 110, 150}}) {
        auto* grid = Rect("Grid", nullptr, {600, 600});
        auto* layout = grid->AddComponent<UnrestrictedGridLayoutGroup>();
        layout->SetConstraint(eng::GridLayoutGroup::Constraint::FixedColumnCount);
        layout->SetConstraintCount(3);
        layout->SetSpacing({c.spacing, c.spacing});
        for (float h : {100.0f, 50.0f, 80.0f, 40.0f}) Rect("cell", grid->transform(), {90, h});
        layout->CalculateLayoutInputHorizontal();
        auto info = layout->ComputeLayout();
        EXPECT_EQ(info.ColumnCount, 3);
        EXPECT_EQ(info.RowCount, 2);
        EXPECT_EQ(info.ChildOffsets[3], (eng::Vec2{0, c.fourthY})) << c.spacing;
        EXPECT_EQ(info.RequiredSpace.y, c.required) << c.spacing;
        // Three columns 90 wide with two gaps between them: 270 without spacing and 290 with a
        // spacing of 10.
        EXPECT_EQ(info.RequiredSpace.x, 270 + 2 * c.spacing);
        eng::GameObject::Destroy(grid);
        // Destroy only marks the grid; flushing removes it now, so the next case starts in an
        // empty scene.
        world->FlushDestroyed();
    }
}

TEST_F(WidgetTest, GridCornersAndEmptyGrids) {
    auto* grid = Rect("Grid", nullptr, {600, 600});
    auto* layout = grid->AddComponent<UnrestrictedGridLayoutGroup>();
    // Four different values, so that a mixed-up side changes a sum: 5 + 7 = 12 across and 11 + 13
    // = 24 down. An empty grid still takes up its padding.
    layout->SetPadding({5, 7, 11, 13});
    layout->CalculateLayoutInputHorizontal();
    auto empty = layout->ComputeLayout();
    EXPECT_EQ(empty.TotalSize, (eng::Vec2{12, 24}));

    layout->SetConstraint(eng::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(2);
    layout->SetStartCorner(eng::GridLayoutGroup::Corner::LowerRight);
    Rect("a", grid->transform(), {100, 50});
    Rect("b", grid->transform(), {60, 30});
    Rect("c", grid->transform(), {100, 20});
    // Children were added since the last input pass, so it has to run again before the layout is
    // computed.
    layout->CalculateLayoutInputHorizontal();
    auto info = layout->ComputeLayout();
    // Required 160 x 70; from the lower right each offset is mirrored on both axes.
    EXPECT_EQ(info.RequiredSpace, (eng::Vec2{160, 70}));
    // Cell a is 100 x 50 and would start at 0, 0. Mirrored in 160 x 70 it moves to 160 - 100 = 60
    // and 70 - 50 = 20. Cell c, which started at 0, 50, moves to 60, 0.
    EXPECT_EQ(info.ChildOffsets[0], (eng::Vec2{60, 20}));
    EXPECT_EQ(info.ChildOffsets[1], (eng::Vec2{0, 40}));
    EXPECT_EQ(info.ChildOffsets[2], (eng::Vec2{60, 0}));
    // The offsets leave the padding out and the total adds it: 160 + 12 = 172 and 70 + 24 = 94.
    EXPECT_EQ(info.TotalSize, (eng::Vec2{172, 94}));
}

TEST_F(WidgetTest, CarouselSpacingAndSpread) {
    // The interval is one cell plus its spacing as a share of the viewport: (900 / 3 + 20) / 900,
    // about 0.356.
    EXPECT_FLOAT_EQ(LoopScroll::CellInterval(900, 3, 20), (300.0f + 20) / 900);
    EXPECT_FLOAT_EQ(LoopScroll::CellInterval(900, 1, 0), 0.5f);  // below 2 counts as 2
    // Without a width there is nothing to divide by, so the result is the plain share of one cell
    // and the spacing drops out.
    EXPECT_FLOAT_EQ(LoopScroll::CellInterval(0, 3, 20), 1.0f / 3);
    // Negative spacing counts as zero, so cells never move closer than their even share.
    EXPECT_FLOAT_EQ(LoopScroll::CellInterval(900, 3, -50), 1.0f / 3);
    auto* go = Rect("Loop", nullptr, {900, 400});
    auto* loop = go->AddComponent<LoopScroll>();
    EXPECT_FLOAT_EQ(loop->GetHorizontalSpreadMultiplier(0), 1);
    EXPECT_FLOAT_EQ(loop->GetHorizontalSpreadMultiplier(1), 1.28f);
    EXPECT_FLOAT_EQ(loop->GetHorizontalSpreadMultiplier(3), 1.28f);
    // The spread grows by up to 0.28 along a curve with exponent 1.25 and stops growing at
    // distance 1. Halfway it is about 1.118, less than the 1.14 of a straight line.
    EXPECT_NEAR(loop->GetHorizontalSpreadMultiplier(0.5f), 1 + 0.28f * std::pow(0.5f, 1.25f), 1e-6);
    int started = 0;
    loop->TouchStarted.AddListener([&] { ++started; });
    eng::PointerEventData right;
    right.button = eng::PointerButton::Right;
    loop->OnPointerDown(right);
    eng::PointerEventData left;
    // This event keeps its default button and counts as a touch; the right button before it does
    // not, so one start is recorded.
    loop->OnPointerDown(left);
    EXPECT_EQ(started, 1);
}

TEST_F(WidgetTest, LineBreakTextUnescapesAndFillsTheHole) {
    // The doubled backslash puts a backslash and the letter n into the table cell, and the widget
    // has to turn the pair into a real line break. The hole occurs twice, so both must be filled.
    eng::Localization::LoadCsv("Key,English\n7,Hello {0}\\nsee you {0}\n", "terms");
    auto* go = Rect("Label", nullptr, {400, 100});
    auto* text = go->AddComponent<eng::Text>();
    text->SetText("template");
    auto* line = go->AddComponent<LineBreakText>();
    line->langID = "7";
    line->replaceText = "Ann";
    auto* other = Rect("Other", nullptr, {400, 100});
    auto* otherText = other->AddComponent<eng::Text>();
    otherText->SetText("kept");
    // No langID is set on this one, so it must leave the text of its label alone.
    other->AddComponent<LineBreakText>();
    // The fields are set before this Step because the widget writes its text during the frame.
    Step();
    EXPECT_EQ(text->text(), "Hello Ann\nsee you Ann");
    EXPECT_EQ(otherText->text(), "kept");
}

TEST_F(WidgetTest, SoundButtonsPlayOnlyWhenTheyShould) {
    auto* go = Rect("Btn", nullptr, {200, 100});
    auto* button = go->AddComponent<SButton>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    MusicManager* music = MusicManager::Instance();
    Step();
    struct Case {
        bool play;
        std::string sound;
        eng::PointerButton pointer;
        int clicks;
        size_t busy;
    };
    // The sound needs the flag, a name and the left button together. Switching off the flag or
    // emptying the name silences the click but still runs its listeners; the right button does
    // neither.
    const Case cases[] = {
        {true, "click", eng::PointerButton::Left, 1, 1},
        {false, "click", eng::PointerButton::Left, 1, 0},
        {true, "", eng::PointerButton::Left, 1, 0},
        {true, "click", eng::PointerButton::Right, 0, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        StepFrames(5);
        // Only the difference is compared, so sounds still playing from an earlier case do not
        // count.
        const size_t before = music->busyCount();
        button->_playClickSound = c.play;
        button->_clickSoundName = c.sound;
        eng::PointerEventData e;
        e.button = c.pointer;
        button->OnPointerClick(e);
        EXPECT_EQ(clicks, c.clicks) << c.sound << c.play;
        EXPECT_EQ(music->busyCount() - before, c.busy) << c.sound << c.play;
    }
}

}  // namespace

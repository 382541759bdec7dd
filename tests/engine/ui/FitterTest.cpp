/*
 * Checks that a ContentSizeFitter gives its own rectangle the size that a layout group or a text
 * on the same object asks for. Column and Row build the vertical case; the other tests set up a
 * label and a row of images by hand. Each test changes some content, calls Step() to run a frame
 * and only then reads rect(), because layout is solved during the frame and not in the setters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

class FitterTest : public uitest::UiTest {
protected:
    FitterTest() : canvas(MakeCanvas()) {}

    // A column that controls its children's heights, with a fitter on it.
    ContentSizeFitter* Column(RectTransform*& rect, ContentSizeFitter::FitMode vertical) {
        // The starting height of 50 is what the unconstrained case expects to find untouched.
        // Anchors and pivot lie on the top edge, so a new height moves the bottom edge alone.
        rect = MakeRect("column", canvas, {200, 50}, {}, {0.5f, 1}, {0.5f, 1}, {0.5f, 1});
        auto* v = rect->gameObject()->AddComponent<VerticalLayoutGroup>();
        v->SetPadding({0, 0, 10, 20});
        v->SetSpacing(5);
        // With height control on, a row counts with the heights of its LayoutElement; otherwise
        // its own 10 would be summed. Padding runs left, right, top, bottom, so 10 + 20 go into
        // the column's height.
        v->SetChildControlHeight(true);
        v->SetChildForceExpandHeight(false);
        auto* f = rect->gameObject()->AddComponent<ContentSizeFitter>();
        f->SetVerticalFit(vertical);
        return f;
    }
    RectTransform* Row(RectTransform* parent, float minHeight, float preferredHeight) {
        RectTransform* r = MakeRect("row", parent, {200, 10});
        auto* e = r->gameObject()->AddComponent<LayoutElement>();
        e->SetMinHeight(minHeight);
        e->SetPreferredHeight(preferredHeight);
        return r;
    }

    RectTransform* canvas;
};

TEST_F(FitterTest, SizesToTheLayoutItHolds) {
    struct Case {
        const char* name;
        ContentSizeFitter::FitMode mode;
        float height;
    };
    // Rows prefer 40 and 60 and need 15 and 25; padding 30 and one spacing of 5.
    const Case cases[] = {
        {"preferred", ContentSizeFitter::FitMode::PreferredSize, 30 + 40 + 5 + 60},
        {"min", ContentSizeFitter::FitMode::MinSize, 30 + 15 + 5 + 25},
        {"unconstrained", ContentSizeFitter::FitMode::Unconstrained, 50},
    };
    for (const Case& c : cases) {
        // Column fills this pointer through its reference parameter. A new column per case lets
        // each mode start again from a height of 50.
        RectTransform* column = nullptr;
        Column(column, c.mode);
        Row(column, 15, 40);
        Row(column, 25, 60);
        Step();
        EXPECT_FLOAT_EQ(column->rect().height, c.height) << c.name;
        // Anchored at its top, the column grows downwards and keeps its width.
        EXPECT_FLOAT_EQ(column->rect().width, 200) << c.name;
        GameObject::Destroy(column->gameObject());
    }
}

TEST_F(FitterTest, FollowsItsContentFromFrameToFrame) {
    RectTransform* column = nullptr;
    Column(column, ContentSizeFitter::FitMode::PreferredSize);
    Row(column, 0, 40);
    RectTransform* second = Row(column, 0, 60);
    Step();
    EXPECT_FLOAT_EQ(column->rect().height, 135);

    second->gameObject()->SetActive(false);
    Step();
    // An inactive row takes its spacing with it: 30 + 40, with no 5 for a gap.
    EXPECT_FLOAT_EQ(column->rect().height, 70);

    second->gameObject()->SetActive(true);
    second->gameObject()->GetComponent<LayoutElement>()->SetPreferredHeight(100);
    Step();
    // 30 + 40 + 5 + 100: the returning row and its new preferred height are picked up by the same
    // frame.
    EXPECT_FLOAT_EQ(column->rect().height, 175);
}

TEST_F(FitterTest, FitsATextToItsLength) {
    RectTransform* label = MakeRect("label", canvas, {10, 10});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetFont(std::make_shared<FixedFont>());
    text->SetFontSize(20);
    text->SetText("abcd");
    auto* f = label->gameObject()->AddComponent<ContentSizeFitter>();
    f->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    f->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Step();
    // Four glyphs of half the size each; one line of the size.
    EXPECT_FLOAT_EQ(label->rect().width, 40);
    EXPECT_FLOAT_EQ(label->rect().height, 20);

    // Only the string changes here, and that must be enough to have the label fitted again: six
    // glyphs of 10 each.
    text->SetText("abcdef");
    Step();
    EXPECT_FLOAT_EQ(label->rect().width, 60);
}

TEST_F(FitterTest, RowOfImagesGrowsWithItsChildren) {
    RectTransform* row = MakeRect("row", canvas, {0, 80}, {}, {0, 0.5f}, {0, 0.5f}, {0, 0.5f});
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->SetSpacing(10);
    h->SetPadding({20, 20, 0, 0});
    // Lets the group size each icon by the image's preferred 64 instead of its 10 wide rectangle,
    // which gives 252 for three icons and 326 for four.
    h->SetChildControlWidth(true);
    h->SetChildForceExpandWidth(false);
    row->gameObject()->AddComponent<ContentSizeFitter>()->SetHorizontalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    auto sprite = MakeSprite(64, 32, {0, 0, 64, 32});
    for (int i = 0; i < 3; ++i)
        MakeRect("icon", row, {10, 10})->gameObject()->AddComponent<Image>()->SetSprite(sprite);
    Step();
    // Images prefer their sprite's size.
    EXPECT_FLOAT_EQ(row->rect().width, 20 + 3 * 64 + 2 * 10 + 20);
    MakeRect("icon", row, {10, 10})->gameObject()->AddComponent<Image>()->SetSprite(sprite);
    Step();
    EXPECT_FLOAT_EQ(row->rect().width, 20 + 4 * 64 + 3 * 10 + 20);
}

}  // namespace

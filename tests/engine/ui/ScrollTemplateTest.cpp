/*
 * Builds one panel description as JSON, feeds it through Template::FromJson and checks what comes
 * out. ListPanel assembles the tree in code and takes only the input field's settings as a
 * parameter, so a test can vary that part or patch the returned JSON. The text goes from dump() to
 * FromJson, and a template it accepts is instantiated under a canvas and looked up by path. The
 * first test compares the live components with the JSON and then runs a frame; the second expects
 * a refusal with a message that leads to the mistake.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scroll/GridList.h"
#include "engine/scroll/ScrollRect.h"
#include "engine/scroll/Scroller.h"
#include "engine/templates/Template.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;
using nlohmann::json;

namespace {

// Gives just size and position; a node that needs anchors or a pivot, such as the grid's content,
// writes its rect out instead.
json Rect(std::vector<float> size, std::vector<float> pos = {0, 0}) {
    return {{"sizeDelta", size}, {"anchoredPosition", pos}};
}

// A list screen as a template author writes it: a recycling grid whose content carries
// the grid settings, a plain scroll view over a fitted column, a scroller, and a name input.
json ListPanel(json inputFields) {
    // In "components" a bare string adds a component without settings, while an object with one
    // key carries the component's fields as its value. The braces matter: nlohmann makes an object
    // only when each element is a pair that starts with a string, and an array otherwise. So a
    // list of one component or one child needs an extra pair of braces around it.
    json grid = {{"name", "list"},
                 {"rect", Rect({400, 600}, {0, 300})},
                 {"components",
                  {"Image",
                   "RectMask2D",
                   {{"GridList",
                     {{"content", "list/content"},
                      {"movementType", "Clamped"},
                      {"reverseDirection", true},
                      {"visibleMargin", 50}}}}}},
                 {"children",
                  {{{"name", "content"},
                    {"rect",
                     {{"anchorMin", {0, 1}},
                      {"anchorMax", {1, 1}},
                      {"pivot", {0.5, 1}},
                      {"sizeDelta", {0, 0}}}},
                    {"components",
                     {{{"GridLayoutGroup",
                        {{"cellSize", {696, 860}},
                         {"spacing", {0, 12}},
                         {"padding", {{"top", 20}, {"bottom", 30}}},
                         {"constraint", "FixedColumnCount"},
                         {"constraintCount", 1},
                         {"childAlignment", "UpperCenter"}}}}}}}}}};
    // References such as "rows/col" are paths from the panel's root and leave out the root's own
    // name. The column is written with height 0 because its fitter is set to size it vertically.
    json scroll = {{"name", "rows"},
                   {"rect", Rect({400, 300}, {0, -300})},
                   {"components",
                    {"Image", {{"ScrollRect", {{"content", "rows/col"}, {"horizontal", false}}}}}},
                   {"children",
                    {{{"name", "col"},
                      {"rect", Rect({400, 0})},
                      {"components",
                       {{{"VerticalLayoutGroup",
                          {{"spacing", 4},
                           {"padding", {{"left", 8}, {"right", 8}}},
                           {"childControlHeight", false},
                           {"childForceExpandHeight", false}}}},
                        {{"ContentSizeFitter", {{"verticalFit", "PreferredSize"}}}}}}}}}};
    // "snap" and "snapDuration" are separate keys here, but both end up in the one struct that
    // snap() returns.
    json carousel = {{"name", "cards"},
                     {"rect", Rect({900, 300}, {0, -700})},
                     {"components",
                      {"Image",
                       {{"Scroller",
                         {{"scrollDirection", "Horizontal"},
                          {"movementType", "Unrestricted"},
                          {"snap", true},
                          {"snapDuration", 0.2}}}}}}};
    // The caller's fields go in unchanged, so a wrong key in them reaches the template parser
    // under the object nameInput.
    json name = {
        {"name", "nameInput"},
        {"rect", Rect({500, 80}, {0, 700})},
        {"components", {"Image", {{"InputField", inputFields}}}},
        {"children", {{{"name", "Text"}, {"rect", Rect({480, 60})}, {"components", {"Text"}}}}}};
    // The order counts: the second test reaches the "rows" node as children[1].
    return {{"name", "ListPanel"},
            {"rect", Rect({1080, 1920})},
            {"children", {grid, scroll, carousel, name}}};
}

class ScrollTemplateTest : public uitest::UiTest {};

TEST_F(ScrollTemplateTest, TemplatesSetTheWidgetsUp) {
    std::string error;
    auto tmpl = Template::FromJson(
        ListPanel({{"textComponent", "nameInput/Text"}, {"characterLimit", 12}, {"text", "Ann"}})
            .dump(),
        "Main/ListPanel.json", error);
    // ASSERT rather than EXPECT, since the template is dereferenced right below; the parser's
    // message is printed on failure.
    ASSERT_TRUE(tmpl) << error;
    RectTransform* canvas = MakeCanvas();
    Transform* root = tmpl->Instantiate(canvas)->transform();

    auto* list = root->Find("list")->gameObject()->GetComponent<GridList>();
    ASSERT_NE(list, nullptr);
    // Compares pointers: the path in the JSON must have become a reference to this very instance's
    // child.
    EXPECT_EQ(list->content(), root->Find("list/content"));
    EXPECT_EQ(list->movementType(), MovementType::Clamped);
    EXPECT_TRUE(list->reverseDirection());
    EXPECT_FLOAT_EQ(list->visibleMargin(), 50);
    auto* grid = root->Find("list/content")->gameObject()->GetComponent<GridLayoutGroup>();
    EXPECT_EQ(grid->cellSize(), (Vec2{696, 860}));
    // RectOffset is ordered left, right, top, bottom. The JSON names only top and bottom, so the
    // sides left out must read 0.
    EXPECT_EQ(grid->padding(), (RectOffset{0, 0, 20, 30}));
    EXPECT_EQ(grid->constraint(), GridLayoutGroup::Constraint::FixedColumnCount);

    auto* col = root->Find("rows/col")->gameObject()->GetComponent<VerticalLayoutGroup>();
    EXPECT_FLOAT_EQ(col->spacing(), 4);
    EXPECT_EQ(col->padding(), (RectOffset{8, 8, 0, 0}));
    EXPECT_FALSE(col->childControlHeight());
    EXPECT_EQ(
        root->Find("rows/col")->gameObject()->GetComponent<ContentSizeFitter>()->verticalFit(),
        ContentSizeFitter::FitMode::PreferredSize);
    EXPECT_EQ(root->Find("rows")->gameObject()->GetComponent<ScrollRect>()->content(),
              root->Find("rows/col"));

    auto* cards = root->Find("cards")->gameObject()->GetComponent<Scroller>();
    EXPECT_EQ(cards->scrollDirection(), ScrollDirection::Horizontal);
    EXPECT_EQ(cards->movementType(), MovementType::Unrestricted);
    EXPECT_TRUE(cards->snap().enable);
    EXPECT_FLOAT_EQ(cards->snap().duration, 0.2f);

    auto* input = root->Find("nameInput")->gameObject()->GetComponent<InputField>();
    EXPECT_EQ(input->characterLimit(), 12);
    EXPECT_EQ(input->text(), "Ann");
    // The text set on the input field must also have reached the Text component that
    // "textComponent" points to.
    EXPECT_EQ(input->textComponent()->text(), "Ann");

    // The grid list takes the content grid's settings over on its first frame.
    list->getItem = [this, canvas](int) {
        // The item is made 10 x 10 on purpose: the cell size expected below can then come only
        // from the grid's settings, not from the item.
        return MakeRect("post", canvas, {10, 10})->gameObject();
    };
    // getItem is set before the count, so the list has a way to make items once it has any to
    // show.
    list->SetItemCount(3);
    Step();
    // The layout group is switched off once its settings are taken over, so it no longer places
    // the children that the list positions itself.
    EXPECT_FALSE(grid->enabled());
    EXPECT_EQ(list->cellSize(), (Vec2{696, 860}));
    // Top padding, three cells, the two gaps between them and bottom padding: 20 + 2580 + 24 + 30
    // = 2654.
    EXPECT_FLOAT_EQ(list->contentLength(), 20 + 3 * 860 + 2 * 12 + 30);
}

// Nothing is instantiated here: a field with an unknown name must already fail in FromJson. The
// message has to hold the template's name, the object and the key as it was typed.
TEST_F(ScrollTemplateTest, MisspelledFieldIsRefusedWithItsPlace) {
    std::string error;
    auto tmpl =
        Template::FromJson(ListPanel({{"characterLimt", 12}}).dump(), "Main/ListPanel.json", error);
    EXPECT_FALSE(tmpl);
    EXPECT_NE(error.find("Main/ListPanel.json"), std::string::npos) << error;
    EXPECT_NE(error.find("nameInput"), std::string::npos) << error;
    EXPECT_NE(error.find("characterLimt"), std::string::npos) << error;

    json bad = ListPanel({});
    // Walks to the "rows" node, its "col" child and the first component there, then replaces the
    // whole padding object. This shows that keys nested inside a field's value are checked too,
    // and that the place is given as a path.
    bad["children"][1]["children"][0]["components"][0]["VerticalLayoutGroup"]["padding"] = {
        {"middle", 3}};
    EXPECT_FALSE(Template::FromJson(bad.dump(), "Main/ListPanel.json", error));
    EXPECT_NE(error.find("rows/col"), std::string::npos) << error;
    EXPECT_NE(error.find("middle"), std::string::npos) << error;
}

}  // namespace

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/templates/ObjectTree.h"
#include "engine/templates/Template.h"
#include "game/main/GameBoot.h"
#include "tests/support/WorldFixture.h"
#include "tools/templatefmt/TemplateFormat.h"

namespace {

using nlohmann::ordered_json;

std::string Formatted(const std::string& text) {
    std::string out, error;
    EXPECT_TRUE(templatefmt::Format(text, out, error)) << error;
    return out;
}

class TemplateFormatTest : public testsupport::WorldTest {
protected:
    TemplateFormatTest() {
        GameBoot::RegisterComponents();
        auto sprite = eng::Sprite::Create(eng::Texture::Create(4, 4, eng::PixelFormat::RGBA32),
                                          {0, 0, 4, 4}, {0.5f, 0.5f}, {});
        sprite->name = "bg";
        assets["Assets/Ui/bg.png"] = sprite;
    }

    // The loaded tree of a template text, as the registry reads it back.
    ordered_json Loaded(const std::string& text) {
        std::string error;
        auto t = eng::Template::FromJson(
            text, "Fixture.json",
            [this](const std::string& path, eng::AssetType, std::string& why) {
                auto it = assets.find(path);
                if (it == assets.end()) why = "not in the fixture";
                return it == assets.end() ? nullptr : it->second;
            },
            error);
        EXPECT_NE(t, nullptr) << error;
        if (!t) return {};
        eng::GameObject* root = t->Instantiate();
        ordered_json tree = eng::DescribeObjectTree(*root);
        eng::GameObject::Destroy(root);
        return tree;
    }

    std::map<std::string, std::shared_ptr<eng::Asset>> assets;
};

// One-value-a-line input with defaults written out, as the old templates were.
const char kVerbose[] = R"({
  "children": [
    {
      "name": "bg",
      "active": true,
      "transform": {},
      "components": [],
      "children": []
    },
    {
      "components": [
        {"Image": {"raycastTarget": true, "type": "Simple", "sprite": "Assets/Ui/bg.png",
                   "color": "#FFFFFF", "fillAmount": 1}},
        {"Text": {"fontSize": 40, "text": "", "alignment": "UpperLeft", "color": [1, 0, 0]}},
        {"Button": {"interactable": true, "targetGraphic": "panel", "enabled": true}},
        {"CanvasGroup": {}}
      ],
      "rect": {"sizeDelta": [100, 100], "anchorMin": [0.5, 0.5], "pivot": [0.5, 0.5],
               "anchoredPosition": [
                 10,
                 -20
               ]},
      "name": "panel",
      "active": false
    }
  ],
  "rect": {},
  "name": "Root"
}
)";

TEST_F(TemplateFormatTest, DropsDefaultsOrdersKeysAndPacksShortValues) {
    // The rect transform's size, anchors and pivot, the image's colour, type, fill and
    // raycast flag, the text's alignment and empty text, the button's flags and a null
    // reference are what a new component has; the sprite and the reference
    // are kept (only the loaded template can say what they name).
    EXPECT_EQ(Formatted(kVerbose),
              R"({
  "name": "Root",
  "rect": {},
  "children": [
    {"name": "bg"},
    {
      "name": "panel",
      "active": false,
      "rect": {"anchoredPosition": [10, -20]},
      "components": [
        {"Image": {"sprite": "Assets/Ui/bg.png"}},
        {"Text": {"color": [1, 0, 0], "fontSize": 40}},
        {"Button": {"targetGraphic": "panel"}},
        "CanvasGroup"
      ]
    }
  ]
}
)");
}

TEST_F(TemplateFormatTest, FormattedTemplatesLoadToTheSameTreeAndFormatOnce) {
    const std::string cases[] = {
        kVerbose,
        // Values at their defaults written another way, a field that only matters with
        // another (a filled image's amount), and keys the loader does not know.
        R"({"name": "R", "rect": {"localScale": [1, 1, 1], "sizeDelta": [100.0, 100]},
            "components": [{"Image": {"color": [1, 1, 1, 1], "type": "Filled",
                                      "fillAmount": 0.25, "fillMethod": 0}}],
            "children": [{"name": "c", "transform": {"localPosition": [0, 0, 1]},
                          "components": ["CanvasGroup"]}]})",
        // A scene: its roots are formatted as templates.
        R"({"roots": [{"name": "A", "rect": {}, "components": [{"Canvas": {"sortingOrder": 0}}]},
                      {"name": "B", "active": true}]})",
    };
    for (const std::string& text : cases) {
        std::string once = Formatted(text);
        EXPECT_EQ(Formatted(once), once);
        if (text.find("\"roots\"") == std::string::npos) {
            EXPECT_EQ(Loaded(once), Loaded(text));
        }
    }
}

TEST_F(TemplateFormatTest, KeepsWhatItCannotProveADefault) {
    // An unknown component keeps its fields as written; a value of the wrong kind stays
    // for the loader to refuse.
    const std::string text =
        R"({"name": "R", "components": [{"NotAType": {"b": 1, "a": true}},
                                         {"CanvasGroup": {"alpha": "half"}}]})";
    EXPECT_EQ(Formatted(text), R"({
  "name": "R",
  "components": [{"NotAType": {"b": 1, "a": true}}, {"CanvasGroup": {"alpha": "half"}}]
}
)");
    std::string out, error;
    EXPECT_FALSE(templatefmt::Format("{\"name\": ", out, error));
    EXPECT_NE(error.find("not valid JSON"), std::string::npos);
    EXPECT_FALSE(templatefmt::Format("[1, 2]", out, error));
}

TEST(TemplateLayoutTest, FitsLinesToTheWidth) {
    struct Case {
        const char* input;
        int width;
        const char* expected;
    };
    const Case cases[] = {
        // Short arrays and objects stay on one line; the top always opens.
        {R"({"a": [1, 2], "b": {"c": "d"}})", 100,
         "{\n  \"a\": [1, 2],\n  \"b\": {\"c\": \"d\"}\n}\n"},
        // A value that does not fit opens; numbers share the lines they fit on.
        {R"({"list": [1000, 2000, 3000]})", 20, "{\n  \"list\": [\n    1000, 2000, 3000\n  ]\n}\n"},
        {R"({"list": [1000, 2000, 3000]})", 19,
         "{\n  \"list\": [\n    1000, 2000,\n    3000\n  ]\n}\n"},
        // Objects in a list go one a line; a one-member object hugs its value.
        {R"({"c": [{"Text": {"a": 1, "b": 2}}, "Button"]})", 24,
         "{\n  \"c\": [\n    {\"Text\": {\n      \"a\": 1, \"b\": 2\n    }},\n    \"Button\"\n  "
         "]\n}\n"},
        // Exactly at the width (the comma counts).
        {R"({"ab": [1, 2], "c": 0})", 15, "{\n  \"ab\": [1, 2],\n  \"c\": 0\n}\n"},
        {R"({"ab": [1, 2], "c": 0})", 14, "{\n  \"ab\": [\n    1, 2\n  ],\n  \"c\": 0\n}\n"},
        // An object with children opens, one child a line, even when it would fit.
        {R"({"x": {"name": "a", "children": [{"name": "b"}]}})", 100,
         "{\n  \"x\": {\n    \"name\": \"a\",\n    \"children\": [\n      {\"name\": \"b\"}\n    "
         "]\n  }\n}\n"},
        // Text stays as UTF-8; the width counts characters.
        {"{\"t\": [\"\\u5931\\u8d25\"]}", 13, "{\n  \"t\": [\"\u5931\u8d25\"]\n}\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(templatefmt::Layout(ordered_json::parse(c.input), c.width), c.expected)
            << c.input << " at " << c.width;
}

}  // namespace

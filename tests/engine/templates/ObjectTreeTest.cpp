/*
 * Checks two reports made from a live object tree: a JSON description of its objects and fields,
 * and a list of localization terms and fonts that cannot be found. Each test writes its tree as
 * JSON text, and the fixture turns it into real objects through a template before the report is
 * taken.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/i18n/Localization.h"
#include "engine/templates/ObjectTree.h"
#include "engine/templates/Template.h"
#include "engine/ui/Font.h"
#include "tests/support/WorldFixture.h"

namespace {

class ObjectTreeTest : public testsupport::WorldTest {
protected:
    eng::GameObject* Make(const std::string& text) {
        std::string error;
        auto t = eng::Template::FromJson(
            text, "Fixture.json",
            [](const std::string&, eng::AssetType, std::string& why) {
                // A fixture text that names an asset fails to load, with this as the reason.
                why = "no assets here";
                return nullptr;
            },
            error);
        // ASSERT_NE would need a void function, so a failed load is recorded here and null is
        // returned; callers assert on the result themselves.
        EXPECT_NE(t, nullptr) << error;
        keep = t;
        return t ? t->Instantiate() : nullptr;
    }
    // Keeps the latest template alive after Make returns; another Make replaces it.
    std::shared_ptr<eng::Template> keep;
};

TEST_F(ObjectTreeTest, DescribesEveryFieldWithReferencesByPath) {
    eng::GameObject* root = Make(R"({"name": "R", "rect": {}, "children": [
        {"name": "a", "rect": {"sizeDelta": [10, 20]}, "components": [{"Image": {"color": "#FF0000"}}]},
        {"name": "b", "active": false, "rect": {},
         "components": [{"Button": {"targetGraphic": "a", "interactable": false}}]}]})");
    ASSERT_NE(root, nullptr);
    auto tree = eng::DescribeObjectTree(*root);
    EXPECT_EQ(tree["name"], "R");
    const auto& a = tree["children"][0];
    EXPECT_EQ(a["transform"]["type"], "RectTransform");
    // The transform is described apart from the components, which is why components[0] below is
    // the Image.
    EXPECT_EQ(a["transform"]["fields"]["sizeDelta"], nlohmann::ordered_json::parse("[10.0, 20.0]"));
    EXPECT_EQ(a["components"][0]["type"], "Image");
    EXPECT_EQ(a["components"][0]["fields"]["color"],
              nlohmann::ordered_json::parse("[1.0, 0.0, 0.0, 1.0]"));
    const auto& b = tree["children"][1];
    EXPECT_EQ(b["active"], false);
    // Written from the root, as in the source text: 'a' is a sibling of 'b', yet its path is just
    // "a".
    EXPECT_EQ(b["components"][0]["fields"]["targetGraphic"], "a");
    EXPECT_EQ(b["components"][0]["fields"]["interactable"], false);
    // Every field a type registers is in the description, none unread.
    EXPECT_EQ(tree.dump().find("\"?\""), std::string::npos);
}

TEST_F(ObjectTreeTest, MissingNamesAreTermsWithoutTextsAndTextsWithoutAFont) {
    // The table knows term 1 only, so 404 is the one that must be reported.
    ASSERT_TRUE(eng::Localization::LoadCsv("Key,English\n1,Yes\n"));
    eng::Font::SetDefault(nullptr);
    eng::GameObject* root = Make(R"({"name": "R", "rect": {}, "children": [
        {"name": "known", "rect": {}, "components": ["Text", {"LocalizedText": {"term": "1"}}]},
        {"name": "lost", "rect": {}, "components": ["Text", {"LocalizedText": {"term": "404"}}]}]})");
    ASSERT_NE(root, nullptr);
    // Takes a new report on each call, so the same tree can be checked before and after a default
    // font is set. An entry without a 'what' gives "known font", one with it "lost term 404".
    auto names = [&] {
        std::vector<std::string> seen;
        for (const auto& m : eng::MissingNames(*root))
            seen.push_back(m.path + " " + m.kind + (m.what.empty() ? "" : " " + m.what));
        return seen;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"known font", "lost font", "lost term 404"}));
    eng::Font::SetDefault(std::make_shared<eng::FixedFont>(10.f, 20.f, 8.f, 12.f));
    EXPECT_EQ(names(), (std::vector<std::string>{"lost term 404"}));
}

}  // namespace

/*
 * Checks that LocalizedText writes the translation of its term into the Text on the same object.
 * The fixture loads a small table and builds such an object; the cases then change the term, the
 * language or the active state and read the Text back. No frame is stepped, so every update must
 * happen within the call that causes it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/i18n/LocalizedText.h"
#include "engine/templates/Template.h"
#include "engine/ui/Text.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

using namespace eng;

namespace {

const char* kTerms =
    "Key,English,ChineseSimplified\n"
    "20045,Notice,提示\n"
    "20048,Confirm,确认\n";

class LocalizedTextTest : public testsupport::WorldTest {
protected:
    LocalizedTextTest() {
        // English is the first language in the table and so is current when each case starts.
        EXPECT_TRUE(Localization::LoadCsv(kTerms, "terms.csv"));
        go = GameObject::Create("title");
        text = go->AddComponent<Text>();
        localized = go->AddComponent<LocalizedText>();
    }
    GameObject* go = nullptr;
    Text* text = nullptr;
    LocalizedText* localized = nullptr;
};

TEST_F(LocalizedTextTest, ShowsTheTermAndFollowsTheLanguage) {
    localized->SetTerm("20045");
    EXPECT_EQ(text->text(), "Notice");
    ASSERT_TRUE(Localization::SetLanguage("ChineseSimplified"));
    EXPECT_EQ(text->text(), "提示");
    localized->SetTerm("20048");
    EXPECT_EQ(text->text(), "确认");
}

TEST_F(LocalizedTextTest, CatchesUpWhenEnabledAgain) {
    localized->SetTerm("20045");
    go->SetActive(false);
    ASSERT_TRUE(Localization::SetLanguage("ChineseSimplified"));
    // An inactive object does not follow the switch; it reads the current language when it is
    // activated again.
    EXPECT_EQ(text->text(), "Notice");
    go->SetActive(true);
    EXPECT_EQ(text->text(), "提示");
}

TEST_F(LocalizedTextTest, WithoutATextItWarnsOnce) {
    GameObject* bare = GameObject::Create("bare");
    auto* l = bare->AddComponent<LocalizedText>();
    testsupport::LogCapture logs;
    l->SetTerm("20045");
    ASSERT_TRUE(Localization::SetLanguage("ChineseSimplified"));
    // Both the SetTerm call and the language switch find no Text, but only one warning may come
    // out.
    EXPECT_EQ(logs.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "LocalizedText on 'bare' has no Text"));
}

TEST_F(LocalizedTextTest, TemplateSetsTheTerm) {
    std::string error;
    auto tmpl = Template::FromJson(
        R"({"name": "tips", "children": [{"name": "title", "components": ["Text", {"LocalizedText": {"term": "20048"}}]}]})",
        "Main/GeneralTips.json", nullptr, error);
    ASSERT_TRUE(tmpl) << error;
    GameObject* root = tmpl->Instantiate();
    // The term comes from the JSON alone, and the text must be in place as soon as Instantiate
    // returns.
    EXPECT_EQ(root->transform()->Find("title")->gameObject()->GetComponent<Text>()->text(),
              "Confirm");
}

}  // namespace

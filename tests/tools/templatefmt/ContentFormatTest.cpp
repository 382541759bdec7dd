// The templates and the scene of content/ against the archives and copies the build packed
// from them: formatting a source never changes the objects it loads to.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/ContentLayout.h"
#include "engine/templates/ObjectTree.h"
#include "engine/templates/Template.h"
#include "engine/templates/TemplateFields.h"
#include "game/debug/SDKDebugManager.h"
#include "game/feedback/FeedBackPanel.h"
#include "game/feedback/PraisePanel.h"
#include "tests/support/game/GameUiFixture.h"
#include "tools/templatefmt/TemplateFormat.h"

namespace {

using nlohmann::ordered_json;

#if !GAME_DEBUG_OPTIONS
// The SDK test screen's component is built only with the debug options; a script of its
// name lets its template load here all the same.
class SDKDebugStandIn : public eng::Script {
public:
    const char* ClassName() const override { return "SDKDebugManager"; }
};
#endif

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ContentFormatTest : public testsupport::UiFixture {
protected:
    ContentFormatTest() {
        world->app().packagedDataPath = PACKAGED_DATA_DIR;
        // Screens register themselves; the debug screen exists only in debug-option builds.
#if !GAME_DEBUG_OPTIONS
        if (!eng::ComponentRegistry::Find("SDKDebugManager"))
            eng::ComponentRegistry::Register<SDKDebugStandIn>("SDKDebugManager");
#endif
        holder = eng::GameObject::Create("holder");
        holder->SetActive(false);
    }

    // The tree a prototype makes, under an inactive parent so that no script wakes.
    ordered_json Tree(const eng::TemplateAsset& prototype) {
        eng::GameObject* root = prototype.Instantiate(holder->transform());
        if (!root) return {};
        ordered_json tree = eng::DescribeObjectTree(*root);
        eng::GameObject::Destroy(root);
        return tree;
    }
    ordered_json Tree(const std::string& text, const std::string& file) {
        std::string error;
        auto prototype = eng::Template::FromJson(text, file, error);
        EXPECT_NE(prototype, nullptr) << error;
        return prototype ? Tree(*prototype) : ordered_json();
    }
    static std::string Formatted(const std::string& text) {
        std::string out, error;
        EXPECT_TRUE(templatefmt::Format(text, out, error)) << error;
        return out;
    }

    eng::GameObject* holder;
};

TEST_F(ContentFormatTest, PackedTemplatesLoadAsTheirFormattedSources) {
    std::vector<std::string> errors;
    auto layout = eng::ContentLayout::Load({CONTENT_DIR}, errors);
    ASSERT_TRUE(layout) << (errors.empty() ? "" : errors[0]);
    int templates = 0;
    for (const auto& archive : layout->archives())
        for (const auto& asset : archive.assets) {
            if (asset.kind != eng::AssetKind::Template) continue;
            ++templates;
            SCOPED_TRACE(asset.source);
            auto packed = Loader::LoadAsset<eng::TemplateAsset>(asset.path);
            ASSERT_NE(packed, nullptr) << asset.path;
            const ordered_json tree = Tree(*packed);
            EXPECT_FALSE(tree.empty());
            EXPECT_EQ(Tree(Formatted(ReadFile(asset.source)), asset.path), tree);
        }
    EXPECT_GT(templates, 0);
}

TEST_F(ContentFormatTest, TheSceneCopyLoadsAsItsFormattedSource) {
    // The scene's roots are each a template.
    auto packed = ordered_json::parse(
        ReadFile(std::string(PACKAGED_DATA_DIR) + "/Resources/Scenes/Game.json"));
    auto formatted =
        ordered_json::parse(Formatted(ReadFile(std::string(CONTENT_DIR) + "/scenes/Game.json")));
    ASSERT_EQ(packed["roots"].size(), formatted["roots"].size());
    for (size_t i = 0; i < packed["roots"].size(); ++i)
        EXPECT_EQ(Tree(formatted["roots"][i].dump(), "Game.json"),
                  Tree(packed["roots"][i].dump(), "Game.json"))
            << i;
}

}  // namespace

/*
 * Runs the layer checker on a small source tree in a temporary folder and reads the problems it
 * returns as text. SetUp writes a tree that passes; a test then adds a source file or replaces a
 * README, checks again and looks for the expected message. The rules come from the layers block of
 * each README, so replacing that text changes what the same sources may include. The folder tests
 * at the end need no such tree: one maps paths to layers, the other checks the project itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tools/layers/LayerCheck.h"

namespace {

// A small tree: engine core under log, game data under util, app on top.
class LayerTree : public ::testing::Test {
protected:
    // In a layers block the names after a folder's colon are the folders it may include. The app
    // includes game/home/Main.h, which is not written here, and the tree must still pass: an
    // include is judged by its path.
    void SetUp() override {
        dir.Write("engine/README.md", "# e\n```layers\nlog:\ncore: log\n```\n");
        dir.Write("game/README.md", "# g\n```layers\nutil:\ndata: util\nhome: data\n```\n");
        dir.Write("engine/log/Log.h", "#pragma once\n");
        dir.Write("engine/core/World.h", "#include \"engine/log/Log.h\"\n");
        dir.Write("game/util/SingleTon.h", "#include \"engine/core/World.h\"\n");
        dir.Write("game/data/Save.h", "#include \"game/util/SingleTon.h\"\n");
        // An include within the same folder and a system header must both go unreported.
        dir.Write("game/data/Save.cpp", "#include \"game/data/Save.h\"\n#include <vector>\n");
        dir.Write("game/home/Main.cpp",
                  "#include \"game/data/Save.h\"\n#include \"engine/log/Log.h\"\n");
        dir.Write("app/main.cpp", "#include \"game/home/Main.h\"\n");
    }

    std::vector<std::string> Problems() { return layers::Check(dir.path()); }

    // Both strings must stand in the same problem. An empty b is found in any text, so the check
    // then rests on a alone.
    static bool Mentions(const std::vector<std::string>& problems, const std::string& a,
                         const std::string& b) {
        for (const std::string& p : problems)
            if (p.find(a) != std::string::npos && p.find(b) != std::string::npos) return true;
        return false;
    }

    testsupport::TempDir dir;
};

TEST_F(LayerTree, ASoundTreeHasNoProblem) {
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// Each bad include is reported with the file and line that holds it.
TEST_F(LayerTree, UpwardAndForbiddenIncludesAreNamed) {
    struct Case {
        const char* file;
        const char* text;
        const char* expect;
    };
    const Case cases[] = {
        {"game/data/Up.cpp", "// x\n#include \"game/home/Main.h\"\n",
         "game/data/Up.cpp:2: includes game/home/Main.h: game/data may not include game/home"},
        {"engine/log/Up.cpp", "#include \"engine/core/World.h\"\n",
         "engine/log/Up.cpp:1: includes engine/core/World.h: engine/log may not include "
         "engine/core"},
        {"engine/core/Game.cpp", "#include \"game/util/SingleTon.h\"\n",
         "engine/core/Game.cpp:1: includes game/util/SingleTon.h: engine/ may not include game/"},
        {"game/util/App.cpp", "#include \"app/GameApp.h\"\n",
         "game/util/App.cpp:1: includes app/GameApp.h: game/ may not include app/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        dir.Write(c.file, c.text);
        auto problems = Problems();
        EXPECT_TRUE(Mentions(problems, c.expect, "")) << ::testing::PrintToString(problems);
        // Without the removal, this problem would also be listed for the cases after it.
        std::filesystem::remove(dir / c.file);
    }
}

TEST_F(LayerTree, AnIncludeThroughTheReachIsAllowed) {
    // home names only data; util lies beneath data, so home may include it.
    dir.Write("game/home/Uses.cpp", "#include \"game/util/SingleTon.h\"\n");
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(LayerTree, CyclesAndUndeclaredFoldersAreRefused) {
    dir.Write("game/README.md", "```layers\nutil: data\ndata: util\nhome: data\n```\n");
    auto problems = Problems();
    EXPECT_TRUE(Mentions(problems, "the declared layers have a cycle", "game/data"))
        << ::testing::PrintToString(problems);

    // Main.cpp from SetUp still lies in game/home, which this block no longer declares.
    dir.Write("game/README.md", "```layers\nutil:\ndata: util\n```\n");
    problems = Problems();
    EXPECT_TRUE(Mentions(problems, "game/home holds code but is not declared", ""))
        << ::testing::PrintToString(problems);

    // The data entry is the third line of this text, hence README.md:3 in the message.
    dir.Write("game/README.md", "```layers\nutil:\ndata: util nothere\nhome: data\n```\n");
    problems = Problems();
    EXPECT_TRUE(Mentions(problems, "game/README.md:3", "game/nothere, which is not declared"))
        << ::testing::PrintToString(problems);

    dir.Write("game/README.md", "no block here\n");
    problems = Problems();
    EXPECT_TRUE(Mentions(problems, "game/README.md: no ```layers block", ""))
        << ::testing::PrintToString(problems);
}

TEST(LayerFolders, FolderOfAPath) {
    // Under game/ the second path part names the layer, however deep the file lies; app is one
    // layer as a whole. A file directly in game/ or under another top folder belongs to none and
    // gives an empty string.
    EXPECT_EQ(layers::FolderOf("game/data/Save.h"), "game/data");
    EXPECT_EQ(layers::FolderOf("game/dress/item/Cell.h"), "game/dress");
    EXPECT_EQ(layers::FolderOf("app/main.cpp"), "app");
    EXPECT_EQ(layers::FolderOf("game/README.md"), "");
    EXPECT_EQ(layers::FolderOf("tables/Slot.h"), "");
    EXPECT_EQ(layers::FolderOf("gtest/gtest.h"), "");
}

// The project's own tree holds its layers (the build checks it too).
TEST(LayerFolders, TheProjectHoldsItsLayers) {
    EXPECT_EQ(layers::Check(PROJECT_ROOT_DIR), std::vector<std::string>{});
}

}  // namespace

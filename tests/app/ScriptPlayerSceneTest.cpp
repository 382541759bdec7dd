/*
 * Plays a step script against the packaged game scene: it opens a dialog, taps its button by scene
 * path and checks that the dialog's action ran and the dialog went away. The fixture sets the data
 * paths and a software renderer before it loads the scene, then steps 20 frames before the test
 * body starts.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ScriptPlayer.h"
#include "engine/render/Presenter.h"
#include "game/main/GameBoot.h"
#include "game/overlays/GeneralTips.h"
#include "game/resources/ResourceManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace {

// The packaged game scene with its real templates, art and terms.
class ScriptPlayerSceneTest : public testsupport::WorldTest {
protected:
    ScriptPlayerSceneTest() {
        world->app().packagedDataPath = PACKAGED_DATA_DIR;
        world->resources().SetRoot(std::string(PACKAGED_DATA_DIR) + "/Resources");
        eng::render::Presenter::Create(*world, eng::render::BackendKind::Software, 1080, 1920);
        GameBoot::Install();
        // EXPECT, as ASSERT returns from the function and can't be used in a constructor.
        EXPECT_NE(GameBoot::LoadGameScene(), nullptr);
        StepFrames(20);
    }
};

TEST_F(ScriptPlayerSceneTest, TheDialogsYesButtonRunsItsActionAndCloses) {
    int yes = 0;
    GeneralTips::Ins()->SetShow(20011, [&] { ++yes; }, {});
    testsupport::TempDir dir;
    ScriptPlayer::Options options;
    options.screenshotFolder = dir.path();
    std::string error;
    auto steps = ScriptPlayer::Parse(
        "frames 30\n"
        "expect-visible UICanvas/GeneralTips\n"
        "screenshot dialog\n"
        "tap UICanvas/GeneralTips/bg/yesBtn\n"
        "wait 1\n"
        "expect-missing UICanvas/GeneralTips\n"
        "screenshot closed\n",
        error);
    ASSERT_TRUE(steps) << error;
    ScriptResult r = ScriptPlayer(*world, options).Run(*steps);
    EXPECT_TRUE(r.ok) << r.Message("dialog script");
    // Exactly one: the tap must not run the action twice, nor may closing run it again.
    EXPECT_EQ(yes, 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "dialog.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "closed.png"));
}

}  // namespace

/*
 * Boots the game scene once per test, in the fixture's constructor: resource hooks, data path and
 * terms first, then the game's installation and component registration, then the scene. Test
 * bodies start after one frame has run.
 */
#pragma once
// The game scene's canvases and the fly-in layer over the real templates, art and terms of
// content/, as packed into this build tree's data folder.
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/i18n/Localization.h"
#include "game/main/FrameComponents.h"
#include "game/main/GameBoot.h"
#include "game/resources/Loader.h"
#include "game/resources/ResourceManager.h"
#include "game/ui/UiManager.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/game/GameUiFixture.h"

namespace testsupport {

// Found relative to the test data folder, two levels up.
inline const std::string kContentDir = std::string(TEST_DATA_DIR) + "/../../content";

class FrameSceneTest : public WorldTest {
protected:
    FrameSceneTest() {
        // The resource manager advances only through these two hooks, so its work moves on when
        // the world steps.
        world->AddHook(eng::FramePhase::PreUpdate, [] { ResourceManager::instance()->Update(); });
        world->AddHook(eng::FramePhase::LateUpdate,
                       [] { ResourceManager::instance()->LateUpdate(); });
        world->app().packagedDataPath = PACKAGED_DATA_DIR;
        std::ifstream terms(kContentDir + "/i18n/terms.csv");
        std::stringstream text;
        text << terms.rdbuf();
        world->resources().AddText("i18n/terms.csv", text.str());
        GameBoot::Install();
        FrameComponents::Register();
        Loader::SetAppRoot([] { return false; });  // the archives
        nlohmann::json scene = SmallScene();
        // Sorting order 25 puts this canvas between GuideCanvas at 20 and LoadCanvas at 30.
        scene["roots"].push_back(
            {{"name", "ClickPar"},
             {"rect", nlohmann::json::object()},
             {"components", {{{"Canvas", {{"sortingOrder", 25}}}}, "ClickPar"}}});
        GameBoot::LoadSceneFromText(scene.dump(), "frame test scene");
        Step();
    }
};

}  // namespace testsupport

#pragma once
// A headless game scene for screen tests: the real template decoder and component
// registry, screen templates in archives written to a temporary folder, and a small
// scene of the four canvases with the blocker and the screen manager.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/ui/Screen.h"
#include "game/main/GameBoot.h"
#include "game/resources/Loader.h"
#include "game/resources/ResourceManager.h"
#include "game/ui/UiManager.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/game/ArchiveSet.h"

namespace testsupport {

inline nlohmann::json CanvasRoot(const std::string& name, int order, nlohmann::json extra = {},
                                 nlohmann::json children = nlohmann::json::array()) {
    nlohmann::json components = nlohmann::json::array(
        {{{"Canvas", {{"sortingOrder", order}}}}, {{"CanvasScaler", nlohmann::json::object()}}});
    for (auto& c : extra) components.push_back(c);
    return {{"name", name},
            {"rect", nlohmann::json::object()},
            {"components", components},
            {"children", children}};
}

// The canvases of the game scene, with matchMode for the manager.
inline nlohmann::json SmallScene(const std::string& matchMode = "Vertical") {
    nlohmann::json noMask = {
        {"name", "NoMask"},
        {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
        {"components", {{{"Image", {{"color", "#00000001"}}}}}}};
    return {{"roots",
             {CanvasRoot("Canvas", 0, {{{"UiManager", {{"matchMode", matchMode}}}}}),
              CanvasRoot("UICanvas", 10, {{{"CanvasScalerData", {{"matchMode", "Vertical"}}}}}),
              CanvasRoot("GuideCanvas", 20), CanvasRoot("LoadCanvas", 30, {}, {noMask})}}};
}

class UiFixture : public WorldTest {
protected:
    UiFixture() {
        world->AddHook(eng::FramePhase::PreUpdate, [] { ResourceManager::instance()->Update(); });
        world->AddHook(eng::FramePhase::LateUpdate,
                       [] { ResourceManager::instance()->LateUpdate(); });
        world->resources().AddText("i18n/terms.csv", "Key,English,ChineseSimplified\n1,Yes,是\n");
        world->app().packagedDataPath = dir.path();
        GameBoot::Install();
    }

    // Writes the archives and boots the scene; call once per test.
    UiManager* Boot(const nlohmann::json& scene = SmallScene()) {
        std::filesystem::create_directories(dir / "AssetBundle/Android");
        set.Write(dir / "AssetBundle/Android");
        GameBoot::LoadSceneFromText(scene.dump(), "test scene");
        return UiManager::_instance.get();
    }

    TempDir dir;
    ArchiveSet set;
};

}  // namespace testsupport

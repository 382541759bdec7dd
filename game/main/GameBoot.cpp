/*
 * Wires the engine to the game at start-up and builds the game scene from JSON. Install sets up
 * decoders, component names, asset resolvers and terms; LoadGameScene then reads the scene text
 * and passes it to LoadSceneFromText, which checks all roots before it instantiates them. Terms
 * and scene text come from the current world's built-in resources, while assets named by templates
 * and skeletons go through Loader.
 */
#include "game/main/GameBoot.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/JsonText.h"
#include "engine/core/RunOnce.h"
#include "engine/core/World.h"
#include "engine/i18n/Localization.h"
#include "engine/log/Log.h"
#include "engine/skeleton/SkeletonDataAsset.h"
#include "engine/templates/Template.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/UiAssets.h"
#include "game/audio/MusicManager.h"
#include "game/main/FrameComponents.h"
#include "game/main/GameMain.h"
#include "game/resources/Loader.h"
#include "game/services/GameServicesManager.h"
#include "game/ui/BgSize.h"
#include "game/ui/CanvasScalerData.h"
#include "game/ui/UiBase.h"
#include "game/ui/UiManager.h"

namespace GameBoot {

// Run from both Install and LoadSceneFromText; RunOnce makes the order of the two unimportant.
void RegisterComponents() {
    eng::RunOnce([] {
        eng::ComponentRegistry::Register<GameMain>("GameMain")
            .Field("_isLoadEdit", &GameMain::SetIsLoadEdit,
                   [](const GameMain& g) { return g._isLoadEdit; });
        eng::ComponentRegistry::Register<UiManager>("UiManager")
            .Enum("matchMode", &UiManager::SetMatchMode,
                  {{"Horizontal", UiManager::MatchMode::Horizontal},
                   {"Vertical", UiManager::MatchMode::Vertical}},
                  [](const UiManager& u) { return u.matchMode; });
        eng::ComponentRegistry::Register<CanvasScalerData>("CanvasScalerData")
            .Enum("matchMode", &CanvasScalerData::SetMatchMode,
                  {{"Horizontal", UiManager::MatchMode::Horizontal},
                   {"Vertical", UiManager::MatchMode::Vertical}},
                  [](const CanvasScalerData& c) { return c.matchMode; });
        eng::ComponentRegistry::Register<BgSize>("BgSize")
            .Field("bgID", &BgSize::SetBgID)
            .Field("isLeftPos", &BgSize::SetIsLeftPos)
            .Field("isRightPos", &BgSize::SetIsRightPos);
        eng::ComponentRegistry::Register<MusicManager>("MusicManager");
        eng::ComponentRegistry::Register<GameServicesManager>("GameServicesManager");
        UiBase::RegisterAnimationEvents();
        FrameComponents::Register();
    });
}

void Install() {
    eng::RunOnce([] {
        eng::RegisterTemplateDecoder();
        eng::RegisterUiAssetDecoders();
        eng::skel::RegisterSkeletonDataDecoder();
        eng::RegisterAudioClipDecoder();
    });
    RegisterComponents();
    eng::SetTemplateAssetResolver(
        [](const std::string& path, eng::AssetType type, std::string& error) {
            // A null result is returned together with a message in error, so the template reader
            // can report which asset failed.
            auto asset = Loader::LoadAssetTyped(path, type);
            if (!asset) error = "the resource layer has no asset at this path";
            return asset;
        });
    eng::skel::SetTextureResolver([](const eng::skel::TextureRequest& request) {
        auto sprite = Loader::LoadAsset<eng::Sprite>(request.path);
        // The path is tried as written first, then with the extension: "hero" becomes "hero.png",
        // while "hero.png" gets no second try.
        if (!sprite && !request.path.ends_with(".png"))
            sprite = Loader::LoadAsset<eng::Sprite>(request.path + ".png");
        return sprite;
    });
    // Until the scene's GameMain exists a first load takes the archives.
    Loader::SetAppRoot([] {
        // The root is looked up on each call, not captured, so a GameMain created after Install is
        // still found.
        GameMain* root = GameMain::_instance.get();
        return root && root->_isLoadEdit;
    });
    // The result is not used: start-up goes on without a term table, and LoadTerms has logged the
    // missing file.
    LoadTerms();
}

// Also returns false when there is no current world, in that case without a log entry.
bool LoadTerms() {
    eng::World* world = eng::World::Current();
    if (!world) return false;
    auto text = world->resources().LoadText("i18n/terms.csv");
    if (!text) {
        eng::Log::Error("GameBoot: no term table at " + world->resources().root() +
                        "/i18n/terms.csv");
        return false;
    }
    return eng::Localization::LoadCsv(*text, "i18n/terms.csv");
}

eng::GameObject* LoadSceneFromText(const std::string& text, const std::string& file) {
    // Component names must be known before templates are read, and a caller may come here without
    // having run Install.
    RegisterComponents();
    // A scene is {"roots": [object, ...]}: each a template instantiated at the scene's root,
    // so the canvases are found by name as roots ("LoadCanvas/NoMask").
    nlohmann::json scene = eng::ParseJsonOrDiscarded(text);
    // The order matters: indexing by key throws on JSON that is not an object, so is_object is
    // tested before "roots" is touched.
    if (scene.is_discarded() || !scene.is_object() || !scene.contains("roots") ||
        !scene["roots"].is_array()) {
        eng::Log::Error("GameBoot: " + file + ": a scene is an object with a \"roots\" array");
        return nullptr;
    }
    // Every root is checked before any is made, so a refused scene adds nothing.
    std::vector<std::shared_ptr<eng::Template>> prototypes;
    // Messages are gathered over all roots, so one log entry names every bad one. If the second of
    // three roots fails, the first and third are not made either.
    std::string errors;
    for (const auto& root : scene["roots"]) {
        std::string error;
        // The scene names no assets, so reading it does not start the resource layer early.
        auto prototype =
            eng::Template::FromJson(root.dump(), file, eng::TemplateAssetResolver{}, error);
        if (!prototype)
            errors += error + "\n";
        else
            prototypes.push_back(std::move(prototype));
    }
    if (!errors.empty()) {
        eng::Log::Error("GameBoot: the scene is refused:\n" + errors);
        return nullptr;
    }
    // Roots are made in file order and the first object made is returned. An empty "roots" array
    // passes the checks above, so it makes nothing and returns null without an error.
    eng::GameObject* first = nullptr;
    for (const auto& prototype : prototypes) {
        eng::GameObject* object = prototype->Instantiate(nullptr);
        if (!first) first = object;
    }
    return first;
}

// The name doubles as the file label in error messages.
eng::GameObject* LoadGameScene(const std::string& name) {
    eng::World* world = eng::World::Current();
    if (!world) return nullptr;
    auto text = world->resources().LoadText(name);
    if (!text) {
        eng::Log::Error("GameBoot: no scene " + name + " in " + world->resources().root());
        return nullptr;
    }
    return LoadSceneFromText(*text, name);
}

}  // namespace GameBoot

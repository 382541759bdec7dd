/*
 * Reads the build flag from a small JSON resource and accepts it only as a real boolean.
 */
#include "game/tables/AutoBuildGMDataBase.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/log/Log.h"

std::shared_ptr<AutoBuildGMDataBase> AutoBuildGMDataBase::Load(
    const eng::BuiltinResources& resources) {
    auto text = resources.LoadText("AutoBuildGMDataBase");
    if (!text) return nullptr;
    auto json = eng::ParseJsonOrDiscarded(*text);
    // Only an object is searched by key; other JSON gets end() and is refused below, so get<bool>
    // never meets a wrong type.
    auto flag = json.is_object() ? json.find("isGM") : json.end();
    if (json.is_discarded() || !json.is_object() || flag == json.end() || !flag->is_boolean()) {
        eng::Log::Error("[AutoBuildGMDataBase] the asset is not {\"isGM\": true|false}");
        return nullptr;
    }
    auto asset = std::make_shared<AutoBuildGMDataBase>();
    asset->name = "AutoBuildGMDataBase";
    asset->isGM = flag->get<bool>();
    return asset;
}

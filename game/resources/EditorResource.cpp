/*
 * The record that reads loose files, with no archive involved. Load checks the path and does the
 * whole read before it returns, and UnLoad drops the asset together with its waiters and
 * callbacks.
 */
#include "game/resources/EditorResource.h"

#include "engine/assets/LooseAssets.h"
#include "engine/core/World.h"
#include "game/resources/ResourceError.h"

namespace {
// Null means this is not an editor run with a content folder. Otherwise the pointer refers into
// the current world's app data, so it is used at once and not stored.
const std::string* ContentRoot() {
    eng::World* w = eng::World::Current();
    if (!w || !w->app().isEditor || w->app().contentPath.empty()) return nullptr;
    return &w->app().contentPath;
}
}  // namespace

void EditorResource::Load() {
    if (url.empty()) throw ResourceError("EditorResource.Load() url is null.");
    LoadAsset();
}

void EditorResource::LoadAsset() {
    // Finish runs with or without an asset, so those waiting on the record are not left hanging.
    if (const std::string* root = ContentRoot()) asset_ = eng::LooseAssets::Load(*root, url);
    Finish();
}

std::shared_ptr<eng::Asset> EditorResource::ReadSprite() {
    const std::string* root = ContentRoot();
    return root ? eng::LooseAssets::Load(*root, url, eng::AssetType::Sprite) : nullptr;
}

void EditorResource::UnLoad() {
    // A template only loses this record's reference; other assets are unloaded outright.
    if (asset_ && !IsTemplate(asset_)) asset_->Unload();
    asset_.reset();
    awaiter.reset();
    finishedCallback.clear();
}

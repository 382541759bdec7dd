/*
 * The synchronous record: Load finds the archive for the path, opens it with its dependencies and
 * reads the asset before returning. UnLoad gives the archive hold back, and both Load and UnLoad
 * throw when called out of turn.
 */
#include "game/resources/Resource.h"

#include "game/resources/BundleManager.h"
#include "game/resources/ResourceError.h"
#include "game/resources/ResourceManager.h"

void Resource::Load() {
    if (url.empty()) throw ResourceError("Resource.Load() url is null.");
    if (bundle) throw ResourceError("Resource.Load() bundle not null.");
    auto& map = ResourceManager::instance()->assetToBundle;
    auto it = map.find(url);
    if (it == map.end()) throw ResourceError("Resource.Load() bundleUrl is null.");
    bundle = BundleManager::instance()->LoadBundleWithDependencies(it->second, false);
    LoadAsset();
}

void Resource::LoadAsset() {
    if (!bundle) throw ResourceError("Resource.LoadAsset() bundle is null.");
    // A dependency may be a background record from an earlier load that is still unfinished, so
    // each is completed before this asset is read.
    for (auto& d : dependencies) d->ForceComplete();
    // For a streamed scene asset_ stays null, yet the record still finishes.
    if (!bundle->isStreamedScene) asset_ = bundle->LoadAsset(url, eng::AssetType::Any);
    Finish();
}

void Resource::UnLoad() {
    if (!bundle) throw ResourceError("Resource.UnLoad() bundle is null.");
    // Only the reference is dropped, so the object lives on for callers who hold it, unlike in
    // ResourceAsync::UnLoad.
    if (asset_ && !IsTemplate(asset_)) asset_.reset();
    BundleManager::instance()->UnLoad(bundle);
    bundle.reset();
    awaiter.reset();
    finishedCallback.clear();
}

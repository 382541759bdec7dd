/*
 * A background record moved along by polling. Load only asks for the archive; ResourceManager then
 * calls Update each frame, which waits for dependencies and archive, starts the read, and takes
 * its result through LoadAsset. A caller that needs the asset sooner forces completion through
 * asset().
 */
#include "game/resources/ResourceAsync.h"

#include "game/resources/BundleManager.h"
#include "game/resources/ResourceError.h"
#include "game/resources/ResourceManager.h"

std::shared_ptr<eng::Asset> ResourceAsync::asset() {
    if (!done) ForceComplete();
    return asset_;
}

void ResourceAsync::Load() {
    if (url.empty()) throw ResourceError("Resource.Load() url is null.");
    if (bundle) throw ResourceError("Resource.Load() bundle not null.");
    auto& map = ResourceManager::instance()->assetToBundle;
    auto it = map.find(url);
    if (it == map.end()) throw ResourceError("ResourceAsync.Load() bundleUrl is null.");
    bundle = BundleManager::instance()->LoadBundleWithDependencies(it->second, true);
}

// Each call goes as far as it can and returns false at the first unfinished stage. True tells
// ResourceManager to stop polling and complete the awaiter; a record finished by other means
// reports true at once.
bool ResourceAsync::Update() {
    if (done) return true;
    for (auto& d : dependencies)
        if (!d->done) return false;
    if (!bundle || !bundle->done) return false;
    // A null request means the read has not started, so it is started once and then polled.
    if (!m_AssetBundleRequest) LoadAssetAsync();
    if (!m_AssetBundleRequest->isDone()) return false;
    LoadAsset();
    return true;
}

void ResourceAsync::LoadAssetAsync() {
    if (!bundle) throw ResourceError("ResourceAsync.LoadAssetAsync() bundle is null.");
    m_AssetBundleRequest = bundle->LoadAssetAsync(url, eng::AssetType::Any);
}

void ResourceAsync::LoadAsset() {
    if (!bundle) throw ResourceError("ResourceAsync.LoadAsset() bundle is null.");
    // Without a request the record is being finished before Update reached the read stage, so the
    // asset is read directly from the archive.
    if (!bundle->isStreamedScene)
        asset_ = m_AssetBundleRequest ? m_AssetBundleRequest->asset()
                                      : bundle->LoadAsset(url, eng::AssetType::Any);
    Finish();
}

void ResourceAsync::UnLoad() {
    if (!bundle) throw ResourceError("Resource.UnLoad() bundle is null.");
    // Unlike dropping a reference, this unloads the object even while callers still hold pointers
    // to it. Templates are spared.
    if (asset_ && !IsTemplate(asset_)) asset_->Unload();
    asset_.reset();
    m_AssetBundleRequest.reset();
    BundleManager::instance()->UnLoad(bundle);
    bundle.reset();
    awaiter.reset();
    finishedCallback.clear();
}

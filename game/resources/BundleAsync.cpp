/*
 * Opens an archive in the background. Load starts the request, Update takes over its archive once
 * the dependencies are done, and TakeArchive fetches it earlier for a read that cannot wait for
 * Update.
 */
#include "game/resources/BundleAsync.h"

#include "engine/core/Format.h"
#include "game/resources/BundleManager.h"
#include "game/resources/ResourceError.h"

void BundleAsync::Load() {
    if (m_AssetBundleCreateRequest)
        throw ResourceError(eng::Format("{0}.{1}() {2} not null, {3}.", "BundleAsync", "Load",
                                        "m_AssetBundleCreateRequest", ToString()));
    BundleManager* m = BundleManager::instance();
    m_AssetBundleCreateRequest = eng::Archive::OpenAsync(m->GetFileUrl(url), m->Offset());
}

bool BundleAsync::Update() {
    if (done) return true;
    // The record is not done while a dependency is still opening, even when its own request has
    // finished.
    for (auto& d : dependencies)
        if (!d->done) return false;
    if (!m_AssetBundleCreateRequest || !m_AssetBundleCreateRequest->isDone()) return false;
    assetBundle = m_AssetBundleCreateRequest->assetBundle();
    isStreamedScene = assetBundle && assetBundle->isStreamedSceneAssetBundle();
    done = true;
    // If no holder is left when the open ends, the archive is closed at once. UnLoad puts done
    // back to false, yet the call returns true so that the poller drops the record.
    if (reference == 0) UnLoad();
    return true;
}

eng::Archive* BundleAsync::TakeArchive(const char* op) {
    if (!m_AssetBundleCreateRequest)
        throw ResourceError(std::string("BundleAsync.") + op +
                            "() m_AssetBundleCreateRequest is null.");
    // Fills assetBundle but leaves done alone, so Update still has to complete the record.
    if (!assetBundle) assetBundle = m_AssetBundleCreateRequest->assetBundle();
    // The open failed (missing or damaged file): nothing to read from.
    if (!assetBundle) throw ResourceError(std::string("BundleAsync.") + op + "() Bundle is null.");
    return assetBundle.get();
}

std::shared_ptr<eng::AssetReadRequest> BundleAsync::LoadAssetAsync(const std::string& name,
                                                                   eng::AssetType type) {
    if (name.empty()) throw ResourceError("BundleAsync.LoadAssetAsync() name is null.");
    return TakeArchive("LoadAssetAsync")->LoadAssetAsync(name, type);
}

std::shared_ptr<eng::Asset> BundleAsync::LoadAsset(const std::string& name, eng::AssetType type) {
    if (name.empty()) throw ResourceError("BundleAsync.LoadAsset() name is null.");
    return TakeArchive("LoadAsset")->LoadAsset(name, type);
}

void BundleAsync::UnLoad() {
    // A request whose archive was not yet taken over is asked for it first, so the archive gets
    // closed and not just forgotten.
    if (!assetBundle && m_AssetBundleCreateRequest)
        assetBundle = m_AssetBundleCreateRequest->assetBundle();
    if (assetBundle) assetBundle->Unload(true);
    m_AssetBundleCreateRequest.reset();
    reference = 0;
    done = false;
    assetBundle.reset();
    isStreamedScene = false;
}

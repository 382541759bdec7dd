/*
 * Opens an archive in one blocking call and serves reads from it until it is closed. Load comes
 * first, since both read methods throw without an open archive, and a second Load throws until
 * UnLoad has dropped the first archive.
 */
#include "game/resources/Bundle.h"

#include "game/resources/BundleManager.h"
#include "game/resources/ResourceError.h"

void Bundle::Load() {
    if (assetBundle) throw ResourceError("Bundle.Load() assetBundle not null , Url:" + url + ".");
    BundleManager* m = BundleManager::instance();
    std::string file = m->GetFileUrl(url);
    // A missing file leaves no archive; reading from the record then fails.
    assetBundle = eng::Archive::Open(file, m->Offset());
    isStreamedScene = assetBundle && assetBundle->isStreamedSceneAssetBundle();
    // Set even when the open failed: it says that the attempt is over, not that assetBundle
    // exists.
    done = true;
}

void Bundle::UnLoad() {
    // The false argument is what spares the objects already read; BundleAsync passes true.
    if (assetBundle) assetBundle->Unload(false);
    assetBundle.reset();
    reference = 0;
    done = false;
    isStreamedScene = false;
}

std::shared_ptr<eng::AssetReadRequest> Bundle::LoadAssetAsync(const std::string& name,
                                                              eng::AssetType type) {
    if (name.empty()) throw ResourceError("Bundle.LoadAssetAsync() name is null.");
    if (!assetBundle) throw ResourceError("Bundle.LoadAssetAsync() Bundle is null.");
    return assetBundle->LoadAssetAsync(name, type);
}

std::shared_ptr<eng::Asset> Bundle::LoadAsset(const std::string& name, eng::AssetType type) {
    if (name.empty()) throw ResourceError("Bundle.LoadAsset() name is null.");
    if (!assetBundle) throw ResourceError("Bundle.LoadAsset() Bundle is null.");
    return assetBundle->LoadAsset(name, type);
}

/*
 * Keeps one counted record per archive name and opens it together with its manifest dependencies.
 * LoadBundleWithDependencies finds or makes records, UnLoad queues those whose count reaches zero,
 * Update polls the background opens and LateUpdate closes what is queued. Initialize must run
 * first, because GetFileUrl throws without its callback.
 */
#include "game/resources/BundleManager.h"

#include <algorithm>

#include "game/resources/Bundle.h"
#include "game/resources/BundleAsync.h"
#include "game/resources/ResourceError.h"

void BundleManager::Initialize(const std::string& platform,
                               std::function<std::string(const std::string&)> getFileCallback,
                               uint64_t offset) {
    m_GetFileCallback = std::move(getFileCallback);
    m_Offset = offset;
    std::string file = GetFileUrl(platform);
    // The manifest archive is read from offset 0; the stored offset is for the archives the
    // records open.
    auto archive = eng::Archive::Open(file, 0);
    if (!archive)
        throw ResourceError("BundleManager.Initialize() platform manifest archive missing: " +
                            file);
    auto objects = archive->LoadAllAssets();
    auto first = objects.empty() ? nullptr
                                 : std::dynamic_pointer_cast<eng::ArchiveManifest>(objects.front());
    if (!first) throw ResourceError("BundleManager.Initialize() AssetBundleManifest load fail.");
    // Set after both checks, so a throw keeps the former manifest, although the callback and
    // offset are already replaced.
    manifestArchive_ = std::move(archive);
    manifest = std::move(first);
}

std::string BundleManager::GetFileUrl(const std::string& name) {
    if (!m_GetFileCallback)
        throw ResourceError("BundleManager.GetFileUrl() m_GetFileCallback is null.");
    // Names come from the packaged tables; one that could leave the archive folder is refused.
    if (!eng::IsSafeArchiveName(name))
        throw ResourceError("BundleManager.GetFileUrl() archive name \"" + name +
                            "\" is not a plain file name.");
    return m_GetFileCallback(name);
}

std::shared_ptr<ABundle> BundleManager::LoadBundleWithDependencies(const std::string& name,
                                                                   bool async) {
    if (auto it = bundles.find(name); it != bundles.end()) {
        std::shared_ptr<ABundle> b = it->second;
        if (b->reference == 0) {
            // A record with no holders may be waiting to be closed; taking it off the queue keeps
            // LateUpdate from closing an archive that is in use again.
            auto q = std::find(unloadQueue.begin(), unloadQueue.end(), b);
            if (q != unloadQueue.end()) unloadQueue.erase(q);
        }
        b->AddReference();
        return b;
    }
    std::shared_ptr<ABundle> b;
    if (async) {
        auto a = std::make_shared<BundleAsync>();
        asyncBundles.push_back(a);
        b = a;
    } else {
        b = std::make_shared<Bundle>();
    }
    b->url = name;
    // Entered before the dependencies are loaded, so a cycle in the manifest finds this record and
    // does not recurse without end.
    bundles.emplace(name, b);
    if (manifest) {
        for (auto& dep : manifest->GetDirectDependencies(name))
            b->dependencies.push_back(LoadBundleWithDependencies(dep, async));
    }
    b->AddReference();
    b->Load();
    return b;
}

void BundleManager::UnLoad(const std::shared_ptr<ABundle>& bundle) {
    if (!bundle) throw ResourceError("BundleManager.UnLoad() bundle is null.");
    bundle->ReduceReference();
    // Closing is left to LateUpdate, so a load in between can take the record back without
    // reopening the archive.
    if (bundle->reference == 0) unloadQueue.push_back(bundle);
}

void BundleManager::Update() {
    for (size_t i = 0; i < asyncBundles.size();) {
        std::shared_ptr<ABundleAsync> b = asyncBundles[i];
        if (b->Update())
            asyncBundles.erase(asyncBundles.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void BundleManager::LateUpdate() {
    while (!unloadQueue.empty()) {
        std::shared_ptr<ABundle> b = unloadQueue.front();
        unloadQueue.pop_front();
        if (auto it = bundles.find(b->url); it != bundles.end() && it->second == b)
            bundles.erase(it);
        if (!b->done) {
            auto a = std::find(asyncBundles.begin(), asyncBundles.end(),
                               std::dynamic_pointer_cast<ABundleAsync>(b));
            // A record still opening also leaves the poll list, so Update does not touch it after
            // it is closed.
            if (a != asyncBundles.end()) asyncBundles.erase(a);
        }
        b->UnLoad();
        // This may add to the queue being drained, so a chain closes in one call. If A and B both
        // depend on C, C counts 2; closing A leaves 1, and C is queued when B closes.
        for (auto& d : b->dependencies) UnLoad(d);
    }
}

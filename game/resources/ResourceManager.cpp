/*
 * Keeps one counted record per asset path and takes it from first load to unload. Loading finds or
 * creates the record, Update moves background records on, Unload only lowers the count, and
 * LateUpdate takes down what reached zero before BundleManager closes archives. Initialize comes
 * first, since it picks the mode and, for archives, fills the two tables that loading consults.
 */
#include "game/resources/ResourceManager.h"

#include <algorithm>

#include "engine/assets/ArchiveWriter.h"
#include "game/resources/BundleManager.h"
#include "game/resources/EditorResource.h"
#include "game/resources/ManifestTables.h"
#include "game/resources/Resource.h"
#include "game/resources/ResourceAsync.h"
#include "game/resources/ResourceError.h"

namespace {
constexpr const char* kManifestArchive = "manifest.ab";

// Returns a copy of the bytes, so the tables outlast the archive they came from.
std::vector<uint8_t> Blob(eng::Archive& archive, const char* name) {
    auto bytes = archive.LoadAsset<eng::BytesAsset>(name);
    if (!bytes) throw ResourceError(std::string("manifest.ab has no table ") + name + ".");
    return bytes->bytes;
}
}  // namespace

// A completed awaiter holds its record and the record holds the awaiter, a cycle that shared
// pointers never free by themselves. Callbacks may capture records too, so both are cleared here.
ResourceManager::~ResourceManager() {
    for (auto& [path, r] : resources) {
        r->awaiter.reset();
        r->finishedCallback.clear();
    }
}

void ResourceManager::Initialize(const std::string& platform,
                                 std::function<std::string(const std::string&)> getFileCallback,
                                 bool editor, uint64_t offset) {
    editorMode = editor;
    // Editor mode needs no manifest, and the two tables are left as they are.
    if (editorMode) return;
    BundleManager* bm = BundleManager::instance();
    bm->Initialize(platform, std::move(getFileCallback), offset);

    std::string file = bm->GetFileUrl(kManifestArchive);
    auto archive = eng::Archive::Open(file, bm->Offset());
    if (!archive) {
        // Both tables are emptied on each failure, so no entries from an earlier set-up survive.
        // Loader does not repeat the set-up and then answers null for paths in archive mode.
        assetToBundle.clear();
        assetDependencies.clear();
        throw ResourceError("ResourceManager.Initialize() manifest archive missing: " + file);
    }
    std::vector<uint8_t> paths, archives, deps;
    try {
        paths = Blob(*archive, eng::kResourceTableName);
        archives = Blob(*archive, eng::kBundleTableName);
        deps = Blob(*archive, eng::kDependencyTableName);
    } catch (...) {
        // This archive was opened directly and is not in BundleManager's registry, so it has to be
        // closed here before the error goes on.
        archive->Unload(true);
        assetToBundle.clear();
        assetDependencies.clear();
        throw;
    }
    archive->Unload(true);
    try {
        ManifestTables::Read(paths, archives, deps, assetToBundle, assetDependencies);
    } catch (...) {
        assetToBundle.clear();
        assetDependencies.clear();
        throw;
    }
}

std::shared_ptr<AResource> ResourceManager::LoadResourceWithDependencies(const std::string& path,
                                                                         bool async) {
    if (auto it = resources.find(path); it != resources.end()) {
        std::shared_ptr<AResource> r = it->second;
        // A count of zero means the record is waiting in unloadQueue. Taking it out keeps
        // LateUpdate from unloading a record that has a holder again.
        if (r->reference == 0) {
            auto q = std::find(unloadQueue.begin(), unloadQueue.end(), r);
            if (q != unloadQueue.end()) unloadQueue.erase(q);
        }
        // Dependencies are not counted again: a record holds one count on each from its creation
        // until LateUpdate takes it down. The async argument shapes only new records, so a
        // synchronous caller may get an existing background record that is still unfinished.
        r->AddReference();
        return r;
    }
    std::shared_ptr<AResource> r;
    if (editorMode) {
        r = std::make_shared<EditorResource>();
    } else if (async) {
        auto a = std::make_shared<ResourceAsync>();
        // A new record is listed ahead of its new dependencies. If A needs B and both are new, a
        // pass of Update finds A still waiting, then finishes B at the earliest, and A follows in
        // a later pass.
        asyncResources.push_back(a);
        r = a;
    } else {
        r = std::make_shared<Resource>();
    }
    r->url = path;
    // Entered before the dependencies are loaded, so a path that leads back to itself finds this
    // record instead of recursing without end.
    resources.emplace(path, r);
    if (auto it = assetDependencies.find(path);
        it != assetDependencies.end() && !it->second.empty()) {
        // Copied: loading a dependency may not touch the table, but the record must not
        // depend on that.
        std::vector<std::string> deps = it->second;
        for (auto& d : deps) r->dependencies.push_back(LoadResourceWithDependencies(d, async));
    }
    r->AddReference();
    // Comes after the dependencies are attached, because a synchronous Load completes them before
    // reading its own asset.
    r->Load();
    return r;
}

std::shared_ptr<IResource> ResourceManager::Load(const std::string& path, bool async) {
    return LoadResourceWithDependencies(path, async);
}

void ResourceManager::LoadWithCallback(const std::string& path, bool async,
                                       std::function<void(std::shared_ptr<IResource>)> callback) {
    std::shared_ptr<AResource> r = LoadResourceWithDependencies(path, async);
    // finishedCallback serves only records still to finish, so for one already done the callback
    // runs right here.
    if (r->done) {
        if (callback) callback(r);
    } else {
        r->finishedCallback.push_back(std::move(callback));
    }
}

std::shared_ptr<ResourceAwaiter> ResourceManager::LoadWithAwaiter(const std::string& path) {
    std::shared_ptr<AResource> r = LoadResourceWithDependencies(path, true);
    // One awaiter serves all callers of the record. If the record finished before an awaiter
    // existed, the result is set here, because Update no longer visits it.
    if (!r->awaiter) {
        r->awaiter = std::make_shared<ResourceAwaiter>();
        if (r->done) r->awaiter->SetResult(r);
    }
    return r->awaiter;
}

void ResourceManager::Unload(const std::string& path) {
    if (path.empty()) throw ResourceError("ResourceManager.Unload() assetUrl is null.");
    auto it = resources.find(path);
    if (it == resources.end())
        throw ResourceError("ResourceManager.Unload(),Unload [" + path + "] failed.");
    Unload(std::shared_ptr<IResource>(it->second));
}

void ResourceManager::Unload(const std::shared_ptr<IResource>& resource) {
    auto r = std::dynamic_pointer_cast<AResource>(resource);
    if (!r) throw ResourceError("ResourceManager.Unload() resource is null.");
    r->ReduceReference();
    // After two loads, the first Unload leaves a count of 1 and nothing happens; the second
    // reaches 0 and queues the record. A load before the next LateUpdate takes it back.
    if (r->reference == 0) unloadQueue.push_back(r);
}

void ResourceManager::Update() {
    // Archives are moved on before the records that wait for them.
    BundleManager::instance()->Update();
    for (size_t i = 0; i < asyncResources.size();) {
        // An index and a shared copy are used because callbacks may load more assets and so grow
        // the list, which would invalidate iterators and references into it.
        std::shared_ptr<AResourceAsync> r = asyncResources[i];
        if (!r->Update()) {
            ++i;
            continue;
        }
        // After the erase, i already points at the next record, so it is not advanced. The record
        // leaves the list before its awaiter's continuations run.
        asyncResources.erase(asyncResources.begin() + static_cast<std::ptrdiff_t>(i));
        if (r->awaiter) r->awaiter->SetResult(r);
    }
}

void ResourceManager::LateUpdate() {
    // The queue is tested afresh each round because releasing dependencies below can add to it. A
    // chain A to B to C with no other holders goes in one call, in that order.
    while (!unloadQueue.empty()) {
        std::shared_ptr<AResource> r = unloadQueue.front();
        unloadQueue.pop_front();
        if (auto it = resources.find(r->url); it != resources.end() && it->second == r)
            resources.erase(it);
        // An unfinished background record must also leave the polling list, since UnLoad clears
        // the archive that its Update relies on.
        if (!r->done) {
            auto a = std::find(asyncResources.begin(), asyncResources.end(),
                               std::dynamic_pointer_cast<AResourceAsync>(r));
            if (a != asyncResources.end()) asyncResources.erase(a);
        }
        r->UnLoad();
        // Gives back the one count taken on each dependency at creation, after the asset that used
        // them has been let go.
        for (auto& d : r->dependencies) Unload(std::shared_ptr<IResource>(d));
    }
    // Runs last, so archives whose counts fell to zero in the loop above are closed in the same
    // frame.
    BundleManager::instance()->LateUpdate();
}

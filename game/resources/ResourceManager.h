#pragma once
// The registry of loaded assets, by asset path, counted by holders. Loading an asset
// loads its dependencies first, then opens its archive (and that archive's dependencies).
// A release only lowers a count; records at zero are destroyed at the end of the frame.
//
// Ticking: Update() once per frame (polls background loads) and LateUpdate() after all of
// the frame's updates (destroys released records, then closes archives). The app root
// calls both; see README.md, "Resource layer".
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/resources/AResource.h"
#include "game/resources/ResourceAwaiter.h"
#include "game/util/SingleTon.h"

class ResourceManager : public SingleTon<ResourceManager> {
public:
    static ResourceManager* instance() { return Instance(); }
    ResourceManager() = default;
    // A record and its awaiter (or a callback holding the record) refer to each other until
    // the record is unloaded; a manager dropped with live records breaks those links.
    ~ResourceManager();

    std::unordered_map<std::string, std::string> assetToBundle;                   // path -> archive
    std::unordered_map<std::string, std::vector<std::string>> assetDependencies;  // path -> paths
    std::unordered_map<std::string, std::shared_ptr<AResource>> resources;
    std::vector<std::shared_ptr<AResourceAsync>> asyncResources;
    std::deque<std::shared_ptr<AResource>> unloadQueue;
    bool editorMode = false;

    // Outside editor mode: opens the platform manifest and reads the three tables of
    // "manifest.ab" (through the callback, at the offset). Errors are thrown; on an error
    // both maps are left empty.
    void Initialize(const std::string& platform,
                    std::function<std::string(const std::string&)> getFileCallback, bool editorMode,
                    uint64_t offset);

    std::shared_ptr<IResource> Load(const std::string& path, bool async);
    void LoadWithCallback(const std::string& path, bool async,
                          std::function<void(std::shared_ptr<IResource>)> callback);
    std::shared_ptr<ResourceAwaiter> LoadWithAwaiter(const std::string& path);
    void Unload(const std::string& path);
    void Unload(const std::shared_ptr<IResource>& resource);

    void Update();
    void LateUpdate();

    std::shared_ptr<AResource> LoadResourceWithDependencies(const std::string& path, bool async);
};

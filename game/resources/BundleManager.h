#pragma once
// The registry of open archives, by archive name, counted by holders. A release only
// lowers a count; archives at zero are closed at the end of the frame (LateUpdate,
// called by ResourceManager), their dependencies after them.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/ArchiveManifest.h"
#include "game/resources/ABundle.h"
#include "game/util/SingleTon.h"

class BundleManager : public SingleTon<BundleManager> {
public:
    static BundleManager* instance() { return Instance(); }

    // Added to every archive open, except the platform manifest's.
    uint64_t Offset() const { return m_Offset; }
    void SetOffset(uint64_t offset) { m_Offset = offset; }

    std::function<std::string(const std::string&)> m_GetFileCallback;  // archive name -> file
    std::shared_ptr<eng::ArchiveManifest> manifest;
    std::unordered_map<std::string, std::shared_ptr<ABundle>> bundles;
    std::vector<std::shared_ptr<ABundleAsync>> asyncBundles;
    std::deque<std::shared_ptr<ABundle>> unloadQueue;

    // Opens the platform manifest archive (the file the callback gives for the platform
    // name, at offset 0) and keeps it open; its first object is the manifest.
    void Initialize(const std::string& platform,
                    std::function<std::string(const std::string&)> getFileCallback,
                    uint64_t offset);
    std::shared_ptr<ABundle> LoadBundleWithDependencies(const std::string& name, bool async);
    std::shared_ptr<ABundle> LoadAsync(const std::string& name) {
        return LoadBundleWithDependencies(name, true);
    }
    void UnLoad(const std::shared_ptr<ABundle>& bundle);
    std::string GetFileUrl(const std::string& name);

    void Update();
    void LateUpdate();

private:
    uint64_t m_Offset = 0;
    std::shared_ptr<eng::Archive> manifestArchive_;
};

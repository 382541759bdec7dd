#pragma once
// Archive records of the resource layer: one per open archive name, counted by holders.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Archive.h"

class ABundle : public std::enable_shared_from_this<ABundle> {
public:
    virtual ~ABundle() = default;

    std::shared_ptr<eng::Archive> assetBundle;  // the open archive, or none
    bool isStreamedScene = false;
    std::string url;  // the archive name, not the file path
    int reference = 0;
    bool done = false;
    std::vector<std::shared_ptr<ABundle>> dependencies;  // empty: no direct dependency

    virtual void Load() = 0;
    virtual void UnLoad() = 0;
    virtual std::shared_ptr<eng::AssetReadRequest> LoadAssetAsync(const std::string& name,
                                                                  eng::AssetType type) = 0;
    virtual std::shared_ptr<eng::Asset> LoadAsset(const std::string& name, eng::AssetType type) = 0;

    void AddReference() { ++reference; }
    // Throws ResourceError when the count would drop below zero (the count stays).
    void ReduceReference();

    virtual const char* ClassName() const = 0;
    // The record's own text in messages.
    std::string ToString() const { return std::string("ResourceFramework.") + ClassName(); }
};

class ABundleAsync : public ABundle {
public:
    // True once the archive is open.
    virtual bool Update() = 0;
};

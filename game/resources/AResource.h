#pragma once
// Asset records of the resource layer: one per asset path, counted by holders, each
// holding one reference on each of its dependencies for its whole life.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/resources/ABundle.h"
#include "game/resources/IResource.h"
#include "game/resources/ResourceAwaiter.h"

class AResource : public IResource, public std::enable_shared_from_this<AResource> {
public:
    std::string url;
    std::shared_ptr<ABundle> bundle;
    std::vector<std::shared_ptr<AResource>> dependencies;  // empty: none
    int reference = 0;
    bool done = false;
    std::shared_ptr<ResourceAwaiter> awaiter;
    std::vector<std::function<void(std::shared_ptr<IResource>)>> finishedCallback;

    const std::string& GetUrl() const override { return url; }
    bool IsDone() const override { return done; }
    std::shared_ptr<eng::Asset> GetAsset() override { return asset(); }
    std::shared_ptr<eng::Asset> GetAssetTyped(eng::AssetType type) override;
    using IResource::GetAsset;

    eng::GameObject* Instantiate() override { return Clone(nullptr, false, false); }
    eng::GameObject* Instantiate(bool autoUnload) override {
        return Clone(nullptr, false, autoUnload);
    }
    eng::GameObject* Instantiate(eng::Vec3 position, eng::Vec3 eulerAngles) override {
        return Instantiate(position, eulerAngles, false);
    }
    eng::GameObject* Instantiate(eng::Vec3 position, eng::Vec3 eulerAngles,
                                 bool autoUnload) override;
    eng::GameObject* Instantiate(eng::Transform* parent, bool instantiateInWorldSpace) override {
        return Clone(parent, instantiateInWorldSpace, false);
    }
    eng::GameObject* Instantiate(eng::Transform* parent, bool instantiateInWorldSpace,
                                 bool autoUnload) override {
        return Clone(parent, instantiateInWorldSpace, autoUnload);
    }

    virtual std::shared_ptr<eng::Asset> asset() { return asset_; }
    virtual void SetAsset(std::shared_ptr<eng::Asset> value) { asset_ = std::move(value); }
    virtual void Load() = 0;
    virtual void UnLoad() = 0;
    virtual void LoadAsset() = 0;

    // Finishes the record now: its dependencies first, then (background records) the read.
    void ForceComplete();
    void AddReference() { ++reference; }
    // Throws ResourceError when the count would drop below zero (the count stays).
    void ReduceReference();

    virtual const char* ClassName() const = 0;

protected:
    // The sprite form of the asset, read again by path (pictures' main object is a texture).
    virtual std::shared_ptr<eng::Asset> ReadSprite();
    // Marks the record done and runs the callbacks once.
    void Finish();
    // Templates stay alive when a record lets its asset go.
    static bool IsTemplate(const std::shared_ptr<eng::Asset>& a);

    std::shared_ptr<eng::Asset> asset_;

private:
    eng::GameObject* Clone(eng::Transform* parent, bool worldSpace, bool autoUnload);
};

class AResourceAsync : public AResource {
public:
    // True once complete.
    virtual bool Update() = 0;
    virtual void LoadAssetAsync() = 0;
};

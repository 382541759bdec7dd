#pragma once
#include "game/resources/AResource.h"

// An asset read in the background once its archive is open and its dependencies are done.
class ResourceAsync : public AResourceAsync {
public:
    std::shared_ptr<eng::AssetReadRequest> m_AssetBundleRequest;

    // Reading the asset of an unfinished record finishes it first.
    std::shared_ptr<eng::Asset> asset() override;
    void Load() override;
    void UnLoad() override;
    void LoadAsset() override;
    bool Update() override;
    void LoadAssetAsync() override;
    const char* ClassName() const override { return "ResourceAsync"; }
};

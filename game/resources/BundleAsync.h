#pragma once
#include "game/resources/ABundle.h"

// An archive opened in the background. Closing it destroys every object read from it.
class BundleAsync : public ABundleAsync {
public:
    std::shared_ptr<eng::ArchiveOpenRequest> m_AssetBundleCreateRequest;

    void Load() override;
    void UnLoad() override;
    bool Update() override;
    std::shared_ptr<eng::AssetReadRequest> LoadAssetAsync(const std::string& name,
                                                          eng::AssetType type) override;
    std::shared_ptr<eng::Asset> LoadAsset(const std::string& name, eng::AssetType type) override;
    const char* ClassName() const override { return "BundleAsync"; }

private:
    // The archive, waiting for the open when it has not finished.
    eng::Archive* TakeArchive(const char* op);
};

#pragma once
#include "game/resources/ABundle.h"

// An archive opened at once. Closing it keeps the objects read from it alive, so the
// synchronous game path can release at once and go on using its sprites and templates.
class Bundle : public ABundle {
public:
    void Load() override;
    void UnLoad() override;
    std::shared_ptr<eng::AssetReadRequest> LoadAssetAsync(const std::string& name,
                                                          eng::AssetType type) override;
    std::shared_ptr<eng::Asset> LoadAsset(const std::string& name, eng::AssetType type) override;
    const char* ClassName() const override { return "Bundle"; }
};

#pragma once
// Editor runs: assets read straight from the content folder by asset path, through the
// same rule files the packer uses. An object read twice is the same object until Reset.
#include <memory>
#include <string>

#include "engine/assets/AssetKinds.h"

namespace eng {

namespace LooseAssets {
// Nothing when the path is not in the layout or its source cannot be decoded (logged as
// a warning: editor runs go on without the asset). The layout is read on first use.
std::shared_ptr<Asset> Load(const std::string& contentRoot, const std::string& assetPath,
                            AssetType type = AssetType::Any);
// Forgets the layout and the objects read (the next load reads the rule files again).
void Reset();
}  // namespace LooseAssets

}  // namespace eng

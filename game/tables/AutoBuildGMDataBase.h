#pragma once
// The build-flag asset: whether this is a GM (test) build. The build writes it into the
// built-in resources as "AutoBuildGMDataBase" ({"isGM": true} when configured with
// GAME_DEBUG_OPTIONS=ON).
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/core/BuiltinResources.h"

class AutoBuildGMDataBase : public eng::Asset {
public:
    bool isGM = false;

    // Null when the asset is missing (the caller reports it) or unreadable (logged here).
    static std::shared_ptr<AutoBuildGMDataBase> Load(const eng::BuiltinResources& resources);
};

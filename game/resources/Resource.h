#pragma once
#include "game/resources/AResource.h"

// An asset read at once, from an archive opened at once (or already open).
class Resource : public AResource {
public:
    void Load() override;
    void UnLoad() override;
    void LoadAsset() override;
    const char* ClassName() const override { return "Resource"; }
};

#pragma once
// On a clone made with the auto-unload flag: releases the record when the clone goes.
#include <memory>

#include "engine/core/Component.h"
#include "game/resources/IResource.h"

class AutoUnload : public eng::Script {
public:
    std::shared_ptr<IResource> resource;
    void OnDestroy() override;
    const char* ClassName() const override { return "AutoUnload"; }
};

#pragma once
#include "game/resources/AResource.h"

// The record of editor mode. In an editor run (the app's isEditor with a content folder)
// it reads the asset loose from the content folder; otherwise it completes without one.
class EditorResource : public AResource {
public:
    void Load() override;
    void UnLoad() override;
    void LoadAsset() override;
    const char* ClassName() const override { return "EditorResource"; }

protected:
    std::shared_ptr<eng::Asset> ReadSprite() override;
};

#pragma once
// A self-contained star prompt: four or five stars hand over to the store's in-app
// review. Nothing in the game creates it; a host that places it on a prompt object with
// "Bg", "Bg/StarNode" (the stars, child 0 of each its lit image) and "Bg/NotNow" gets
// this behaviour.
#include <string>

#include "engine/core/Component.h"
#include "game/ui/UiKit.h"

class IosPraisePanel : public eng::Script, public UiKit {
public:
    void Awake() override;
    void FitBackground();
    void OnStarBtnClick(int index);
    void Close();
    const char* ClassName() const override { return "IosPraisePanel"; }
    eng::GameObject* KitRoot() const override { return gameObject(); }
    std::string KitOwner() const override { return ClassName(); }
};

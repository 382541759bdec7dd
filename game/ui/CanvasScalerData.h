#pragma once
// Fits a secondary canvas the way UiManager fits its own, when created.
#include "engine/core/Component.h"
#include "game/ui/UiManager.h"

class CanvasScalerData : public eng::Script {
public:
    bool IsPad = true;
    UiManager::MatchMode matchMode = UiManager::MatchMode::Horizontal;

    void SetMatchMode(UiManager::MatchMode m) { matchMode = m; }
    void Awake() override;
    const char* ClassName() const override { return "CanvasScalerData"; }
};

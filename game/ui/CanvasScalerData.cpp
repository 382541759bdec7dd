/*
 * Applies UiManager::FitCanvasScaler to this object's scaler on Awake, overwriting IsPad.
 */
#include "game/ui/CanvasScalerData.h"

#include "engine/ui/CanvasScaler.h"

void CanvasScalerData::Awake() {
    UiManager::FitCanvasScaler(GetComponent<eng::CanvasScaler>(), matchMode, IsPad);
}

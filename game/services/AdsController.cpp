#include "game/services/AdsController.h"

#include "engine/core/StaticReset.h"

namespace {
const bool kRegistered = (eng::StaticReset::Register(&AdsController::Reset), true);
}

void AdsController::Init() {
    (void)kRegistered;
    if (initialised_) return;
    initialised_ = true;
    // The adapters are set up here by the ads issue (SetupPrimaryPlatform and the rest).
}

void AdsController::Reset() {
    initialised_ = false;
    rewardPlaying_ = false;
    insertPlaying_ = false;
}

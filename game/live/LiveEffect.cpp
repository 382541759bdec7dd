// Placeholder until the screen lands; replaced whole by its own file.
#include "game/live/LiveEffect.h"

#include "engine/log/Log.h"

void LiveEffect::SetShow(int /*a1*/) {
    eng::Log::Error("LiveEffect::SetShow is not built yet");
}
void LiveEffect::Hide() {
    UiBase::Hide();
}

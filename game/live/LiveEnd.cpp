// Placeholder until the screen lands; replaced whole by its own file.
#include "game/live/LiveEnd.h"

#include "engine/log/Log.h"

void LiveEnd::SetShow(float /*a1*/, int /*a2*/) {
    eng::Log::Error("LiveEnd::SetShow is not built yet");
}
void LiveEnd::Hide() {
    UiBase::Hide();
}

// Placeholder until the screen lands; replaced whole by its own file.
#include "game/live/SpeakToast.h"

#include "engine/log/Log.h"

void SpeakToast::SetShow() {
    eng::Log::Error("SpeakToast::SetShow is not built yet");
}
void SpeakToast::Hide() {
    UiBase::Hide();
}

// Placeholder until the screen lands; replaced whole by its own file.
#include "game/live/LiveChoose.h"

#include "engine/log/Log.h"

struct liveThemeExcelItem;
void LiveChoose::SetShow(const liveThemeExcelItem& /*a1*/) {
    eng::Log::Error("LiveChoose::SetShow is not built yet");
}
void LiveChoose::Hide() {
    UiBase::Hide();
}

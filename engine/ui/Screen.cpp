/*
 * Keeps one screen size and density for the whole process, registers their return to the defaults
 * with StaticReset, and passes a new size on to the current world's canvases.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

#include "engine/core/RunOnce.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace eng {
namespace {
struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 0;
};
ScreenState& State() {
    static ScreenState s;
    eng::RunOnce([] { StaticReset::Register([] { s = ScreenState{}; }); });
    return s;
}
}  // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
float Screen::dpi() {
    return State().dpi;
}

void Screen::SetResolution(int width, int height) {
    ScreenState& s = State();
    // Sizes below 1 become 1, so 0 x -5 is stored as 1 x 1. Both are stored before the canvases
    // are told to update.
    s.width = std::max(1, width);
    s.height = std::max(1, height);
    if (World* w = World::Current())
        if (UiSystem* ui = w->FindExtension<UiSystem>()) ui->UpdateRootCanvases();
}

void Screen::SetDpi(float dpi) {
    State().dpi = std::max(0.0f, dpi);
}

}  // namespace eng

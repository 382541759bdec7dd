#pragma once
// Registers the template names of the fly-in layer, the widgets, the mesh effects and the
// connectivity watchdog (screens register themselves: game/ui/UiScreen.h). Idempotent.
namespace FrameComponents {
void Register();
}

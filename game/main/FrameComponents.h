#pragma once
// Registers the template names of the tips, the dialog, the fly-in layer and the widgets.
// Idempotent.
namespace FrameComponents {
void Register();
}

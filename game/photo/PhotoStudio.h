#pragma once
// What the capture, the finished photo and the item list ask of the photo studio screen.
// The studio implements it; tests drive the pieces through a small stand-in.
#include "game/photo/PhotoLayout.h"

namespace eng {
class Script;
}

class PhotoStudio {
public:
    virtual ~PhotoStudio() = default;

    // The studio's own component: routines and deferred actions run on it.
    virtual eng::Script* StudioScript() = 0;
    // The composition as it stands: photo layer, shown frame, frame size, background,
    // pose, outfit (the post id is filled by the capture).
    virtual PhotoLayout::Composition CurrentComposition() = 0;
    // Before the pixels are read: any preview of a locked item ended, no selection,
    // "up", "middle" and "down" hidden.
    virtual void PrepareCapture() = 0;
    // "up", "middle" and "down" shown again.
    virtual void ShowEditUI() = 0;
    // The photo was posted or the entry submitted: the studio hides and runs its done
    // action (never its close action).
    virtual void CloseForDone() = 0;
};

#pragma once
// `--demo frame`: a toast tip and the dialog over the booted scene. A scene script opens
// them, so that every driver of the frames (the window, a headless run, a script) shows
// the same demo without knowing of it.
#include "engine/core/Component.h"

class FrameDemo final : public eng::Script {
public:
    // The loading curtain is down by then, so the tip and the dialog show over the scene.
    static constexpr int kOpenOnFrame = 15;

    // Adds the demo's object to the current world's scene.
    static void AddToScene();

    void Update() override;
    const char* ClassName() const override { return "FrameDemo"; }

private:
    int frames_ = 0;
};

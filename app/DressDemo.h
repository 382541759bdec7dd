#pragma once
// `--demo dress`: the data booted as the title screen will boot it, then the dress-up
// screen in home mode, so a script can dress the doll before the title and home screens
// exist. A scene script, like FrameDemo, so that every driver of the frames shows it.
#include "engine/core/Component.h"

class DressDemo final : public eng::Script {
public:
    // The manager has measured the canvas by then (0.2 s after start).
    static constexpr int kOpenOnFrame = 15;

    static void AddToScene();

    void Update() override;
    const char* ClassName() const override { return "DressDemo"; }

private:
    int frames_ = 0;
};

#pragma once
// Fits a background image to the screen's shape when the scene starts, optionally with
// a photo background and shifted to the left or right page.
#include "engine/core/Component.h"

class BgSize : public eng::Script {
public:
    int bgID = -1;
    float scale = 1;
    bool isLeftPos = false;
    bool isRightPos = false;

    // The factor for a screen of this size.
    static float ScaleFor(float width, float height);

    void SetBgID(int id) { bgID = id; }
    void SetIsLeftPos(bool v) { isLeftPos = v; }
    void SetIsRightPos(bool v) { isRightPos = v; }
    void Start() override;
    const char* ClassName() const override { return "BgSize"; }
};

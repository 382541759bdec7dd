#pragma once
// A canvas draws the graphics below it. A root canvas (no enabled canvas above it) fills
// the screen: its rectangle is the screen size divided by the scale factor, and its
// transform scales canvas units to screen pixels. Root canvases draw in the order of
// (sortingLayer, sortingOrder), then of creation; a nested canvas draws in place among its
// parent's graphics unless it overrides sorting, in which case it is ordered with the roots
// by its own layer and order. Graphics of one canvas draw in hierarchy order, parents
// before children; input goes to the topmost drawn graphic.
#include <cstdint>

#include "engine/ui/UIBehaviour.h"

namespace eng {

enum class RenderMode : uint8_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// Extra vertex channels a canvas passes to its shaders (uv0 and colour always go).
enum class ShaderChannels : uint32_t { None = 0, TexCoord1 = 1, TexCoord2 = 2, TexCoord3 = 4 };
inline ShaderChannels operator|(ShaderChannels a, ShaderChannels b) {
    return static_cast<ShaderChannels>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
inline bool HasChannel(ShaderChannels set, ShaderChannels c) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(c)) != 0;
}

class Canvas : public UIBehaviour {
public:
    // Both screen-space modes draw over the screen; world space leaves the rectangle alone.
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m);

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int v) {
        sortingOrder_ = v;
        NoteDrawChange();
    }
    int sortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int v) {
        sortingLayer_ = v;
        NoteDrawChange();
    }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool v) {
        overrideSorting_ = v;
        NoteDrawChange();
    }

    // Canvas units to pixels. Set by a canvas scaler on root canvases; nested canvases
    // answer their root's.
    float scaleFactor() const;
    void SetScaleFactor(float v);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v) {
        referencePixelsPerUnit_ = v > 0 ? v : 100;
        NoteDrawChange();
    }

    ShaderChannels additionalShaderChannels() const { return channels_; }
    void SetAdditionalShaderChannels(ShaderChannels c) {
        channels_ = c;
        NoteDrawChange();
    }

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Position of this canvas in last frame's draw order (-1 before its first frame).
    int renderOrder() const { return renderOrder_; }
    // Order of creation, the last tie-break of the draw order.
    uint64_t serial() const { return serial_; }

    // Sizes a root canvas to the screen now (the frame pass does this each frame).
    void UpdateRootRect();

    const char* ClassName() const override { return "Canvas"; }
    Role uiRole() const override { return Role::Canvas; }
    void OnTransformParentChanged() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    int sortingLayer_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1;
    float referencePixelsPerUnit_ = 100;
    ShaderChannels channels_ = ShaderChannels::None;
    int renderOrder_ = -1;
    uint64_t serial_ = 0;
};

}  // namespace eng

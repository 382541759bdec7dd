#pragma once
// The UI of one world: its canvases, the layout queue and the draw list. Each frame, in
// the LateUpdate phase (after scripts' LateUpdate), it sizes the root canvases, solves
// the layout, rebuilds dirty meshes and writes the draw list, which a renderer reads in
// the Render phase.
//
// A frame costs what changed: when nothing in the world's scene changed since the last
// pass (World::sceneRevision) the pass does nothing; otherwise graphics whose mesh,
// matrix and tint are as before keep their place in the list untouched, changed ones are
// written again where they stand, and the list is rebuilt from the first graphic whose
// vertex or index count, or batch, differs.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventData.h"

namespace eng {

class Canvas;
class Graphic;
class RectTransform;

class UiSystem final : public WorldExtension {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The current world's, made on first use (null without a world).
    static UiSystem* Current();

    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    // Root canvases and canvases that override sorting, in draw order.
    std::vector<Canvas*> SortedCanvases() const;
    // Applies scalers and sizes the root canvases to the screen.
    void UpdateRootCanvases();

    void QueueLayoutRoot(RectTransform* root);
    void SolveLayout();
    bool isSolvingLayout() const { return solving_; }

    // The whole pass: root canvases, layout, meshes, draw list. Runs once a frame by
    // itself; call it to get a current draw list between frames.
    void RunFramePass();
    const DrawList& drawList() const { return drawList_; }

    // A graphic as the canvases would draw it now.
    struct DrawnGraphic {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;      // nearest canvas (its shader channels apply)
        Canvas* sortCanvas = nullptr;  // the canvas that orders it (root or overriding)
        Affine2D toScreen;             // local to screen pixels
        float alpha = 1;               // canvas-group alpha
        bool blocksRaycasts = true;
        bool clipped = false;
        Rect clip;
        float scale = 1;  // the canvas scale factor (canvas units to pixels)
    };
    // Every enabled graphic on an active object below a canvas, in draw order.
    std::vector<DrawnGraphic> CollectDrawn() const;
    // Raycast-target graphics at a screen point, topmost first: inside their rectangle and
    // every mask's clip, under groups that block raycasts, and accepted by their filters.
    std::vector<RaycastResult> Raycast(Vec2 screenPoint) const;

private:
    void EmitDrawList(const std::vector<DrawnGraphic>& drawn);
    void CollectDrawnInto(std::vector<DrawnGraphic>& out) const;
    // Drops the list from emitted graphic `slot` on.
    void TruncateAt(size_t slot);

    // One graphic's place in the draw list.
    struct Slot {
        uint64_t stamp = 0;  // the graphic's emission held here
        uint32_t vertexBase = 0, vertexCount = 0, indexBase = 0, indexCount = 0;
        uint32_t batch = 0;
        bool startsBatch = false;
        Rect bounds;  // screen pixels
    };
    std::vector<Slot> slots_;
    std::vector<DrawnGraphic> drawn_;
    uint64_t passRevision_ = 0;  // the scene revision the list shows
    bool again_ = true;          // something changes with time: run the next pass
    uint64_t nextStamp_ = 1;

    World& world_;
    World::HookId hook_ = 0;
    std::vector<Handle<Canvas>> canvases_;
    std::vector<Handle<RectTransform>> layoutQueue_;
    const RectTransform* solvingRoot_ = nullptr;
    bool solving_ = false;
    DrawList drawList_;
};

}  // namespace eng

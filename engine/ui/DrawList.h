#pragma once
// What the canvases produce each frame, in draw order, for a renderer backend: batches of
// textured triangles with vertex colours. Everything a backend needs is here.
//
// Positions are screen pixels, origin at the bottom left, y up (flip for a top-left
// target: y' = screenHeight - y). Texture coordinates have (0, 0) at the bottom left of
// the texture (whose pixel rows are stored from the top: row = (1 - v) * height).
// Vertex colours are already multiplied by canvas-group alpha and selectable tints.
// Draw with straight alpha blending: src * a + dst * (1 - a).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"
#include "engine/ui/Material.h"
#include "engine/ui/UiTypes.h"

namespace eng {

struct DrawVertex {
    Vec2 position;
    Color32 color;
    Vec4 uv0;
    // Extra channels, zero unless the canvas asks for them (mesh effects fill them).
    Vec4 uv1, uv2, uv3;
};

struct DrawBatch {
    std::shared_ptr<Material> material;  // never null
    std::shared_ptr<Texture> texture;    // null: draw as if sampling opaque white
    bool clipped = false;
    Rect clipRect;  // screen pixels, when clipped: draw only inside
    // Canvas units to screen pixels for this batch's canvas (shaders whose parameters are
    // in canvas units, such as the window of "UI/MaskedWindow", convert with it). The
    // canvas' own origin is its centre.
    Affine2D canvasToScreen;
    uint32_t firstIndex = 0;  // into DrawList::indices
    uint32_t indexCount = 0;  // a multiple of three
};

struct DrawList {
    int screenWidth = 0;
    int screenHeight = 0;
    // A new number whenever the canvases change the list (0: a list made by hand), so a
    // backend can tell the same list presented again.
    uint64_t revision = 0;
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;  // into vertices, three per triangle
    std::vector<DrawBatch> batches;

    void Clear() {
        revision = 0;
        vertices.clear();
        indices.clear();
        batches.clear();
    }
    size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace eng

#pragma once
// Turns a posed skeleton into textured quads: one per slot that shows a region attachment,
// in slot order, grouped into batches of consecutive quads that share a texture.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

namespace eng::skel {

class Skeleton;

struct SkeletonVertex {
    Vec2 position;  // skeleton space
    Vec2 uv;        // 0..1, v from the bottom row
    Color color;
};

struct SkeletonBatch {
    std::shared_ptr<Texture> texture;  // none: untextured quads (attachments without pictures)
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct SkeletonMesh {
    std::vector<SkeletonVertex> vertices;
    std::vector<uint32_t> indices;  // two triangles per quad: 0 1 2, 2 3 0
    std::vector<SkeletonBatch> batches;
    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
};

// Fills `out` (cleared first) from the skeleton's world transforms. Each vertex colour is
// tint x skeleton colour x slot colour x attachment colour; quads whose alpha is 0 are left
// out.
void BuildSkeletonMesh(const Skeleton& skeleton, Color tint, SkeletonMesh& out);

}  // namespace eng::skel

/*
 * Builds the vertices, indices and batches in one pass over the slots. World transforms are read
 * as they stand, so they have to be up to date before the call.
 */
#include "engine/skeleton/SkeletonMesh.h"

#include "engine/skeleton/Skeleton.h"

namespace eng::skel {

namespace {
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

void BuildSkeletonMesh(const Skeleton& skeleton, Color tint, SkeletonMesh& out) {
    out.Clear();
    Color base = Multiply(tint, skeleton.color);
    for (const Slot& slot : skeleton.slots()) {
        const RegionAttachment* att = slot.attachment();
        if (!att) continue;
        Color c = Multiply(Multiply(base, slot.color), att->color);
        if (c.a <= 0) continue;
        const Affine2D& world = slot.bone().worldTransform();
        Texture* texture = att->texture();
        // Only the last batch is compared, which keeps slot order intact: textures A, A, B, A give
        // three batches, not two. Skipped slots do not split a batch.
        if (out.batches.empty() || out.batches.back().texture.get() != texture)
            out.batches.push_back({att->sprite ? att->sprite->texture : nullptr,
                                   static_cast<uint32_t>(out.indices.size()), 0});
        auto first = static_cast<uint32_t>(out.vertices.size());
        for (int i = 0; i < 4; ++i)
            out.vertices.push_back({world.Apply(att->offsets[i]), att->uvs[i], c});
        for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) out.indices.push_back(first + i);
        out.batches.back().indexCount += 6;
    }
}

}  // namespace eng::skel

#pragma once
// The vertex stream a graphic fills when it builds its mesh, and that mesh effects then
// rewrite. Positions are in the graphic's local space (origin at the pivot).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiTypes.h"

namespace eng {

struct UIVertex {
    Vec3 position;
    Vec3 normal{0, 0, -1};
    Vec4 tangent{1, 0, 0, -1};
    Color32 color;
    Vec4 uv0, uv1, uv2, uv3;
    constexpr bool operator==(const UIVertex&) const = default;
};

// A built mesh: vertices and triangles (three indices each).
struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

class VertexHelper {
public:
    VertexHelper() = default;

    void Clear() { mesh_.Clear(); }
    int currentVertCount() const { return static_cast<int>(mesh_.vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(mesh_.indices.size()); }

    void PopulateUIVertex(UIVertex& vertex, int i) const;
    void SetUIVertex(const UIVertex& vertex, int i);

    void AddVert(Vec3 position, Color32 color, Vec4 uv0);
    void AddVert(Vec3 position, Color32 color, Vec2 uv0) {
        AddVert(position, color, Vec4{uv0.x, uv0.y, 0, 0});
    }
    void AddVert(const UIVertex& v) { mesh_.vertices.push_back(v); }
    void AddTriangle(int a, int b, int c);
    // Four corners in order around the quad; two triangles (0,1,2) and (2,3,0).
    void AddUIVertexQuad(const UIVertex (&quad)[4]);
    void AddUIVertexStream(const std::vector<UIVertex>& vertices,
                           const std::vector<uint32_t>& indices);
    // Every three vertices make one triangle; one or two left over are kept undrawn.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& vertices);
    // The triangles as a flat list, three vertices each (shared corners repeated).
    void GetUIVertexStream(std::vector<UIVertex>& out) const;

    void FillMesh(UIMesh& mesh) const { mesh = mesh_; }
    const UIMesh& mesh() const { return mesh_; }
    UIMesh& mutableMesh() { return mesh_; }

private:
    UIMesh mesh_;
};

}  // namespace eng

/*
 * Collects vertices and indices in one mesh, either as shared corners with indices or as a flat
 * run of triangles. Appended indices are shifted by the vertices already there, so separate pieces
 * can be added one after another. An effect can read the flat form, clear the helper and add the
 * changed stream back.
 */
#include "engine/ui/VertexHelper.h"

namespace eng {

void VertexHelper::PopulateUIVertex(UIVertex& vertex, int i) const {
    // Out of range leaves the caller's vertex as it was.
    if (i < 0 || i >= currentVertCount()) return;
    vertex = mesh_.vertices[static_cast<size_t>(i)];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int i) {
    if (i < 0 || i >= currentVertCount()) return;
    mesh_.vertices[static_cast<size_t>(i)] = vertex;
}

void VertexHelper::AddVert(Vec3 position, Color32 color, Vec4 uv0) {
    UIVertex v;
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
    mesh_.vertices.push_back(v);
}

// Indices are not checked here; GetUIVertexStream passes over those that name no vertex.
void VertexHelper::AddTriangle(int a, int b, int c) {
    mesh_.indices.push_back(static_cast<uint32_t>(a));
    mesh_.indices.push_back(static_cast<uint32_t>(b));
    mesh_.indices.push_back(static_cast<uint32_t>(c));
}

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
    // With 4 vertices present the quad gives triangles 4,5,6 and 6,7,4.
    int start = currentVertCount();
    for (const UIVertex& v : quad) mesh_.vertices.push_back(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexStream(const std::vector<UIVertex>& vertices,
                                     const std::vector<uint32_t>& indices) {
    // Taken before the insert, as it must be the old count.
    auto base = static_cast<uint32_t>(mesh_.vertices.size());
    mesh_.vertices.insert(mesh_.vertices.end(), vertices.begin(), vertices.end());
    for (uint32_t i : indices) mesh_.indices.push_back(base + i);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& vertices) {
    // 7 vertices add 6 indices.
    size_t whole = vertices.size() - vertices.size() % 3;
    auto base = static_cast<uint32_t>(mesh_.vertices.size());
    // A trailing partial triangle stays in the stream but draws nothing.
    mesh_.vertices.insert(mesh_.vertices.end(), vertices.begin(), vertices.end());
    for (uint32_t i = 0; i < whole; ++i) mesh_.indices.push_back(base + i);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& out) const {
    // A quad's 4 vertices and 6 indices come out as 6 vertices.
    out.clear();
    out.reserve(mesh_.indices.size());
    for (uint32_t i : mesh_.indices)
        if (i < mesh_.vertices.size()) out.push_back(mesh_.vertices[i]);
}

}  // namespace eng

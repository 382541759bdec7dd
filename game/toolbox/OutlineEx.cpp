/*
 * Grows a graphic's triangles outward to make room for an outline and hands the shader what it
 * needs to draw it. Start gives the graphic its own material and opens two extra uv channels on
 * the canvas; ApplyOutlineMaterial then writes colour and width and marks the vertices dirty.
 * ModifyMesh pushes the corners out and stores each triangle's original uv bounds in uv1 and uv2.
 * The width thus acts on both mesh and material, the colour on the material alone.
 */
#include "game/toolbox/OutlineEx.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Shader.h"
#include "game/toolbox/Tools.h"

namespace {

constexpr float kMinLength = 1e-5f;

eng::Vec2 Normalized(eng::Vec2 v) {
    float len = v.Length();
    return len > kMinLength ? v / len : eng::Vec2{};
}

// uv travelled per unit of the edge; a zero-length edge (a squashed glyph or image) moves
// no uv instead of dividing by zero.
eng::Vec2 UvPerUnit(eng::Vec2 uvStep, eng::Vec2 edge) {
    float len = edge.Length();
    return len > kMinLength ? uvStep / len : eng::Vec2{};
}

eng::Vec2 Uv(const eng::UIVertex& v) {
    return {v.uv0.x, v.uv0.y};
}

}  // namespace

// One scratch buffer for all instances, which saves an allocation per rebuild. Its contents mean
// nothing outside a single ModifyMesh call.
std::vector<eng::UIVertex>& OutlineEx::SharedVertices() {
    static std::vector<eng::UIVertex> list;
    return list;
}

void OutlineEx::Start() {
    eng::BaseMeshEffect::Start();
    eng::Graphic* g = graphic();
    if (!g) return;
    auto shader = std::dynamic_pointer_cast<eng::Shader>(Tools::Instance()->GetImageLine());
    if (shader) {
        g->SetMaterial(shader->CreateMaterial());
    } else {
        // Without the shader the graphic keeps its material; the grown mesh still draws.
        eng::Log::Warning("OutlineEx: the outline shader is not available on " +
                          gameObject()->name());
    }
    // uv1 and uv2 carry the bounds written by RebuildOutlineMesh, and the canvas passes on only
    // the channels switched on here. Flags already set are kept.
    if (eng::Canvas* canvas = g->canvas()) {
        eng::ShaderChannels channels = canvas->additionalShaderChannels();
        if (!eng::HasChannel(channels, eng::ShaderChannels::TexCoord1))
            channels = channels | eng::ShaderChannels::TexCoord1;
        if (!eng::HasChannel(channels, eng::ShaderChannels::TexCoord2))
            channels = channels | eng::ShaderChannels::TexCoord2;
        canvas->SetAdditionalShaderChannels(channels);
    }
    // Comes after SetMaterial, because colour and width are written only into a material the
    // graphic owns.
    ApplyOutlineMaterial();
}

void OutlineEx::SetOutlineColor(eng::Color color) {
    float dr = color.r - outlineColor_.r, dg = color.g - outlineColor_.g,
          db = color.b - outlineColor_.b, da = color.a - outlineColor_.a;
    // Squared distance, so changes smaller than about 0.00001 are ignored.
    if (dr * dr + dg * dg + db * db + da * da < 1e-10f) return;
    outlineColor_ = color;
    eng::Graphic* g = graphic();
    // Before the graphic has its own material the colour just stays in the field; Start applies it
    // later.
    if (g && g->hasOwnMaterial()) ApplyOutlineMaterial();
}

void OutlineEx::ApplyOutlineMaterial() {
    eng::Graphic* g = graphic();
    if (!g) return;
    // Never written into the shared default material of every other graphic.
    if (g->hasOwnMaterial()) {
        const auto& m = g->material();
        m->SetColor(kColorProperty, outlineColor_);
        m->SetInt(kWidthProperty, OutlineWidth);
    }
    g->SetVerticesDirty();
}

void OutlineEx::ModifyMesh(eng::VertexHelper& vh) {
    std::vector<eng::UIVertex>& list = SharedVertices();
    vh.GetUIVertexStream(list);
    RebuildOutlineMesh(list, OutlineWidth);
    // Without this the original triangles would remain beside the grown ones.
    vh.Clear();
    vh.AddUIVertexTriangleStream(list);
}

void OutlineEx::RebuildOutlineMesh(std::vector<eng::UIVertex>& vertices, int width) {
    const float w = static_cast<float>(width);
    // Each step takes three entries that belong to one triangle, so a vertex is moved once; an
    // incomplete triangle at the end is left alone.
    for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
        eng::UIVertex& v1 = vertices[i];
        eng::UIVertex& v2 = vertices[i + 1];
        eng::UIVertex& v3 = vertices[i + 2];
        eng::Vec2 p1 = v1.position.xy(), p2 = v2.position.xy(), p3 = v3.position.xy();
        eng::Vec2 u1 = Uv(v1), u2 = Uv(v2), u3 = Uv(v3);

        // Centre of the bounding box, not the centroid. Both halves of an upright rectangle share
        // it, so their common corners move the same way and no gap opens along the diagonal.
        eng::Vec2 centre{(std::min({p1.x, p2.x, p3.x}) + std::max({p1.x, p2.x, p3.x})) / 2,
                         (std::min({p1.y, p2.y, p3.y}) + std::max({p1.y, p2.y, p3.y})) / 2};

        // The more horizontal of the first two edges is the X edge.
        eng::Vec2 d12 = Normalized(p2 - p1), d23 = Normalized(p3 - p2);
        eng::Vec2 xEdge, yEdge, xUv, yUv;
        if (std::fabs(d12.x) > std::fabs(d23.x)) {
            xEdge = p2 - p1;
            yEdge = p3 - p2;
            xUv = u2 - u1;
            yUv = u3 - u2;
        } else {
            xEdge = p3 - p2;
            yEdge = p2 - p1;
            xUv = u3 - u2;
            yUv = u2 - u1;
        }
        // Taken before the loop below overwrites uv0, so these are the bounds of the unexpanded
        // triangle.
        eng::Vec2 uvMin{std::min({u1.x, u2.x, u3.x}), std::min({u1.y, u2.y, u3.y})};
        eng::Vec2 uvMax{std::max({u1.x, u2.x, u3.x}), std::max({u1.y, u2.y, u3.y})};
        eng::Vec2 xUvPerUnit = UvPerUnit(xUv, xEdge), yUvPerUnit = UvPerUnit(yUv, yEdge);
        // Turns a shift along the axis into one along the edge: if the X edge runs leftwards,
        // moving right goes back along it and the uv step changes sign.
        float kx = xEdge.x > 0 ? 1.0f : -1.0f;
        float ky = yEdge.y > 0 ? 1.0f : -1.0f;

        for (eng::UIVertex* v : {&v1, &v2, &v3}) {
            float ox = v->position.x > centre.x ? w : -w;
            float oy = v->position.y > centre.y ? w : -w;
            v->position.x += ox;
            v->position.y += oy;
            // For an edge from x 0 to 10 with u from 0 to 1 and width 2, u changes by 0.1 per
            // unit: the corners move to -2 and 12, with u at -0.2 and 1.2. The texture keeps its
            // scale.
            eng::Vec2 uv = Uv(*v) + xUvPerUnit * (ox * kx) + yUvPerUnit * (oy * ky);
            v->uv0 = {uv.x, uv.y, 0, 0};
            v->uv1 = {uvMin.x, uvMin.y, 0, 0};
            v->uv2 = {uvMax.x, uvMax.y, 0, 0};
        }
    }
}

void OutlineEx::Register() {
    // Values set through these names go straight into the fields, bypassing SetOutlineColor, and
    // reach the material at the next ApplyOutlineMaterial.
    eng::ComponentRegistry::Register<OutlineEx>("OutlineEx")
        .Member("OutlineColor", &OutlineEx::outlineColor_)
        .Member("OutlineWidth", &OutlineEx::OutlineWidth);
}

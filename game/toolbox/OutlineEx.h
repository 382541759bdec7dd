#pragma once
// Prepares a text or image for the outline shader: the graphic gets its own outline
// material, every triangle grows by the outline width, and uv1/uv2 carry the glyph's or
// sprite's own texture rectangle so the shader can tell inside from outside.
#include <vector>

#include "engine/ui/BaseMeshEffect.h"

class OutlineEx : public eng::BaseMeshEffect {
public:
    static constexpr const char* kColorProperty = "_OutlineColor";
    static constexpr const char* kWidthProperty = "_OutlineWidth";

    int OutlineWidth = 0;

    eng::Color OutlineColor() const { return outlineColor_; }
    // A colour within a squared distance of 1e-10 of the current one changes nothing.
    void SetOutlineColor(eng::Color color);

    // Pushes colour and width to the graphic's own material and rebuilds the mesh.
    void ApplyOutlineMaterial();

    void ModifyMesh(eng::VertexHelper& vh) override;

    // Grows each whole triangle of the list (three vertices each) by `width`; a trailing
    // partial triangle is left as it is.
    static void RebuildOutlineMesh(std::vector<eng::UIVertex>& vertices, int width);

    const char* ClassName() const override { return "OutlineEx"; }
    // Lets templates name "OutlineEx" (OutlineColor, OutlineWidth).
    static void Register();

protected:
    void Start() override;

private:
    eng::Color outlineColor_ = eng::Color::White();
    // One scratch list for every outline: rebuilds run one at a time on the main thread.
    static std::vector<eng::UIVertex>& SharedVertices();
};

#pragma once
// Recolours a graphic's vertices with a two-colour gradient: color2 at the bottom (or left)
// edge, color1 at the far edge blended toward color2 by `range`; `isFlip` turns it round.
#include "engine/ui/BaseMeshEffect.h"

namespace eng {

class Gradient : public BaseMeshEffect {
public:
    enum class Dir { Horizontal = 0, Vertical = 1 };

    Dir dir = Dir::Vertical;
    Color32 color1;
    Color32 color2;
    float range = 0;
    bool isFlip = false;

    void ModifyMesh(VertexHelper& vh) override;

    // The colour at `t` (0 color2 .. 1 color1), each channel truncated to a whole byte.
    static Color32 Blend(Color32 color1, Color32 color2, float t);

    const char* ClassName() const override { return "Gradient"; }
};

}  // namespace eng

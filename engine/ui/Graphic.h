#pragma once
// Base of everything a canvas draws. A graphic builds its mesh in local space when it is
// dirty (OnPopulateMesh), then every mesh modifier on its object rewrites the stream, in
// component order. Canvases rebuild dirty meshes once a frame, after layout, and place
// them in the draw list with the graphic's material and texture.
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/ui/Material.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VertexHelper.h"

namespace eng {

class Canvas;
class UiSystem;

// Rewrites a graphic's vertex stream after the graphic has filled it (mesh effects).
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

// Lets a component on a graphic's object, or above it, refuse a raycast at a point.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vec2 screenPoint) const = 0;
};

class Graphic : public UIBehaviour {
public:
    Color color() const { return color_; }
    void SetColor(Color c);

    // The graphic's own material, or the default UI material.
    const std::shared_ptr<Material>& material() const;
    void SetMaterial(std::shared_ptr<Material> material);
    bool hasOwnMaterial() const { return static_cast<bool>(material_); }
    virtual std::shared_ptr<Material> materialForRendering() const { return material(); }
    // What the material samples; none draws white.
    virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }

    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

    // The nearest enabled canvas on this object or above.
    Canvas* canvas() const;

    void SetVerticesDirty();
    void SetMaterialDirty();
    void SetLayoutDirty();
    void SetAllDirty();
    // Whether the mesh will be rebuilt before it is read (a colour change counts).
    bool verticesDirty() const { return verticesDirty_ || colorDirty_; }
    bool materialDirty() const { return materialDirty_; }

    // The mesh, rebuilt first when dirty.
    const UIMesh& GetMesh();
    // Rebuilds the mesh now.
    void Rebuild();

    // The colour the canvas multiplies into the vertices, faded over time by selectables.
    // Duration 0 sets it at once.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    Color rendererColor() const;
    // Whether rendererColor() is still changing with time.
    bool isFading() const;
    // Counts the rebuilds of the mesh.
    uint64_t meshRevision() const { return meshRevision_; }

    // Whether a raycast at this point reaches the graphic: false when a raycast filter on
    // the object or above it refuses (rect and canvas checks come before this).
    virtual bool Raycast(Vec2 screenPoint) const;

    // Called by the canvas before it reads the mesh; texts follow the canvas scale here.
    virtual void PrepareForRender(float canvasScale) {}

    virtual void SetNativeSize() {}

    void OnRectTransformDimensionsChange() override;
    void OnTransformParentChanged() override;
    const char* ClassName() const override { return "Graphic"; }
    Role uiRole() const override { return Role::Graphic; }

protected:
    // Fills the stream; the base draws the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // True for graphics whose every vertex takes the graphic's colour as it is: a colour
    // change then recolours the mesh instead of building it again (unless a mesh effect is
    // on the object).
    virtual bool VerticesTakeTheColor() const { return false; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Color color_ = Color::White();

private:
    friend class UiSystem;
    // What the draw list last received from this graphic: which emission, and from what.
    struct Emitted {
        uint64_t stamp = 0;
        uint64_t meshRevision = 0;
        Affine2D toScreen;
        Color tint;
        uint8_t channels = 0;
        bool operator==(const Emitted&) const = default;
    };
    Emitted emitted_;
    uint64_t meshRevision_ = 1;
    // canvas() and the mesh modifiers, as of the world's structure revision.
    mutable Canvas* canvasCache_ = nullptr;
    mutable uint64_t canvasRevision_ = 0;
    std::vector<IMeshModifier*> modifiers_;
    uint64_t modifiersRevision_ = 0;
    const std::vector<IMeshModifier*>& Modifiers();

    struct Fade {
        Color from, to;
        double start = 0;
        float duration = 0;
        bool unscaled = true;
    };
    double FadeClock(bool unscaled) const;

    std::shared_ptr<Material> material_;
    bool raycastTarget_ = true;
    bool verticesDirty_ = true;
    bool colorDirty_ = false;  // only the colour changed since the last build
    bool materialDirty_ = true;
    UIMesh mesh_;
    Fade fade_{Color::White(), Color::White(), 0, 0, true};
};

}  // namespace eng

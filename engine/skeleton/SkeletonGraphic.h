#pragma once
// A skeleton drawn on a UI canvas. The graphic owns a Skeleton and an AnimationState,
// advances them every frame (Update), and draws each slot's region attachment as a quad in
// slot order, coloured by the slot and by the graphic's colour. The skeleton's origin is
// the rectangle's pivot; one skeleton unit is one canvas unit.
//
// A canvas draws one texture per graphic, so quads of further textures go to child
// objects ("SkeletonSubmesh 1", ...) that the graphic keeps as its first children; they
// draw right after it and before any other child.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonDataAsset.h"
#include "engine/skeleton/SkeletonMesh.h"
#include "engine/ui/Graphic.h"

namespace eng {
class Transform;
}

namespace eng::skel {

// The UI shader skeleton graphics draw with: texture x vertex colour, straight alpha.
inline constexpr const char* kSkeletonGraphicShader = Shaders::kDefault;

class SkeletonSubmeshGraphic;

class SkeletonGraphic : public Graphic {
public:
    // A new object with a rect transform under parent, holding a graphic of the data with
    // the material (none: the default UI material). The rectangle takes the data's size.
    // Data that is missing gives a graphic without a skeleton (logged).
    static SkeletonGraphic* NewSkeletonGraphicGameObject(std::shared_ptr<SkeletonDataAsset> data,
                                                         Transform* parent,
                                                         std::shared_ptr<Material> material);

    // Makes the skeleton (in its setup pose) and an empty animation state.
    void Initialize(std::shared_ptr<SkeletonDataAsset> data);
    void Initialize(std::shared_ptr<const SkeletonData> data);
    bool IsValid() const { return static_cast<bool>(skeleton_); }

    const std::shared_ptr<SkeletonDataAsset>& skeletonDataAsset() const { return asset_; }
    // Null until initialised with data.
    Skeleton* skeleton() const { return skeleton_.get(); }
    AnimationState* animationState() const { return state_.get(); }

    // Frame time without the game's time scale.
    bool unscaledTime = false;
    // Neither the animation nor the mesh follows the frames (explicit calls still work).
    bool freeze = false;
    // Multiplies the frame time before the animation state's own TimeScale.
    float timeScale = 1;

    // Advances the animation state by seconds, poses the skeleton, recomputes world
    // transforms. Update(0) shows a just-set animation at once.
    void Update(float seconds);
    // Rebuilds the quads from the current pose and attachments now.
    void UpdateMesh();
    const SkeletonMesh& skeletonMesh() const { return mesh_; }
    // Objects that draw the further textures (empty ones may follow).
    int submeshCount() const { return static_cast<int>(submeshes_.size()); }

    std::shared_ptr<Texture> mainTexture() const override;
    const char* ClassName() const override { return "SkeletonGraphic"; }

protected:
    void Update() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    friend class SkeletonSubmeshGraphic;
    // Appends batch `index` of the mesh, tinted by this graphic's colour.
    void FillBatch(size_t index, VertexHelper& vh) const;
    const std::shared_ptr<Texture>& BatchTexture(size_t index) const;
    void Distribute();
    void SetSubmeshesActive(bool active);

    std::shared_ptr<SkeletonDataAsset> asset_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    SkeletonMesh mesh_;
    Color distributedColor_;
    std::vector<Handle<SkeletonSubmeshGraphic>> submeshes_;
};

// Draws one further texture of its owner's mesh; made and kept by SkeletonGraphic.
class SkeletonSubmeshGraphic : public Graphic {
public:
    std::shared_ptr<Texture> mainTexture() const override;
    std::shared_ptr<Material> materialForRendering() const override;
    const char* ClassName() const override { return "SkeletonSubmeshGraphic"; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    friend class SkeletonGraphic;
    Handle<SkeletonGraphic> owner_;
    size_t batch_ = 0;
};

}  // namespace eng::skel

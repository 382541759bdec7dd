/*
 * Runs a skeleton's animation and feeds its quads to the UI canvas. Update advances the state and
 * poses the skeleton; LateUpdate then rebuilds the mesh and distributes its batches. This graphic
 * draws batch 0, and each child submesh graphic reads a later batch from the same mesh through its
 * owner. The graphic's colour is applied only when a batch is filled, so a colour change needs
 * redistribution but no rebuild.
 */
#include "engine/skeleton/SkeletonGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"

namespace eng::skel {

namespace {

std::string LastFolder(const std::string& folder) {
    size_t slash = folder.find_last_of('/');
    return slash == std::string::npos ? folder : folder.substr(slash + 1);
}

}  // namespace

SkeletonGraphic* SkeletonGraphic::NewSkeletonGraphicGameObject(
    std::shared_ptr<SkeletonDataAsset> data, Transform* parent,
    std::shared_ptr<Material> material) {
    std::string label = data ? LastFolder(data->folder) : std::string();
    // The folder is empty when the asset path has no slash; the asset's name then labels the
    // object.
    if (label.empty() && data) label = data->name;
    GameObject* go =
        GameObject::CreateWith<RectTransform>("SkeletonGraphic (" + label + ")", parent);
    auto* graphic = go->AddComponent<SkeletonGraphic>();
    graphic->SetMaterial(std::move(material));
    // A doll must not swallow taps meant for what lies under it.
    graphic->SetRaycastTarget(false);
    graphic->Initialize(std::move(data));
    if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) {
        // This size stays when there is no skeleton or when either data dimension is not positive.
        Vec2 size{100, 100};
        if (graphic->IsValid() && graphic->skeleton_->data().width() > 0 &&
            graphic->skeleton_->data().height() > 0)
            size = {graphic->skeleton_->data().width(), graphic->skeleton_->data().height()};
        rt->SetSizeDelta(size);
    }
    return graphic;
}

void SkeletonGraphic::Initialize(std::shared_ptr<SkeletonDataAsset> data) {
    asset_ = std::move(data);
    if (!asset_ || !asset_->GetSkeletonData()) {
        Log::Warning("[Skeleton] graphic \"" + name() + "\" has no skeleton data");
        // The typed null pointer selects the other overload, which clears the skeleton, the state
        // and the mesh. An unloaded asset ends up here too, because its data is empty.
        Initialize(std::shared_ptr<const SkeletonData>());
        return;
    }
    Initialize(asset_->GetSkeletonData());
}

// Skeleton and state are created and dropped together, so testing skeleton_ alone also covers
// state_. This overload leaves asset_ as it was.
void SkeletonGraphic::Initialize(std::shared_ptr<const SkeletonData> data) {
    if (data) {
        skeleton_ = std::make_unique<Skeleton>(data);
        state_ = std::make_unique<AnimationState>(data);
    } else {
        skeleton_.reset();
        state_.reset();
    }
    UpdateMesh();
}

void SkeletonGraphic::Update(float seconds) {
    if (!skeleton_) return;
    // The order matters: the state's time moves first, then its pose is written to the skeleton,
    // and world transforms are computed from that pose.
    state_->Update(seconds * timeScale);
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

void SkeletonGraphic::Update() {
    if (freeze || !skeleton_) return;
    World* w = world();
    if (!w) return;
    Update(unscaledTime ? w->time().unscaledDeltaTime : w->time().deltaTime);
}

// While frozen the quads stay as they are, but a changed graphic colour still has to reach the
// vertices of every batch.
void SkeletonGraphic::LateUpdate() {
    // Slots may have changed anywhere in the frame (dressing): rebuild before the canvases
    // read the meshes.
    if (!freeze)
        UpdateMesh();
    else if (!(distributedColor_ == color()))
        Distribute();
}

void SkeletonGraphic::UpdateMesh() {
    mesh_.Clear();
    if (skeleton_) {
        skeleton_->UpdateWorldTransform();
        // White keeps the graphic's colour out of the stored vertices; FillBatch multiplies it in,
        // and using it here as well would apply it twice.
        BuildSkeletonMesh(*skeleton_, Color::White(), mesh_);
    }
    Distribute();
}

void SkeletonGraphic::Distribute() {
    distributedColor_ = color();
    SetVerticesDirty();
    // Three batches need two submesh objects; one batch or none needs no submesh.
    size_t needed = mesh_.batches.size() > 1 ? mesh_.batches.size() - 1 : 0;
    // Submesh objects of the batches after the first; spare ones are emptied.
    std::erase_if(submeshes_, [](const Handle<SkeletonSubmeshGraphic>& h) { return !h.IsAlive(); });
    auto* rt = dynamic_cast<RectTransform*>(transform());
    while (submeshes_.size() < needed && rt) {
        auto index = static_cast<int>(submeshes_.size());
        GameObject* go = GameObject::CreateWith<RectTransform>(
            "SkeletonSubmesh " + std::to_string(index + 1), rt);
        go->transform()->SetSiblingIndex(index);
        auto* sub = go->AddComponent<SkeletonSubmeshGraphic>();
        sub->owner_ = this;
        sub->SetRaycastTarget(false);
        submeshes_.emplace_back(sub);
    }
    for (size_t i = 0; i < submeshes_.size(); ++i) {
        SkeletonSubmeshGraphic* sub = submeshes_[i].get();
        // Batch numbers follow list position and are reassigned each time, so they stay
        // consecutive after dead handles are erased. A spare object gets a number past the last
        // batch, for which FillBatch adds nothing.
        sub->batch_ = i + 1;
        // Its origin is this graphic's pivot, whatever this rectangle's size.
        if (auto* srt = dynamic_cast<RectTransform*>(sub->transform()); srt && rt)
            srt->SetPlacement(rt->pivot(), rt->pivot(), {0.5f, 0.5f}, {0, 0}, {0, 0});
        sub->SetVerticesDirty();
        sub->SetMaterialDirty();
    }
}

const std::shared_ptr<Texture>& SkeletonGraphic::BatchTexture(size_t index) const {
    // The result is a reference, so an index out of range needs a null pointer that outlives the
    // call.
    static const std::shared_ptr<Texture> kNone;
    return index < mesh_.batches.size() ? mesh_.batches[index].texture : kNone;
}

std::shared_ptr<Texture> SkeletonGraphic::mainTexture() const {
    return BatchTexture(0);
}

void SkeletonGraphic::FillBatch(size_t index, VertexHelper& vh) const {
    if (index >= mesh_.batches.size()) return;
    const SkeletonBatch& b = mesh_.batches[index];
    Color tint = color();
    // Quads are four vertices each, in index order.
    uint32_t firstVertex = b.indexCount ? mesh_.indices[b.firstIndex] : 0;
    uint32_t quads = b.indexCount / 6;
    for (uint32_t q = 0; q < quads; ++q) {
        int base = vh.currentVertCount();
        for (uint32_t k = 0; k < 4; ++k) {
            const SkeletonVertex& v = mesh_.vertices[firstVertex + q * 4 + k];
            vh.AddVert(Vec3{v.position.x, v.position.y, 0}, Color32::From(v.color * tint), v.uv);
        }
        // Indices are rebased on the helper's own vertex count, since the helper holds only this
        // batch and not the whole mesh.
        vh.AddTriangle(base, base + 1, base + 2);
        vh.AddTriangle(base + 2, base + 3, base);
    }
}

void SkeletonGraphic::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    FillBatch(0, vh);
}

// Submeshes sit on their own objects, so disabling this component alone would leave them drawing.
void SkeletonGraphic::SetSubmeshesActive(bool active) {
    for (auto& h : submeshes_)
        if (h.IsAlive()) h->gameObject()->SetActive(active);
}

void SkeletonGraphic::OnEnable() {
    Graphic::OnEnable();
    SetSubmeshesActive(true);
}

void SkeletonGraphic::OnDisable() {
    Graphic::OnDisable();
    SetSubmeshesActive(false);
}

void SkeletonGraphic::OnDestroy() {
    Graphic::OnDestroy();
    // The graphic may go without its object: its submesh objects go with it.
    for (auto& h : submeshes_)
        if (h.IsAlive()) GameObject::Destroy(h->gameObject());
    submeshes_.clear();
}

std::shared_ptr<Texture> SkeletonSubmeshGraphic::mainTexture() const {
    return owner_ ? owner_->BatchTexture(batch_) : nullptr;
}

std::shared_ptr<Material> SkeletonSubmeshGraphic::materialForRendering() const {
    return owner_ ? owner_->materialForRendering() : material();
}

void SkeletonSubmeshGraphic::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    if (owner_) owner_->FillBatch(batch_, vh);
}

}  // namespace eng::skel

/*
 * Holds what the asset records share: counting, completion, the typed view of an asset and
 * cloning. A record completes through Finish, which sets done and tells the waiting callbacks;
 * ForceComplete hurries that along, and ResourceWait lets a routine sleep until done is seen.
 */
#include "game/resources/AResource.h"

#include "engine/core/Format.h"
#include "game/resources/AutoUnload.h"
#include "game/resources/ResourceError.h"

void ResourceWait::await_suspend(eng::Routine::Handle h) const {
    // For an AResource the wait condition owns a share of the record, so it stays alive while the
    // routine sleeps; another kind of resource is polled through the bare pointer.
    std::shared_ptr<IResource> held;
    if (auto* a = dynamic_cast<AResource*>(resource)) held = a->shared_from_this();
    IResource* r = resource;
    h.promise().wait = {eng::WaitKind::Until, 0, eng::detail::NowFrame(), false,
                        [held, r] { return r->IsDone(); }};
}

bool AResource::IsTemplate(const std::shared_ptr<eng::Asset>& a) {
    return dynamic_cast<const eng::TemplateAsset*>(a.get()) != nullptr;
}

std::shared_ptr<eng::Asset> AResource::GetAssetTyped(eng::AssetType type) {
    std::shared_ptr<eng::Asset> a = asset();
    if (type == eng::AssetType::Sprite && !dynamic_cast<eng::Sprite*>(a.get())) {
        // The archive makes the sprite over the picture it already holds; only another
        // object is dropped (unloading the picture first would decode it a second time).
        std::shared_ptr<eng::Asset> sprite = ReadSprite();
        auto* s = dynamic_cast<eng::Sprite*>(sprite.get());
        if (a && !IsTemplate(a) && !(s && s->texture == a)) a->Unload();
        a = std::move(sprite);
        SetAsset(a);
    }
    return a;
}

std::shared_ptr<eng::Asset> AResource::ReadSprite() {
    // A record already destroyed has no archive left to read from.
    if (!bundle) return nullptr;
    return bundle->LoadAsset(url, eng::AssetType::Sprite);
}

// Goes depth first, so what a record depends on is forced before its own read. A record that is
// not an AResourceAsync gets no read here.
void AResource::ForceComplete() {
    if (done) return;
    for (auto& d : dependencies) d->ForceComplete();
    if (auto* a = dynamic_cast<AResourceAsync*>(this)) a->LoadAsset();
}

void AResource::ReduceReference() {
    if (reference - 1 < 0)
        throw ResourceError(eng::Format("{0}.{1}() less than 0,{2}:{3}.", ClassName(),
                                        "ReduceReference", "url", url));
    --reference;
}

void AResource::Finish() {
    done = true;
    // The list is moved out before the loop, so a callback that adds another one does not disturb
    // the iteration; done is already true by then.
    auto callbacks = std::move(finishedCallback);
    finishedCallback.clear();
    if (callbacks.empty()) return;
    std::shared_ptr<IResource> self = shared_from_this();
    for (auto& cb : callbacks)
        if (cb) cb(self);
}

eng::GameObject* AResource::Clone(eng::Transform* parent, bool worldSpace, bool autoUnload) {
    auto t = std::dynamic_pointer_cast<eng::TemplateAsset>(asset());
    if (!t) return nullptr;
    eng::GameObject* go = t->Instantiate(parent, worldSpace);
    // The component keeps the record alive for as long as the clone exists and releases it when
    // the clone is destroyed.
    if (go && autoUnload) go->AddComponent<AutoUnload>()->resource = shared_from_this();
    return go;
}

eng::GameObject* AResource::Instantiate(eng::Vec3 position, eng::Vec3 eulerAngles,
                                        bool autoUnload) {
    eng::GameObject* go = Clone(nullptr, false, autoUnload);
    if (go) {
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(eulerAngles);
    }
    return go;
}

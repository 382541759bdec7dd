/*
 * Keeps inactive item views by template key and hands them out again before building new ones. Get
 * records the key of each object it builds, and Return uses that record to find the right idle
 * list, so callers need not remember the key.
 */
#include "engine/scroll/LoopItemPool.h"

#include "engine/assets/AssetKinds.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace eng {
namespace {

// Puts the generation above the index, so objects that share an index but differ in generation get
// different keys: generation 2, index 5 gives 2 * 2^32 + 5.
uint64_t KeyId(ObjectId id) {
    return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}

}  // namespace

LoopItemPool::LoopItemPool(Transform* root) : root_(root) {}

void LoopItemPool::AddTemplate(std::string key, Factory make) {
    factories_[std::move(key)] = std::move(make);
}

void LoopItemPool::AddTemplate(std::string key, std::shared_ptr<const TemplateAsset> prototype) {
    // The lambda shares ownership of the prototype, which therefore lives as long as the factory
    // does.
    AddTemplate(std::move(key), [prototype](Transform* parent) -> GameObject* {
        return prototype ? prototype->Instantiate(parent) : nullptr;
    });
}

GameObject* LoopItemPool::Get(const std::string& key, Transform* parent) {
    auto f = factories_.find(key);
    if (f == factories_.end()) {
        Log::Error("LoopItemPool: no template '" + key + "'");
        return nullptr;
    }
    auto& idle = idle_[key];
    while (!idle.empty()) {
        Handle<GameObject> h = idle.back();
        idle.pop_back();
        GameObject* go = h.get();
        // An idle object may have been destroyed from outside, for instance along with its parent;
        // such handles are dropped and the search goes on.
        if (!go || go->IsDestroying()) continue;
        if (parent && go->transform()->parent() != parent)
            go->transform()->SetParent(parent, false);
        go->SetActive(true);
        return go;
    }
    GameObject* go = f->second(parent ? parent : root_.get());
    if (!go) return nullptr;
    keys_[KeyId(go->Id())] = key;
    if (!go->activeSelf()) go->SetActive(true);
    return go;
}

void LoopItemPool::Return(Transform* item) {
    if (!item || !item->gameObject()) return;
    GameObject* go = item->gameObject();
    if (go->IsDestroying()) return;
    auto k = keys_.find(KeyId(go->Id()));
    // An object that Get did not build has no key to file it under, so it is destroyed.
    if (k == keys_.end()) {
        GameObject::Destroy(go);
        return;
    }
    auto& idle = idle_[k->second];
    // A second return of the same item is ignored; two entries would let Get hand one object to
    // two users.
    for (auto& h : idle)
        if (h.get() == go) return;
    go->SetActive(false);
    if (Transform* root = root_.get(); root && item->parent() != root) item->SetParent(root, false);
    idle.emplace_back(go);
}

std::string LoopItemPool::KeyOf(const Transform* item) const {
    if (!item || !item->gameObject()) return {};
    auto k = keys_.find(KeyId(item->gameObject()->Id()));
    return k == keys_.end() ? std::string() : k->second;
}

size_t LoopItemPool::idleCount(const std::string& key) const {
    auto it = idle_.find(key);
    if (it == idle_.end()) return 0;
    size_t n = 0;
    for (auto& h : it->second)
        if (h.IsAlive()) ++n;
    return n;
}

// Destroys idle objects only. Items still in use keep their key and can be returned afterwards.
void LoopItemPool::Clear() {
    for (auto& [key, list] : idle_)
        for (auto& h : list)
            if (GameObject* go = h.get(); go && !go->IsDestroying()) GameObject::Destroy(go);
    idle_.clear();
}

}  // namespace eng

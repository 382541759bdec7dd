#pragma once
// Idle item views kept for reuse, by template: what a recycling list's item source hands
// out and takes back. Idle views wait inactive under the pool's root (or where they were,
// without a root). A view destroyed by someone else is simply forgotten.
//
//     pool.AddTemplate("post", [tmpl](Transform* parent) { return tmpl->Instantiate(parent); });
//     list->getItem = [&pool](int i) { return pool.Get("post"); };
//     list->returnItem = [&pool](Transform* item) { pool.Return(item); };
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class GameObject;
class TemplateAsset;
class Transform;

class LoopItemPool {
public:
    using Factory = std::function<GameObject*(Transform* parent)>;

    explicit LoopItemPool(Transform* root = nullptr);

    void AddTemplate(std::string key, Factory make);
    void AddTemplate(std::string key, std::shared_ptr<const TemplateAsset> prototype);
    bool HasTemplate(const std::string& key) const { return factories_.count(key) > 0; }

    // An idle view of that template, activated, or a new one (under parent, or the root);
    // null for an unknown template.
    GameObject* Get(const std::string& key, Transform* parent = nullptr);
    // Back to the pool of the template it came from: deactivated and moved under the root.
    // A view the pool did not make is destroyed.
    void Return(Transform* item);
    // The template a view of this pool came from ("" when none).
    std::string KeyOf(const Transform* item) const;

    size_t idleCount(const std::string& key) const;
    // Destroys the idle views.
    void Clear();

private:
    Handle<Transform> root_;
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::vector<Handle<GameObject>>> idle_;
    std::map<uint64_t, std::string> keys_;
};

}  // namespace eng

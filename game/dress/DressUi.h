#pragma once
// Small lookups the dress-up screens share: a child by path, its component, its active
// flag and its button. Every lookup answers none for a missing child.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace dressui {

inline eng::GameObject* Child(eng::GameObject* root, const std::string& path) {
    if (!root) return nullptr;
    if (path.empty()) return root;
    eng::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

template <class T>
T* At(eng::GameObject* root, const std::string& path) {
    eng::GameObject* go = Child(root, path);
    return go ? go->GetComponent<T>() : nullptr;
}

inline void SetActive(eng::GameObject* root, const std::string& path, bool on) {
    if (eng::GameObject* go = Child(root, path)) go->SetActive(on);
}

inline bool ActiveSelf(eng::GameObject* root, const std::string& path) {
    eng::GameObject* go = Child(root, path);
    return go && go->activeSelf();
}

inline void OnClick(eng::GameObject* root, const std::string& path, std::function<void()> fn) {
    if (auto* b = At<eng::Button>(root, path)) b->onClick.AddListener(std::move(fn));
}

}  // namespace dressui

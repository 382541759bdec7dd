/*
 * Resolves paths under the owner's root, reports what is missing and ties button actions to the
 * owner's life. Child adds the error to Find, and the path form of OnClick goes through At, so a
 * wrong path is logged once and then ignored as a null button.
 */
#include "game/ui/UiKit.h"

#include "engine/log/Log.h"

eng::GameObject* UiKit::Find(const std::string& path) const {
    eng::GameObject* root = KitRoot();
    if (!root) return nullptr;
    if (path.empty()) return root;
    eng::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

eng::GameObject* UiKit::Child(const std::string& path) const {
    eng::GameObject* go = Find(path);
    if (!go) eng::Log::Error(KitOwner() + ": no child \"" + path + "\"");
    return go;
}

void UiKit::SetChildActive(const std::string& path, bool on) const {
    if (eng::GameObject* go = Child(path)) go->SetActive(on);
}

void UiKit::MissingComponent(const std::string& path, const std::string& type) const {
    eng::Log::Error(KitOwner() + ": no " + type + " on \"" + path + "\"");
}

void UiKit::OnClick(eng::Button* button, std::function<void()> action) {
    // An empty std::function throws when called, so it is never attached.
    if (!button || !action) return;
    button->onClick.AddListener(Guard(std::move(action)));
}

void UiKit::OnClick(const std::string& path, std::function<void()> action) {
    OnClick(At<eng::Button>(path), std::move(action));
}

std::function<void()> UiKit::Guard(std::function<void()> action) const {
    // The closure holds the token weakly; a shared copy would keep it from ever expiring, and the
    // action would outlive its owner.
    std::weak_ptr<char> token = alive_;
    return [token, action = std::move(action)] {
        if (!token.expired()) action();
    };
}

void UiKit::StopListening() {
    listening_.Clear();
}

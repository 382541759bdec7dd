/*
 * Wraps one child object of a screen and offers visibility, order and position on it. Init stores
 * the root, and its RectTransform if it has one; the other methods read these handles on each
 * call, so a destroyed root makes them do nothing or return null or zero.
 */
#include "game/ui/UiItemBase.h"

#include "engine/core/Demangle.h"

eng::Transform* UiItemBase::GetTransform() {
    eng::GameObject* root = _obj.get();
    return root ? root->transform() : nullptr;
}

void UiItemBase::Show() {
    if (eng::GameObject* root = _obj.get()) root->SetActive(true);
}

void UiItemBase::SetPanelFirst() {
    if (eng::GameObject* root = _obj.get()) root->transform()->SetAsLastSibling();
}

eng::RectTransform* UiItemBase::GetRectTransfrom() {
    return _recttrans.get();
}

void UiItemBase::Init(eng::GameObject* root) {
    _obj = root;
    // Null for a root with a plain Transform, so GetRectTransfrom can return none while
    // GetTransform still works.
    _recttrans = root ? dynamic_cast<eng::RectTransform*>(root->transform()) : nullptr;
}

void UiItemBase::Hide() {
    if (eng::GameObject* root = _obj.get()) root->SetActive(false);
}

eng::Vec3 UiItemBase::GetLocolPos() const {
    eng::GameObject* root = _obj.get();
    return root ? root->transform()->localPosition() : eng::Vec3{};
}

eng::Vec3 UiItemBase::GetWorldPos() const {
    eng::GameObject* root = _obj.get();
    return root ? root->transform()->position() : eng::Vec3{};
}

std::string UiItemBase::KitOwner() const {
    // typeid on *this gives the derived class, so a CoinItem on an object named "coin" reads:
    // CoinItem on "coin".
    eng::GameObject* root = _obj.get();
    return eng::DemangledName(typeid(*this)) + " on \"" + (root ? root->name() : std::string()) +
           "\"";
}

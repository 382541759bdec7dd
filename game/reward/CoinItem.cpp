#include "game/reward/CoinItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/CurrencyData.h"

namespace {

template <class T>
T* ChildComponent(eng::Transform* root, const char* path) {
    eng::Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

CoinItem::CoinItem(eng::Transform* root) {
    if (!root) return;
    UiItemBase::Init(root->gameObject());
    icon = ChildComponent<eng::Image>(root, "icon");
    valueText = ChildComponent<eng::Text>(root, "value");
}

void CoinItem::SetText(int number) {
    if (eng::Text* text = valueText.get()) text->SetText(std::to_string(number));
}

void CoinItem::SetItem(int type, bool /*animate*/, int value) {
    cointype = type;
    if (type == kDiamond) {
        SetText(CurrencyData::Instance()->Diamond());
    } else if (type == kTrophy) {
        SetText(CurrencyData::Instance()->Trophy());
        if (value != -1) SetText(value);
    }
    Show();
    if (eng::Image* image = icon.get()) image->SetNativeSize();
}

void CoinItem::SetRefreshItem(int type) {
    cointype = type;
    if (type == kTrophy)
        SetText(CurrencyData::Instance()->Trophy());
    else if (type == kDiamond)
        SetText(CurrencyData::Instance()->Diamond());
}

void CoinItem::Hide() {
    UiItemBase::Hide();
    cointype = -1;
}

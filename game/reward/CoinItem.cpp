/*
 * Binds a counter's icon and number text, then writes into that text a balance read from
 * CurrencyData at the time of the call; without a root both handles stay empty and text writes do
 * nothing.
 */
#include "game/reward/CoinItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/CurrencyData.h"

CoinItem::CoinItem(eng::Transform* root) : CoinItem(root ? root->gameObject() : nullptr) {}

CoinItem::CoinItem(eng::GameObject* root) {
    // The screen has named a missing counter already.
    if (!root) return;
    UiItemBase::Init(root);
    icon = At<eng::Image>("icon");
    valueText = At<eng::Text>("value");
}

void CoinItem::SetText(int number) {
    if (eng::Text* text = valueText.get()) text->SetText(std::to_string(number));
}

// For trophies -1, not 0, means no override, so a 0 can be shown: value 50 replaces the balance
// text just written, -1 leaves it. Diamonds ignore value.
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

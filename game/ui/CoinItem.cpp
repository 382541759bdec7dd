/*
 * Binds the icon and the number under one root and writes a balance from CurrencyData into the
 * number. SetItem picks the amount, shows the counter and sizes the icon; SetRefreshItem rewrites
 * the number and leaves visibility alone.
 */
#include "game/ui/CoinItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/CurrencyData.h"

CoinItem::CoinItem(eng::Transform* root) {
    if (!root) return;
    Init(root->gameObject());
    if (eng::Transform* t = root->Find("icon")) icon = t->gameObject()->GetComponent<eng::Image>();
    if (eng::Transform* t = root->Find("value")) value = t->gameObject()->GetComponent<eng::Text>();
}

void CoinItem::Write(int amount) {
    if (eng::Text* text = value.get()) text->SetText(std::to_string(amount));
}

// SetItem(1, false, 250) writes 250 instead of the trophy balance, and a later SetRefreshItem(1)
// replaces it with the balance. An amount of 0 is written as 0, since -1 alone means "read the
// balance".
void CoinItem::SetItem(int type, bool, int amount) {
    cointype = type;
    if (type == 0) {
        Write(CurrencyData::Instance()->Get(CurrencyType::Diamond));
    } else if (type == 1) {
        Write(amount != -1 ? amount : CurrencyData::Instance()->Get(CurrencyType::Trophy));
    }
    Show();
    if (eng::Image* image = icon.get()) image->SetNativeSize();
}

void CoinItem::SetRefreshItem(int type) {
    cointype = type;
    if (type == 0) Write(CurrencyData::Instance()->Get(CurrencyType::Diamond));
    if (type == 1) Write(CurrencyData::Instance()->Get(CurrencyType::Trophy));
}

void CoinItem::Hide() {
    UiItemBase::Hide();
    cointype = -1;
}

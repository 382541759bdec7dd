#pragma once
// The small rent-or-buy popup over the wardrobe. Kind 1 offers a twelve-hour rental by a
// reward request; kind 2 also the purchase for the slot's price in diamonds. While it
// shows, the piece stays on the doll as a preview (the dress-up screen ends it).
#include "game/ui/UiItemBase.h"

struct SlotExcelItem;

class RentVideoBan : public UiItemBase {
public:
    int dressId = 0;
    const SlotExcelItem* slotRow = nullptr;

    // Binds the popup over its object and its two buttons.
    void Init(eng::GameObject* root) override;
    void SetShow(int kind, int id);
    // Only hides; restoring the outfit is the screen's HideRentalDress.
    void Hide() override;
    bool IsShowing() const;
    void OnCoinBtnClick();
    void OnVideoBtnClick();
    void OnRentAdFinished();
};

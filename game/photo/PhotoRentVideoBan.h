#pragma once
// The photo studio's rent-or-buy popup over a gem-priced item: twelve hours for a reward
// request, or the item for good for its price in diamonds. While it shows, the item is
// shown as a preview (the studio ends it).
#include "game/ui/UiItemBase.h"

struct stickerExcelItem;

class PhotoRentVideoBan : public UiItemBase {
public:
    static constexpr int kTitleTerm = 20001;
    const stickerExcelItem* stickerRow = nullptr;
    int stickerId = 0;

    void Init(eng::GameObject* root) override;
    void SetShow(int id);
    void Hide() override;
    bool IsShowing() const;
    void OnVideoBtnClick();
    void OnRentAdFinished();
    void OnBuyBtnClick();
};

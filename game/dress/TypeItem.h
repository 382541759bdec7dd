#pragma once
// The wardrobe's tabs: the category tabs over the children of "down/bigTypeBan" and the
// slot tabs over the children of the slot tab strip. Each calls back the dress-up screen.
#include "game/ui/UiItemBase.h"

class BigTypeItem : public UiItemBase {
public:
    int index = 0;
    BigTypeItem(eng::GameObject* root, int index);
    void SetSelected(bool on);
    void OnClick();
};

class TypeItem : public UiItemBase {
public:
    int index = 0;
    int slotId = 0;
    TypeItem(eng::GameObject* root, int index);
    // Shows the tab for the slot with its faces and new mark.
    void SetTab(int slot, bool selected, bool showNew);
    void SetRed(bool on);
    void OnClick();
};

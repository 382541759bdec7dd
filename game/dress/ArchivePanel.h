#pragma once
// The saved looks: a popup with three slots, each a small doll wearing its look or an
// empty face. Load puts the chosen look on the dress-up screen's doll; Save stores the
// outfit being edited (from the dress-up screen, showType 0) or the duel outfit (from the
// duel result, showType 1, which offers only Save) in the chosen slot.
#include <array>
#include <memory>
#include "game/resources/AssetsPath.h"

#include "engine/core/Object.h"
#include "game/ui/UiItemBase.h"
#include "game/ui/UiScreen.h"

class DollView;
class DressRoleData;

class ArchiveItem : public UiItemBase {
public:
    eng::Handle<eng::Transform> transform;
    eng::Handle<eng::GameObject> panel, ban, normal, check;
    eng::Handle<eng::GameObject> button;
    std::shared_ptr<DollView> dressRole;
    int index = 0;

    ArchiveItem(eng::Transform* root, int index);
    void UpdateUI(int selected);
    // True while the slot holds no look (its empty face shows).
    bool IsLoad() const;
    void SaveData(const DressRoleData* look);
    void OnClick();

private:
    void ShowSlotPreview();
};

class ArchivePanel : public UiScreen<ArchivePanel> {
public:
    static constexpr const char* LoadPath = AssetsPath::ArchivePanel;
    static constexpr UiLayer kLayer = UiLayer::Up;
    // Achievement role of the first saved look (content/settings/achievements.json).
    static constexpr const char* kSavedLook = "savedLook";

    std::array<std::unique_ptr<ArchiveItem>, 3> items;
    int showType = 0;
    int selectIndex = -1;

    void Init(eng::GameObject* root) override;
    void SetShow(int type);
    void SetSelectIndex(int slot);
    void LoadFromSlot();
    void SaveToSlot();
    void OnBackBtnClick();
};

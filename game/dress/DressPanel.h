#pragma once
// The dress-up screen: the doll in the middle, the wardrobe below (category tabs, slot
// tabs, the pooled grid of cells), counters and buttons above. One screen serves six
// modes, chosen by its opener: 0 the home outfit, 1 (and 3) a duel, 2 a ranking event,
// 4 a prepared look, 5 a Moments post, 6 the outfit of the day.
//   DressPanel::Ins()->SetShow(0, [] { /* back where the player came from */ });
// It edits DressManager::dressRoleData; what leaves it for storage (the home outfit, a
// saved look, the duel outfit, the photo studio's outfit) holds only pieces the player
// may wear (DressManager::GetPermittedCopy). The duel model and the tutorial's steps are
// reached through the slots of DressLinks.h; other features' screens through Nav.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "game/resources/AssetsPath.h"

#include "engine/core/Object.h"
#include "game/doll/DollView.h"
#include "game/dress/DressItem.h"
#include "game/dress/DressLinks.h"
#include "game/dress/RentVideoBan.h"
#include "game/dress/TypeItem.h"
#include "game/dress/WardrobeGrid.h"
#include "game/reward/CoinItem.h"
#include "game/ui/UiScreen.h"

class DressRoleData;

class DressPanel : public UiScreen<DressPanel> {
public:
    static constexpr const char* LoadPath = AssetsPath::DressPanel;
    static constexpr UiLayer kLayer = UiLayer::Base;
    static constexpr const char* kPhotoFolder = "Assets/Marquetta/DynamicAssets/Ui/Photo/";
    static constexpr const char* kBasePiece = "24301001";
    static constexpr float kDollScale = 0.585f;
    static constexpr float kDollY = -278;
    static constexpr float kZoomScale = 1.6f;
    static constexpr float kZoomY = -2146;
    static constexpr int kNoOotdTip = 21007;

    // --- state ---
    int panelType = 0;
    std::function<void()> closeAction;
    std::shared_ptr<DollView> dressRole;
    int selectBigType = 0;
    int selectType = 0;
    WardrobeGrid grid;
    std::vector<std::unique_ptr<BigTypeItem>> bigTypeItems;
    std::vector<std::unique_ptr<TypeItem>> typeItems;
    RentVideoBan rentVideoBan;
    std::unique_ptr<CoinItem> trophy, diamond;

    void Init(eng::GameObject* root) override;
    void Hide() override;
    void OnDestroy() override;

    // Opens the screen in a mode; the close action leads back to the opener.
    void SetShow(int mode, std::function<void()> close = {});
    void UpdateSaveBtn();
    void HideRentalDress();

    // --- the wardrobe ---
    void OnBigTypeClick(int index);
    void OnTypeClick(int slot);
    void UpdateType();
    void RefreshRedDots();
    void UpdateDressItem();
    void UpdateDressItemUnlock();
    void OnWearItem(int id, bool worn);

    // --- buttons ---
    void OnSaveBtnClick();
    void OnBackBtnClick();
    void CloseAndReturn();
    void OnCutBtnClick();
    void OnMomentsBtnClick();
    void OnShowBtn();
    void ResetToDefaultOutfit();
    void OnRandomBtnClick();
    void OnLoadBtnClick();
    void OnExportBtnClick();
    void OnImportBtnClick();
    void OnHideDressUI();

    // Labels of analytics and advert requests by mode: "PK", "ranking", else "dressup";
    // the advert form also says "ootd" in mode 6.
    std::string ModeLabel() const;
    std::string AdLabel() const;
    // The doll emptied, skin 1 and the base piece, then the outfit.
    void DressDoll(const DressRoleData& outfit);
    // The edited outfit made fit to store; when that changed it, the edited outfit and
    // the doll become the stored copy.
    DressRoleData StoreCopy();

private:
    void CreateDressRole();
    void ApplyMode();
    bool ApplyOotd();
    void FitBackground();
    // The photo studio over the screen; its done action stores the home outfit or not.
    void OpenStudio(bool storeHome);
    void PlaceDoll(float scale, float y, bool animate, float time);
    float Extra() const;
    void Blocker(bool on);
    void SetBg(const std::string& name, bool jpg);
    void SetTitle(const std::string& text);
    std::string Part(const std::string& joined, int index) const;
    void RefillRental();
    void PlayExit(std::function<void()> atEnd);
    void OnUpdateTrophy();
    void OnUpdateDiamond();
    void OnClickDollForDress(int id, bool worn);
    void OnDressTypeClick(int slot);
    // The wear effect of the piece's movement kind over the doll.
    void PlayWearEffect(int movementType);
    std::set<std::string> switchHidden_;  // buttons the clean-view switch hid
    bool ootdOk_ = true;
};

#pragma once
// The home screen: the player's doll in the home outfit, the trophy and diamond counters,
// the avatar and one button per feature. Every feature leaves by hiding it and comes back
// through MainPanel::Ins()->SetShow(). Screens of features not built yet open through
// HomeNav; until one is installed its button logs one line and the home screen stays.
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "game/resources/AssetsPath.h"
#include "game/reward/CoinItem.h"
#include "game/reward/HeadItem.h"
#include "game/ui/UiScreen.h"

class DollView;
template <class... Args>
class NavSlot;

class MainPanel : public UiScreen<MainPanel> {
public:
    static constexpr const char* LoadPath = AssetsPath::MainPanel2;
    static constexpr UiLayer kLayer = UiLayer::Base;
    static constexpr const char* kGoldFlyPath =
        "Assets/Marquetta/Prefabs/Main/Effect/Trans_GoldFly.prefab";
    static constexpr const char* kGoldFlyName = "Trans_GoldFly";
    static constexpr const char* kLiveBtnState = "Main Panel_LiveBtn";
    static constexpr const char* kDollTapRole = "dollTap";
    static constexpr float kGiftFlySeconds = 1.3f;
    static constexpr float kDollScale = 0.7f;

    std::shared_ptr<DollView> doll;
    std::unique_ptr<CoinItem> trophyItem;
    std::unique_ptr<CoinItem> diamondItem;
    std::unique_ptr<HeadItem> headItem;
    bool isLeavingToMoments = false;  // one way: leaving destroys the screen

    void Init(eng::GameObject* root) override;
    void SetShow();
    void Hide() override;

    void OnDressBtnClick();
    void OnPkBtnClick();
    void OnLiveBtnClick();
    void OpenLiveShow();
    void OnSetBtnClick();
    void OnThemeBtnClick();
    void OnTrophyBarClick();
    void OnCollectBtnClick();
    void OnSignBtnClick();
    void OnOotdBtnClick();
    void OnMomentsBtnClick();
    void OnCutBtnClick();
    void OnMomentsAddBtnClick();
    void OnMomentsDialogBtnClick();
    void OnDollBtnClick();

    void RefreshRedDots();
    void RefreshHead();
    void RefreshTrophy();
    void RefreshDiamond();
    void OnHideDressUI();
    void OnPulledToTop(float top);

    void CreateHomeDoll();
    void PlaceHomeDoll();
    // Shows the bars and the photo button again when the studio closes.
    void RestoreUi();
    void RunPostShowQueue();

private:
    // False (and one line naming the slot) when the feature is not built yet.
    template <class... A>
    static bool Ready(const NavSlot<A...>& slot);
    eng::Routine GiftFlyRoutine();
};

#pragma once
// The title screen: the first screen of a launch and the first that takes input. Building
// it boots the game's managers in a fixed order (BootOrder), with the data-ready mark of
// the app root and the day's VIP reward filed for the home screen; showing it plays the
// three title animations one after another from a random start and offers a store update
// when the remote version is newer; its start button leads behind the animated curtain to
// the first dress-up of the tutorial or to the home screen.
//   StartPanel::Ins()->SetShow();  // the screen manager's start, through Nav
#include <functional>
#include <string>
#include <vector>

#include "game/nav/NavSlot.h"
#include "game/resources/AssetsPath.h"
#include "game/ui/UiScreen.h"

// What the title screen reaches outside its own code: the screens it leads to and the
// managers whose features come later. The executable fills them (app/FeatureLinks.cpp);
// each feature adds its line when it lands.
namespace StartLinks {
// MainPanel::Ins()->SetShow(): the home screen.
extern NavSlot<> showHome;
// DressPanel in mode 0 (the home outfit) whose close runs its argument: the tutorial's
// first dress-up. Empty: the close runs at once.
extern NavSlot<std::function<void()>> showFirstDressUp;
// The start-up steps of managers whose features are not built yet, in boot order. Each
// joins with its feature; until then the boot names it as waiting.
extern NavSlot<> rankManagerInit;      // RankManager::Init: the ranking boards
extern NavSlot<> ootdRankManagerInit;  // OOTDRankManager::Init: the OOTD boards
extern NavSlot<> collectManagerInit;   // CollectManager::Init: suit collections
extern NavSlot<> momentsManagerInit;   // MomentsManager::Init: the Moments feed
}  // namespace StartLinks

class StartPanel : public UiScreen<StartPanel> {
public:
    static constexpr const char* LoadPath = AssetsPath::StartPanel;
    static constexpr UiLayer kLayer = UiLayer::Up;
    static constexpr int kFirstTitle = 1;
    static constexpr int kTitleCount = 3;
    // The update dialog's terms.
    static constexpr int kUpdateTitle = 20045;
    static constexpr int kUpdateText = 20046;
    static constexpr int kUpdateCancel = 20047;
    static constexpr int kUpdateConfirm = 20048;
    static constexpr const char* kVipArgument = "vip";

    // The title animation playing, 1 to 3; 0 before the first show. Outlives the screen.
    static inline int random = 0;

    struct BootStep {
        std::string name;
        std::function<void()> run;  // empty: its feature has not landed yet
    };
    // The start-up order, one step a manager, as Init runs it.
    static std::vector<BootStep> BootOrder();

    // Binds the start button and boots the data (BootOrder).
    void Init(eng::GameObject* root) override;
    void SetShow();
    void OnStartBtnClick();
    // Behind the curtain: the title goes, and the player goes into the first dress-up
    // (tutorial step 1) or home.
    static void EnterGame();
    void NextTitleAnimation();
    void OpenStoreForUpdate();

    static void OnWorldReset();

private:
    void PlayTitle();
    static void ShowHome();
};

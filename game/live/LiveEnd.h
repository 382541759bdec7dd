#pragma once
// A live show's result over the stage: win or loss, the base reward and a win's gift
// bonus, and the two claims (home, or the next show).
//   LiveEnd::Ins()->SetShow(0, themeId);
//
// The result is settled once as the screen opens (LiveEndResult::Settle); the screen shows
// it, and the first claim pays it through the coin fly-in. The record is saved after the
// last coin has landed, with the show number the claim advanced, and then the curtain
// falls: home, or the next show behind it. The buttons go at the first claim, so a result
// pays once.
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/AnimationEvents.h"
#include "game/live/LiveEndResult.h"
#include "game/resources/AssetsPath.h"
#include "game/reward/CoinItem.h"
#include "game/ui/UiScreen.h"

class LiveEnd : public UiScreen<LiveEnd>, public eng::IAnimationEventReceiver {
public:
    static constexpr const char* LoadPath = AssetsPath::LiveEnd;
    static constexpr UiLayer kLayer = UiLayer::Up;
    static constexpr const char* kWinAni = "LiveEnd";
    static constexpr const char* kLossWithGiftsAni = "LiveEnd1";
    static constexpr const char* kCoinTag = "liveComplete";
    // Where the reward button stands when the next button shows beside it.
    static constexpr float kRewardBtnX = -228;
    static constexpr float kRewardBtnY = -249;
    static constexpr float kGiftItemScale = 1.1f;
    static constexpr float kGiftItemSeconds = 1.6f;

    // What the screen shows and pays; filled by SetShow.
    LiveEndResult result;
    std::unique_ptr<CoinItem> diamondItem;

    void Init(eng::GameObject* root) override;
    // The first argument is not read. Settles the show that just raced and shows it; a
    // second call on the same screen is ignored.
    void SetShow(float unused, int themeId);
    // The gift counts go back to zero, then the screen goes.
    void Hide() override;

    // The end of the panel animation (its "CurAniCallBack"): input again, the tutorial's
    // result step, and the bonus item shown (with a gift list) or hidden (without).
    void OnBonusPanelShown();
    void OnPlainPanelShown();

    // Claim and go home (the reward button).
    void SendGiftRewards();
    // Claim and play the next show (the next button).
    void OnNextBtnClick();

    // Called by the panel animations by name.
    void PlayDiamondSound();
    void ScoreHide();
    void PlayGiftItemAni();
    bool OnAnimationEvent(const eng::AnimEvent& event) override;

    bool settled() const { return settled_; }
    bool claimed() const { return claimed_; }

private:
    void ShowGiftList();
    void RefreshDiamond();
    // Flies the diamonds from the button at `from` into the counter; `landed` runs after
    // the last coin.
    void Fly(const std::string& from, std::function<void()> landed);
    // After the last coin of either claim: the save and the game's reports.
    void AfterLastCoin();
    // Behind the curtain of each way out.
    static void CloseShow();
    static void OpenNextShow();

    bool settled_ = false;
    bool claimed_ = false;
};

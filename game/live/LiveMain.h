#pragma once
// The live show's stage: two contestants streaming side by side, the choice, the 3-2-1,
// the thirty-second score race with the player's likes and gifts, the viewer gifts'
// banners and the closing view before the result. The race's rules are `race`; this
// screen drives them on game time and draws what they leave.
//   LiveMain::Ins()->LoadEffect(PersistentDataManager::Instance()->Data().liveStageId);
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/live/BarrageBanItem.h"
#include "game/live/GiftEffectBan.h"
#include "game/live/LiveRace.h"
#include "game/live/LiveStageItems.h"
#include "game/resources/AssetsPath.h"
#include "game/reward/HeadItem.h"
#include "game/ui/UiScreen.h"

class DollView;
namespace eng {
class Button;
class RectTransform;
class Text;
class Transform;
}  // namespace eng

class LiveMain : public UiScreen<LiveMain> {
public:
    static constexpr const char* LoadPath = AssetsPath::LiveMain;
    static constexpr UiLayer kLayer = UiLayer::Base;
    using LiveGiftItem = LiveStageGiftItem;
    using EffectPanel = LiveStageEffectPanel;

    // Timings after the choice, in game seconds.
    static constexpr float kChoiceBlock = 1.f;
    static constexpr float kLikeAt = 4.f;
    static constexpr float kDialogFadeAt = 6.f;
    static constexpr float kDialogFade = 0.3f;
    static constexpr float kBar = 0.3f;  // every score bar motion
    static constexpr float kWinnerSlide = 0.35f;
    static constexpr float kEndWait = 5.f;
    static constexpr float kEffectDelay = 1.f;
    static constexpr float kBarrageFree = 0.1f;
    static constexpr float kChosenScale = 0.58f;
    static constexpr eng::Vec3 kMarkerLeft{-246, -141, 0};
    static constexpr eng::Vec3 kMarkerRight{246, -141, 0};

    LiveRace race;
    // The like button (the tutorial's like step points at it).
    eng::Handle<eng::Button> likeBtn;
    int phase = 0;
    std::optional<eng::RoutineId> roundRoutine;
    int pendingEffectGiftId = -1;
    bool isShowGift = false;

    std::shared_ptr<DollView> leftDoll, rightDoll;
    std::unique_ptr<HeadItem> leftHead, rightHead;
    std::unique_ptr<BarrageBanItem> barrage;
    std::unique_ptr<GiftEffectBan> giftEffect;
    std::unique_ptr<EffectPanel> effectPanel;
    std::vector<std::unique_ptr<LiveGiftItem>> giftItems;

    // The one entry of a show: preloads the stage's effects, binds the stage, then shows.
    void LoadEffect(int themeId);
    // The choice has closed: the highlights, the 3-2-1 and the race.
    void ContinueChoose();
    // One gift as the player (gift bar, like button, the tutorial's step-10 gift).
    void GiftClick(int giftId, int value);
    // The tutorial's gift step moves the score slider and gift bar under its mask, paused.
    void PutSliderBan(eng::Transform* parent);
    void ResetSliderBan();
    // A full-screen gift effect has closed: the banner frees 0.1 s later.
    void HideBarrage();
    void Hide() override;

    // --- the show ---
    void Init(eng::GameObject* root) override;
    std::string GetPreloadScene() override { return "live"; }
    void OnPreloadFinished() override;
    void SetShow();
    void AdvancePhase();
    void SetDollPanelsShown(bool on);
    void StartCountdownPhase();
    void ShowLikeButton();
    // Starts the round when none runs (a template animation may call it).
    void AddLiveSlider();
    void StartRoundTimer();
    eng::Routine RoundTimerRoutine();
    eng::Routine NpcGiftRoutine();
    void PopNextGiftBanner();
    void CloseBarrage();
    void OnLikeBtnClick();
    void OnBackBtnClick();
    void ResumeRace();
    void QuitShow();
    void EndRace();
    // The closing animation has ended: 5 s, then the result (the skip button sooner).
    void LoadingEnd();
    void OpenLiveEnd();

    // --- what the stage shows ---
    void CreateDolls();
    void RefreshView();
    void RefreshScoreBar();
    // A doll panel's x kept on its own side of the divider and on the screen.
    static float ClampDollX(const eng::RectTransform* panel, float wanted, bool isLeft,
                            float dividerX, float W);
    void ShowGiftCombo(int combo);
    void PlayGiftEffect();
    void UpdateGiftBarVisibility();
    void PlayScoreAction();
    void ShowWinner(float seconds);
    void PlayTitleSound();
    void OnLoadingDress();

    // The left contestant wins the show.
    static bool LeftWins();
    // The right contestant's share of the score bar.
    float RightShare() const;
    // Panel width (W).
    static float PanelWidth();
    int LeftScore() const;
    int RightScore() const;
    bool EndWaiting() const { return endRoutine_.has_value(); }

private:
    eng::Routine ShowEndRoutine();
    void StopRoutines();
    void ClearStageTimers();
    void CancelGiftEffect();
    void FreeHeldBanner();
    void CloseChoice();
    void ShowCountdownStep(int step);
    void ShowChoiceMasks(bool on);
    void MoveBackgroundsWithBar(float dividerX);
    void MoveDollsWithBar(float dividerX);
    void SlideBackgroundsToWinner(bool leftWins, float seconds);
    void SetScoreTexts(int left, int right);
    static int ShownNumber(const eng::Text* text);
    // The backed contestant's doll panel.
    eng::Transform* BackedPanel() const;

    bool bound_ = false;
    bool liveEndOpened_ = false;
    bool likeGlowFirst_ = true;
    std::optional<eng::RoutineId> npcRoutine_, endRoutine_;
    int bannerTick_ = 0;
    // Stored positions.
    float panelX_[2] = {0, 0};
    float markerX_ = 0;
    std::optional<float> bgX_[2];
    eng::Tween textTween_, fillTween_;
    // Written every frame of a roll: bound once.
    eng::Handle<eng::Text> leftText_, rightText_;
    eng::Handle<eng::Transform> slider_, gifts_;  // moved under the tutorial's mask
    int sliderIndex_ = 0, giftIndex_ = 0;
    bool blocking_ = false;   // the stage holds the input blocker
    bool effectDue_ = false;  // a gift's full-screen effect waits for its second
    int effectTimer_ = 0;
    bool barrageHeld_ = false;  // the banner waits for an effect's close
};

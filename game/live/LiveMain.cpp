/*
 * Runs the stage of a live show from loading to the result screen. LoadEffect leads to SetShow,
 * and AdvancePhase then steps through the choice, the countdown and the race; the choice step
 * waits until ContinueChoose is called. The scores and the clock live in race, while LiveManager
 * holds the side backed and who won, and RefreshScoreBar turns these into texts, bar, backgrounds
 * and dolls. EndRace plays the closing view, whose LoadingEnd event starts the wait before
 * OpenLiveEnd. Timers and routines belong to the stage and must be stopped before it goes, which
 * Hide does.
 */
#include "game/live/LiveMain.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/i18n/Localization.h"
#include "engine/log/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicManager.h"
#include "game/data/CommonData.h"
#include "game/data/DressRoleData.h"
#include "game/data/GuideManager.h"
#include "game/doll/DollManager.h"
#include "game/doll/DollView.h"
#include "game/live/BarrageBanItem.h"
#include "game/live/GiftEffectBan.h"
#include "game/live/LiveChoose.h"
#include "game/live/LiveEffect.h"
#include "game/live/LiveEnd.h"
#include "game/live/LiveLinks.h"
#include "game/live/LiveManager.h"
#include "game/live/LiveParams.h"
#include "game/live/SpeakToast.h"
#include "game/nav/Nav.h"
#include "game/overlays/GeneralTips.h"
#include "game/overlays/LoadingPanel.h"
#include "game/resources/EaseUse.h"
#include "game/resources/ResourcesTools.h"
#include "game/reward/HeadItem.h"
#include "game/tables/GlobalExcelData.h"
#include "game/tables/StringUtility.h"
#include "game/time/Timer.h"
#include "game/toolbox/Tools.h"
#include "game/ui/UiManager.h"

namespace {

constexpr const char* kLeftPanel = "middle/panel";
constexpr const char* kRightPanel = "middle/panel_2";
constexpr const char* kSlider = "up/sliderBan";
constexpr const char* kGiftPanel = "down/giftPanel";
constexpr const char* kMarker = "up/arrowRoot";
constexpr const char* kLoading = "loading";
constexpr const char* kSkip = "loading/skipBtn";
constexpr float kChoicePop = 1.1f;
constexpr float kChoiceScaleTime = 0.2f;

// The dialog's four terms: leave the show?, its text, yes, no.
constexpr int kBackTitle = 20032, kBackText = 20040, kBackYes = 20030, kBackNo = 20029;

// Gives null when the path has no object, so callers test the result and skip that part of the
// stage.
eng::Transform* TransformAt(const UiKit& kit, const char* path) {
    eng::GameObject* go = kit.Child(path);
    return go ? go->transform() : nullptr;
}

void KillTweens(eng::Object* target) {
    if (target) eng::Tweens::KillTarget(target);
}

// Looks at the existing manager and does not create one, so a call with no UiManager does nothing.
void Blocker(bool on) {
    if (UiManager* manager = UiManager::_instance.get()) manager->SwitchNoMask(on, 0);
}

// Another live screen not loaded (its template missing) is logged; the show goes on.
template <class F>
void Across(const char* what, F&& call) {
    try {
        // Runs at once, before Across returns, so the callables may capture this. Just UiLoadError
        // is caught; other exceptions pass on to the caller.
        call();
    } catch (const UiLoadError& e) {
        eng::Log::Error(std::string("[LiveMain] ") + what + ": " + e.what());
    }
}

// Table cells hold several values joined by '#'. Of "a#b", index 1 gives "b"; of a lone "a", index
// 1 is logged and gives "a", so both sides then show the same value.
std::string Part(const std::string& joined, size_t index) {
    const auto parts = StringUtility::Split(joined, '#');
    if (index < parts.size()) return std::string(parts[index]);
    eng::Log::Error(eng::Format("[LiveMain] \"{0}\" has no entry {1}", joined, index));
    return parts.empty() ? std::string() : std::string(parts[0]);
}

void SetText(eng::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

// The closing view's animation ends in "LoadingEnd"; it reaches the stage from "loading".
class LiveStageEvents : public eng::Script, public eng::IAnimationEventReceiver {
public:
    bool OnAnimationEvent(const eng::AnimEvent& event) override {
        LiveMain* stage = gameObject() ? gameObject()->GetComponentInParent<LiveMain>() : nullptr;
        if (!stage) return false;
        if (event.function == "LoadingEnd") {
            stage->LoadingEnd();
            return true;
        }
        return false;
    }
    const char* ClassName() const override { return "LiveStageEvents"; }
};

// The stage's own clips call these by name.
const bool kEventsRegistered = [] {
    eng::AnimationEvents::Register("LoadingEnd", &LiveMain::LoadingEnd);
    eng::AnimationEvents::Register("PlayTitleSound", &LiveMain::PlayTitleSound);
    eng::AnimationEvents::Register("OnLoadingDress", &LiveMain::OnLoadingDress);
    eng::AnimationEvents::Register("AddLiveSlider", &LiveMain::AddLiveSlider);
    return true;
}();

}  // namespace

// --- the timers of the stage: every one is owned by the stage, so Hide clears them all ---

namespace {
// The handle is looked up when the timer fires, so a stage already gone is skipped. The stage is
// passed as owner too, which lets ClearStageTimers drop these timers together. The returned id is
// what effectTimer_ keeps for cancelling.
template <class M>
int After(LiveMain* stage, float seconds, M method) {
    eng::Handle<LiveMain> self = stage;
    return Timer::SetTimeout(seconds, Action::Lambda(
                                          [self, method] {
                                              if (LiveMain* s = self.get()) (s->*method)();
                                          },
                                          stage));
}
// The same as After for steps that are not a single method: f gets the live stage as a reference
// and needs no capture of its own.
template <class F>
int AfterDo(LiveMain* stage, float seconds, F f) {
    eng::Handle<LiveMain> self = stage;
    return Timer::SetTimeout(seconds, Action::Lambda(
                                          [self, f] {
                                              if (LiveMain* s = self.get()) f(*s);
                                          },
                                          stage));
}
}  // namespace

// --- the show ------------------------------------------------------------------------------

void LiveMain::LoadEffect(int themeId) {
    (void)kEventsRegistered;
    // Stored before the preload starts, because SetShow takes no argument and reads the show from
    // race.
    race.themeId = themeId;
    // The preload may finish after the stage is gone, so the callback holds a handle and not the
    // bare pointer.
    eng::Handle<LiveMain> self = this;
    PreloadEffect([self] {
        if (LiveMain* stage = self.get()) stage->SetShow();
    });
}

void LiveMain::Init(eng::GameObject* root) {
    UiBase::Init(root);
    if (eng::GameObject* loading = Find(kLoading)) {
        // Added just once, as a second relay on the same object could hear the same event again.
        if (!loading->GetComponent<LiveStageEvents>()) loading->AddComponent<LiveStageEvents>();
        // Stays off until EndRace switches it on and plays the closing clip by name.
        if (auto* animator = loading->GetComponent<eng::Animator>()) animator->SetEnabled(false);
    }
}

void LiveMain::OnPreloadFinished() {
    // A second run would record panelX_ and markerX_ from wherever the bar has moved things by
    // then, and would bind the buttons again.
    if (bound_) return;
    bound_ = true;
    const float W = PanelWidth();
    leftHead = std::make_unique<HeadItem>(Child("up/headBan"));
    rightHead = std::make_unique<HeadItem>(Child("up/headBan2"));
    if (eng::GameObject* ban = Child("down/barrageBan"))
        barrage = std::make_unique<BarrageBanItem>(ban->transform());
    if (eng::GameObject* flight = Child("giftEffectBan"))
        giftEffect = std::make_unique<GiftEffectBan>(flight->transform());
    if (eng::GameObject* panel = Find("effectPanel")) {
        effectPanel = std::make_unique<EffectPanel>(panel);
        // Hidden through the choice; StartCountdownPhase shows it.
        effectPanel->SetShow(false);
    }
    // The rest positions of the two doll panels. MoveDollsWithBar adds the bar's offset to these
    // and not to the current positions, so repeated refreshes do not add up.
    for (int i = 0; i < 2; ++i) {
        if (eng::Transform* panel = TransformAt(*this, i == 0 ? kLeftPanel : kRightPanel))
            panelX_[i] = panel->localPosition().x;
    }
    if (eng::Transform* marker = TransformAt(*this, kMarker)) markerX_ = marker->localPosition().x;
    // The masks dim one half each.
    if (auto* mask = FindAt<eng::RectTransform>("leftMask")) {
        mask->gameObject()->SetActive(false);
        mask->SetSizeDelta({W / 2, mask->sizeDelta().y});
        // The pivot is set its own share of the width to the right of the anchor, which puts the
        // mask's left edge on the anchor. With W 1080 and pivot 0.5 the mask is 540 wide at x 270.
        mask->SetAnchoredPosition({W / 2 * mask->pivot().x, mask->anchoredPosition().y});
    }
    if (auto* mask = FindAt<eng::RectTransform>("rightMask")) {
        mask->gameObject()->SetActive(false);
        mask->SetSizeDelta({W / 2, mask->sizeDelta().y});
        // The mirror of the left mask: with W 1080 and pivot 0.5 the x is -270, so the right edge
        // meets the anchor.
        mask->SetAnchoredPosition({W / 2 * (mask->pivot().x - 1), mask->anchoredPosition().y});
    }
    if (auto* up = At<eng::RectTransform>("up")) Tools::Instance()->SetResolution(up);
    leftText_ = At<eng::Text>("up/sliderBan/leftText");
    rightText_ = At<eng::Text>("up/sliderBan/rightText");
    likeBtn = At<eng::Button>("down/likeBtn");
    OnClick("down/likeBtn", &LiveMain::OnLikeBtnClick);
    OnClick(kSkip, &LiveMain::OpenLiveEnd);
    OnClick("up/backBtn", &LiveMain::OnBackBtnClick);
    // Looked up; the barrage toggle has no behaviour.
    Find("down/barrageBtn/off");
    Find("down/barrageBtn/on");
    SetChildActive("green", CommonData::Instance()->isGreenGM);
}

void LiveMain::SetShow() {
    Show();
    // During the tutorial the player gets no button to leave the show.
    if (!GuideManager::Instance()->isGuideEnd()) SetChildActive("up/backBtn", false);
    // Must come before the themeRow test below and before CreateDolls and RefreshView, which all
    // read the row from race.
    race.BeginShow(race.themeId);
    MusicManager::Instance()->PlayMusic("s2", true, 0.5f);
    if (!race.themeRow) {
        eng::Log::Error("[LiveMain] no show to play");
        return;
    }
    // The dolls come first, since RefreshView makes them play their greeting.
    CreateDolls();
    RefreshView();
    AdvancePhase();
}

void LiveMain::AdvancePhase() {
    // The counter moves on before the step runs, so a step that leads to another AdvancePhase call
    // gets the next phase and not itself again. Calls after phase 2 do nothing.
    const int current = phase++;
    switch (current) {
        case 0:
            // This step does not lead on by itself. The show goes on when ContinueChoose runs,
            // whose timer calls StartCountdownPhase and so phase 1.
            Across("no contestant choice", [this] {
                if (!race.themeRow) return;
                LiveChoose::Ins()->SetShow(*race.themeRow);
                // The choice's cards stand where the stage's dolls do: drawing the stage's
                // dolls under them only shows ghosts through the cards, and costs frames.
                SetDollPanelsShown(false);
            });
            break;
        case 1:
            SetChildActive("timePanel", true);
            // The three children show at 0, 1 and 2 seconds, and at 3 seconds the panel closes and
            // the race begins. The clock sound is heard four times, the last as the panel goes.
            ShowCountdownStep(0);
            AfterDo(this, 1.f, [](LiveMain& s) { s.ShowCountdownStep(1); });
            AfterDo(this, 2.f, [](LiveMain& s) { s.ShowCountdownStep(2); });
            AfterDo(this, 3.f, [](LiveMain& s) {
                MusicManager::Instance()->PlaySound("clock");
                s.SetChildActive("timePanel", false);
                s.AdvancePhase();
            });
            break;
        case 2: {
            Across("no comment stream", [] { SpeakToast::Ins()->SetShow(); });
            // The tick pops at most one banner a second, so gifts sent close together wait for
            // their turn.
            eng::Handle<LiveMain> self = this;
            bannerTick_ = Timer::SetInterval(1.f,
                                             Action::Lambda(
                                                 [self] {
                                                     if (LiveMain* s = self.get())
                                                         s->PopNextGiftBanner();
                                                 },
                                                 this),
                                             false, 0);
            // The path leads to the text; its parent is the bubble to hide.
            if (eng::Transform* text = TransformAt(*this, "middle/dialogItem/Text"))
                if (eng::Transform* bubble = text->parent()) bubble->gameObject()->SetActive(false);
            npcRoutine_ = StartRoutine(NpcGiftRoutine());
            isShowGift = true;
            UpdateGiftBarVisibility();
            SetChildActive(kSlider, true);
            // Must read 0 before the round starts: RefreshScoreBar rolls from the number it finds
            // in the texts, so leftover text would become its starting point.
            SetScoreTexts(0, 0);
            StartRoundTimer();
            break;
        }
        default:
            break;
    }
}

// Leaves one child active by index: step 1 shows the second child and hides the others. The order
// of the children in the panel is therefore the order of the countdown.
void LiveMain::ShowCountdownStep(int step) {
    eng::GameObject* panel = Child("timePanel");
    if (!panel) return;
    eng::Transform* t = panel->transform();
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(i == step);
    MusicManager::Instance()->PlaySound("clock");
}

void LiveMain::SetDollPanelsShown(bool on) {
    for (const char* path : {kLeftPanel, kRightPanel})
        if (eng::Transform* panel = TransformAt(*this, path)) panel->gameObject()->SetActive(on);
}

void LiveMain::ContinueChoose() {
    // Input stays blocked until StartCountdownPhase. blocking_ remembers it, so that Hide can lift
    // the block if the stage goes before that timer fires.
    Blocker(true);
    blocking_ = true;
    MusicManager::Instance()->PlaySound("intomune");
    // Just the value 2 means the right side; 0 or 1 is taken as left. The scores, masks and badge
    // use the same test and have to stay in step with it.
    const bool left = LiveManager::Instance()->liveChoose != 2;
    // Undoes the hiding done when the choice opened.
    SetDollPanelsShown(true);
    for (int i = 0; i < 2; ++i) {
        eng::Transform* panel = TransformAt(*this, i == 0 ? kLeftPanel : kRightPanel);
        if (!panel) continue;
        // A tween still running would pull the panel away again after it is put back at its rest
        // position.
        KillTweens(panel);
        eng::Vec3 p = panel->localPosition();
        panel->SetLocalPosition({panelX_[i], p.y, p.z});
    }
    if (eng::Transform* backed = BackedPanel()) {
        // The backed doll jumps to 1.1 times its scale, so 1 becomes 1.1, and then eases to
        // kChosenScale. The x scale is used for y as well.
        const float s = backed->localScale().x * kChoicePop;
        backed->SetLocalScale({s, s, 1});
        eng::Tweens::Scale(backed, kChosenScale, kChoiceScaleTime).SetEase(eng::Ease::InCubic);
    }
    if (eng::Transform* marker = TransformAt(*this, kMarker)) {
        KillTweens(marker);
        marker->SetLocalPosition(left ? kMarkerLeft : kMarkerRight);
        // Recorded anew because the marker now stands over the chosen side; MoveDollsWithBar
        // measures its shift from here.
        markerX_ = marker->localPosition().x;
        marker->gameObject()->SetActive(true);
    }
    SetChildActive(left ? "middle/Eff_luodi_Left" : "middle/Eff_luodi_Right", true);
    ShowChoiceMasks(true);
    // The three timers run side by side, and their order comes from the constants alone. The
    // dialog's fade has to fall after kLikeAt, because ShowLikeButton sets the dialog's alpha back
    // to 1.
    After(this, kChoiceBlock, &LiveMain::StartCountdownPhase);
    After(this, kLikeAt, &LiveMain::ShowLikeButton);
    AfterDo(this, kDialogFadeAt, [](LiveMain& s) {
        if (auto* group = s.FindAt<eng::CanvasGroup>("dialog"))
            eng::Tweens::Fade(group, 0, kDialogFade).SetEase(eng::Ease::Linear);
    });
}

void LiveMain::ShowChoiceMasks(bool on) {
    const bool left = LiveManager::Instance()->liveChoose != 2;
    // The mask covers the side that was not backed: backing the left dims the right half.
    if (eng::GameObject* mask = Find("leftMask")) mask->SetActive(on && !left);
    if (eng::GameObject* mask = Find("rightMask")) mask->SetActive(on && left);
}

void LiveMain::StartCountdownPhase() {
    Blocker(false);
    blocking_ = false;
    SetChildActive("middle/Eff_luodi_Left", false);
    SetChildActive("middle/Eff_luodi_Right", false);
    ShowChoiceMasks(false);
    if (effectPanel) effectPanel->SetShow(true);
    // Comes last, when the block, the landing effects and the masks are gone, so the countdown
    // starts on a clear stage.
    AdvancePhase();
}

void LiveMain::ShowLikeButton() {
    SetChildActive("down/likeBtn", true);
    if (eng::GameObject* dialog = Child("dialog")) {
        dialog->SetActive(true);
        if (auto* group = dialog->GetComponent<eng::CanvasGroup>()) group->SetAlpha(1);
    }
    LiveLinks::ContinueGuide(9, 0.0f);
}

// --- the round -----------------------------------------------------------------------------

void LiveMain::AddLiveSlider() {
    // A clip event, so it may come while the round is already running; starting again then would
    // set the round back to its beginning.
    if (!roundRoutine) StartRoundTimer();
}

void LiveMain::StartRoundTimer() {
    // An earlier round is stopped first, as two routines would both tick the same race and the
    // clock would run double.
    if (roundRoutine) StopRoutine(*roundRoutine);
    roundRoutine.reset();
    roundRoutine = StartRoutine(RoundTimerRoutine());
}

namespace {
void SetTimerText(UiKit& kit, int seconds) {
    SetText(kit.At<eng::Text>("up/sliderBan/timeBan/Text"), std::to_string(seconds) + "s");
}
}  // namespace

eng::Routine LiveMain::RoundTimerRoutine() {
    MusicManager::Instance()->PlaySound("countdown");
    race.StartRound();
    SetTimerText(*this, race.secondsLeft);
    RefreshScoreBar();
    co_await eng::WaitSeconds{1.f};
    while (race.secondsLeft > 0) {
        // When Tick returns false the clock and the bar stay as they are, but the loop still waits
        // its second and asks again.
        if (race.Tick()) {
            SetTimerText(*this, race.secondsLeft);
            RefreshScoreBar();
        }
        // No wait after the last second: the round is finished as soon as the clock reads 0, and
        // not a second later.
        if (race.secondsLeft > 0) co_await eng::WaitSeconds{1.f};
    }
    race.FinishRound();
    RefreshScoreBar();
    // Cleared before EndRace, which stops whatever roundRoutine still holds; otherwise the routine
    // would stop itself while it is running.
    roundRoutine.reset();
    EndRace();
}

// --- viewer gifts and the banner -----------------------------------------------------------

eng::Routine LiveMain::NpcGiftRoutine() {
    // Has no end of its own. It runs until StopRoutines or ShowEndRoutine stops it, and the race
    // decides with each gift how long to wait for the next.
    while (true) {
        const float wait = race.NextViewerGift();
        co_await eng::WaitSeconds{wait};
    }
}

void LiveMain::PopNextGiftBanner() {
    std::optional<GiftData> gift = race.PopNextGiftBanner();
    if (!gift) return;
    if (barrage) barrage->SetShow(*gift);
    // A pending effect counts like one on screen, so a banner that arrives within the kEffectDelay
    // wait is treated the same way.
    const bool effectShownOrDue = LiveManager::Instance()->isShowEffect || effectDue_;
    // With a hold time the banner closes by timer. Without one it is held, and it stays until
    // HideBarrage or FreeHeldBanner starts the closing.
    if (std::optional<float> hold = LiveRace::BannerHoldSeconds(*gift, effectShownOrDue)) {
        barrageHeld_ = false;
        After(this, *hold, &LiveMain::CloseBarrage);
    } else {
        barrageHeld_ = true;
    }
}

void LiveMain::CloseBarrage() {
    // The race's side of the banner is closed together with the object on screen, and the held
    // mark goes too, so FreeHeldBanner does not time a banner already closed.
    LiveRace::CloseBarrage();
    barrageHeld_ = false;
    if (eng::GameObject* ban = Find("down/barrageBan")) ban->SetActive(false);
}

void LiveMain::HideBarrage() {
    // Does not close at once: the banner stays for kBarrageFree seconds more.
    After(this, kBarrageFree, &LiveMain::CloseBarrage);
}

// A held banner whose effect will not come frees like the others.
void LiveMain::FreeHeldBanner() {
    if (barrageHeld_ && !LiveManager::Instance()->isShowEffect) {
        // Cleared at once and not when the timer fires, so a second call in between does not start
        // another closing timer.
        barrageHeld_ = false;
        After(this, LiveRace::kBannerSeconds, &LiveMain::CloseBarrage);
    }
}

// --- the player's gifts --------------------------------------------------------------------

void LiveMain::GiftClick(int giftId, int value) {
    if (giftId < 0 || giftId >= LiveRace::kGiftCount) {
        race.GiftClick(giftId, value);  // refused and logged
        return;
    }
    // The race counts first, because the badge shows its new comboCount and the bar its new score.
    race.GiftClick(giftId, value);
    ShowGiftCombo(race.comboCount);
    RefreshScoreBar();
}

void LiveMain::OnLikeBtnClick() {
    race.likeUsed = true;
    GiftClick(LiveRace::kLikeGiftId, LiveRace::kLikeValue);
    // The two glows take turns, so a click always switches one on afresh; one that is already
    // active would not start again.
    SetChildActive("down/bg/Eff_dianzan1", likeGlowFirst_);
    SetChildActive("down/bg/Eff_dianzan2", !likeGlowFirst_);
    likeGlowFirst_ = !likeGlowFirst_;
}

void LiveMain::CancelGiftEffect() {
    // An id of 0 means that no effect is waiting. effectDue_ is cleared with it, so later banners
    // are not held for an effect that will not play.
    if (effectTimer_) Timer::ClearTimer(effectTimer_);
    effectTimer_ = 0;
    effectDue_ = false;
}

void LiveMain::ShowGiftCombo(int combo) {
    LiveManager* live = LiveManager::Instance();
    // A new click ends the effect on screen and drops the one waiting. Three clicks quicker than
    // kEffectDelay therefore play one effect, that of the third click, counted from that click.
    if (live->isShowEffect)
        if (LiveEffect* effect = LiveEffect::Live()) effect->Hide();
    CancelGiftEffect();
    const int id = race.currentGiftId;

    if (eng::GameObject* badge = Child("up/sliderBan/Addscore")) {
        // Off and on again, so the badge starts afresh although it may still be showing from the
        // click before.
        badge->SetActive(false);
        badge->SetActive(true);
        auto* icon = FindAt<eng::Image>("up/sliderBan/Addscore/root/Text/Image");
        auto* text = FindAt<eng::Text>("up/sliderBan/Addscore/root/Text");
        if (icon) {
            icon->SetSprite(
                ResourcesTools::Instance()->GetSprite(AssetsPath::LivePath + std::to_string(id)));
            // The native size must be set before the icon's width is read for the placing below;
            // for the same reason the text is set before its preferred width is asked.
            icon->SetNativeSize();
        }
        SetText(text, "x" + std::to_string(combo));
        // Badge and divider are both children of sliderBan, so the divider's local position can be
        // used as it stands. The badge then moves away from the divider into the backed side: left
        // by the text's width, or right by the icon's.
        eng::Vec3 at{};
        if (eng::Transform* divider = TransformAt(*this, "up/sliderBan/zhou"))
            at = divider->localPosition();
        if (live->liveChoose != 2) {
            if (text) at.x -= text->preferredWidth();
        } else if (icon) {
            at.x += icon->rectTransform()->rect().width;
        }
        badge->transform()->SetLocalPosition(at);
        if (auto* animator = badge->GetComponent<eng::Animator>()) {
            animator->SetEnabled(true);
            animator->Play("LiveMainAddscore");
        }
    }
    if (eng::GameObject* twin = Find("up/sliderBan/zhou2")) {
        twin->SetActive(false);
        twin->SetActive(true);
    }
    // Kept apart from race.currentGiftId, so the delayed effect plays the gift this badge was
    // shown for.
    pendingEffectGiftId = id;
    effectDue_ = true;
    effectTimer_ = After(this, kEffectDelay, &LiveMain::PlayGiftEffect);
}

void LiveMain::PlayGiftEffect() {
    // The timer has fired, so its id is dropped before anything else; a later cancel must not act
    // on a used id.
    effectTimer_ = 0;
    effectDue_ = false;
    const int id = pendingEffectGiftId;
    Across("no gift effect", [id] { LiveEffect::Ins()->SetShow(id); });
    const bool left = LiveManager::Instance()->liveChoose != 2;
    eng::Vec3 target{};
    // The gift flies to the score of the backed side. The target is a world position, since the
    // flight has its own place in the screen's tree.
    if (eng::Transform* score =
            TransformAt(*this, left ? "up/sliderBan/leftText" : "up/sliderBan/rightText"))
        target = score->position();
    if (giftEffect) giftEffect->SetShow(id, target);
    // Called after the effect was tried. If it could not be loaded, isShowEffect is not set by it,
    // and a banner held for it gets a timed closing here.
    FreeHeldBanner();
}

void LiveMain::UpdateGiftBarVisibility() {
    SetChildActive(kGiftPanel, isShowGift);
    SetChildActive("down/giftHint", !isShowGift);
}

// Lends the score bar and the gift bar to another parent and pauses the race meanwhile;
// ResetSliderBan takes them back and lets the race go on.
void LiveMain::PutSliderBan(eng::Transform* parent) {
    if (!parent) return;
    eng::Transform* slider = TransformAt(*this, kSlider);
    eng::Transform* gifts = TransformAt(*this, kGiftPanel);
    if (slider && slider->parent() != parent) {
        // The place among the siblings is noted just when the bar really moves. A second call with
        // the same parent would otherwise replace it with the place under that parent.
        sliderIndex_ = slider->GetSiblingIndex();
        slider_ = slider;
        slider->SetParent(parent, true);
    }
    if (gifts && gifts->parent() != parent) {
        giftIndex_ = gifts->GetSiblingIndex();
        gifts_ = gifts;
        gifts->SetParent(parent, true);
    }
    race.paused = true;
}

void LiveMain::ResetSliderBan() {
    eng::Transform* root = GetTransform();
    if (!root) return;
    // Found by handle and not by path, because the bar may hang outside this screen now. The
    // handle is empty if it was never moved or is gone, and the step is skipped.
    if (eng::Transform* slider = slider_.get()) {
        if (eng::Transform* up = root->Find("up")) {
            // Parent first, then index: the index counts among the children of "up".
            slider->SetParent(up, true);
            slider->SetSiblingIndex(sliderIndex_);
        }
    }
    if (eng::Transform* gifts = gifts_.get()) {
        if (eng::Transform* down = root->Find("down")) {
            gifts->SetParent(down, true);
            gifts->SetSiblingIndex(giftIndex_);
        }
    }
    race.paused = false;
}

// --- leaving ------------------------------------------------------------------------------

void LiveMain::OnBackBtnClick() {
    // The race stands still while the question is open. The no answer lets it run again, and the
    // yes answer leaves the show.
    race.paused = true;
    eng::Handle<LiveMain> self = this;
    Across("no dialog", [self] {
        GeneralTips::Ins()->SetShow(
            kBackTitle, kBackText, kBackYes, kBackNo,
            [self] {
                if (LiveMain* s = self.get()) s->QuitShow();
            },
            [self] {
                if (LiveMain* s = self.get()) s->ResumeRace();
            });
    });
}

void LiveMain::ResumeRace() {
    race.paused = false;
}

void LiveMain::CloseChoice() {
    if (LiveChoose* choose = LiveChoose::Live()) choose->Hide();
}

// Stops the round, the viewer gifts and the closing wait. A routine that gets here from its own
// body must clear its own handle first, as RoundTimerRoutine and ShowEndRoutine do, or it would be
// stopped while running.
void LiveMain::StopRoutines() {
    if (roundRoutine) StopRoutine(*roundRoutine);
    if (npcRoutine_) StopRoutine(*npcRoutine_);
    if (endRoutine_) StopRoutine(*endRoutine_);
    roundRoutine.reset();
    npcRoutine_.reset();
    endRoutine_.reset();
}

void LiveMain::ClearStageTimers() {
    // The banner tick, banner closes, the pending effect, the 3-2-1 and the choice timings.
    Timer::ClearTimer(this);
    // The ids are dead after the clearing by owner, so they go back to 0, the value for no timer.
    bannerTick_ = 0;
    effectTimer_ = 0;
    effectDue_ = false;
}

// Everything that could still move the race on is stopped before the curtain starts, so the round
// cannot end and open the result while it falls. Hide repeats much of this behind the curtain,
// where the second pass finds little left to do.
void LiveMain::QuitShow() {
    if (SpeakToast* stream = SpeakToast::Live()) stream->Hide();
    if (giftEffect) giftEffect->Clean();
    CancelGiftEffect();
    StopRoutines();
    ClearStageTimers();
    CloseChoice();
    if (LiveManager::Instance()->isShowEffect)
        if (LiveEffect* effect = LiveEffect::Live()) effect->Hide();
    eng::Handle<LiveMain> self = this;
    Across("no curtain", [self] {
        LoadingPanel::Ins()->SetAniShow(
            [self] {
                if (LiveMain* s = self.get()) s->Hide();
            },
            [] { Nav::MainPanelSetShow(); });
    });
}

void LiveMain::Hide() {
    LiveManager* live = LiveManager::Instance();
    // Asked before live->Clean(), as the flag belongs to the manager that is cleaned.
    if (live->isShowEffect)
        if (LiveEffect* effect = LiveEffect::Live()) effect->Hide();
    StopRoutines();
    live->Clean();
    ClearStageTimers();
    CloseChoice();
    // True if the stage goes during the choice or the closing view. The timer or routine that
    // would have lifted the block has just been stopped, so without this the next screen would get
    // no input.
    if (blocking_) {
        Blocker(false);
        blocking_ = false;
    }
    UiScreen<LiveMain>::Hide();
}

// --- the end of the race -------------------------------------------------------------------

bool LiveMain::LeftWins() {
    // The left side wins if it was backed and the player won, or if the right was backed and the
    // player lost: choice 2 with a loss gives true, choice 2 with a win gives false.
    const LiveManager* live = LiveManager::Instance();
    return (live->liveChoose == 1 && live->isPlayerWin) ||
           (live->liveChoose == 2 && !live->isPlayerWin);
}

void LiveMain::EndRace() {
    // Called early (by a test or a clip), the round stops here: its ticks would undo the slide.
    if (roundRoutine) StopRoutine(*roundRoutine);
    roundRoutine.reset();
    SetChildActive("up/backBtn", false);
    SetChildActive(kMarker, false);
    if (giftEffect) giftEffect->Clean();
    // Cancelled before FreeHeldBanner, since a banner waiting for this effect now has to close by
    // time.
    CancelGiftEffect();
    FreeHeldBanner();
    race.raceOver = true;
    // Blocked until the closing clip is over; ShowEndRoutine lifts it so that the skip button can
    // be pressed.
    Blocker(true);
    blocking_ = true;
    ShowWinner(kWinnerSlide);
    if (eng::GameObject* loading = Child(kLoading)) {
        loading->SetActive(true);
        SetChildActive(kSkip, false);
        if (auto* animator = loading->GetComponent<eng::Animator>()) {
            // Switched on here after Init turned it off. The clip's LoadingEnd event is what
            // carries the show on to ShowEndRoutine.
            animator->SetEnabled(true);
            animator->Play("LiveMainLoading");
        }
    }
    SetPanelAni("LiveMainLoading2");
}

void LiveMain::ShowWinner(float seconds) {
    const bool leftWins = LeftWins();
    const float W = PanelWidth();
    eng::Transform* winner = TransformAt(*this, leftWins ? kLeftPanel : kRightPanel);
    eng::Transform* loser = TransformAt(*this, leftWins ? kRightPanel : kLeftPanel);
    // The loser leaves on its own side, 200 beyond a full screen width. With W 1080 a losing right
    // panel goes to 1280, a losing left one to -1280, while the winner takes the middle at 0.
    const float away = leftWins ? W + 200 : -(W + 200);
    if (winner) {
        // The bar's last refresh may still be moving the panel; two tweens on the same x would
        // fight each other.
        KillTweens(winner);
        eng::Tweens::MoveLocalX(winner, 0, seconds).SetEase(eng::Ease::OutCubic);
    }
    if (loser) {
        KillTweens(loser);
        eng::Tweens::MoveLocalX(loser, away, seconds).SetEase(eng::Ease::OutCubic);
    }
    SetChildActive(leftWins ? "up/headBan2" : "up/headBan", false);
    if (effectPanel) effectPanel->SetWinnerSize(leftWins, seconds);
    SlideBackgroundsToWinner(leftWins, seconds);
}

// The backgrounds follow the dolls with the same targets, time and easing, so each picture stays
// with its side: "bg" with the left, "bg_1" with the right.
void LiveMain::SlideBackgroundsToWinner(bool leftWins, float seconds) {
    const float W = PanelWidth();
    eng::Transform* winner = TransformAt(*this, leftWins ? "bg" : "bg_1");
    eng::Transform* loser = TransformAt(*this, leftWins ? "bg_1" : "bg");
    if (winner) {
        KillTweens(winner);
        eng::Tweens::MoveLocalX(winner, 0, seconds).SetEase(eng::Ease::OutCubic);
    }
    if (loser) {
        KillTweens(loser);
        eng::Tweens::MoveLocalX(loser, leftWins ? W + 200 : -(W + 200), seconds)
            .SetEase(eng::Ease::OutCubic);
    }
}

void LiveMain::LoadingEnd() {
    // The event can come more than once, through the relay or the registered call. While the wait
    // runs endRoutine_ is set, and once it is over liveEndOpened_ is, so the wait starts a single
    // time.
    if (endRoutine_ || liveEndOpened_) return;
    endRoutine_ = StartRoutine(ShowEndRoutine());
}

eng::Routine LiveMain::ShowEndRoutine() {
    Blocker(false);
    blocking_ = false;
    if (npcRoutine_) StopRoutine(*npcRoutine_);
    npcRoutine_.reset();
    SetChildActive("down", false);
    SetChildActive(kLoading, true);
    SetChildActive(kSkip, true);
    // The skip button may open the result during this wait. OpenLiveEnd then stops this routine,
    // and the lines below do not run.
    co_await eng::WaitSeconds{kEndWait};
    endRoutine_.reset();  // the routine ends here; it must not stop itself
    OpenLiveEnd();
}

void LiveMain::OpenLiveEnd() {
    // Both the skip button and the end of the wait lead here; the first one opens the result and
    // the other is ignored.
    if (liveEndOpened_) return;
    liveEndOpened_ = true;
    if (SpeakToast* stream = SpeakToast::Live()) stream->Hide();
    StopRoutines();
    SetChildActive(kSkip, false);
    DollManager* dolls = DollManager::Instance();
    dolls->PlayAnimationIdle(leftDoll.get());
    dolls->PlayAnimationIdle(rightDoll.get());
    const int themeId = race.themeId;
    Across("no result", [themeId] { LiveEnd::Ins()->SetShow(0, themeId); });
}

// --- what the stage shows ------------------------------------------------------------------

void LiveMain::CreateDolls() {
    const liveThemeExcelItem* row = race.themeRow;
    if (!row) return;
    const auto* people = GlobalExcelData::peopleData.get();
    for (int i = 0; i < 2; ++i) {
        eng::Transform* panel = TransformAt(*this, i == 0 ? kLeftPanel : kRightPanel);
        if (!panel) continue;
        std::shared_ptr<DollView>& doll = i == 0 ? leftDoll : rightDoll;
        // Created before the outfit is looked up, so a missing People row leaves an undressed doll
        // on the stage, and the other side is still made.
        doll = DollManager::Instance()->CreateDollDress(panel, true);
        // The cell holds one id for each side, left first: from "101#102" the left doll takes row
        // 101 and the right one 102.
        const std::string idText = Part(row->outfitItem, static_cast<size_t>(i));
        const int peopleId = StringUtility::StringToInt(idText);
        const auto* person = people ? people->GetPeopleExcelItem(peopleId) : nullptr;
        if (!person) {
            eng::Log::Error(
                eng::Format("[LiveMain] no People row {0} for show {1}", idText, race.themeId));
            continue;
        }
        DressRoleData outfit;
        outfit.InitData(person->InitialDressUp);
        if (doll) doll->WearOnForDress(outfit.dressData());
    }
}

void LiveMain::RefreshView() {
    const liveThemeExcelItem* row = race.themeRow;
    if (!row) return;
    DollManager* dolls = DollManager::Instance();
    dolls->PlayAnimationWithIdle(leftDoll.get(), "dazhaohu");
    dolls->PlayAnimationWithIdle(rightDoll.get(), "dazhaohu");
    for (int i = 0; i < 2; ++i) {
        const std::string path =
            std::string(AssetsPath::PhotoPath) + Part(row->bgPic, static_cast<size_t>(i));
        auto* image = At<eng::Image>(i == 0 ? "bg" : "bg_1");
        // When the picture does not load, the image keeps the sprite it had.
        if (auto sprite = EaseUse::LoadSpriteJpg(path)) {
            if (image) image->SetSprite(sprite);
        } else {
            eng::Log::Error("[LiveMain] no stage background " + path);
        }
        // Forgets the resting x, so the first bar refresh of this show records it again.
        bgX_[i].reset();
    }
    const LiveManager* live = LiveManager::Instance();
    if (leftHead) leftHead->SetItem(live->HeadIconId, live->HeadName);
    if (rightHead) rightHead->SetItem(live->HeadIconId2, live->HeadName2);
    SetText(At<eng::Text>("up/headBan/heart/Text"), Part(row->fansAmount, 0));
    SetText(At<eng::Text>("up/headBan/eyes/Text"), Part(row->ViewerAmount, 0));
    SetText(At<eng::Text>("up/headBan2/heart/Text"), Part(row->fansAmount, 1));
    SetText(At<eng::Text>("up/headBan2/eyes/Text"), Part(row->ViewerAmount, 1));
    // The name cell has two entries that are shown in different places: the second goes to the
    // title, the first to the speech bubble. Both are translated first.
    SetText(At<eng::Text>("up/title/title (1)/Text2"),
            eng::Localization::Translate(Part(row->themeName, 1)));
    SetText(At<eng::Text>("middle/dialogItem/Text"),
            eng::Localization::Translate(Part(row->themeName, 0)));

    // Rebuilt from nothing, so a second refresh does not leave two items for one button.
    giftItems.clear();
    if (eng::GameObject* bar = Child(kGiftPanel)) {
        eng::Transform* t = bar->transform();
        eng::Handle<LiveMain> self = this;
        for (int i = 0; i < t->childCount(); ++i) {
            // The bar's first child is gift 1; id 0 belongs to the likes, which have a button of
            // their own. The order of the children therefore decides which gift a button sends.
            const int id = i + 1;
            giftItems.push_back(std::make_unique<LiveGiftItem>(t->GetChild(i)->gameObject(), id,
                                                               LiveParams::GiftValue(id),
                                                               [self](int gift, int value) {
                                                                   if (LiveMain* s = self.get())
                                                                       s->GiftClick(gift, value);
                                                               }));
        }
    }
    UpdateGiftBarVisibility();
}

float LiveMain::PanelWidth() {
    UiManager* manager = UiManager::_instance.get();
    const float w = manager ? manager->panelSize.x : 0.f;
    // Without a manager or with a width not yet known, 1080 stands in, so the callers do not work
    // with a zero width.
    return w > 0 ? w : 1080.f;
}

int LiveMain::LeftScore() const {
    // The race counts for player and rival, the screen shows left and right. Backing the right
    // side swaps the two, here and in RightScore.
    return LiveManager::Instance()->liveChoose != 2 ? race.playerScore : race.rivalScore;
}

int LiveMain::RightScore() const {
    return LiveManager::Instance()->liveChoose != 2 ? race.rivalScore : race.playerScore;
}

float LiveMain::RightShare() const {
    const float l = static_cast<float>(LeftScore());
    const float r = static_cast<float>(RightScore());
    // With 30 on the left and 10 on the right this is 0.25. While the sum is 0 the bar stands in
    // the middle, which also avoids dividing by zero.
    return l + r > 0 ? r / (l + r) : 0.5f;
}

int LiveMain::ShownNumber(const eng::Text* text) {
    if (!text) return 0;
    const std::string& s = text->text();
    if (s.empty()) return 0;
    size_t used = 0;
    try {
        const long long v = std::stoll(s, &used);
        // The whole text must be a number: "12s" counts as 0. Text that is no number or too long
        // for 64 bits throws and gives 0 as well, and larger values than int holds are clamped.
        if (used != s.size()) return 0;
        return static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
    } catch (...) {
        return 0;
    }
}

void LiveMain::SetScoreTexts(int left, int right) {
    SetText(leftText_.get(), std::to_string(left));
    SetText(rightText_.get(), std::to_string(right));
}

void LiveMain::RefreshScoreBar() {
    // Texts roll in ten steps.
    textTween_.Kill();
    // Starts from the numbers on screen and not from the last scores, so a refresh in the middle
    // of a roll carries on from where the texts stand, without a jump.
    const int startL = ShownNumber(leftText_.get()), startR = ShownNumber(rightText_.get());
    const int endL = LeftScore(), endR = RightScore();
    if (startL == endL && startR == endR) {
        SetScoreTexts(endL, endR);
    } else {
        eng::Handle<LiveMain> self = this;
        textTween_ =
            eng::Tweens::Value<float>(
                0.f, 1.f, kBar,
                [self, startL, startR, endL, endR](float t) {
                    LiveMain* s = self.get();
                    if (!s) return;
                    // Rounded up and held between 1 and 10: at t 0.25 the step is 3, so a roll
                    // from 0 to 50 shows 15. Step 10 gives the exact end value.
                    const int step = std::clamp(static_cast<int>(std::ceil(10 * t)), 1, 10);
                    auto at = [step](int from, int to) {
                        return static_cast<int>(from +
                                                (static_cast<long long>(to) - from) * step / 10);
                    };
                    s->SetScoreTexts(at(startL, endL), at(startR, endR));
                },
                this)
                .SetEase(eng::Ease::Linear);
    }

    const float rightShare = RightShare();
    if (auto* fill = At<eng::Image>("up/sliderBan/slider2")) {
        fillTween_.Kill();
        fillTween_ = eng::Tweens::FillAmount(fill, rightShare, kBar).SetEase(eng::Ease::Linear);
    }
    const float W = PanelWidth();
    // The divider's x, measured from the middle: with W 1080, a right share of 0.5 gives 0 and one
    // of 0.25 gives 270, so the left part grows as the left leads.
    const float dividerX = W * 0.5f - rightShare * W;
    eng::Transform* divider = TransformAt(*this, "up/sliderBan/zhou");
    for (const char* path : {"up/sliderBan/zhou", "up/sliderBan/zhou2"}) {
        if (eng::Transform* t = TransformAt(*this, path)) {
            KillTweens(t);
            eng::Tweens::MoveLocalX(t, dividerX, kBar).SetEase(eng::Ease::Linear);
        }
    }
    MoveBackgroundsWithBar(dividerX);
    MoveDollsWithBar(dividerX);
    if (effectPanel) {
        // Above 0 when the left leads, below 0 when the right does. It must come before
        // PlayScoreAction, which reads the CurrentType of the same panel.
        effectPanel->SetType(0.5f - rightShare);
        PlayScoreAction();
        float worldX = dividerX;
        if (divider && divider->parent()) {
            const eng::Vec3 p = divider->localPosition();
            // Works out where the divider will end, because its tween has only begun and its
            // present position is still the old one. The line can then travel to the same place in
            // the same time.
            worldX = divider->parent()->TransformPoint(eng::Vec2{dividerX, p.y}).x;
        }
        effectPanel->UpdateLine(worldX, kBar);
        effectPanel->UpdateSize(rightShare, kBar);
    }
}

void LiveMain::MoveBackgroundsWithBar(float dividerX) {
    for (int i = 0; i < 2; ++i) {
        eng::Transform* bg = TransformAt(*this, i == 0 ? "bg" : "bg_1");
        if (!bg) continue;
        // The resting x is recorded at the first refresh after RefreshView. Later targets are this
        // value plus the divider's, so the shifts do not add up.
        if (!bgX_[i]) bgX_[i] = bg->localPosition().x;
        KillTweens(bg);
        // Whole pixels only: a background off the pixel grid is resampled every frame of
        // the bar's roll. Both halves round alike, so their edges still meet.
        eng::Tweens::To([bg] { return static_cast<int>(std::lround(bg->localPosition().x)); },
                        [bg](int x) {
                            eng::Vec3 p = bg->localPosition();
                            p.x = static_cast<float>(x);
                            bg->SetLocalPosition(p);
                        },
                        static_cast<int>(std::lround(*bgX_[i] + dividerX)), kBar, bg)
            .SetEase(eng::Ease::Linear);
    }
}

void LiveMain::MoveDollsWithBar(float dividerX) {
    const float W = PanelWidth();
    // Begins with the rest positions, so a panel that is missing counts as not moved when the
    // marker is placed.
    float newX[2] = {panelX_[0], panelX_[1]};
    for (int i = 0; i < 2; ++i) {
        auto* panel = FindAt<eng::RectTransform>(i == 0 ? kLeftPanel : kRightPanel);
        if (!panel) continue;
        KillTweens(panel);
        newX[i] = ClampDollX(panel, panelX_[i] + dividerX, i == 0, dividerX, W);
        eng::Tweens::MoveLocalX(panel, newX[i], kBar).SetEase(eng::Ease::Linear);
    }
    eng::GameObject* marker = Find(kMarker);
    if (marker && marker->activeSelf()) {
        const int backed = LiveManager::Instance()->liveChoose != 2 ? 0 : 1;
        KillTweens(marker->transform());
        // The marker moves by as much as the backed panel does after clamping: a panel going from
        // -270 to -200 takes it 70 to the right of markerX_. Using the bare divider x would part
        // the two at the limits.
        eng::Tweens::MoveLocalX(marker->transform(), newX[backed] - panelX_[backed] + markerX_,
                                kBar)
            .SetEase(eng::Ease::Linear);
    }
}

float LiveMain::ClampDollX(const eng::RectTransform* panel, float wanted, bool isLeft,
                           float dividerX, float W) {
    if (!panel) return wanted;
    const float w = panel->rect().width;
    // Without a width no limits can be worked out, so the wish is passed on unchanged; written
    // this way the test catches NaN too.
    if (!(w > 0)) return wanted;
    const float p = panel->pivot().x;
    float low, high;
    if (isLeft) {
        // The left doll stays between the screen's left edge and the divider. With W 1080, a panel
        // 500 wide, pivot 0.5 and the divider at 0, its x may run from -290 to -250.
        low = -W / 2 + p * w;
        high = std::min(W / 2, dividerX) - (1 - p) * w;
    } else {
        low = std::max(-W / 2, dividerX) + p * w;
        high = W / 2 - (1 - p) * w;
    }
    // The half has become narrower than the panel, and std::clamp must not be called with crossed
    // limits. The divider's limit wins, so the doll slides off the screen's outer edge and not
    // into the other half: with the divider at -200 the example gives -450.
    if (low > high) return isLeft ? high : low;
    return std::clamp(wanted, low, high);
}

void LiveMain::PlayScoreAction() {
    if (!effectPanel) return;
    DollManager* dolls = DollManager::Instance();
    // The two dolls get opposite animations by the panel's type; with a type other than these two
    // they keep what they are playing. The change waits for the current animation, so frequent
    // refreshes do not cut it off.
    if (effectPanel->CurrentType == EffectPanel::kLeft) {
        dolls->PlayAnimationWithIdleAfterCurrent(leftDoll.get(), "xingfeng");
        dolls->PlayAnimationWithIdleAfterCurrent(rightDoll.get(), "shibai");
    } else if (effectPanel->CurrentType == EffectPanel::kRight) {
        dolls->PlayAnimationWithIdleAfterCurrent(leftDoll.get(), "shibai");
        dolls->PlayAnimationWithIdleAfterCurrent(rightDoll.get(), "xingfeng");
    }
}

eng::Transform* LiveMain::BackedPanel() const {
    const bool left = LiveManager::Instance()->liveChoose != 2;
    return TransformAt(*this, left ? kLeftPanel : kRightPanel);
}

void LiveMain::PlayTitleSound() {
    MusicManager::Instance()->PlaySound("title");
}

void LiveMain::OnLoadingDress() {
    const auto* globals = GlobalExcelData::globalExcelData.get();
    const std::string names = globals ? globals->GetParam1("liveShow") : std::string();
    // The names are joined by '_' in one cell, and one is picked for both dolls, so they dance the
    // same dance.
    const auto parts = StringUtility::Split(names, '_');
    // The text itself is tested too, since splitting an empty one may still give a single empty
    // part.
    if (parts.empty() || names.empty()) {
        eng::Log::Error("[LiveMain] Globals \"liveShow\" names no dance");
        return;
    }
    eng::World* world = eng::World::Current();
    // Without a world there is no random source, and the first name is taken.
    const int pick = world ? world->random().Range(0, static_cast<int>(parts.size())) : 0;
    const std::string name(parts[static_cast<size_t>(pick)]);
    DollManager* dolls = DollManager::Instance();
    dolls->PlayAnimationOnceLoop(leftDoll.get(), name);
    dolls->PlayAnimationOnceLoop(rightDoll.get(), name);
}

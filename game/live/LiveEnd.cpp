/*
 * Settles a finished live show, presents the result and pays the diamonds out. SetShow settles
 * through LiveEndResult and chooses texts, animation and buttons from that result. Either button
 * claims and sends the coins flying; once they land, the record is saved, an ad call is made and a
 * loading screen covers the change to the home screen or the next show. Two flags guard the money:
 * settled_ lets a show be settled once, and claimed_ lets only one of the two buttons pay.
 */
#include "game/live/LiveEnd.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/audio/MusicManager.h"
#include "game/data/CommonData.h"
#include "game/data/CurrencyData.h"
#include "game/data/PersistentDataManager.h"
#include "game/events/EventCenter.h"
#include "game/fly/ClickPar.h"
#include "game/live/LiveLinks.h"
#include "game/live/LiveMain.h"
#include "game/live/LiveManager.h"
#include "game/nav/Nav.h"
#include "game/overlays/LoadingPanel.h"
#include "game/resources/ResourcesTools.h"
#include "game/services/AnalyticsController.h"
#include "game/toolbox/Tools.h"

namespace {

constexpr const char* kBan = "middle/ban";
constexpr const char* kBonusItem = "middle/giftItemDiamond";
constexpr const char* kBonusLine = "middle/tips1/Text3";
constexpr const char* kRewardBtn = "down/rewardBtn";
constexpr const char* kNextBtn = "down/nextBtn";

void SetNoMask(bool on) {
    if (UiManager* manager = UiManager::_instance.get()) manager->SwitchNoMask(on, 0);
}

}  // namespace

void LiveEnd::Init(eng::GameObject* root) {
    UiBase::Init(root);
    eng::GameObject* counter = Child("up/Diamond");
    diamondItem = std::make_unique<CoinItem>(counter ? counter->transform() : nullptr);
    diamondItem->SetItem(CoinItem::kDiamond, false, -1);
    if (auto* up = At<eng::RectTransform>("up")) Tools::Instance()->SetResolution(up);
    // Written by nobody: the label stays as the template has it.
    At<eng::Text>("middle/tips1/Text2");

    OnClick(kRewardBtn, &LiveEnd::SendGiftRewards);
    OnClick(kNextBtn, &LiveEnd::OnNextBtnClick);
    // Coins change the balance while this screen is open, and the event keeps the counter in step
    // with it.
    Listen(FunctionType::UpdateDiamond, &LiveEnd::RefreshDiamond);
}

void LiveEnd::RefreshDiamond() {
    if (diamondItem) diamondItem->SetItem(CoinItem::kDiamond, false, -1);
}

// --- the result --------------------------------------------------------------------------

void LiveEnd::SetShow(float /*unused*/, int themeId) {
    if (settled_) {
        // A show settles once: a second opening pays and counts nothing again.
        eng::Log::Warning("[LiveEnd] the result is already shown; the second opening is ignored");
        return;
    }
    Show();
    // Switched off again in OnBonusPanelShown or OnPlainPanelShown. A new way through this method
    // needs one of them too, or the switch stays on.
    SetNoMask(true);
    // Everything below reads this result, so it has to be settled before any text, button or
    // animation is chosen.
    result = LiveEndResult::Settle(themeId);
    settled_ = true;

    // The tutorial's first show offers only the reward button, where the template puts it.
    if (result.showNextButton) {
        // With two buttons on offer the reward button moves from its template place to a fixed
        // position. The anchored position exists only on a RectTransform, hence the cast.
        if (eng::GameObject* reward = Child(kRewardBtn))
            if (auto* rect = dynamic_cast<eng::RectTransform*>(reward->transform()))
                rect->SetAnchoredPosition({kRewardBtnX, kRewardBtnY});
        SetChildActive(kNextBtn, true);
    } else {
        SetChildActive(kNextBtn, false);
    }

    SetChildActive("middle/win", result.win);
    SetChildActive("middle/lose", !result.win);
    SetChildActive("glow_up", result.win);
    SetChildActive("caidai", result.win);
    ShowGiftList();

    MusicManager::Instance()->PlaySound(result.win ? "level_WIN" : "level_LOSE");
    // The loss animation is used only for a loss with gifts to list. A loss without gifts shares
    // the animation of a win, and just the objects switched above tell the two apart.
    SetPanelAni(!result.win && result.giftsShown ? kLossWithGiftsAni : kWinAni);

    if (result.giftsShown) {
        if (auto* text = At<eng::Text>(std::string(kBonusItem) + "/Text"))
            text->SetText(std::to_string(result.roundedBonus));
        SetChildActive(kBonusLine, true);
        InitCall(Guard(&LiveEnd::OnBonusPanelShown));
    } else {
        SetChildActive(kBonusLine, false);
        InitCall(Guard(&LiveEnd::OnPlainPanelShown));
    }
    // The gift list and the hint text exclude each other: one of them is on, depending on whether
    // there are gifts to show.
    SetChildActive(kBan, result.giftsShown);
    SetChildActive("middle/hintText", !result.giftsShown);
}

void LiveEnd::ShowGiftList() {
    // "giftItem1" counts the likes, "giftItem2" to "giftItem5" gifts 1 to 4.
    for (int id = 0; id < LiveEndResult::kGiftCount; ++id) {
        // Ids start at 0 and the object names at 1, so the likes, id 0, go to
        // "middle/ban/giftItem1/Text".
        const std::string path = std::string(kBan) + "/giftItem" + std::to_string(id + 1) + "/Text";
        if (auto* text = At<eng::Text>(path))
            text->SetText(std::to_string(result.giftCounts[static_cast<size_t>(id)]));
    }
    if (auto* text = At<eng::Text>("middle/reward/diamond/Text"))
        text->SetText(std::to_string(result.baseDiamonds));
    if (auto* text = At<eng::Text>("middle/reward/likes/Text"))
        text->SetText("+" + std::to_string(result.baseLikes));
}

void LiveEnd::OnBonusPanelShown() {
    LiveLinks::ContinueGuide(11, 0);
    SetNoMask(false);
    SetChildActive(kBonusItem, true);
    MusicManager::Instance()->PlaySound("diamondSwitch");
}

void LiveEnd::OnPlainPanelShown() {
    SetNoMask(false);
    SetChildActive(kBonusItem, false);
    LiveLinks::ContinueGuide(11, 0);
}

// --- the panel animations' calls ---------------------------------------------------------

bool LiveEnd::OnAnimationEvent(const eng::AnimEvent& event) {
    // These strings are the event names sent by the animations, so they have to stay as they are
    // even if a method is renamed. An unknown name returns false, which reports the event as not
    // handled.
    if (event.function == "PlayDiamondSound") {
        PlayDiamondSound();
    } else if (event.function == "ScoreHide") {
        ScoreHide();
    } else if (event.function == "PlayGiftItemAni") {
        PlayGiftItemAni();
    } else {
        return false;
    }
    return true;
}

void LiveEnd::PlayDiamondSound() {
    MusicManager::Instance()->PlaySound("diamondUp");
}

void LiveEnd::ScoreHide() {
    SetChildActive(kBonusLine, false);
}

void LiveEnd::PlayGiftItemAni() {
    eng::GameObject* ban = Child(kBan);
    if (!ban) return;
    eng::Transform* list = ban->transform();
    for (int i = 0; i < list->childCount(); ++i) {
        eng::Transform* item = list->GetChild(i);
        // Each item gets its own sequence, so all of them swell at the same time; within one, the
        // return to scale 1 waits for the growth to end.
        eng::Tweens::NewSequence()
            .Append(eng::Tweens::Scale(item, kGiftItemScale, kGiftItemSeconds))
            .Append(eng::Tweens::Scale(item, 1.f, kGiftItemSeconds));
    }
}

// --- the claims --------------------------------------------------------------------------

void LiveEnd::Fly(const std::string& from, std::function<void()> landed) {
    eng::GameObject* start = Child(from);
    eng::GameObject* target =
        diamondItem && diamondItem->_obj ? diamondItem->Child("icon") : nullptr;
    // A missing start object gives the origin, and a missing counter icon makes the coins land
    // where they started. The payout goes ahead in both cases.
    const eng::Vec3 a = start ? start->transform()->position() : eng::Vec3{};
    const eng::Vec3 b = target ? target->transform()->position() : a;
    if (ClickPar* par = ClickPar::Ins()) {
        // The fly-in layer takes over the crediting along with the callback. The callback is moved
        // only in this branch, which returns, so the fallback below still has it.
        par->ShowCoinAni(0, a, b, result.totalDiamonds, std::move(landed), kCoinTag);
        return;
    }
    eng::Log::Error("[LiveEnd] no fly-in layer; the diamonds are credited at once");
    // Credited here only when there is no layer to do it; adding the amount on the other path as
    // well would pay it twice.
    CurrencyData::Instance()->Add(CurrencyType::Diamond, result.totalDiamonds);
    if (landed) landed();
}

void LiveEnd::AfterLastCoin() {
    PersistentDataManager::Instance()->Save();
    // Reported after the credit, so the balance sent along already includes these diamonds.
    AnalyticsController::Analyticsitem_get("gem", "live", 1, result.totalDiamonds,
                                           CurrencyData::Instance()->Diamond());
}

void LiveEnd::SendGiftRewards() {
    // Both buttons share this check, so a quick tap on one after the other cannot claim twice. The
    // mark is set before the coins start, not when they land.
    if (claimed_ || !settled_) return;
    claimed_ = true;
    result.ClaimHome();
    SetChildActive(kRewardBtn, false);
    SetChildActive(kNextBtn, false);
    // The flight can outlast the screen, so the callback holds a handle and asks it again on
    // landing.
    eng::Handle<LiveEnd> self = this;
    Fly(kRewardBtn, [self] {
        // The coins are credited: saved even if the screen has gone meanwhile.
        if (LiveEnd* screen = self.get()) {
            screen->AfterLastCoin();
        } else {
            PersistentDataManager::Instance()->Save();
        }
        // Set only on the way home; the way to the next show leaves it alone.
        ResourcesTools::Instance()->isInMain = true;
        AdsController::PlayNullInsertAd("liveComplete", "live");
        CommonData::Instance()->AddEntranceIndex();
        // Closing and opening are two separate calls here: the result and the stage go first, then
        // the home screen comes up.
        LoadingPanel::Ins()->SetAniShow(&LiveEnd::CloseShow, [] { Nav::MainPanelSetShow(); });
    });
}

void LiveEnd::OnNextBtnClick() {
    if (claimed_ || !settled_) return;
    claimed_ = true;
    result.ClaimNext();
    SetChildActive(kRewardBtn, false);
    SetChildActive(kNextBtn, false);
    eng::Handle<LiveEnd> self = this;
    Fly(kNextBtn, [self] {
        if (LiveEnd* screen = self.get()) {
            screen->AfterLastCoin();
        } else {
            PersistentDataManager::Instance()->Save();
        }
        AdsController::PlayNullInsertAd("liveComplete", "live");
        // One callback does both jobs in a fixed order: the old stage has to be closed before the
        // next show is opened on LiveMain.
        LoadingPanel::Ins()->SetShow(
            [] {
                CloseShow();
                OpenNextShow();
            },
            {});
    });
}

void LiveEnd::CloseShow() {
    // The result first: it empties the gift counts before the stage clears the session.
    if (LiveEnd* screen = LiveEnd::Live()) screen->Hide();
    if (LiveMain* stage = LiveMain::Live()) stage->Hide();
}

void LiveEnd::OpenNextShow() {
    // Read only now, after the claim and the save, so the show that opens is the one the record
    // names at this moment.
    const int show = PersistentDataManager::Instance()->Data().liveStageId;
    try {
        // Building the stage and loading the show both lie inside the try, so a UiLoadError from
        // either leads home. Other exceptions pass through.
        LiveMain::Ins()->LoadEffect(show);
    } catch (const UiLoadError& e) {
        // Without a stage the player would face the bare layer: home instead.
        eng::Log::Error("[LiveEnd] show " + std::to_string(show) + " cannot open: " + e.what());
        Nav::MainPanelSetShow();
    }
}

void LiveEnd::Hide() {
    // The loop takes references, so the manager's own counters are set to zero. They outlive this
    // screen, and gifts of this show would otherwise still be counted there.
    for (int& count : LiveManager::Instance()->giftList) count = 0;
    UiScreen<LiveEnd>::Hide();
}

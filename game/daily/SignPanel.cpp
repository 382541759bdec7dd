/*
 * Drives the sign-in popup: every opening brings the daily data up to date, then builds the
 * calendar, the reward cards and the task rows anew from it. A card's buttons ask
 * SignInDataManager to take the day, and only a yes leads to the grant, the save and a redraw. The
 * make-up path waits on an advert, so it finds its card again through the live panel, or grants
 * without one.
 */
#include "game/daily/SignPanel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/daily/DailyPopup.h"
#include "game/data/CommonData.h"
#include "game/data/PersistentDataManager.h"
#include "game/data/SignInDataManager.h"
#include "game/dress/DressManager.h"
#include "game/events/EventCenter.h"
#include "game/resources/EaseUse.h"
#include "game/reward/RewardPanel.h"
#include "game/tables/GlobalExcelData.h"

void SignPanel::SignItem::Init(eng::GameObject* root) {
    UiItemBase::Init(root);
    OnClick("btn", &SignItem::ClaimSignDay);
    OnClick("videoBtn", &SignItem::OnVideoBtnClick);
}

// At most one of the three marks shows; in any other state all three are hidden.
void SignPanel::SignItem::Refresh() {
    const SignInState state = SignInDataManager::Instance()->GetDayState(day_);
    SetChildActive("btn", state == SignInState::PendingClaim);
    SetChildActive("videoBtn", state == SignInState::MakeUp);
    SetChildActive("check", state == SignInState::Claimed);
    // A piece without a dress row keeps the template's picture.
    const auto& dressup = GlobalExcelData::dressupData;
    const auto& slots = GlobalExcelData::slotData;
    const auto* row = dressup ? dressup->GetDressUpExcelItem(dressId_) : nullptr;
    const auto* slot = row && slots ? slots->GetSlotExcelItem(row->SlotID) : nullptr;
    if (!slot) return;
    // Pictures are filed by slot and then by id: piece 12 in a slot named Hair loads Hair/12 under
    // DressPath.
    const std::string sprite =
        std::string(AssetsPath::DressPath) + slot->SlotName + "/" + std::to_string(dressId_);
    auto* image = At<eng::Image>("spr");
    if (!image) return;
    if (auto loaded = EaseUse::LoadSprite(sprite))
        image->SetSprite(loaded);
    else
        eng::Log::Warning("SignPanel: no sprite " + sprite);
}

// Runs only after the data manager accepted the day, as nothing here guards against a second
// grant. A card without a piece (id 0 or less) shows no reward, but the save still runs to keep
// the day just taken.
void SignPanel::SignItem::Grant() {
    if (dressId_ > 0) {
        DressManager::Instance()->AddUnlockDress(dressId_, true);
        RewardPanel::Ins()->SetShow(
            3, CommonData::PopupArgs{{std::vector<int>{RewardPanel::kDressKind},
                                      std::vector<int>{dressId_}, std::string(TaskItem::kSource)}});
    }
    PersistentDataManager::Instance()->Save();
}

void SignPanel::SignItem::ClaimSignDay() {
    if (!SignInDataManager::Instance()->DoClaimReward(day_)) return;
    Grant();
    Refresh();
    EventCenter::Broadcast(FunctionType::UpdateRedDot);
}

void SignPanel::SignItem::OnVideoBtnClick() {
    // Values are captured instead of this, because the cards are destroyed when the popup is
    // opened again, possibly before the advert ends.
    eng::Handle<eng::GameObject> root = _obj;
    const int day = day_;
    const int dressId = dressId_;
    AdsController::PlayRewardAd(
        [root, day, dressId] {
            // The advert may end after the popup closed: the make-up still counts.
            if (SignPanel* panel = SignPanel::Live()) {
                // Two expired handles would both give null and compare equal, hence the extra test
                // on root. The return keeps the detached path below from trying the same day
                // again.
                for (auto& card : panel->signItems)
                    if (card->_obj.get() == root.get() && root.get()) {
                        card->MakeUpSignDay();
                        return;
                    }
            }
            // This temporary card has no view, since Init is not called on it; only Grant may be
            // used, not Refresh.
            SignItem detached(day, dressId);
            if (SignInDataManager::Instance()->DoMakeUpSign(day)) detached.Grant();
        },
        kAdPlace, kAdPlace);
}

void SignPanel::SignItem::MakeUpSignDay() {
    if (!SignInDataManager::Instance()->DoMakeUpSign(day_)) return;
    Grant();
    Refresh();
}

void SignPanel::Init(eng::GameObject* root) {
    UiBase::Init(root);
    OnClick("closeBtn", &SignPanel::OnCloseBtnClick);
    OnClick("taskPanel/rewardBan/check", &SignPanel::ClaimDailyRewards);
}

void SignPanel::SetShow() {
    DailyPopup::Open(*this);
    SignInDataManager* model = SignInDataManager::Instance();
    // The index counts from 0 and today is included: index 3 in a ten-day cycle fills 4 / 10 =
    // 0.4. The cast keeps the division from truncating to 0.
    if (auto* bar = At<eng::Image>("signBan/slider"))
        bar->SetFillAmount(static_cast<float>(model->GetCurrentDayIndexInCycle() + 1) /
                           SignInDataManager::kCycleDays);
    if (auto* countdown = At<eng::Text>("timeBan/Text"))
        countdown->SetText(model->GetCountdownText());
    signItems.clear();
    if (eng::GameObject* cards = Child("signPanel")) {
        eng::Transform* t = cards->transform();
        // The smaller count wins: a layout with fewer children gets fewer cards, and children
        // beyond kCards are left alone.
        const int n = std::min(kCards, t->childCount());
        for (int i = 0; i < n; ++i) {
            auto card = std::make_unique<SignItem>(SignInDataManager::kRewardDays[i],
                                                   SignInDataManager::GetRewardDressId(i));
            card->Init(t->GetChild(i)->gameObject());
            card->Refresh();
            signItems.push_back(std::move(card));
        }
    }
    taskItems = DailyPopup::MakeTaskRows(*this, [] {
        if (SignPanel* panel = SignPanel::Live()) panel->Hide();
    });
    RefreshTasks();
}

void SignPanel::RefreshTasks() {
    TaskItem::RefreshBonus(*this);
}

void SignPanel::ClaimDailyRewards() {
    TaskItem::ClaimBonus();
    RefreshTasks();
}

void SignPanel::OnCloseBtnClick() {
    Hide();
}

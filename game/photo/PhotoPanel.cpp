/*
 * Shows a finished photo for saving or sharing, or first lets the player crop one from the screen
 * area under a cut frame. One SetShow overload takes a ready texture and record; the other opens
 * the cut view, where CaptureCutRect crops asynchronously. Both routes meet in ShowPhoto, which
 * stores the texture that the save button later writes out. Hide drops that texture and fires the
 * hidden callback.
 */
#include "game/photo/PhotoPanel.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/MusicManager.h"
#include "game/dress/DressManager.h"
#include "game/photo/PhotoCapture.h"
#include "game/photo/PhotoLinks.h"
#include "game/services/AnalyticsController.h"
#include "game/toolbox/Tools.h"
#include "game/ui/GameTipsPool.h"
#include "game/ui/UiManager.h"

namespace {
// Does nothing when no UiManager instance exists, so late callbacks can call it too.
void SetBlocker(bool on) {
    if (UiManager* manager = UiManager::_instance.get()) manager->SwitchNoMask(on, 0);
}
}  // namespace

void PhotoPanel::Init(eng::GameObject* root) {
    UiBase::Init(root);
    cutPanel = Child("cutPanel");
    panel = Child("panel");
    cutRect = At<eng::RectTransform>("cutPanel/cutRect");
    front = At<eng::RectTransform>("panel/front");
    photoSpr = At<eng::Image>("panel/front/mask/spr");
    OnClick("cutPanel/closeBtn", &PhotoPanel::OnCloseBtnClick);
    OnClick("panel/closeBtn", &PhotoPanel::OnCloseBtnClick);
    OnClick("cutPanel/saveBtn", &PhotoPanel::CaptureCutRect);
    OnClick("panel/saveBtn", &PhotoPanel::OnSaveBtnClick);
    OnClick("panel/releaseBtn", &PhotoPanel::OnReleaseBtnClick);
}

void PhotoPanel::SetShow(std::shared_ptr<MomentsRecords::MomentsData> newRecord,
                         std::shared_ptr<eng::Texture> newTexture, std::function<void()> done,
                         std::function<void()> hidden) {
    Show();
    record = std::move(newRecord);
    onDone = std::move(done);
    onHidden = std::move(hidden);
    ShowPhoto(std::move(newTexture));
    const eng::Vec2 size = Tools::Instance()->GetPhotoSize(record.get());
    // The front is 23 units larger than the photo on each axis: a 600 by 800 photo gives 623 by
    // 823.
    if (eng::RectTransform* f = front.get()) f->SetSizeDelta({size.x + 23, size.y + 23});
    if (auto* p = panel.get()) p->SetActive(true);
    if (auto* c = cutPanel.get()) c->SetActive(false);
}

void PhotoPanel::SetShow(std::function<void()> done) {
    Show();
    onDone = std::move(done);
    if (auto* p = panel.get()) p->SetActive(false);
    if (auto* c = cutPanel.get()) c->SetActive(true);
}

// Switches from the cut view to the photo view, so it serves as the end of a crop as well as a
// direct opening. A null texture clears the picture but still shows the panel.
void PhotoPanel::ShowPhoto(std::shared_ptr<eng::Texture> newTexture) {
    MusicManager::Instance()->PlaySound("photo");
    texture = std::move(newTexture);
    if (eng::Image* image = photoSpr.get()) {
        image->SetSprite(
            texture ? eng::Sprite::Create(texture, {0, 0, static_cast<float>(texture->width),
                                                    static_cast<float>(texture->height)})
                    : nullptr);
    }
    if (auto* p = panel.get()) {
        p->SetActive(true);
        if (auto* animator = p->GetComponent<eng::Animator>()) {
            animator->SetEnabled(true);
            animator->Play(kShowState);
        }
    }
    if (auto* c = cutPanel.get()) c->SetActive(false);
    // Lifts the blocker that CaptureCutRect raised.
    SetBlocker(false);
}

void PhotoPanel::Hide() {
    texture.reset();
    if (onHidden) {
        // The callback is moved out and the member emptied before the call, so a nested Hide
        // cannot run it twice. It runs with the texture already released and before the base class
        // hides the screen.
        auto hidden = std::move(onHidden);
        onHidden = nullptr;
        hidden();
    }
    UiScreen<PhotoPanel>::Hide();
}

void PhotoPanel::OnCloseBtnClick() {
    Hide();
}

void PhotoPanel::OnSaveBtnClick() {
    // Counts the press, whether or not the save succeeds.
    AnalyticsController::Analyticselement_use("photo_download");
    // The album save shows its own failure tip; the success tip only when a file was stored.
    if (Tools::Instance()->SaveTextureToFile(texture, "")) GameTipsPool::Instance()->Get(kSavedTip);
}

void PhotoPanel::OnReleaseBtnClick() {
    if (DressManager::Instance()->panelType == PhotoCapture::kOOTDMode)
        AnalyticsController::AnalyticsOOTD_start("photo");
    AnalyticsController::Analyticselement_use("photo_share");
    eng::Image* image = photoSpr.get();
    PhotoLinks::MomentsAddSetShow(record, image ? image->sprite() : nullptr, onDone);
}

void PhotoPanel::CaptureCutRect() {
    eng::RectTransform* area = cutRect.get();
    // Leaves before the blocker goes up, since no crop callback would follow to lift it.
    if (!area) return;
    SetBlocker(true);
    // The crop may finish after the panel is gone, so the callback holds a handle instead of a raw
    // pointer. Either branch lifts the blocker: ShowPhoto does it for a live panel, the else
    // branch otherwise.
    eng::Handle<PhotoPanel> self = this;
    StartRoutine(Tools::Instance()->CropTexture(area, {}, [self](std::shared_ptr<eng::Texture> t) {
        if (PhotoPanel* p = self.get())
            p->ShowPhoto(std::move(t));
        else
            SetBlocker(false);
    }));
}

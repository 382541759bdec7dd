/*
 * Lets the player pick a star and acts on the choice only at submit. Tapping stores the star's
 * sibling index and repaints the row; submitting reads that index, goes to the store or the
 * feedback form, and hides the popup. The close button hides it without either.
 */
#include "game/feedback/PraisePanel.h"

#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "game/audio/MusicManager.h"
#include "game/feedback/FeedBackPanel.h"
#include "game/feedback/PraiseData.h"
#include "game/services/AnalyticsController.h"
#include "game/toolbox/Tools.h"

void PraisePanel::Init(eng::GameObject* root) {
    UiBase::Init(root);
    mCurStarNum = 0;
    if (eng::GameObject* ban = Child("bg/ban")) {
        eng::Transform* stars = ban->transform();
        for (int i = 0; i < stars->childCount(); ++i) {
            // The handler holds a handle, not a raw pointer, so OnStarClick can get null for a
            // star that is gone and return.
            eng::Handle<eng::Transform> star = stars->GetChild(i);
            OnClick(star->gameObject()->GetComponent<eng::Button>(),
                    [this, star] { OnStarClick(star.get()); });
        }
    }
    OnClick("bg/closeBtn", &PraisePanel::Hide);
    OnClick("bg/revivalBtn", &PraisePanel::OnSubmitClick);
}

void PraisePanel::SetShow() {
    Show();
    AnalyticsController::Analyticspopup_show("rate_us");
    MusicManager::Instance()->PlaySound("popUp");
    PraiseData::Instance()->SavePraiseData();
}

void PraisePanel::OnStarClick(eng::Transform* star) {
    if (!star) return;
    mCurStarNum = star->GetSiblingIndex();
    eng::Log::Info("mCurStarNum:" + std::to_string(mCurStarNum));
    eng::Transform* ban = star->parent();
    for (int i = 0; ban && i < ban->childCount(); ++i) {
        eng::Transform* s = ban->GetChild(i);
        // Child 0 is the lit image; stars up to and including the tapped one show it.
        if (s->childCount() > 0) s->GetChild(0)->gameObject()->SetActive(i <= mCurStarNum);
    }
}

void PraisePanel::OnSubmitClick() {
    // The index is 0-based: 3 gives 4 and goes to the store, 2 gives 3 and goes to feedback.
    if (mCurStarNum + 1 >= 4) {
        Tools::Instance()->OpenAppStore("");
        PraiseData::Instance()->PraiseRewardCallBack();
    } else {
        FeedBackPanel::Ins()->SetShow();
    }
    Hide();
}

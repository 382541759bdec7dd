#include "game/feedback/PraisePanel.h"

#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "game/audio/MusicManager.h"
#include "game/feedback/FeedBackPanel.h"
#include "game/feedback/PraiseData.h"
#include "game/services/AnalyticsController.h"
#include "game/toolbox/Tools.h"

void PraisePanel::InstallHook() {
    if (!PraiseData::hooks().showPraisePanel)
        PraiseData::hooks().showPraisePanel = [] { Ins()->SetShow(); };
}

void PraisePanel::Init(eng::GameObject* root) {
    UiBase::Init(root);
    mCurStarNum = 0;
    eng::Handle<PraisePanel> self = this;
    auto button = [](eng::Transform* t) {
        return t ? t->gameObject()->GetComponent<eng::Button>() : nullptr;
    };
    if (eng::Transform* ban = root->transform()->Find("bg/ban")) {
        for (int i = 0; i < ban->childCount(); ++i) {
            eng::Transform* star = ban->GetChild(i);
            eng::Handle<eng::Transform> starHandle = star;
            if (auto* b = button(star))
                b->onClick.AddListener([self, starHandle] {
                    if (PraisePanel* p = self.get()) p->OnStarClick(starHandle.get());
                });
        }
    }
    if (auto* b = button(root->transform()->Find("bg/closeBtn")))
        b->onClick.AddListener([self] {
            if (PraisePanel* p = self.get()) p->Hide();
        });
    if (auto* b = button(root->transform()->Find("bg/revivalBtn")))
        b->onClick.AddListener([self] {
            if (PraisePanel* p = self.get()) p->OnSubmitClick();
        });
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
        if (s->childCount() > 0) s->GetChild(0)->gameObject()->SetActive(i <= mCurStarNum);
    }
}

void PraisePanel::OnSubmitClick() {
    if (mCurStarNum + 1 >= 4) {
        Tools::Instance()->OpenAppStore("");
        PraiseData::Instance()->PraiseRewardCallBack();
    } else {
        FeedBackPanel::Ins()->SetShow();
    }
    Hide();
}

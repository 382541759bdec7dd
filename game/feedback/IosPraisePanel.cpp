#include "game/feedback/IosPraisePanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/services/NativeController.h"
#include "game/services/SDKLocalData.h"

void IosPraisePanel::Awake() {
    FitBackground();
    SDKLocalData::SetIsPraised(true);
    eng::Handle<IosPraisePanel> self = this;
    eng::Transform* root = gameObject()->transform();
    if (eng::Transform* stars = root->Find("Bg/StarNode")) {
        for (int i = 0; i < stars->childCount(); ++i)
            if (auto* b = stars->GetChild(i)->gameObject()->GetComponent<eng::Button>())
                b->onClick.AddListener([self, i] {
                    if (IosPraisePanel* p = self.get()) p->OnStarBtnClick(i);
                });
    }
    if (eng::Transform* notNow = root->Find("Bg/NotNow"))
        if (auto* b = notNow->gameObject()->GetComponent<eng::Button>())
            b->onClick.AddListener([self] {
                if (IosPraisePanel* p = self.get()) p->Close();
            });
}

void IosPraisePanel::FitBackground() {
    eng::Transform* bg = gameObject()->transform()->Find("Bg");
    auto* rect = bg ? dynamic_cast<eng::RectTransform*>(bg) : nullptr;
    if (!rect) return;
    bool wide = eng::Screen::width() > eng::Screen::height();
    rect->SetSizeDelta({840, wide ? 860.0f : 960.0f});
}

void IosPraisePanel::OnStarBtnClick(int index) {
    if (eng::Transform* stars = gameObject()->transform()->Find("Bg/StarNode"))
        for (int i = 0; i < stars->childCount(); ++i) {
            eng::Transform* star = stars->GetChild(i);
            if (star->childCount() > 0) star->GetChild(0)->gameObject()->SetActive(i <= index);
        }
    if (index > 2) NativeController::OpenReview();
    Close();
}

void IosPraisePanel::Close() {
    eng::GameObject::Destroy(gameObject());
}

/*
 * Sets the praised flag as soon as the panel wakes, whatever the player then does, and sends both
 * the stars and the not-now button to Close, which destroys the panel.
 */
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
    if (eng::GameObject* node = Child("Bg/StarNode")) {
        eng::Transform* stars = node->transform();
        for (int i = 0; i < stars->childCount(); ++i)
            OnClick(stars->GetChild(i)->gameObject()->GetComponent<eng::Button>(),
                    [this, i] { OnStarBtnClick(i); });
    }
    OnClick("Bg/NotNow", &IosPraisePanel::Close);
}

void IosPraisePanel::FitBackground() {
    auto* rect = At<eng::RectTransform>("Bg");
    if (!rect) return;
    bool wide = eng::Screen::width() > eng::Screen::height();
    // Only the height follows the orientation; a square screen is not wide and gets 960.
    rect->SetSizeDelta({840, wide ? 860.0f : 960.0f});
}

void IosPraisePanel::OnStarBtnClick(int index) {
    if (eng::GameObject* node = Child("Bg/StarNode")) {
        eng::Transform* stars = node->transform();
        for (int i = 0; i < stars->childCount(); ++i) {
            eng::Transform* star = stars->GetChild(i);
            // Index 2 lights stars 0, 1 and 2 and darkens the rest.
            if (star->childCount() > 0) star->GetChild(0)->gameObject()->SetActive(i <= index);
        }
    }
    // Indices start at 0, so the fourth star, index 3, is the first to open the review.
    if (index > 2) NativeController::OpenReview();
    Close();
}

void IosPraisePanel::Close() {
    eng::GameObject::Destroy(gameObject());
}

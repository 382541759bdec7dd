#include "game/overlays/GeneralTips.h"

#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicManager.h"
#include "game/toolbox/Tools.h"

void GeneralTips::Init(eng::GameObject* root) {
    UiBase::Init(root);
    eng::Handle<GeneralTips> self = this;
    auto bind = [&](const char* path, void (GeneralTips::*handler)()) {
        eng::Transform* t = root->transform()->Find(path);
        auto* button = t ? t->gameObject()->GetComponent<eng::Button>() : nullptr;
        if (!button) return;
        button->onClick.AddListener([self, handler] {
            if (GeneralTips* dialog = self.get()) (dialog->*handler)();
        });
    };
    bind("bg/closeBtn", &GeneralTips::OnCloseBtnClick);
    bind("bg/noBtn", &GeneralTips::OnNoBtnClick);
    bind("bg/yesBtn", &GeneralTips::OnYesBtnClick);
    bind("bg/videoBtn", &GeneralTips::OnVideoBtnClick);
    Tools::Instance()->PlayNormalPanelAni(root);
}

void GeneralTips::SetText(const char* path, int termId) {
    eng::GameObject* root = _obj.get();
    eng::Transform* t = root ? root->transform()->Find(path) : nullptr;
    if (!t) return;
    // The caller's term replaces the template's own, also across language changes.
    if (auto* own = t->gameObject()->GetComponent<eng::LocalizedText>())
        own->SetTerm(std::to_string(termId));
    else if (auto* text = t->gameObject()->GetComponent<eng::Text>())
        text->SetText(eng::Localization::Translate(std::to_string(termId)));
}

void GeneralTips::SetShow(int textId, std::function<void()> yes, std::function<void()> no) {
    Show();
    MusicManager::Instance()->PlaySound("popUp");
    yesAction = std::move(yes);
    noAction = std::move(no);
    SetText("bg/Text", textId);
}

void GeneralTips::SetShow(int titleId, int textId, int yesLabelId, int noLabelId,
                          std::function<void()> yes, std::function<void()> no) {
    Show();
    MusicManager::Instance()->PlaySound("popUp");
    yesAction = std::move(yes);
    noAction = no;
    closeAction = std::move(no);
    SetText("bg/Text", textId);
    SetText("bg/yesBtn/Text", yesLabelId);
    SetText("bg/noBtn/Text", noLabelId);
    SetText("bg/titleText", titleId);
}

void GeneralTips::SetShow(int titleId, int textId, int yesLabelId, std::function<void()> yes) {
    Show();
    MusicManager::Instance()->PlaySound("popUp");
    yesAction = std::move(yes);
    noAction = nullptr;
    if (eng::GameObject* root = _obj.get()) {
        if (eng::Transform* b = root->transform()->Find("bg/yesBtn"))
            b->gameObject()->SetActive(false);
        if (eng::Transform* v = root->transform()->Find("bg/videoBtn"))
            v->gameObject()->SetActive(true);
    }
    SetText("bg/Text", textId);
    SetText("bg/yesBtn/Text", yesLabelId);
    SetText("bg/title/Text", titleId);
}

void GeneralTips::RunThenHide(std::function<void()> action) {
    // A copy: the action may reopen the dialog and replace the stored one.
    eng::Handle<GeneralTips> self = this;
    if (action) action();
    if (self.IsAlive()) self->Hide();
}

void GeneralTips::OnYesBtnClick() {
    RunThenHide(yesAction);
}
void GeneralTips::OnNoBtnClick() {
    RunThenHide(noAction);
}
void GeneralTips::OnCloseBtnClick() {
    RunThenHide(closeAction);
}

/*
 * Fills the confirm dialog and runs its buttons. Init wires the buttons to their handlers; a
 * SetShow overload then shows the panel, stores the caller's actions and writes the labels by term
 * id. The yes, no and close handlers pass their stored action to RunThenHide.
 */
#include "game/overlays/GeneralTips.h"

#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicManager.h"
#include "game/toolbox/Tools.h"

void GeneralTips::Init(eng::GameObject* root) {
    UiBase::Init(root);
    OnClick("bg/closeBtn", &GeneralTips::OnCloseBtnClick);
    OnClick("bg/noBtn", &GeneralTips::OnNoBtnClick);
    OnClick("bg/yesBtn", &GeneralTips::OnYesBtnClick);
    OnClick("bg/videoBtn", &GeneralTips::OnVideoBtnClick);
    Tools::Instance()->PlayNormalPanelAni(root);
}

void GeneralTips::SetText(const char* path, int termId) {
    eng::GameObject* label = Child(path);
    // A path without a child is skipped quietly, and so is a child that has neither text
    // component.
    if (!label) return;
    // The caller's term replaces the template's own, also across language changes.
    if (auto* own = label->GetComponent<eng::LocalizedText>())
        own->SetTerm(std::to_string(termId));
    else if (auto* text = label->GetComponent<eng::Text>())
        text->SetText(eng::Localization::Translate(std::to_string(termId)));
}

// Writes only the message; the title and the button labels are left as they stand on the panel.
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
    // Copied here and moved on the next line, since two buttons need it; in the other order
    // noAction would be copied from a moved-from function.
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
    SetChildActive("bg/yesBtn", false);
    SetChildActive("bg/videoBtn", true);
    SetText("bg/Text", textId);
    SetText("bg/yesBtn/Text", yesLabelId);
    SetText("bg/title/Text", titleId);
}

void GeneralTips::RunThenHide(std::function<void()> action) {
    // A copy: the action may reopen the dialog and replace the stored one.
    eng::Handle<GeneralTips> self = this;
    // An empty action is allowed: the button then just closes the dialog.
    if (action) action();
    // The action may have destroyed the dialog; the handle then reports it dead and Hide is not
    // called on a dangling pointer.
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

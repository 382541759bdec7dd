#pragma once
// The general confirm dialog on the popup layer: a title, a text and up to three buttons.
// Each button runs its action, then closes the dialog. One at a time:
//   GeneralTips::Ins()->SetShow(20011, [] { ... }, {});
#include <functional>
#include <string>

#include "game/ui/UiBase.h"

class GeneralTips : public UiBase {
public:
    inline static const std::string LoadPath = "Assets/Marquetta/Prefabs/Main/GeneralTips.prefab";

    std::function<void()> yesAction;
    std::function<void()> noAction;
    std::function<void()> closeAction;

    static GeneralTips* Ins();
    // The live dialog, if any.
    static GeneralTips* Live() { return s_ins.get(); }

    void Init(eng::GameObject* root) override;
    void Hide() override;

    void SetShow(int textId, std::function<void()> yes, std::function<void()> no);
    // The no action also runs on the close button.
    void SetShow(int titleId, int textId, int yesLabelId, int noLabelId, std::function<void()> yes,
                 std::function<void()> no);
    // One button; only the close button can leave it.
    void SetShow(int titleId, int textId, int yesLabelId, std::function<void()> yes);

    void OnYesBtnClick();
    void OnNoBtnClick();
    void OnCloseBtnClick();
    void OnVideoBtnClick() {}

    const char* ClassName() const override { return "GeneralTips"; }

private:
    static inline eng::Handle<GeneralTips> s_ins;
    void SetText(const char* path, int termId);
    void RunThenHide(std::function<void()> action);
};

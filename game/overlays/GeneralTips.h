#pragma once
// The general confirm dialog on the popup layer: a title, a text and up to three buttons.
// Each button runs its action, then closes the dialog. One at a time:
//   GeneralTips::Ins()->SetShow(20011, [] { ... }, {});
#include <functional>
#include <string>

#include "game/resources/AssetsPath.h"
#include "game/ui/UiScreen.h"

class GeneralTips : public UiScreen<GeneralTips> {
public:
    static constexpr const char* LoadPath = AssetsPath::GeneralTips;
    static constexpr UiLayer kLayer = UiLayer::Up;

    std::function<void()> yesAction;
    std::function<void()> noAction;
    std::function<void()> closeAction;

    void Init(eng::GameObject* root) override;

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

private:
    void SetText(const char* path, int termId);
    void RunThenHide(std::function<void()> action);
};

#pragma once
// The feedback form of the rate-us popup: a type (Improve, Complain, Other, Bug), the
// advice text (counted up to 240 characters) and three optional contacts, sent through
// the signed event submit. The submit is refused while an upload is under way. A sent
// form shows tip 30005 and closes; a failed upload shows tip 39006 and keeps the form
// (and its text) for another try. An upload that ends after the form was closed only
// shows its tip.
#include <array>
#include <string>

#include "engine/core/Math.h"
#include "game/resources/AssetsPath.h"
#include "game/ui/UiScreen.h"

namespace eng {
class InputField;
class Text;
class Toggle;
}  // namespace eng

enum class FeedbackType { Improve = 1, Complain = 2, Other = 3, Bug = 4 };

class FeedBackPanel : public UiScreen<FeedBackPanel> {
public:
    static constexpr const char* LoadPath = AssetsPath::FeedBackPanel;
    static constexpr UiLayer kLayer = UiLayer::Up;
    static constexpr int kEmptyAdviceTip = 30004;
    static constexpr int kSentTip = 30005;
    static constexpr int kFailedTip = 39006;
    static constexpr float kTallRatio = 1.7777778f;  // 16:9

    int feedbackType = static_cast<int>(FeedbackType::Improve);
    eng::Color selectColor{1, 1, 1, 1};
    eng::Color unselectColor{84 / 255.0f, 142 / 255.0f, 1, 1};
    eng::Handle<eng::GameObject> layoutRoot;
    std::array<eng::Handle<eng::Toggle>, 4> toggles;
    std::array<eng::Handle<eng::Text>, 4> labels;
    eng::Handle<eng::InputField> adviceInput;
    eng::Handle<eng::Text> countText;
    eng::Handle<eng::InputField> facebookInput;
    eng::Handle<eng::InputField> emailInput;
    eng::Handle<eng::InputField> phoneInput;

    // A new world starts with no upload under way.
    static void OnWorldReset() { uploading_ = false; }

    // Which root a screen of this size uses, and the root's uniform scale.
    struct Layout {
        bool horizontal = false;
        float scale = 1;
    };
    static Layout LayoutFor(float width, float height);
    // The contacts as the upload sends them: each filled one followed by its kind.
    static std::string ContactText(const std::string& facebook, const std::string& email,
                                   const std::string& phone);
    // True when the text holds a character other than the space.
    static bool HasAdvice(const std::string& text);

    void Init(eng::GameObject* root) override;
    void SetShow();
    void SelectLayoutRoot();
    void OnAdviceChanged(const std::string& text);
    void OnImproveToggle(bool on) { OnTypeToggle(0, on); }
    void OnComplainToggle(bool on) { OnTypeToggle(1, on); }
    void OnOtherToggle(bool on) { OnTypeToggle(2, on); }
    void OnBugToggle(bool on) { OnTypeToggle(3, on); }
    void OnSubmitClick();
    bool IsUploading() const { return uploading_; }

private:
    static void OnSubmitResult(bool success, const std::string& reply);
    void OnTypeToggle(int index, bool on);

    // An upload is under way (kept across the form's life, so a reopened form waits too).
    static inline bool uploading_ = false;
    std::string layoutPath_;  // the chosen layout's root, under which the form's children are
};

/*
 * Runs the feedback form from layout to upload. Init picks the landscape or portrait root first,
 * because every field path below is built from that choice, then binds the toggles and inputs.
 * Toggles and typing only update the type and the counter; the texts are read from the inputs at
 * submit. The upload's outcome comes back through a static method, which needs no panel to be
 * alive.
 */
#include "game/feedback/FeedBackPanel.h"

#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/ads/AdsController.h"
#include "game/ads/ServiceTips.h"
#include "game/services/AnalyticsController.h"
#include "game/services/DeviceUtils.h"

namespace {
// The order must follow FeedbackType, since OnTypeToggle stores the index plus one: index 3, the
// bug toggle, becomes type 4.
constexpr const char* kTogglePaths[4] = {
    "AdviceRoot/AdviceBan/ImproveToggle", "AdviceRoot/AdviceBan/ComplainToggle",
    "AdviceRoot/AdviceBan/OtherToggle", "AdviceRoot/AdviceBan/BugToggle"};

// Characters, not bytes: continuation bytes of UTF-8 do not count.
int CharacterCount(const std::string& text) {
    int n = 0;
    // Continuation bytes have the form 10xxxxxx, so masking with 0xC0 leaves 0x80. The two bytes
    // C3 A9 of "é" thus count as one character.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}
}  // namespace

FeedBackPanel::Layout FeedBackPanel::LayoutFor(float width, float height) {
    Layout layout;
    layout.horizontal = width > height;
    // Long side over short side, so both orientations compare against the same 16:9 limit.
    float ratio = layout.horizontal ? width / height : height / width;
    // A squarer screen shrinks the form: 1600 by 1200 has ratio 1.333 and gets scale 0.75. Longer
    // screens keep scale 1.
    if (ratio < kTallRatio) layout.scale = ratio / kTallRatio;
    return layout;
}

std::string FeedBackPanel::ContactText(const std::string& facebook, const std::string& email,
                                       const std::string& phone) {
    std::string contact;
    // The parts are joined without a separator: "a" and "5" as Facebook and phone give
    // "a(Facebook)5(Phone)". With nothing filled in the result is empty, and the form is still
    // sent.
    if (!facebook.empty()) contact += facebook + "(Facebook)";
    if (!email.empty()) contact += email + "(Email)";
    if (!phone.empty()) contact += phone + "(Phone)";
    return contact;
}

bool FeedBackPanel::HasAdvice(const std::string& text) {
    // Only the space is ignored, so a lone line break counts as advice.
    return text.find_first_not_of(' ') != std::string::npos;
}

void FeedBackPanel::SelectLayoutRoot() {
    if (!_obj) return;
    Layout layout = LayoutFor(static_cast<float>(eng::Screen::width()),
                              static_cast<float>(eng::Screen::height()));
    layoutPath_ = layout.horizontal ? "HorizontalRoot" : "VerticalRoot";
    if (eng::GameObject* other = Find(layout.horizontal ? "VerticalRoot" : "HorizontalRoot"))
        other->SetActive(false);
    eng::GameObject* chosen = Child(layoutPath_);
    if (!chosen) return;
    chosen->transform()->SetLocalScale({layout.scale, layout.scale, layout.scale});
    chosen->SetActive(true);
    // Set only once the chosen root has been found; Init takes a null here as having no form to
    // bind.
    layoutRoot = chosen;
}

void FeedBackPanel::Init(eng::GameObject* root) {
    UiBase::Init(root);
    feedbackType = static_cast<int>(FeedbackType::Improve);
    SelectLayoutRoot();
    // Bound before the layout check and outside both roots, so the form can be closed even when
    // its layout is absent.
    OnClick("Title/ReturnBtn", &FeedBackPanel::Hide);
    if (!layoutRoot) return;
    // The form's children are the chosen layout's.
    auto in = [this](const std::string& path) { return layoutPath_ + "/" + path; };
    // The listeners capture a handle instead of the raw pointer, so one that fires after the panel
    // is gone finds null and does nothing.
    eng::Handle<FeedBackPanel> self = this;
    for (int i = 0; i < 4; ++i) {
        toggles[i] = At<eng::Toggle>(in(kTogglePaths[i]));
        labels[i] = At<eng::Text>(in(std::string(kTogglePaths[i]) + "/Label"));
        if (eng::Toggle* t = toggles[i].get())
            t->onValueChanged.AddListener([self, i](bool on) {
                if (FeedBackPanel* p = self.get()) p->OnTypeToggle(i, on);
            });
    }
    adviceInput = At<eng::InputField>(in("AdviceRoot/AdviceInput"));
    countText = At<eng::Text>(in("AdviceRoot/CountText"));
    facebookInput = At<eng::InputField>(in("InfoRoot/FaceBook/InputField"));
    emailInput = At<eng::InputField>(in("InfoRoot/Email/InputField"));
    phoneInput = At<eng::InputField>(in("InfoRoot/Phone/InputField"));
    if (eng::InputField* advice = adviceInput.get())
        advice->onValueChanged.AddListener([self](std::string text) {
            if (FeedBackPanel* p = self.get()) p->OnAdviceChanged(text);
        });
    OnClick(in("SubmitBtn"), &FeedBackPanel::OnSubmitClick);
    if (eng::Text* count = countText.get()) count->SetText("0/240");
}

void FeedBackPanel::SetShow() {
    Show();
    AnalyticsController::Event("ui_open", "ui_name", "feedback");
    AdsController::HideBanner();
}

void FeedBackPanel::OnAdviceChanged(const std::string& text) {
    if (eng::Text* count = countText.get())
        count->SetText(std::to_string(CharacterCount(text)) + "/240");
}

void FeedBackPanel::OnTypeToggle(int index, bool on) {
    // The toggle being switched off reports too; ignoring it leaves the type to the one switched
    // on.
    if (!on) return;
    feedbackType = index + 1;
    for (int i = 0; i < 4; ++i)
        if (eng::Text* label = labels[i].get())
            label->SetColor(i == index ? selectColor : unselectColor);
}

void FeedBackPanel::OnSubmitClick() {
    // The flag is static, so a form reopened during an upload is refused as well.
    if (uploading_) return;
    auto textOf = [](const eng::Handle<eng::InputField>& input) {
        const eng::InputField* f = input.get();
        return f ? f->text() : std::string();
    };
    std::string advice = textOf(adviceInput);
    if (!HasAdvice(advice)) {
        ServiceTips::Show(kEmptyAdviceTip);
        return;
    }
    std::string contact =
        ContactText(textOf(facebookInput), textOf(emailInput), textOf(phoneInput));
    // Raised before the upload starts: if the result arrived within the call, raising it
    // afterwards would leave the form locked.
    uploading_ = true;
    DeviceUtils::UploadDeviceInfo(feedbackType, contact, advice, &FeedBackPanel::OnSubmitResult);
}

void FeedBackPanel::OnSubmitResult(bool success, const std::string& /*reply*/) {
    // Cleared on failure too, otherwise no second try could be sent.
    uploading_ = false;
    ServiceTips::Show(success ? kSentTip : kFailedTip);
    if (!success) return;
    if (FeedBackPanel* live = s_ins.get()) live->Hide();
}

#pragma once
// A one- or many-line text entry. A click focuses it (it becomes the event system's
// selection and takes the keyboard through the window's TextInput); a press elsewhere, Enter
// on a single line, or disabling it ends the edit. Typed text goes in at the caret, filtered
// by the content type and cut at the character limit (counted in characters, not bytes).
//
// onValueChanged reports every change of the text (typing, and SetText); onEndEdit the text
// when an edit ends. The text component shows the text (stars for passwords, plus what an
// input method is composing); the placeholder shows while the text is empty. While focused
// a blinking caret bar is drawn over the text.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class Text;
class InputCaret;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class ContentType : uint8_t {
        Standard = 0,
        IntegerNumber = 1,
        DecimalNumber = 2,
        Alphanumeric = 3,
        Name = 4,
        EmailAddress = 5,
        Password = 6,
    };
    // SingleLine: Enter ends the edit. MultiLineSubmit: the text wraps, Enter ends the edit.
    // MultiLineNewline: Enter starts a new line.
    enum class LineType : uint8_t { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Filtered and cut like typed text; reports the change.
    void SetText(std::string value) { Set(std::move(value), true); }
    void SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }

    // 0: no limit.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int n);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType t);
    LineType lineType() const { return lineType_; }
    void SetLineType(LineType t) { lineType_ = t; }
    bool readOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }

    Text* textComponent() const;
    void SetTextComponent(Text* t);
    Graphic* placeholder() const;
    void SetPlaceholder(Graphic* g);

    // Blinks per second; 0 keeps the caret on.
    float caretBlinkRate() const { return caretBlinkRate_; }
    void SetCaretBlinkRate(float v) { caretBlinkRate_ = v < 0 ? 0 : v; }
    float caretWidth() const { return caretWidth_; }
    void SetCaretWidth(float v);
    Color caretColor() const { return caretColor_; }
    void SetCaretColor(Color c);
    // The caret bar, made on the first focus (null before).
    InputCaret* caret() const;

    bool isFocused() const { return focused_; }
    // Characters before the caret.
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int position);
    // Focuses the field (selects it) when it is active and interactable.
    void ActivateInputField();
    // Ends the edit: the keyboard is let go and onEndEdit reports the text.
    void DeactivateInputField();

    // One keyboard event, as the window's TextInput delivers them to the focused field.
    // Ignored unless focused; headless runs may call it directly.
    void ProcessEvent(const TextInputEvent& event);

    // Focuses the field on a left click; derived fields add to it.
    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

    void Update() override;
    const char* ClassName() const override { return "InputField"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(std::string value, bool notify);
    // The text with the character admitted at `position`, or false to refuse it.
    bool Admits(const std::u32string& chars, int position, char32_t ch) const;
    std::u32string Filter(const std::u32string& chars) const;
    void Insert(const std::string& utf8);
    void Replace(std::u32string chars, int caret);
    void Focus();
    void EndEdit(bool notify);
    void UpdateLabel();
    void EnsureCaret();
    void RestartBlink();

    std::string text_;
    std::u32string chars_;
    std::string composition_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    bool readOnly_ = false;
    Handle<Text> textComponent_;
    Handle<Graphic> placeholder_;
    Handle<InputCaret> caretGraphic_;
    float caretBlinkRate_ = 0.85f;
    float caretWidth_ = 2;
    Color caretColor_{0.196f, 0.196f, 0.196f, 1};
    double blinkStart_ = 0;
    bool focused_ = false;
    int caret_ = 0;
};

}  // namespace eng

/*
 * Edits a string that is held twice: as code points in chars_, which caret_ indexes, and as UTF-8
 * in text_ for callers. Whole values enter through Set and Filter, typed text through Insert and
 * Replace, and both routes ask Admits about each character. UpdateLabel then passes the result to
 * the text, the placeholder and the caret. Focus opens a TextInput session that feeds
 * ProcessEvent, EndEdit closes it, and focused_ guards against doing either twice. Update keeps
 * the caret over the text and blinks it.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputCaret.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/unicode/Unicode.h"

namespace eng {
namespace {

// Sequences that DecodeUtf8 rejects are left out. The loop relies on it moving pos forward even
// then.
std::u32string Decode(std::string_view utf8) {
    std::u32string out;
    size_t pos = 0;
    char32_t cp = 0;
    while (pos < utf8.size())
        if (unicode::DecodeUtf8(utf8, pos, cp)) out.push_back(cp);
    return out;
}

std::string Encode(const std::u32string& chars) {
    std::string out;
    for (char32_t c : chars) unicode::AppendUtf8(out, c);
    return out;
}

bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool IsAsciiLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// Letters of any script count: names are often not written in Latin letters.
bool IsNameLetter(char32_t c) {
    return IsAsciiLetter(c) || c >= 0x80;
}
bool Contains(const std::u32string& s, char32_t c) {
    return s.find(c) != std::u32string::npos;
}

// Real time, the same base that Update hands to WakeAt; 0 when there is no current world.
double Now() {
    World* w = World::Current();
    return w ? w->time().realtimeSinceStartup : 0.0;
}

}  // namespace

Text* InputField::textComponent() const {
    return textComponent_.get();
}

void InputField::SetTextComponent(Text* t) {
    textComponent_ = t;
    // A caret that already exists is pointed at the new text here; one made later gets it in
    // EnsureCaret.
    if (InputCaret* c = caretGraphic_.get()) c->Follow(t);
    UpdateLabel();
}

Graphic* InputField::placeholder() const {
    return placeholder_.get();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    UpdateLabel();
}

InputCaret* InputField::caret() const {
    return caretGraphic_.get();
}

void InputField::SetCaretWidth(float v) {
    // The width is stored even without a caret, and EnsureCaret applies it on creation. The colour
    // works the same way.
    caretWidth_ = std::max(1.0f, v);
    if (InputCaret* c = caretGraphic_.get()) c->SetCaretWidth(caretWidth_);
}

void InputField::SetCaretColor(Color c) {
    caretColor_ = c;
    if (InputCaret* g = caretGraphic_.get()) g->SetColor(c);
}

void InputField::SetCharacterLimit(int n) {
    // 0 means no limit, and negative values become 0. Setting the current text again cuts it to
    // the new limit: "hello" with 3 becomes "hel", and listeners are told.
    characterLimit_ = std::max(0, n);
    Set(text_, true);
}

void InputField::SetContentType(ContentType t) {
    if (t == contentType_) return;
    contentType_ = t;
    Set(text_, true);
}

void InputField::SetCaretPosition(int position) {
    // The clamp lets the Left and Right events pass caret_ - 1 and caret_ + 1 without checking the
    // ends.
    caret_ = std::clamp(position, 0, static_cast<int>(chars_.size()));
    RestartBlink();
    UpdateLabel();
}

// Decides whether ch may go in before chars[position], where chars doesn't contain it yet. Filter
// asks for the end of what it has built so far, Insert for the caret, so the rules have to look at
// both neighbours.
bool InputField::Admits(const std::u32string& chars, int position, char32_t ch) const {
    // Newline is settled first, since the control character test below would refuse it.
    if (ch == '\n') return lineType_ == LineType::MultiLineNewline;
    if (ch < 0x20 || ch == 0x7F) return false;
    switch (contentType_) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::IntegerNumber:
            // A digit can't go in front of the minus: position 0 of "-5" refuses 1, which would
            // make "1-5".
            if (IsDigit(ch)) return !(position == 0 && !chars.empty() && chars[0] == '-');
            return ch == '-' && position == 0 && !Contains(chars, '-');
        case ContentType::DecimalNumber:
            if (IsDigit(ch)) return !(position == 0 && !chars.empty() && chars[0] == '-');
            if (ch == '-') return position == 0 && !Contains(chars, '-');
            // Point and comma count as the same separator, so "1.5" refuses a second one of either
            // kind.
            if (ch == '.' || ch == ',')
                return !Contains(chars, '.') && !Contains(chars, ',') &&
                       !(position == 0 && !chars.empty() && chars[0] == '-');
            return false;
        case ContentType::Alphanumeric:
            return IsDigit(ch) || IsAsciiLetter(ch);
        case ContentType::Name: {
            // 0 stands for a missing neighbour at either end, and it differs from the space
            // compared below.
            char32_t before = position > 0 ? chars[static_cast<size_t>(position) - 1] : 0;
            char32_t after = position < static_cast<int>(chars.size())
                                 ? chars[static_cast<size_t>(position)]
                                 : 0;
            if (IsNameLetter(ch)) return true;
            // No space at the start and none next to another, so in "Anna Maria" both sides of the
            // existing space refuse one.
            if (ch == ' ') return position > 0 && before != ' ' && after != ' ';
            if (ch == '\'')
                return position > 0 && !Contains(chars, '\'') && before != ' ' && after != ' ';
            return false;
        }
        case ContentType::EmailAddress: {
            if (IsDigit(ch) || IsAsciiLetter(ch)) return true;
            if (ch == '@') return !Contains(chars, '@');
            static const std::u32string kAllowed = U"!#$%&'*+-/=?^_`{|}~";
            if (Contains(kAllowed, ch)) return true;
            if (ch == '.') {
                char32_t before = position > 0 ? chars[static_cast<size_t>(position) - 1] : 0;
                char32_t after = position < static_cast<int>(chars.size())
                                     ? chars[static_cast<size_t>(position)]
                                     : 0;
                // Dots may not touch: "a.b" refuses a further dot at positions 1 and 2.
                return before != '.' && after != '.';
            }
            return false;
        }
    }
    return false;
}

std::u32string InputField::Filter(const std::u32string& chars) const {
    std::u32string out;
    for (char32_t c : chars) {
        // The limit counts accepted characters, so refused ones use none of it: "a1b234" as an
        // integer with limit 3 gives "123".
        if (characterLimit_ > 0 && static_cast<int>(out.size()) >= characterLimit_) break;
        if (contentType_ == ContentType::Name && IsAsciiLetter(c)) {
            // Each word starts with a capital.
            bool wordStart = out.empty() || out.back() == ' ';
            // Works on the output, where refused characters are already gone: "anna maria" becomes
            // "Anna Maria". Capitals inside a word stay as they are.
            if (wordStart && c >= 'a' && c <= 'z') c = c - 'a' + 'A';
        }
        if (Admits(out, static_cast<int>(out.size()), c)) out.push_back(c);
    }
    return out;
}

void InputField::Set(std::string value, bool notify) {
    std::u32string filtered = Filter(Decode(value));
    std::string encoded = Encode(filtered);
    // The filtered value is compared, so input that filters down to the current text raises no
    // event.
    bool changed = encoded != text_;
    chars_ = std::move(filtered);
    text_ = std::move(encoded);
    caret_ = std::min(caret_, static_cast<int>(chars_.size()));
    // While editing, a value set from outside puts the caret at its end; otherwise it is just kept
    // within the new length.
    if (focused_) caret_ = static_cast<int>(chars_.size());
    UpdateLabel();
    // Comes last, so a listener that reads the field finds text, caret and label already updated.
    if (changed && notify) onValueChanged.Invoke(text_);
}

// Stores chars as given, without Filter or the character limit, so the caller must have applied
// them to whatever it adds.
void InputField::Replace(std::u32string chars, int caret) {
    std::string encoded = Encode(chars);
    bool changed = encoded != text_;
    chars_ = std::move(chars);
    text_ = std::move(encoded);
    caret_ = std::clamp(caret, 0, static_cast<int>(chars_.size()));
    RestartBlink();
    UpdateLabel();
    if (changed) onValueChanged.Invoke(text_);
}

// Works on copies and commits once through Replace, so a run of several characters raises at most
// one onValueChanged.
void InputField::Insert(const std::string& utf8) {
    std::u32string chars = chars_;
    int caret = caret_;
    for (char32_t c : Decode(utf8)) {
        if (characterLimit_ > 0 && static_cast<int>(chars.size()) >= characterLimit_) break;
        // Turned into a newline before Admits sees it, which would otherwise refuse it as a
        // control character.
        if (c == '\r') c = '\n';
        // The same capital rule as in Filter, applied at the caret: typing m after "Anna " inserts
        // M.
        if (contentType_ == ContentType::Name && c >= 'a' && c <= 'z' &&
            (caret == 0 || chars[static_cast<size_t>(caret) - 1] == ' '))
            c = c - 'a' + 'A';
        // A refused character is skipped and the rest still goes in, while reaching the limit
        // above ends the loop.
        if (!Admits(chars, caret, c)) continue;
        chars.insert(chars.begin() + caret, c);
        ++caret;
    }
    Replace(std::move(chars), caret);
}

void InputField::ProcessEvent(const TextInputEvent& event) {
    // Events that arrive after the edit has ended are dropped.
    if (!focused_) return;
    using K = TextInputEvent::Kind;
    int size = static_cast<int>(chars_.size());
    switch (event.kind) {
        case K::Text:
            // Committed text takes the place of the preview, so the preview is cleared before
            // Insert redraws the label.
            composition_.clear();
            if (!readOnly_) Insert(event.text);
            break;
        case K::Composition:
            // Composition text is shown but not stored in chars_; it becomes part of the value
            // when it arrives as Text.
            composition_ = readOnly_ ? std::string() : event.text;
            UpdateLabel();
            break;
        case K::Backspace:
            if (!readOnly_ && caret_ > 0) {
                std::u32string chars = chars_;
                // One whole code point goes, however many UTF-8 bytes it takes in text_.
                chars.erase(static_cast<size_t>(caret_) - 1, 1);
                Replace(std::move(chars), caret_ - 1);
            }
            break;
        case K::Delete:
            if (!readOnly_ && caret_ < size) {
                std::u32string chars = chars_;
                chars.erase(static_cast<size_t>(caret_), 1);
                Replace(std::move(chars), caret_);
            }
            break;
        case K::Enter:
            if (lineType_ == LineType::MultiLineNewline) {
                if (!readOnly_) Insert("\n");
            } else {
                DeactivateInputField();
            }
            break;
        case K::Left:
            SetCaretPosition(caret_ - 1);
            break;
        case K::Right:
            SetCaretPosition(caret_ + 1);
            break;
        case K::Home:
            SetCaretPosition(0);
            break;
        case K::End:
            SetCaretPosition(size);
            break;
    }
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    ActivateInputField();
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable()) return;
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
    // Selecting may already have focused the field through OnSelect; without an event system that
    // can't happen, so it is done here.
    if (!focused_) Focus();
}

void InputField::OnSelect() {
    if (!focused_ && IsActive() && IsInteractable()) Focus();
}

void InputField::OnDeselect() {
    EndEdit(true);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Ending the edit first clears focused_, so if dropping the selection leads to OnDeselect, its
    // EndEdit returns at once and onEndEdit fires a single time.
    EndEdit(true);
    if (EventSystem* es = EventSystem::current();
        es && es->currentSelectedGameObject() == gameObject())
        es->SetSelectedGameObject(nullptr);
}

void InputField::Focus() {
    focused_ = true;
    caret_ = static_cast<int>(chars_.size());
    composition_.clear();
    // The caret has to exist before UpdateLabel below, which hands it the display string and
    // index.
    EnsureCaret();
    RestartBlink();
    if (TextInput* input = TextInput::Current()) {
        // The callback holds a handle and not a bare pointer, since it may be called after the
        // field is gone.
        Handle<InputField> self(this);
        input->Begin(this, [self](const TextInputEvent& e) {
            if (InputField* f = self.get(); f && !f->IsDestroying()) f->ProcessEvent(e);
        });
    }
    UpdateLabel();
}

void InputField::EndEdit(bool notify) {
    if (!focused_) return;
    // Cleared before any outside call, so that re-entering EndEdit from one of them does nothing.
    focused_ = false;
    composition_.clear();
    if (TextInput* input = TextInput::Current()) input->End(this);
    UpdateLabel();
    if (notify) onEndEdit.Invoke(text_);
}

// Builds the caret at the first focus that finds a text component. It becomes a sibling of the
// text, so both share a parent and Update can copy the placement values directly.
void InputField::EnsureCaret() {
    if (caretGraphic_) return;
    Text* text = textComponent();
    if (!text) return;
    Transform* parent = text->transform()->parent();
    GameObject* go =
        GameObject::CreateWith<RectTransform>(gameObject()->name() + " Input Caret", parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    // Under the text, so the letters draw over the bar.
    rt->SetSiblingIndex(text->transform()->GetSiblingIndex());
    // A layout group around the text leaves the bar alone.
    go->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    auto* caret = go->AddComponent<InputCaret>();
    caret->SetColor(caretColor_);
    caret->SetCaretWidth(caretWidth_);
    caret->Follow(text);
    caretGraphic_ = caret;
}

void InputField::RestartBlink() {
    blinkStart_ = Now();
}

void InputField::UpdateLabel() {
    std::string display;
    if (contentType_ == ContentType::Password)
        display.assign(chars_.size(), '*');
    else
        display = text_;
    int caretIndex = caret_;
    if (focused_ && !composition_.empty()) {
        // The preview goes in at the caret, in a copy, and the caret moves behind it: "ab" with
        // the caret at 1 and "xy" being composed shows "axyb" with index 3.
        std::u32string shown =
            contentType_ == ContentType::Password ? std::u32string(chars_.size(), U'*') : chars_;
        std::u32string comp = Decode(composition_);
        shown.insert(static_cast<size_t>(caret_), comp);
        display = Encode(shown);
        caretIndex = caret_ + static_cast<int>(comp.size());
    }
    if (Text* t = textComponent()) t->SetText(display);
    // Judged by what is displayed, so the placeholder disappears as soon as a composition starts,
    // though text_ is still empty.
    if (Graphic* p = placeholder()) p->SetEnabled(display.empty());
    if (InputCaret* c = caretGraphic_.get()) {
        c->SetDisplay(display, caretIndex);
        // This can only hide the bar; showing it is left to the blink in Update.
        if (!focused_) c->SetShown(false);
    }
}

void InputField::Update() {
    InputCaret* c = caretGraphic_.get();
    if (!c) return;
    if (!focused_) {
        c->SetShown(false);
        return;
    }
    // Keep the bar over the text when the text's rectangle moves or resizes.
    if (Text* t = textComponent()) {
        auto* from = t->rectTransform();
        auto* to = c->rectTransform();
        // Written only on a difference, so a text that stays put causes no placement change each
        // frame.
        if (from && to &&
            (to->anchorMin() != from->anchorMin() || to->anchorMax() != from->anchorMax() ||
             to->pivot() != from->pivot() || to->sizeDelta() != from->sizeDelta() ||
             to->anchoredPosition() != from->anchoredPosition()))
            to->SetPlacement(from->anchorMin(), from->anchorMax(), from->pivot(), from->sizeDelta(),
                             from->anchoredPosition());
    }
    bool on = true;
    // A rate of zero or less leaves the caret on steadily.
    if (caretBlinkRate_ > 0) {
        // Counts half periods, with even ones shown. At rate 1, after 0.7 seconds the phase is
        // 1.4, which floors to 1, so the bar is off and the next wake is due 1.0 seconds after the
        // start. RestartBlink returns to phase 0, so the caret shows right after a move or an
        // edit.
        double phase = (Now() - blinkStart_) * caretBlinkRate_ * 2;
        on = static_cast<long long>(std::floor(phase)) % 2 == 0;
        // A window asleep between frames wakes for the next blink.
        if (World* w = world())
            w->WakeAt(blinkStart_ + (std::floor(phase) + 1) / (caretBlinkRate_ * 2),
                      World::TimeBase::Real);
    }
    c->SetShown(on);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Hidden while editing: the edit ends as if the player moved on. An object on its way
    // out (its screen is being destroyed) ends quietly.
    bool leaving = gameObject()->IsDestroying() || IsDestroying();
    if (focused_) {
        EndEdit(!leaving);
        // The edit is already closed, so a deselect caused here raises no second onEndEdit.
        if (EventSystem* es = EventSystem::current();
            es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    }
    Selectable::OnDisable();
}

void InputField::OnDestroy() {
    if (TextInput* input = TextInput::Current()) input->End(this);
    // The caret sits beside the text, which may lie outside the field's own hierarchy. There
    // nothing else in this class would remove it; below the field it is left to that hierarchy.
    if (InputCaret* c = caretGraphic_.get())
        if (!c->gameObject()->transform()->IsChildOf(transform()))
            GameObject::Destroy(c->gameObject());
}

}  // namespace eng

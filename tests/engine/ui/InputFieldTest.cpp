/*
 * Drives an InputField the way a user would and checks its value, its label, its placeholder and
 * the events it reports. A click through the EventSystem gives the field focus and makes it the
 * owner of the TextInput; Type and Key then push events there, and the field applies them to its
 * text and caret. Listeners record what is reported in changed and ended. Pushed input takes
 * effect at once, so most checks need no Step(); the caret's visibility is checked after frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputCaret.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;
using Kind = TextInputEvent::Kind;

namespace {

// A 600 x 80 field in the middle of the screen with its text and placeholder, and a plain
// image below it to press on.
class InputFieldTest : public uitest::UiTest {
protected:
    InputFieldTest() : canvas(MakeCanvas()), events(EventSystem::current()) {
        RectTransform* rt = MakeRect("field", canvas, {600, 80});
        rt->gameObject()->AddComponent<Image>();
        field = rt->gameObject()->AddComponent<InputField>();
        auto font = std::make_shared<FixedFont>();
        // Anchored to all four corners with no extra size, the text covers the whole field, as the
        // placeholder does.
        label =
            MakeRect("Text", rt, {0, 0}, {}, {0, 0}, {1, 1})->gameObject()->AddComponent<Text>();
        label->SetFont(font);
        label->SetFontSize(20);
        // Both texts lie over the field's image, so they are left out of hit tests and a press
        // lands on the image.
        label->SetRaycastTarget(false);
        hint = MakeRect("Placeholder", rt, {0, 0}, {}, {0, 0}, {1, 1})
                   ->gameObject()
                   ->AddComponent<Text>();
        hint->SetFont(font);
        hint->SetText("Your name");
        hint->SetRaycastTarget(false);
        field->SetTextComponent(label);
        field->SetPlaceholder(hint);
        field->onValueChanged.AddListener([this](std::string s) { changed.push_back(s); });
        field->onEndEdit.AddListener([this](std::string s) { ended.push_back(s); });
        // Centred 400 below the field, at y 560, which is where the press elsewhere goes.
        MakeRect("elsewhere", canvas, {600, 80}, {0, -400})->gameObject()->AddComponent<Image>();
        Step();
    }
    // The middle of the screen, and so of the field.
    void Focus() { events->Click({540, 960}); }
    // Goes to whichever field owns the keyboard at that moment; without an owner it is dropped.
    void Type(const std::string& text) { TextInput::Current()->PushText(text); }
    void Key(Kind k) { TextInput::Current()->Push({k, ""}); }

    RectTransform* canvas;
    EventSystem* events;
    InputField* field;
    Text* label;
    Text* hint;
    std::vector<std::string> changed, ended;
};

TEST_F(InputFieldTest, ClickFocusesAndTypedTextGoesIn) {
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(hint->enabled());
    Type("ignored");  // nobody has the keyboard yet
    EXPECT_EQ(field->text(), "");

    Focus();
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(TextInput::Current()->owner(), field);
    EXPECT_EQ(events->currentSelectedGameObject(), field->gameObject());
    Type("Ann");
    Type("a");
    EXPECT_EQ(field->text(), "Anna");
    EXPECT_EQ(label->text(), "Anna");
    EXPECT_FALSE(hint->enabled());
    // One report per push, each with the whole new text and not just the part that was added.
    EXPECT_EQ(changed, (std::vector<std::string>{"Ann", "Anna"}));
    EXPECT_TRUE(ended.empty());
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
    field->SetCharacterLimit(5);
    Focus();
    Type("你好世界");
    // Four characters are in, so this push is cut and not refused: the full-width mark becomes the
    // fifth and the x is dropped.
    Type("！x");
    EXPECT_EQ(field->text(), "你好世界！");
    Type("y");
    EXPECT_EQ(field->text(), "你好世界！");
    // The two reports are for the four characters and for the fifth.
    EXPECT_EQ(changed.size(), 2u);  // the refused letter reports nothing

    // Set from code, the text is cut too, and reported.
    field->SetText("abcdefgh");
    EXPECT_EQ(field->text(), "abcde");
    EXPECT_EQ(changed.back(), "abcde");
    changed.clear();
    field->SetTextWithoutNotify("xyz");
    EXPECT_EQ(field->text(), "xyz");
    EXPECT_TRUE(changed.empty());
}

TEST_F(InputFieldTest, EditEndsOnEnterOnAPressElsewhereAndWhenHidden) {
    struct Case {
        const char* name;
        std::function<void()> end;
        bool reported;
    };
    const Case cases[] = {
        {"enter", [this] { Key(Kind::Enter); }, true},
        {"press elsewhere",
         [this] {
             events->Click({540, 560});
         },
         true},
        {"hidden", [this] { field->gameObject()->SetActive(false); }, true},
    };
    for (const Case& c : cases) {
        // Undoes the hidden case, so the table's order does not matter.
        field->gameObject()->SetActive(true);
        // Set quietly, and ended is cleared next, so that each case sees its own reports alone.
        field->SetTextWithoutNotify("");
        ended.clear();
        Focus();
        Type("Bo");
        c.end();
        EXPECT_FALSE(field->isFocused()) << c.name;
        EXPECT_FALSE(TextInput::Current()->active()) << c.name;
        EXPECT_EQ(events->currentSelectedGameObject(), nullptr) << c.name;
        // Exactly one report, even where an ending both drops the focus and clears the selection.
        EXPECT_EQ(ended, (std::vector<std::string>{"Bo"})) << c.name;
        // Once editing has ended, typed text must no longer reach the field.
        Type("x");
        EXPECT_EQ(field->text(), "Bo") << c.name;
    }
}

TEST_F(InputFieldTest, DestroyedWhileEditingLetsTheKeyboardGoQuietly) {
    Focus();
    Type("Bo");
    GameObject::Destroy(field->gameObject());
    Step();
    EXPECT_FALSE(TextInput::Current()->active());
    // Unlike hiding the field, which reports the text, destroying it ends the edit without a
    // report.
    EXPECT_TRUE(ended.empty());
    TextInput::Current()->PushText("x");  // nobody listens any more
}

TEST_F(InputFieldTest, ContentTypesFilterWhatIsTyped) {
    using T = InputField::ContentType;
    struct Case {
        T type;
        // Pushed one by one, because the filter has to judge a piece by the text already there:
        // the minus of "-3" is refused since it would not come first.
        std::vector<std::string> typed;
        std::string text;
        std::string shown;
    };
    // A second decimal point or @ is dropped, as are repeated dots in an address. Names get
    // capitals at the start of words, lose doubled spaces and keep one apostrophe. A password
    // keeps its value and only the label shows asterisks.
    const Case cases[] = {
        {T::IntegerNumber, {"-1", "2a", "-3"}, "-123", "-123"},
        {T::DecimalNumber, {"1.2", ".3", ",4"}, "1.234", "1.234"},
        {T::Alphanumeric, {"ab_c", " 1!"}, "abc1", "abc1"},
        {T::Name, {"mary", " ann  o'neil'"}, "Mary Ann O'neil", "Mary Ann O'neil"},
        {T::Name, {"李", " 小龙"}, "李 小龙", "李 小龙"},
        {T::EmailAddress, {"a@b@c", "..d"}, "a@bc.d", "a@bc.d"},
        {T::Password, {"se", "cret"}, "secret", "******"},
    };
    for (const Case& c : cases) {
        // Emptied before the type changes, so that no text from the previous case is left for the
        // new filter to build on.
        field->SetTextWithoutNotify("");
        field->SetContentType(c.type);
        Focus();
        for (const auto& t : c.typed) Type(t);
        EXPECT_EQ(field->text(), c.text) << static_cast<int>(c.type);
        EXPECT_EQ(label->text(), c.shown) << static_cast<int>(c.type);
        field->DeactivateInputField();
    }
}

TEST_F(InputFieldTest, KeysEditAtTheCaret) {
    Focus();
    Type("abc");
    EXPECT_EQ(field->caretPosition(), 3);
    Key(Kind::Left);
    Key(Kind::Backspace);
    EXPECT_EQ(field->text(), "ac");
    // The caret went from 3 to 2 with Left, and to 1 when the b before it was removed.
    EXPECT_EQ(field->caretPosition(), 1);
    Type("é");
    EXPECT_EQ(field->text(), "aéc");
    Key(Kind::Home);
    Key(Kind::Delete);
    EXPECT_EQ(field->text(), "éc");
    Key(Kind::End);
    Key(Kind::Right);
    Key(Kind::Delete);  // nothing after the caret
    // Positions count characters: é takes two bytes in UTF-8, yet the end of "éc" is 2. Right at
    // the end does not move further.
    EXPECT_EQ(field->caretPosition(), 2);
    EXPECT_EQ(field->text(), "éc");
    Key(Kind::Home);
    Key(Kind::Backspace);  // nothing before it
    EXPECT_EQ(field->text(), "éc");
}

TEST_F(InputFieldTest, ComposingTextShowsButIsNotTheValue) {
    Focus();
    Type("ni");
    TextInput::Current()->Push({Kind::Composition, "hao"});
    EXPECT_EQ(field->text(), "ni");
    // The label shows the unfinished text after the value, and the committed character below takes
    // its place.
    EXPECT_EQ(label->text(), "nihao");
    Type("好");
    EXPECT_EQ(field->text(), "ni好");
    EXPECT_EQ(label->text(), "ni好");
}

TEST_F(InputFieldTest, LineTypesDecideWhatEnterDoes) {
    field->SetLineType(InputField::LineType::MultiLineNewline);
    Focus();
    Type("a");
    Key(Kind::Enter);
    Type("b");
    // In this mode Enter becomes part of the text and the field stays focused, where the default
    // line type ends the edit.
    EXPECT_EQ(field->text(), "a\nb");
    EXPECT_TRUE(field->isFocused());
    field->DeactivateInputField();

    field->SetLineType(InputField::LineType::SingleLine);
    field->SetText("x\ny");
    // A single line field drops line breaks from text set in code too.
    EXPECT_EQ(field->text(), "xy");
}

TEST_F(InputFieldTest, ReadOnlyAndNonInteractableFields) {
    field->SetReadOnly(true);
    field->SetTextWithoutNotify("fixed");
    Focus();
    // Read-only refuses changes but not focus; a field that is not interactable refuses the focus
    // itself.
    EXPECT_TRUE(field->isFocused());
    Type("x");
    Key(Kind::Backspace);
    EXPECT_EQ(field->text(), "fixed");
    field->DeactivateInputField();

    field->SetInteractable(false);
    Focus();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(TextInput::Current()->active());
}

TEST_F(InputFieldTest, CaretStandsAfterTheTextAndBlinks) {
    // There is no caret until the field is first focused.
    EXPECT_EQ(field->caret(), nullptr);
    Focus();
    Type("ab");
    InputCaret* caret = field->caret();
    ASSERT_NE(caret, nullptr);
    Step();
    EXPECT_TRUE(caret->shown());
    // Two glyphs of half the font size from the text's left edge.
    EXPECT_FLOAT_EQ(caret->ComputePlace().x, label->rectTransform()->rect().x + 20);
    EXPECT_FALSE(caret->raycastTarget());

    // Half a blink later it is off; typing shows it again at once.
    StepFrames(36);
    EXPECT_FALSE(caret->shown());
    // The blink starts over with each edit, so the caret does not stay dark while someone types.
    Type("c");
    Step();
    EXPECT_TRUE(caret->shown());
    EXPECT_FLOAT_EQ(caret->ComputePlace().x, label->rectTransform()->rect().x + 30);

    field->DeactivateInputField();
    Step();
    // The caret object outlives the edit and is only hidden, so the pointer is still good here.
    EXPECT_FALSE(caret->shown());
}

}  // namespace

/*
 * Checks the helpers that screens and item views use to find children by path, attach click
 * handlers and listen to broadcasts. The fixture builds one small template with KitPanel on its
 * root, and the tests drive it by invoking the button's onClick and by broadcasting through
 * EventCenter. The handlers count their runs, which shows both that a binding works and that it
 * ends with its owner. A hidden screen is destroyed at the next Step, while an item view ends as
 * soon as its unique_ptr is reset.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/events/EventCenter.h"
#include "game/ui/UiItemBase.h"
#include "game/ui/UiScreen.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/GameUiFixture.h"

namespace {

// A screen that binds a text, a button and a listener the way every screen does.
class KitPanel : public UiScreen<KitPanel> {
public:
    static constexpr const char* LoadPath = "Assets/Marquetta/Prefabs/Test/KitPanel.prefab";
    static constexpr UiLayer kLayer = UiLayer::Up;
    // The counters are static so that a test can still read them after the screen that did the
    // counting has been destroyed.
    static inline int clicks = 0;
    static inline int diamonds = 0;
    eng::Text* title = nullptr;

    void Init(eng::GameObject* root) override {
        // The base Init has to come first, because the lookups and bindings below resolve their
        // paths from the root it takes.
        UiBase::Init(root);
        title = At<eng::Text>("top/title");
        OnClick("down/okBtn", &KitPanel::OnOk);
        Listen(FunctionType::UpdateDiamond, &KitPanel::OnDiamond);
    }
    void OnOk() { ++clicks; }
    void OnDiamond() { ++diamonds; }
    // Static counts outlive a world, so they are zeroed here; otherwise one test's clicks would
    // show up in the next test's expectations.
    static void OnWorldReset() { clicks = diamonds = 0; }
};

// A plain item view bound to a cell of the screen.
class KitCell : public UiItemBase {
public:
    int taps = 0;
    int heads = 0;
    void Bind(eng::GameObject* root) {
        Init(root);
        // The empty path means the view's own root, so the cell listens on the very object it was
        // given, here a button the screen has bound too.
        OnClick("", &KitCell::OnTap);
        Listen(FunctionType::UpdateHead, &KitCell::OnHead);
    }
    void OnTap() { ++taps; }
    void OnHead() { ++heads; }
};

// Builds the JSON of one template node. Children default to an empty array, so a leaf needs only
// its name and components.
nlohmann::json Node(const std::string& name, nlohmann::json components,
                    nlohmann::json children = nlohmann::json::array()) {
    return {{"name", name},
            {"rect", nlohmann::json::object()},
            {"components", std::move(components)},
            {"children", std::move(children)}};
}

class UiKitTest : public testsupport::UiFixture {
protected:
    // The template is added before Boot and the first Step, so a test body can call
    // KitPanel::Ins() straight away. The node names must match the paths in KitPanel::Init:
    // top/title carries a Text and down/okBtn a Button.
    UiKitTest() {
        eng::Screen::SetResolution(1080, 1920);
        set.Add("ui", {testsupport::TemplateAt(
                          KitPanel::LoadPath,
                          Node("KitPanel", {"KitPanel"},
                               {Node("top", nlohmann::json::array(), {Node("title", {"Text"})}),
                                Node("down", nlohmann::json::array(),
                                     {Node("okBtn", {"Image", "Button"})})}))});
        Boot();
        Step();
    }
    // Fires the button's onClick directly, without pointer events. The path must lead to an object
    // with a Button, since nothing here checks for null.
    static void Click(eng::GameObject* root, const std::string& path) {
        root->transform()->Find(path)->gameObject()->GetComponent<eng::Button>()->onClick.Invoke();
    }
};

TEST_F(UiKitTest, AScreenBindsItsChildrenButtonsAndListeners) {
    KitPanel* panel = KitPanel::Ins();
    EXPECT_NE(panel->title, nullptr);
    // A handle instead of a raw pointer, because it turns false once the object is destroyed and
    // can be tested after the screen is gone.
    eng::Handle<eng::GameObject> root = panel->_obj;
    Click(root.get(), "down/okBtn");
    EventCenter::Broadcast(FunctionType::UpdateDiamond);
    EXPECT_EQ(KitPanel::clicks, 1);
    EXPECT_EQ(KitPanel::diamonds, 1);

    // Hidden and destroyed with the frame: the listener goes with it, and a copy of the
    // button's callback taken before never reaches the freed screen.
    auto held =
        root->transform()->Find("down/okBtn")->gameObject()->GetComponent<eng::Button>()->onClick;
    panel->Hide();
    // Hide alone does not destroy the root; the frame has to pass before the handle turns false.
    Step();
    EXPECT_FALSE(root);
    held.Invoke();
    EventCenter::Broadcast(FunctionType::UpdateDiamond);
    EXPECT_EQ(KitPanel::clicks, 1);
    EXPECT_EQ(KitPanel::diamonds, 1);

    // A new load binds afresh, once.
    KitPanel::Ins();
    EventCenter::Broadcast(FunctionType::UpdateDiamond);
    // One earlier run plus one from the new screen makes 2. A listener left over from the first
    // screen, or one bound twice, would make it 3.
    EXPECT_EQ(KitPanel::diamonds, 2);
}

TEST_F(UiKitTest, AMissingChildOrComponentIsAnErrorNamingTheTemplateAndPath) {
    KitPanel* panel = KitPanel::Ins();
    struct Case {
        std::function<bool()> lookup;
        std::string message;
    };
    // Three ways to fail: the last part of the path is absent, the child exists but lacks the
    // component, and a middle part is absent. In the last case the message still gives the whole
    // path.
    const std::vector<Case> cases = {
        {[&] { return panel->Child("down/none") == nullptr; },
         std::string(KitPanel::LoadPath) + ": no child \"down/none\""},
        {[&] { return panel->At<eng::Button>("top/title") == nullptr; },
         std::string(KitPanel::LoadPath) + ": no eng::Button on \"top/title\""},
        {[&] { return panel->At<eng::Text>("top/gone/title") == nullptr; },
         std::string(KitPanel::LoadPath) + ": no child \"top/gone/title\""},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps the count below at one error per lookup.
        testsupport::LogCapture log;
        EXPECT_TRUE(c.lookup()) << c.message;
        EXPECT_TRUE(log.ContainsExact(eng::LogLevel::Error, c.message)) << c.message;
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 1) << c.message;
    }
    // Lookups of optional children stay quiet.
    testsupport::LogCapture log;
    EXPECT_EQ(panel->Find("down/none"), nullptr);
    EXPECT_EQ(panel->FindAt<eng::Button>("top/title"), nullptr);
    // The empty path finds the root itself, which is what binding a handler to a view's own object
    // relies on.
    EXPECT_EQ(panel->Find(""), panel->_obj.get());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(UiKitTest, AnItemViewsHandlersEndWithTheView) {
    KitPanel* panel = KitPanel::Ins();
    eng::GameObject* button = panel->Child("down/okBtn");
    auto cell = std::make_unique<KitCell>();
    // The button now has two independent owners, the screen and the cell, and one click must reach
    // both.
    cell->Bind(button);
    Click(panel->_obj.get(), "down/okBtn");
    EventCenter::Broadcast(FunctionType::UpdateHead);
    EXPECT_EQ(cell->taps, 1);
    EXPECT_EQ(cell->heads, 1);
    EXPECT_EQ(KitPanel::clicks, 1);  // the screen's own binding still runs

    {
        testsupport::LogCapture log;
        // The cell has no template path of its own to report, so its error names the class and the
        // root object instead.
        EXPECT_EQ(cell->Child("x"), nullptr);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "KitCell"));
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "\"okBtn\""));
    }
    cell.reset();
    Click(panel->_obj.get(), "down/okBtn");  // the freed view's binding is skipped
    EventCenter::Broadcast(FunctionType::UpdateHead);
    EXPECT_EQ(KitPanel::clicks, 2);
}

// A closure bound to a button runs only while its owner lives; an empty one binds nothing.
TEST_F(UiKitTest, AClosureOnAButtonEndsWithItsOwner) {
    KitPanel* panel = KitPanel::Ins();
    auto cell = std::make_unique<KitCell>();
    // Init without Bind, so the cell has none of its usual handlers and the closure below is the
    // only thing it adds to the button.
    cell->Init(panel->_obj.get());
    int taps = 0;
    cell->OnClick("down/okBtn", [&] { ++taps; });
    auto* button = panel->At<eng::Button>("down/okBtn");
    cell->OnClick(button, std::function<void()>());
    // A null button is accepted and ignored: taps is 1 after the click, from the path binding
    // alone.
    cell->OnClick(nullptr, [&] { ++taps; });
    Click(panel->_obj.get(), "down/okBtn");
    EXPECT_EQ(taps, 1);
    cell.reset();
    Click(panel->_obj.get(), "down/okBtn");
    EXPECT_EQ(taps, 1);
    // The screen's own handler ran on both clicks, so the freed cell took only its own binding
    // with it.
    EXPECT_EQ(KitPanel::clicks, 2);
}

}  // namespace

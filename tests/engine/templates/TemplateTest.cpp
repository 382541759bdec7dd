/*
 * Runs templates through their whole life: JSON text is parsed and checked, assets are resolved,
 * and the resulting prototype is cloned into live objects. Most tests start from one popup
 * document and either clone it or break one spot and compare the error. The fixture registers the
 * script types and supplies the canvas and a small asset map before any document is loaded.
 * Scripts in the document record what they see while waking, which lets the tests check the order
 * of wiring and lifecycle calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetDecoders.h"
#include "engine/templates/ObjectTree.h"
#include "engine/templates/Template.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/LogCapture.h"

using namespace eng;
using nlohmann::json;

namespace {

// A screen script as the game writes them: it binds its children by path in Init.
class TipsPanel : public Script {
public:
    int clicks = 0;
    std::string label;
    RectTransform* content = nullptr;
    // What Awake saw.
    bool awakeSawButton = false;
    bool awakeSawTarget = false;
    std::vector<std::string>* order = nullptr;

    // Called by the test once the clone exists. The path is followed without null checks, so the
    // tree must hold down/dressBtn with a Button on it.
    void Init() {
        auto* b = transform()->Find("down/dressBtn")->gameObject()->GetComponent<Button>();
        b->onClick.AddListener([this] { ++clicks; });
    }
    void SetLabel(std::string v) { label = std::move(v); }
    void SetContent(RectTransform* r) { content = r; }
    const char* ClassName() const override { return "TipsPanel"; }

protected:
    // Every step is checked for null, unlike in Init, so a tree that is not ready yet shows up as
    // a false flag and not as a crash.
    void Awake() override {
        Transform* t = transform()->Find("down/dressBtn");
        Button* b = t ? t->gameObject()->GetComponent<Button>() : nullptr;
        awakeSawButton = b != nullptr;
        // The button's own object has an Image as well. Comparing with "icon" tells the reference
        // written in the document from one to that Image.
        awakeSawTarget =
            b && b->targetGraphic() && b->targetGraphic()->gameObject()->name() == "icon";
    }
};

// Records the order of Awake and OnEnable calls by object name.
std::vector<std::string>* g_calls = nullptr;
class CallOrder : public Script {
public:
    const char* ClassName() const override { return "CallOrder"; }

protected:
    void Awake() override {
        // Does nothing unless a test has pointed g_calls at its own list.
        if (g_calls) g_calls->push_back("Awake " + name());
    }
    void OnEnable() override {
        if (g_calls) g_calls->push_back("OnEnable " + name());
    }
};

// Runs for each test through the fixture's constructor. Registering a name again replaces its
// earlier field list, which the re-registration test relies on and then undoes by calling this
// once more.
void RegisterTestTypes() {
    ComponentRegistry::Register<TipsPanel>("TipsPanel")
        .Field("label", &TipsPanel::SetLabel)
        .Field("content", &TipsPanel::SetContent);
    // No fields are registered here, yet a document may still set "enabled" on it, as the
    // lifecycle test does.
    ComponentRegistry::Register<CallOrder>("CallOrder");
}

// Sets only the position and size; anchors and pivot keep their defaults.
json Place(std::vector<float> pos, std::vector<float> size) {
    return {{"anchoredPosition", pos}, {"sizeDelta", size}};
}

// A small popup: a half-screen root with a panel script, a background, a bottom bar with
// two buttons, a tab strip with a toggle group and a title.
json Tips(json yesButtonComponents = json::array({"Image", "Button"})) {
    // The targetGraphic path is written from the root of the document, not from the button that
    // holds it. The icon ignores raycasts, so a click at its place is left for the button's own
    // Image.
    json dress = {
        {"name", "dressBtn"},
        {"rect", Place({-200, 0}, {200, 100})},
        {"components", {"Image", {{"Button", {{"targetGraphic", "down/dressBtn/icon"}}}}}},
        {"children",
         {{{"name", "icon"},
           {"rect", Place({0, 0}, {50, 50})},
           {"components", {{{"Image", {{"raycastTarget", false}}}}}}}}}};
    // The component list comes from the caller, so a test can break this one button and leave the
    // rest of the popup valid.
    json yes = {{"name", "yesBtn"},
                {"rect", Place({200, 0}, {200, 100})},
                {"components", yesButtonComponents}};
    // The lambda is called on the spot with "t1" and true, so 'tab' is the finished object and not
    // a function.
    json tab = [](const char* name, bool on) {
        return json{{"name", name},
                    {"rect", Place({0, 0}, {100, 50})},
                    {"components", {"Image", {{"Toggle", {{"group", "tabs"}, {"isOn", on}}}}}}};
    }("t1", true);
    // A json copy is deep, so the edits below leave t1 as it was. Index 1 is the Toggle, since
    // index 0 is the plain string "Image".
    json tab2 = tab;
    tab2["name"] = "t2";
    tab2["components"][1]["Toggle"]["isOn"] = false;
    // The root is 1080 x 960 and sits 480 above the centre, which fills the upper half of a 1080 x
    // 1920 screen. The background's anchors run from 0 to 1 with no extra size, so it covers the
    // root whatever its size.
    return {
        {"name", "GeneralTips"},
        {"rect", Place({0, 480}, {1080, 960})},
        {"components", {{{"TipsPanel", {{"label", "tips"}, {"content", "down"}}}}}},
        {"children",
         {{{"name", "bg"},
           {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
           {"components", {{{"Image", {{"sprite", "Assets/Ui/bg.png"}, {"color", "#00000080"}}}}}}},
          {{"name", "down"}, {"rect", Place({0, -300}, {800, 200})}, {"children", {dress, yes}}},
          {{"name", "tabs"},
           {"rect", Place({0, 300}, {400, 60})},
           {"components", {"ToggleGroup"}},
           {"children", {tab, tab2}}},
          {{"name", "title"},
           {"active", false},
           {"rect", Place({0, 400}, {600, 80})},
           {"components",
            {{{"Text", {{"text", "Hello"}, {"fontSize", 30}, {"alignment", "MiddleCenter"}}}}}}}}}};
}

// Shared setup for the popup tests. The sprite is held both by name in 'assets' and directly in
// 'bgSprite', so a test can compare it with what a clone shows or unload its texture.
class TemplateTest : public uitest::UiTest {
protected:
    TemplateTest() {
        RegisterTestTypes();
        canvas = MakeCanvas();
        bgSprite = MakeSprite(8, 8, {0, 0, 8, 8});
        assets["Assets/Ui/bg.png"] = bgSprite;
    }

    // Looks paths up in 'assets' at the time of the call. The requested type is ignored on purpose
    // of the broken cases: asking for a font at bg.png yields the sprite, and the template loader
    // has to notice the mismatch.
    TemplateAssetResolver Resolver() {
        return [this](const std::string& path, AssetType type,
                      std::string& error) -> std::shared_ptr<Asset> {
            auto it = assets.find(path);
            if (it == assets.end()) {
                error = "not in the test set";
                return nullptr;
            }
            return it->second;
        };
    }

    // The document is turned into text first, so each load goes through the parser as well. The
    // file name given here is the prefix expected in the error messages.
    std::shared_ptr<Template> Load(const json& doc, std::string& error) {
        return Template::FromJson(doc.dump(), "Main/GeneralTips.json", Resolver(), error);
    }
    // For documents that should load. A failure is recorded with its text but null is still
    // returned, so callers assert before using the result.
    std::shared_ptr<Template> Load(const json& doc) {
        std::string error;
        auto t = Load(doc, error);
        EXPECT_TRUE(t) << error;
        return t;
    }

    // Finds a component by the path below the root. Gives null both when the object is absent and
    // when it lacks the component.
    template <class T>
    static T* At(GameObject* root, const char* path) {
        Transform* t = root->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }

    RectTransform* canvas = nullptr;
    std::shared_ptr<Sprite> bgSprite;
    std::map<std::string, std::shared_ptr<Asset>> assets;
};

TEST_F(TemplateTest, TwoClonesAreWholeAndWiredToThemselves) {
    auto tmpl = Load(Tips());
    ASSERT_TRUE(tmpl);
    // The root, bg, down, dressBtn, icon, yesBtn, tabs, t1, t2 and title make ten; the inactive
    // title counts too.
    EXPECT_EQ(tmpl->objectCount(), 10u);
    GameObject* a = tmpl->Instantiate(canvas);
    GameObject* b = tmpl->Instantiate(canvas);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform()->parent(), canvas);

    // Each lookup starts from the clone being checked, so a reference that still led to the
    // prototype or to the other clone would not compare equal.
    for (GameObject* root : {a, b}) {
        SCOPED_TRACE(root == a ? "first clone" : "second clone");
        ASSERT_TRUE(root->transform()->Find("down/dressBtn"));
        Button* dress = At<Button>(root, "down/dressBtn");
        ASSERT_TRUE(dress);
        EXPECT_EQ(dress->targetGraphic(), At<Image>(root, "down/dressBtn/icon"));
        EXPECT_FALSE(At<Image>(root, "down/dressBtn/icon")->raycastTarget());
        EXPECT_EQ(At<Image>(root, "bg")->sprite(), bgSprite);
        // The source colour is "#00000080"; its last pair is the alpha, 0x80 = 128 out of 255.
        EXPECT_EQ(At<Image>(root, "bg")->color(), Color(0, 0, 0, 128 / 255.0f));
        Toggle* t1 = At<Toggle>(root, "tabs/t1");
        Toggle* t2 = At<Toggle>(root, "tabs/t2");
        EXPECT_EQ(t1->group(), At<ToggleGroup>(root, "tabs"));
        EXPECT_EQ(t2->group(), At<ToggleGroup>(root, "tabs"));
        EXPECT_TRUE(t1->isOn());
        EXPECT_FALSE(t2->isOn());
        auto* panel = root->GetComponent<TipsPanel>();
        EXPECT_EQ(panel->label, "tips");
        EXPECT_EQ(panel->content, root->transform()->Find("down"));
        // Awake ran on the finished tree, references included.
        EXPECT_TRUE(panel->awakeSawButton);
        EXPECT_TRUE(panel->awakeSawTarget);
        GameObject* title = root->transform()->Find("title")->gameObject();
        EXPECT_FALSE(title->activeSelf());
        EXPECT_EQ(title->GetComponent<Text>()->alignment(), TextAnchor::MiddleCenter);
        EXPECT_EQ(title->GetComponent<Text>()->fontSize(), 30);
    }
    // Toggling in one clone leaves the other alone.
    At<Toggle>(a, "tabs/t2")->SetIsOn(true);
    // Turning t2 on switches t1 off through their group. The other clone has a group of its own,
    // so its t1 stays on.
    EXPECT_FALSE(At<Toggle>(a, "tabs/t1")->isOn());
    EXPECT_TRUE(At<Toggle>(b, "tabs/t1")->isOn());
}

TEST_F(TemplateTest, ClickThroughTheEventSystemReachesTheBoundButton) {
    auto tmpl = Load(Tips());
    ASSERT_TRUE(tmpl);
    GameObject* top = tmpl->Instantiate(canvas);
    GameObject* bottom = tmpl->Instantiate(canvas);
    // The second clone goes to the lower half of the screen.
    static_cast<RectTransform*>(bottom->transform())->SetAnchoredPosition({0, -480});
    auto* topPanel = top->GetComponent<TipsPanel>();
    auto* bottomPanel = bottom->GetComponent<TipsPanel>();
    // Instantiate does not bind the click listeners; without these calls both counters would stay
    // at 0.
    topPanel->Init();
    bottomPanel->Init();
    Step();

    // Screen 1080 x 1920 at scale 1: the top clone's centre is at (540, 1440), its dress
    // button 300 below and 200 left of it.
    EventSystem::current()->Click({340, 1140});
    EXPECT_EQ(topPanel->clicks, 1);
    EXPECT_EQ(bottomPanel->clicks, 0);
    // The second clone's centre is at y = 960 - 480 = 480, and its button is 300 below that, at
    // 180. That is 960 under the first click.
    EventSystem::current()->Click({340, 1140 - 960});
    EXPECT_EQ(topPanel->clicks, 1);
    EXPECT_EQ(bottomPanel->clicks, 1);
}

TEST_F(TemplateTest, LifecycleRunsParentsFirstAndSkipsInactiveObjects) {
    std::vector<std::string> calls;
    // The scripts write into this local list, so it has to be set before Instantiate, where the
    // first calls happen.
    g_calls = &calls;
    // Three active objects in a line, one inactive object and one active object with a disabled
    // script, so the two ways of being off can be told apart.
    json doc = {{"name", "Root"},
                {"components", {"CallOrder"}},
                {"children",
                 {{{"name", "a"},
                   {"components", {"CallOrder"}},
                   {"children", {{{"name", "a1"}, {"components", {"CallOrder"}}}}}},
                  {{"name", "off"}, {"active", false}, {"components", {"CallOrder"}}},
                  {{"name", "quiet"}, {"components", {{{"CallOrder", {{"enabled", false}}}}}}}}}};
    auto tmpl = Load(doc);
    ASSERT_TRUE(tmpl);
    GameObject* root = tmpl->Instantiate();
    // Each object gets Awake and then OnEnable before its children get either. The disabled script
    // on "quiet" still gets Awake but no OnEnable, and "off" gets nothing at all.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"Awake Root", "OnEnable Root", "Awake a", "OnEnable a",
                                        "Awake a1", "OnEnable a1", "Awake quiet"}));
    calls.clear();
    // The calls held back by the inactive state arrive now, in the usual order.
    root->transform()->Find("off")->gameObject()->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"Awake off", "OnEnable off"}));
    // The list is about to go out of scope, so the pointer to it is dropped.
    g_calls = nullptr;
}

TEST_F(TemplateTest, InactiveRootStaysAsleepUntilActivated) {
    std::vector<std::string> calls;
    g_calls = &calls;
    auto tmpl = Load(json{{"name", "Root"}, {"active", false}, {"components", {"CallOrder"}}});
    ASSERT_TRUE(tmpl);
    GameObject* root = tmpl->Instantiate(canvas);
    // Being placed under the canvas is not enough to wake it; the object's own inactive state
    // decides.
    EXPECT_TRUE(calls.empty());
    root->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"Awake Root", "OnEnable Root"}));
    g_calls = nullptr;
}

TEST_F(TemplateTest, PlacementUnderAParent) {
    auto tmpl =
        Load(json{{"name", "Item"},
                  {"transform", {{"localPosition", {10, 20, 0}}, {"localScale", {2, 2, 1}}}}});
    ASSERT_TRUE(tmpl);
    GameObject* holder = GameObject::Create("holder");
    holder->transform()->SetLocalPosition({100, 0, 0});
    // With false the template's placement is taken as local to the parent, so the world x is 100 +
    // 10 = 110.
    GameObject* local = tmpl->Instantiate(holder->transform(), false);
    EXPECT_EQ(local->transform()->localPosition(), Vec3(10, 20, 0));
    EXPECT_EQ(local->transform()->position(), Vec3(110, 20, 0));
    // With true the template's placement is taken as the world one. The parent sits at x = 100,
    // yet the clone stays at world x = 10. The parent has no scale set, so the local scale remains
    // 2.
    GameObject* kept = tmpl->Instantiate(holder->transform(), true);
    EXPECT_EQ(kept->transform()->parent(), holder->transform());
    EXPECT_EQ(kept->transform()->position(), Vec3(10, 20, 0));
    EXPECT_EQ(kept->transform()->localScale(), Vec3(2, 2, 1));
}

// Each case breaks the yes button of the popup, or the document itself.
struct BrokenCase {
    // Shown by SCOPED_TRACE, to tell which case failed.
    const char* what;
    json doc;
    // The complete error text, compared exactly.
    const char* message;
};

TEST_F(TemplateTest, BrokenTemplatesAreRefusedWithFileAndObjectPath) {
    // These four documents have their fault outside the yes button, so each is a new popup edited
    // by index: children[0] is "bg" and children[1] is "down".
    json badKey = Tips();
    // The misspelt key is added beside the real "children", so the rest of the document stays
    // valid and only one problem is reported.
    badKey["children"][1]["childern"] = json::array();
    json rootTypo = Tips();
    rootTypo["components"][0]["TipsPanel"]["lable"] = "x";
    json badRect = Tips();
    badRect["children"][0]["rect"]["pivot"] = {0.5, 0.5, 0};
    json slash = Tips();
    slash["children"][0]["name"] = "b/g";

    // Messages read file, object path, component, field. Paths start below the root, as in
    // "down/yesBtn"; a problem on the root itself uses the root's name, "GeneralTips".
    const BrokenCase cases[] = {
        {"typo in a field name", Tips({"Image", {{"Button", {{"intractable", false}}}}}),
         "Main/GeneralTips.json: down/yesBtn: Button: unknown field 'intractable'"},
        {"wrong kind", Tips({"Image", {{"Button", {{"interactable", "no"}}}}}),
         "Main/GeneralTips.json: down/yesBtn: Button: field 'interactable': expected a boolean, "
         "got a string"},
        {"missing reference", Tips({"Image", {{"Toggle", {{"group", "tabz"}}}}}),
         "Main/GeneralTips.json: down/yesBtn: Toggle: field 'group': no object at 'tabz'"},
        {"reference without the component", Tips({{{"Button", {{"targetGraphic", "down"}}}}}),
         "Main/GeneralTips.json: down/yesBtn: Button: field 'targetGraphic': 'down' has no "
         "Graphic"},
        {"unknown component", Tips({"Image", "Buton"}),
         "Main/GeneralTips.json: down/yesBtn: unknown component 'Buton'"},
        {"abstract component", Tips({"Graphic"}),
         "Main/GeneralTips.json: down/yesBtn: Graphic: an abstract type cannot be added"},
        {"transform as a component", Tips({"RectTransform"}),
         "Main/GeneralTips.json: down/yesBtn: RectTransform: set it with the object's "
         "\"transform\" or \"rect\""},
        {"bad enum name", Tips({{{"Image", {{"type", "Slice"}}}}}),
         "Main/GeneralTips.json: down/yesBtn: Image: field 'type': expected one of Simple, Sliced, "
         "Tiled, Filled, got 'Slice'"},
        {"missing asset", Tips({{{"Image", {{"sprite", "Assets/Ui/none.png"}}}}}),
         "Main/GeneralTips.json: down/yesBtn: Image: field 'sprite': cannot load "
         "'Assets/Ui/none.png': "
         "not in the test set"},
        {"asset of another type", Tips({{{"Text", {{"font", "Assets/Ui/bg.png"}}}}}),
         "Main/GeneralTips.json: down/yesBtn: Text: field 'font': 'Assets/Ui/bg.png' is not a "
         "Font"},
        {"unknown object key", badKey, "Main/GeneralTips.json: down: unknown key 'childern'"},
        {"typo on the root", rootTypo,
         "Main/GeneralTips.json: GeneralTips: TipsPanel: unknown field 'lable'"},
        {"vector of the wrong size", badRect,
         "Main/GeneralTips.json: bg: RectTransform: field 'pivot': expected an array of 2 numbers, "
         "got "
         "an array of 3 values"},
        {"slash in a name", slash, "Main/GeneralTips.json: b/g: an object name cannot hold '/'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(Load(c.doc, error));
        // An exact match also proves that a single mistake leads to a single message, with no
        // follow-up errors.
        EXPECT_EQ(error, c.message);
    }
}

TEST_F(TemplateTest, EveryProblemIsReportedAndNotJsonIsNamed) {
    std::string error;
    // Two separate mistakes in one component: an unknown field, and an unknown member inside the
    // otherwise known field 'colors'.
    EXPECT_FALSE(
        Load(Tips({{{"Button", {{"intractable", false}, {"colors", {{"normalColour", "#fff"}}}}}}}),
             error));
    EXPECT_NE(error.find("down/yesBtn: Button: unknown field 'intractable'"), std::string::npos)
        << error;
    EXPECT_NE(error.find("down/yesBtn: Button: field 'colors': unknown member 'normalColour'"),
              std::string::npos)
        << error;
    // Problems are separated by a newline with none at the end, so one newline means two problems.
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1);

    EXPECT_FALSE(Template::FromJson("{\"name\": \"x\",", "Main/Broken.json", Resolver(), error));
    // rfind with position 0 matches only at the very start. As 'error' still held the text of the
    // load above, this also shows that the old text is replaced and not added to.
    EXPECT_EQ(error.rfind("Main/Broken.json: not valid JSON", 0), 0u) << error;
}

TEST_F(TemplateTest, WithoutAResolverAssetsCannotBeRead) {
    std::string error;
    // This overload takes no resolver and depends on the one set through SetTemplateAssetResolver.
    // The background's sprite is what makes the load fail here.
    EXPECT_FALSE(Template::FromJson(Tips().dump(), "Main/GeneralTips.json", error));
    EXPECT_NE(
        error.find("bg: Image: field 'sprite': cannot load 'Assets/Ui/bg.png': no asset resolver"),
        std::string::npos)
        << error;
    // With the shared resolver installed, the same call on the same document succeeds.
    SetTemplateAssetResolver(Resolver());
    EXPECT_TRUE(Template::FromJson(Tips().dump(), "Main/GeneralTips.json", error)) << error;
}

TEST_F(TemplateTest, DecoderOfTheTemplateKind) {
    // Clears the decoder for this kind and keeps the earlier one, so the decode below must go
    // through what RegisterTemplateDecoder puts in place. The last line of the test restores it.
    auto previous = AssetDecoders::Register(AssetKind::Template, nullptr, false);
    RegisterTemplateDecoder();
    SetTemplateAssetResolver(Resolver());
    std::string text = Tips().dump();
    std::vector<uint8_t> bytes(text.begin(), text.end());
    json settings = json::object();
    std::string path = "Assets/Marquetta/Prefabs/Main/GeneralTips.prefab";
    std::string error;
    auto asset = AssetDecoders::Decode(AssetKind::Template, {bytes, settings, path}, error);
    // The cast gives null for a failed decode as well as for an asset of another class, so one
    // check covers both.
    auto tmpl = std::dynamic_pointer_cast<TemplateAsset>(asset);
    ASSERT_TRUE(tmpl) << error;
    EXPECT_EQ(tmpl->name, "GeneralTips");
    GameObject* root = tmpl->Instantiate(canvas);
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->transform()->Find("down/dressBtn"));

    std::string broken = Tips({"Buton"}).dump();
    std::vector<uint8_t> brokenBytes(broken.begin(), broken.end());
    EXPECT_FALSE(AssetDecoders::Decode(AssetKind::Template, {brokenBytes, settings, path}, error));
    // Here the asset path takes the place of the JSON file name at the front of the message.
    EXPECT_NE(error.find(path + ": down/yesBtn: unknown component 'Buton'"), std::string::npos)
        << error;
    AssetDecoders::Restore(AssetKind::Template, previous);
}

// Builds one document from the registry itself, with a child for each type that can be added. A
// newly registered engine type is therefore covered without a change here.
TEST_F(TemplateTest, EveryEngineTypeIsMadeByItsName) {
    json children = json::array();
    std::vector<std::string> names;
    for (const auto& name : ComponentRegistry::Names()) {
        auto type = ComponentRegistry::Find(name);
        // Abstract types and transforms are refused as components, and the last two names belong
        // to the tests and not to the engine.
        if (type->isAbstract() || type->isTransform() || name == "TipsPanel" || name == "CallOrder")
            continue;
        names.push_back(name);
        // The child is named after its component, so the loop below can find it by the same
        // string.
        children.push_back({{"name", name}, {"rect", json::object()}, {"components", {name}}});
    }
    // Without a lower bound, an empty registry would let the test pass with nothing checked.
    EXPECT_GE(names.size(), 17u);
    auto tmpl = Load(json{{"name", "All"}, {"rect", json::object()}, {"children", children}});
    ASSERT_TRUE(tmpl);
    GameObject* root = tmpl->Instantiate(canvas);
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const auto& comps = root->transform()->Find(name)->gameObject()->components();
        ASSERT_GE(comps.size(), 2u);
        // Index 0 is taken by the object's transform, so the component from the document comes
        // next.
        EXPECT_STREQ(comps[1]->ClassName(), name.c_str());
    }
}

// A loaded template holds on to the field setup it was read with; only later loads see the new
// registration.
TEST_F(TemplateTest, ReRegisteringATypeKeepsLoadedPrototypesWorking) {
    auto tmpl = Load(Tips());
    ASSERT_TRUE(tmpl);
    ComponentRegistry::Register<TipsPanel>("TipsPanel");  // now without fields
    std::string error;
    EXPECT_FALSE(Load(Tips(), error));
    EXPECT_NE(error.find("TipsPanel: unknown field 'label'"), std::string::npos) << error;
    GameObject* root = tmpl->Instantiate(canvas);
    // The value from the document still arrives, although the type now registered has no 'label'
    // field.
    EXPECT_EQ(root->GetComponent<TipsPanel>()->label, "tips");
    // Puts the fields back that the bare registration above removed.
    RegisterTestTypes();
}

// A prototype kept for the next open makes the same tree as a fresh load, and what a
// screen does to its clone reaches neither the prototype nor the next clone.
TEST_F(TemplateTest, ClonesOfAKeptPrototypeMatchAFreshLoadAndStayApart) {
    auto kept = Load(Tips());
    ASSERT_TRUE(kept);
    GameObject* used = kept->Instantiate(canvas);
    // Taken before any edit, as the state that later clones must match.
    const nlohmann::ordered_json before = DescribeObjectTree(*used);
    // The edits touch component values, a plain script member, an object's active state and a
    // transform, so a leak through any of these would show in the next clone.
    At<Text>(used, "title")->SetText("changed");
    At<Image>(used, "bg")->SetColor(Color(1, 0, 0, 1));
    At<Toggle>(used, "tabs/t2")->SetIsOn(true);
    used->GetComponent<TipsPanel>()->label = "edited";
    used->transform()->Find("title")->gameObject()->SetActive(true);
    used->transform()->Find("down")->SetLocalScale({2, 2, 2});
    // Makes sure the edits are visible in the description; otherwise the equal results below would
    // prove nothing.
    ASSERT_NE(DescribeObjectTree(*used), before);

    GameObject* next = kept->Instantiate(canvas);
    // The only difference between the two clones is their template: one was used and edited
    // through a clone before, the other has just been read.
    GameObject* fresh = Load(Tips())->Instantiate(canvas);
    EXPECT_EQ(DescribeObjectTree(*next), DescribeObjectTree(*fresh));
    EXPECT_EQ(DescribeObjectTree(*next), before);
    EXPECT_EQ(next->GetComponent<TipsPanel>()->label, "tips");
    EXPECT_EQ(At<Image>(next, "bg")->sprite(), bgSprite);  // pictures are shared, not copied
}

TEST_F(TemplateTest, APrototypeIsUsableWhileTheAssetsItNamesAre) {
    auto tmpl = Load(Tips());
    ASSERT_TRUE(tmpl);
    EXPECT_TRUE(tmpl->usable());
    // The template still holds the sprite, but the texture behind it is gone, and that alone makes
    // it unusable.
    bgSprite->texture->Unload();
    EXPECT_FALSE(tmpl->usable());
    // A template that names no assets has nothing that could be unloaded.
    EXPECT_TRUE(Load(json{{"name", "plain"}})->usable());
}

}  // namespace

/*
 * Plays controllers built from JSON on an Animator in a stepped test world and checks the sampled
 * values, the events that fired and the messages for bad input. The fixture builds a panel whose
 * children carry the names used as paths in kStates, and the panel's Receiver logs what events it
 * is handed. A test plays a state, steps the clock by chosen seconds and compares the log. Event
 * times and step lengths belong together: changing either can move an event across a step border.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/templates/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/LogCapture.h"

using namespace eng;
using nlohmann::json;

namespace {

// Takes every event by the receiver interface and writes "name" or "name:arg".
class Receiver : public Script, public IAnimationEventReceiver {
public:
    std::vector<std::string> log;
    // Called once the event is in the log, while the animator is still handing events out; tests
    // use it to switch state or destroy the object from within.
    std::function<void(const AnimEvent&)> onEvent;
    bool OnAnimationEvent(const AnimEvent& e) override {
        log.push_back(e.stringParameter.empty() ? e.function
                                                : e.function + ":" + e.stringParameter);
        if (onEvent) onEvent(e);
        return true;
    }
    const char* ClassName() const override { return "Receiver"; }
};

// A screen-like script whose methods the events name; registered by method.
class Screen : public Script {
public:
    int calls = 0;
    std::string text;
    int number = 0;
    float amount = 0;
    void CurAniCallBack() { ++calls; }
    void TakeText(const std::string& s) { text = s; }
    void TakeInt(int v) { number = v; }
    void TakeFloat(float v) { amount = v; }
    const char* ClassName() const override { return "Screen"; }
};

// Goes through the text form, as a controller read from a file would. A refusal is reported by
// EXPECT and gives null, since ASSERT needs a function returning void.
std::shared_ptr<const AnimatorController> Controller(const json& j) {
    std::string error;
    auto c = AnimatorController::FromJson(j.dump(), "Anim/Test.json", error);
    EXPECT_TRUE(c) << error;
    return c;
}

// Without interp the key says nothing about interpolation and numbers run linearly to the next
// key: -300 to 0 over 0.5 s gives -225 at 0.125. The setting governs the stretch after its key, so
// a curve's last key needs none.
json Key(float t, json v, const char* interp = nullptr) {
    json k = {{"time", t}, {"value", std::move(v)}};
    if (interp) k["interpolation"] = interp;
    return k;
}

json Event(float t, const char* fn, const char* arg = nullptr) {
    json e = {{"time", t}, {"function", fn}};
    if (arg) e["string"] = arg;
    return e;
}

// Paths start at the Animator's own object: "" is the panel with its CanvasGroup, "bg/badge" a
// grandchild. The two Shown events of Open differ only in time and argument, so the log can tell
// them apart. Pulse has an event at exactly 0, which marks the start of each pass in the log.
const json kStates = {
    {"states",
     {{{"name", "Open"},
       {"length", 1.0},
       {"curves",
        {{{"path", "bg"},
          {"property", "anchoredPosition"},
          {"keys", {Key(0, {0, -300}), Key(0.5f, {0, 0})}}},
         {{"path", "bg"},
          {"property", "scale"},
          {"keys", {Key(0, {0.5, 0.5}, "smooth"), Key(0.5f, {1, 1})}}},
         {{"path", "bg"}, {"property", "rotation"}, {"keys", {Key(0, 0), Key(1, 90)}}},
         {{"path", "bg"}, {"property", "color"}, {"keys", {Key(0, "#FF0000"), Key(1, "#0000FF")}}},
         {{"path", ""}, {"property", "alpha"}, {"keys", {Key(0, 0, "constant"), Key(0.5f, 1)}}},
         {{"path", "bg/badge"},
          {"property", "active"},
          {"keys", {Key(0, false), Key(0.25f, true)}}}}},
       {"events", {Event(0.2f, "Shown", "a"), Event(0.35f, "Shown", "b"), Event(0.9f, "Done")}}},
      {{"name", "Pulse"},
       {"length", 0.5},
       {"loop", true},
       {"events", {Event(0, "Start"), Event(0.25f, "Mid")}}},
      {{"name", "Close"}, {"length", 0.2}, {"events", {Event(0.1f, "Closed")}}}}}};

class AnimatorTest : public uitest::UiTest {
protected:
    AnimatorTest() {
        RectTransform* canvas = MakeCanvas();
        panel = MakeRect("panel", canvas, {800, 600});
        group = panel->gameObject()->AddComponent<CanvasGroup>();
        bg = MakeRect("bg", panel, {400, 300});
        bgImage = bg->gameObject()->AddComponent<Image>();
        badge = MakeRect("badge", bg, {50, 50})->gameObject();
        receiver = panel->gameObject()->AddComponent<Receiver>();
        animator = panel->gameObject()->AddComponent<Animator>();
        animator->SetController(Controller(kStates));
    }

    RectTransform* panel = nullptr;
    RectTransform* bg = nullptr;
    CanvasGroup* group = nullptr;
    Image* bgImage = nullptr;
    GameObject* badge = nullptr;
    Receiver* receiver = nullptr;
    Animator* animator = nullptr;
};

using Log = std::vector<std::string>;

// An event fires when a step crosses its time, not when a frame lands on it. The steps reach 0.1,
// before any event; 0.4, past 0.2 and 0.35; then 0.65, 0.9 and 1.15, past Done at 0.9 and the end
// at 1.
TEST_F(AnimatorTest, EventsFireInOrderOncePerPassEvenWhenAFrameJumpsOverThem) {
    animator->Play("Open");
    EXPECT_TRUE(animator->IsPlaying());
    Step(0.1);
    EXPECT_TRUE(receiver->log.empty());
    Step(0.3);  // 0.4: over both "Shown" events at once
    EXPECT_EQ(receiver->log, (Log{"Shown:a", "Shown:b"}));
    StepFrames(3, 0.25);  // past the end
    EXPECT_EQ(receiver->log, (Log{"Shown:a", "Shown:b", "Done"}));
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_EQ(animator->currentStateName(), "Open");
    // 1.15 s have gone by, but the time stays at the length, and the finished state remains the
    // current one.
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);
    Step(0.25);
    EXPECT_EQ(receiver->log.size(), 3u);

    // Playing again starts from the beginning and fires everything again.
    animator->Play("Open");
    // Moves the animator directly, without a world frame. Five seconds over a one second state
    // still give a single pass, as Open does not loop.
    animator->Advance(5);
    EXPECT_EQ(receiver->log, (Log{"Shown:a", "Shown:b", "Done", "Shown:a", "Shown:b", "Done"}));
}

TEST_F(AnimatorTest, LoopingStateWrapsAndFiresAgain) {
    animator->Play("Pulse");
    StepFrames(3, 0.3);  // 0.3, 0.6 (wrapped), 0.9
    EXPECT_EQ(receiver->log, (Log{"Start", "Mid", "Start", "Mid"}));
    // normalizedTime counts finished passes too, 0.9 / 0.5 = 1.8, while stateTime is the place
    // within the current pass, 0.9 - 0.5 = 0.4.
    EXPECT_NEAR(animator->normalizedTime(), 1.8f, 1e-4);
    EXPECT_NEAR(animator->stateTime(), 0.4f, 1e-4);
    EXPECT_TRUE(animator->IsPlaying());

    // One long step across two whole passes.
    receiver->log.clear();
    animator->Advance(1.0f);  // 0.9 -> 1.9: the rest of pass 2, all of 3, the start of 4
    // Crossed on the way: Start at 1.0, Mid at 1.25, Start at 1.5 and Mid at 1.75. The next Start,
    // at 2.0, is not reached.
    EXPECT_EQ(receiver->log, (Log{"Start", "Mid", "Start", "Mid"}));
    EXPECT_NEAR(animator->normalizedTime(), 3.8f, 1e-4);
}

struct SampleCase {
    double at;
    Vec2 anchored;
    float scale;
    float rotation;
    Color color;
    float alpha;
    bool badgeActive;
};

TEST_F(AnimatorTest, CurvesAreSampledAtKeyTimes) {
    // Smooth eases: a quarter of the way in time is 0.15625 of the way in value.
    const SampleCase cases[] = {
        {0.0, {0, -300}, 0.5f, 0, {1, 0, 0, 1}, 0, false},
        {0.125, {0, -225}, 0.5f + 0.5f * 0.15625f, 11.25f, {0.875f, 0, 0.125f, 1}, 0, false},
        {0.25, {0, -150}, 0.75f, 22.5f, {0.75f, 0, 0.25f, 1}, 0, true},
        {0.5, {0, 0}, 1, 45, {0.5f, 0, 0.5f, 1}, 1, true},
        {1.0, {0, 0}, 1, 90, {0, 0, 1, 1}, 1, true},
    };
    bg->SetLocalPosition({0, 0, 7});
    animator->Play("Open");  // time 0 is set at once
    double now = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        // Steps of 0.125 add up without rounding in binary, so now meets each case's time exactly;
        // steps of 0.1 would drift around the keys. The clock runs on from case to case, so the
        // rows must stay in rising order.
        for (; now < c.at; now += 0.125) Step(0.125);
        EXPECT_NEAR(bg->anchoredPosition().x, c.anchored.x, 1e-3);
        EXPECT_NEAR(bg->anchoredPosition().y, c.anchored.y, 1e-3);
        EXPECT_NEAR(bg->localScale().x, c.scale, 1e-4);
        EXPECT_NEAR(bg->localScale().y, c.scale, 1e-4);
        EXPECT_FLOAT_EQ(bg->localScale().z, 1);  // two-value keys leave z alone
        EXPECT_NEAR(bg->localEulerAngles().z, c.rotation, 1e-3);
        EXPECT_NEAR(bgImage->color().r, c.color.r, 1e-4);
        EXPECT_NEAR(bgImage->color().b, c.color.b, 1e-4);
        EXPECT_FLOAT_EQ(group->alpha(), c.alpha);  // constant until the next key
        EXPECT_EQ(badge->activeSelf(), c.badgeActive);
    }
}

TEST_F(AnimatorTest, DisabledAnimatorNeitherSamplesNorFires) {
    animator->SetEnabled(false);
    animator->Play("Open");
    StepFrames(4, 0.25);
    EXPECT_EQ(bg->anchoredPosition(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    // Needed besides the values above, since Open ends on the same position and alpha that the
    // untouched objects have.
    EXPECT_TRUE(receiver->log.empty());
    EXPECT_FLOAT_EQ(animator->stateTime(), 0);

    // Enabled again it goes on from where it stood.
    animator->SetEnabled(true);
    // This is 0.25 s into Open, as the disabled steps did not count: Shown:a at 0.2 has fired,
    // Shown:b at 0.35 has not, and y is half way from -300 to 0.
    Step(0.25);
    EXPECT_EQ(receiver->log, (Log{"Shown:a"}));
    EXPECT_NEAR(bg->anchoredPosition().y, -150, 1e-3);
}

// The 0.9 s spent inactive are not made up afterwards. After the last step the state stands at
// 0.1, so Start at 0 has fired and Mid at 0.25 has not.
TEST_F(AnimatorTest, InactiveObjectStopsTheAnimator) {
    animator->Play("Pulse");
    panel->gameObject()->SetActive(false);
    StepFrames(3, 0.3);
    EXPECT_TRUE(receiver->log.empty());
    panel->gameObject()->SetActive(true);
    Step(0.1);
    EXPECT_EQ(receiver->log, (Log{"Start"}));
}

TEST_F(AnimatorTest, MissingStateWarnsAndKeepsWhatPlays) {
    animator->Play("Pulse");
    testsupport::LogCapture logs;
    animator->Play("Nope");
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Animator on 'panel': no state 'Nope'"));
    EXPECT_EQ(animator->currentStateName(), "Pulse");
    Step(0.1);
    EXPECT_EQ(receiver->log, (Log{"Start"}));

    auto* bare = MakeRect("bare", panel)->gameObject()->AddComponent<Animator>();
    bare->Play("Open");
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "no controller to play 'Open'"));
}

TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateEndsThePass) {
    receiver->onEvent = [this](const AnimEvent& e) {
        // Only Shown switches the state; Closed comes through this same callback and must not
        // start Close over.
        if (e.function == "Shown") animator->Play("Close");
    };
    animator->Play("Open");
    Step(0.3);  // over both "Shown": the first one switches to Close
    EXPECT_EQ(receiver->log, (Log{"Shown:a"}));
    EXPECT_EQ(animator->currentStateName(), "Close");
    // Close began at its own time 0, so this step crosses Closed at 0.1. Had Open gone on, it
    // would stand at 0.45 with Shown:b in the log.
    Step(0.15);
    EXPECT_EQ(receiver->log, (Log{"Shown:a", "Closed"}));
}

TEST_F(AnimatorTest, AnEventThatDestroysTheObjectStopsTheRest) {
    Log seen;  // the receiver goes with the object
    receiver->onEvent = [this, &seen](const AnimEvent& e) {
        seen.push_back(e.function);
        GameObject::Destroy(panel->gameObject());
    };
    animator->Play("Open");
    Step(0.3);
    EXPECT_EQ(seen, (Log{"Shown"}));
    // An animator still running would reach 0.6 here and pass the second Shown at 0.35.
    Step(0.3);
    EXPECT_EQ(seen, (Log{"Shown"}));
    EXPECT_EQ(world->FindActive("panel"), nullptr);
}

// Screen does not implement the receiver interface, so its methods are found by the names
// registered here. The parameter type of a method decides which argument of the event it gets.
TEST_F(AnimatorTest, RegisteredMethodsTakeTheirArgument) {
    AnimationEvents::Register("CurAniCallBack", &Screen::CurAniCallBack);
    AnimationEvents::Register("TakeText", &Screen::TakeText);
    AnimationEvents::Register("TakeInt", &Screen::TakeInt);
    AnimationEvents::Register("TakeFloat", &Screen::TakeFloat);
    GameObject* go = GameObject::Create("screen");
    auto* screen = go->AddComponent<Screen>();
    auto* a = go->AddComponent<Animator>();
    // The four registered events carry all three arguments, so a method handed the wrong one would
    // show in the checks below.
    json full = {{"time", 0.1}, {"string", "hi"}, {"int", 7}, {"float", 2.5}};
    json events = json::array();
    for (const char* fn : {"CurAniCallBack", "TakeText", "TakeInt", "TakeFloat"}) {
        json e = full;
        e["function"] = fn;
        events.push_back(e);
    }
    events.push_back({{"time", 0.2}, {"function", "NobodyHasThis"}});
    a->SetController(Controller({{"states", {{{"name", "S"}, {"events", events}}}}}));
    a->Play("S");
    testsupport::LogCapture logs;
    Step(0.25);
    EXPECT_EQ(screen->calls, 1);
    EXPECT_EQ(screen->text, "hi");
    EXPECT_EQ(screen->number, 7);
    EXPECT_FLOAT_EQ(screen->amount, 2.5f);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "no component takes the event 'NobodyHasThis'"));
    for (const char* fn : {"CurAniCallBack", "TakeText", "TakeInt", "TakeFloat"})
        AnimationEvents::Unregister(fn, typeid(Screen));
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileGameTimeStands) {
    world->SetTimeScale(0);
    animator->Play("Open");
    Step(0.25);
    EXPECT_TRUE(receiver->log.empty());
    EXPECT_FLOAT_EQ(animator->stateTime(), 0);
    // The new mode takes effect in mid-play. The step made at scale 0 is not caught up: 0.5 s
    // would have fired Shown:b at 0.35 as well.
    animator->SetUpdateMode(Animator::UpdateMode::UnscaledTime);
    Step(0.25);
    EXPECT_EQ(receiver->log, (Log{"Shown:a"}));
}

// Whole messages are compared, so rewording one in the parser means changing it here too. Curves
// and keys are counted from 1 in them.
TEST(AnimatorControllerJson, BrokenControllersAreRefused) {
    struct Case {
        json doc;
        const char* message;
    };
    // Lays extra over a plain Open of length 1. update replaces a key that exists, so a length of
    // 0 overrides the 1.
    auto state = [](json extra) {
        json s = {{"name", "Open"}, {"length", 1}};
        s.update(extra);
        return json{{"states", {s}}};
    };
    const Case cases[] = {
        {state({{"curves", {{{"property", "alpah"}, {"keys", {Key(0, 1)}}}}}}),
         "Anim/Test.json: state 'Open': curve 1: unknown property 'alpah' (one of position, "
         "localPosition, anchoredPosition, scale, rotation, alpha, color, active)"},
        {state({{"curves", {{{"property", "alpha"}, {"keys", {Key(0.5f, 1), Key(0.2f, 0)}}}}}}),
         "Anim/Test.json: state 'Open': curve 1: key 2: keys go by time"},
        {state({{"curves", {{{"property", "anchoredPosition"}, {"keys", {Key(0, {1, 2, 3})}}}}}}),
         "Anim/Test.json: state 'Open': curve 1: key 1: \"anchoredPosition\" takes 2 values, got "
         "3"},
        {state({{"events", {Event(2, "Late")}}}),
         "Anim/Test.json: state 'Open': event 'Late' lies after the length"},
        {state({{"loop", true}, {"length", 0}}),
         "Anim/Test.json: state 'Open': a looping state needs a length above 0"},
        {state({{"lenght", 1}}), "Anim/Test.json: state 'Open': unknown key 'lenght'"},
        {json{{"states", {{{"name", "A"}}, {{"name", "A"}}}}},
         "Anim/Test.json: state 'A': a second state of this name"},
        {json{{"states", json::array()}, {"defaultState", "B"}},
         "Anim/Test.json: \"defaultState\": no state 'B'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::string error;
        EXPECT_FALSE(AnimatorController::FromJson(c.doc.dump(), "Anim/Test.json", error));
        EXPECT_EQ(error, c.message);
    }
}

TEST_F(AnimatorTest, TemplateCarriesTheAnimatorAndItsControllerByPath) {
    json controller = {{"defaultState", "Idle"},
                       {"states",
                        {{{"name", "Idle"},
                          {"length", 1},
                          {"loop", true},
                          {"curves",
                           {{{"path", "icon"},
                             {"property", "localPosition"},
                             {"keys", {Key(0, {0, 0, 0}), Key(1, {100, 0, 0})}}}}}}}}};
    std::map<std::string, std::shared_ptr<Asset>> assets;
    auto bytes = std::make_shared<BytesAsset>();
    std::string text = controller.dump();
    bytes->bytes.assign(text.begin(), text.end());
    assets["Assets/Anim/LiveBtn.json"] = bytes;
    // Looks the path up in assets and gives null for an unknown one. The Animator is expected to
    // ask for its controller as raw bytes.
    TemplateAssetResolver resolver = [&](const std::string& path, AssetType type,
                                         std::string& error) {
        EXPECT_EQ(type, AssetType::Bytes);
        auto it = assets.find(path);
        return it == assets.end() ? nullptr : it->second;
    };
    json doc = {{"name", "liveBtn"},
                {"components",
                 {{{"Animator", {{"controller", "Assets/Anim/LiveBtn.json"}, {"speed", 2}}}}}},
                {"children", {{{"name", "icon"}}}}};
    std::string error;
    auto tmpl = Template::FromJson(doc.dump(), "Main/LiveBtn.json", resolver, error);
    ASSERT_TRUE(tmpl) << error;
    GameObject* root = tmpl->Instantiate();
    auto* a = root->GetComponent<Animator>();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->currentStateName(), "Idle");  // the default state plays on enable
    Step(0.25);                                // at speed 2: half way
    EXPECT_NEAR(root->transform()->Find("icon")->localPosition().x, 50, 1e-3);

    json broken = doc;
    // An object in place of the path is read as an inline controller. Its error carries the
    // template, object, component and field in front, and the template's path serves as the
    // controller's file name.
    broken["components"][0]["Animator"]["controller"] = {
        {"states", {{{"name", "X"}, {"curvs", json::array()}}}}};
    EXPECT_FALSE(Template::FromJson(broken.dump(), "Main/LiveBtn.json", resolver, error));
    EXPECT_EQ(error,
              "Main/LiveBtn.json: liveBtn: Animator: field 'controller': Main/LiveBtn.json (inline "
              "controller): state 'X': unknown key 'curvs'");
}

}  // namespace

/*
 * Drives small step scripts through a scene built from JSON text and checks how they parse, run
 * and fail. ScriptPlayer::Parse turns the text into steps, or into an error that names the line.
 * Run then plays the steps on the world and reports ok, or the line and reason of the first
 * failing step. Play joins the two; tests that need options or run the same steps twice call them
 * directly. RunScriptFile reads the script from a file and returns an exit code: 1 for a failed
 * step, 2 for a script it can't load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/AppOptions.h"
#include "app/ScriptPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Presenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/main/GameBoot.h"
#include "game/ui/UiManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace {

// The canvases, the blocker, and on the popup layer a panel with a button and a label.
const char* kScene = R"({"roots": [
  {"name": "Canvas", "rect": {}, "components": ["Canvas", "CanvasScaler",
     {"UiManager": {"matchMode": "Vertical"}}]},
  {"name": "UICanvas", "rect": {}, "components": [{"Canvas": {"sortingOrder": 10}}, "CanvasScaler"],
   "children": [
     {"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "children": [
        {"name": "okBtn", "rect": {"anchoredPosition": [0, -300], "sizeDelta": [300, 120]},
         "components": ["Image", "Button"]},
        {"name": "label", "rect": {"anchoredPosition": [0, 300], "sizeDelta": [600, 100]},
         "components": [{"Text": {"text": "waiting", "raycastTarget": false}}]},
        {"name": "hint", "active": false, "rect": {}},
        {"name": "nameInput", "rect": {"anchoredPosition": [0, 0], "sizeDelta": [600, 100]},
         "components": ["Image", {"InputField": {"textComponent": "Panel/nameInput/Text"}}],
         "children": [{"name": "Text", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                       "components": [{"Text": {"raycastTarget": false}}]}]}]}]},
  {"name": "GuideCanvas", "rect": {}, "components": [{"Canvas": {"sortingOrder": 20}}, "CanvasScaler"]},
  {"name": "LoadCanvas", "rect": {}, "components": [{"Canvas": {"sortingOrder": 30}}, "CanvasScaler"],
   "children": [{"name": "NoMask",
                 "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                 "components": [{"Image": {"color": "#00000001"}}]}]}
]})";

class ScriptPlayerTest : public testsupport::WorldTest {
protected:
    ScriptPlayerTest() {
        world->resources().AddText("i18n/terms.csv", "Key,English\n1,Yes\n");
        GameBoot::Install();
        EXPECT_NE(GameBoot::LoadSceneFromText(kScene, "script scene"), nullptr);
        Step();
        auto* button = eng::GameObject::Find("UICanvas/Panel/okBtn")->GetComponent<eng::Button>();
        button->onClick.AddListener([] {
            eng::GameObject::Find("UICanvas/Panel/label")
                ->GetComponent<eng::Text>()
                ->SetText("thanks");
        });
    }
    ScriptResult Play(const std::string& text) {
        std::string error;
        auto steps = ScriptPlayer::Parse(text, error);
        EXPECT_TRUE(steps) << error;
        // EXPECT lets the test go on after a failure, so this return is what keeps the empty
        // result from being dereferenced below.
        if (!steps) return {};
        return ScriptPlayer(*world, {}).Run(*steps);
    }
};

TEST_F(ScriptPlayerTest, ATapReachesTheButtonAndTheTextIsChecked) {
    ScriptResult r = Play(
        "# a tap on the panel's button\n"
        "expect-text UICanvas/Panel/label waiting\n"
        "tap UICanvas/Panel/okBtn\n"
        "\n"
        "expect-text UICanvas/Panel/label thanks\n"
        "expect-visible UICanvas/Panel/okBtn\n"
        "expect-hidden UICanvas/Panel/hint\n"
        "expect-missing UICanvas/Panel/nothing\n"
        "wait 0.5\n"
        "frames 3\n"
        "quit\n"
        "expect-text UICanvas/Panel/label never\n");
    // The last line of the script would fail, as the label reads "thanks" by then, so an ok result
    // shows that quit ended the run before it.
    EXPECT_TRUE(r.ok) << r.Message("script");
    EXPECT_TRUE(r.quit);
}

TEST_F(ScriptPlayerTest, TypingEndsTheEditAndDraggingMovesThePointer) {
    std::string ended;
    auto* field =
        eng::GameObject::Find("UICanvas/Panel/nameInput")->GetComponent<eng::InputField>();
    field->onEndEdit.AddListener([&](std::string text) { ended = text; });
    struct DragWatch : eng::Script, eng::IDragHandler {
        float moved = 0;
        void OnDrag(eng::PointerEventData& e) override { moved += e.delta.x; }
    };
    // The handler sits on the button itself, where the drag starts, and sums the x part of each
    // move, so the total is right however many moves the drag is split into.
    auto* watch = eng::GameObject::Find("UICanvas/Panel/okBtn")->AddComponent<DragWatch>();
    ScriptResult r = Play(
        "type UICanvas/Panel/nameInput Ada Lovelace\n"
        "expect-text UICanvas/Panel/nameInput Ada Lovelace\n"
        "drag UICanvas/Panel/okBtn 200 0\n");
    EXPECT_TRUE(r.ok) << r.Message("script");
    // The listener runs when editing ends, so the step has to finish the edit as well as set the
    // text. Its argument is the rest of the line, space included.
    EXPECT_EQ(ended, "Ada Lovelace");
    EXPECT_FLOAT_EQ(watch->moved, 200.f);
}

TEST_F(ScriptPlayerTest, TheFirstFailingStepIsNamedWithItsLine) {
    struct Case {
        const char* script;
        int line;
        const char* why;
    };
    // The cases share one scene and run in order: the tap in the first leaves the label at
    // "thanks" for the rest. Lines count from 1. Hidden means the object exists but doesn't show,
    // missing means nothing is at the path, and each check fails on the other's state.
    const Case cases[] = {
        {"tap UICanvas/Panel/okBtn\nexpect-text UICanvas/Panel/label nope\nquit\n", 2,
         "the text is 'thanks'"},
        {"expect-visible UICanvas/Panel/hint\n", 1, "UICanvas/Panel/hint is hidden"},
        {"frames 1\nexpect-hidden UICanvas/Panel/okBtn\n", 2, "UICanvas/Panel/okBtn is visible"},
        {"tap UICanvas/Panel/missing\n", 1, "no object at UICanvas/Panel/missing"},
        // A mistyped path is not a hidden object.
        {"expect-hidden UICanvas/Panel/nothing\n", 1, "no object at UICanvas/Panel/nothing"},
        {"expect-missing UICanvas/Panel/hint\n", 1, "UICanvas/Panel/hint is hidden"},
        {"expect-missing UICanvas/Panel/okBtn\n", 1, "UICanvas/Panel/okBtn is visible"},
        {"type UICanvas/Panel/label hello\n", 1, "UICanvas/Panel/label has no input field"},
    };
    for (const Case& c : cases) {
        ScriptResult r = Play(c.script);
        EXPECT_FALSE(r.ok) << c.script;
        EXPECT_EQ(r.line, c.line) << c.script;
        EXPECT_EQ(r.why, c.why) << c.script;
    }
}

TEST_F(ScriptPlayerTest, ATapOnACoveredButtonFailsNamingTheCover) {
    // NoMask stretches across LoadCanvas, which is sorted at 30, over UICanvas at 10, so it lies
    // between the tap and the button.
    UiManager::_instance->SwitchNoMask(true, 0);
    ScriptResult r = Play("tap UICanvas/Panel/okBtn\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.why, "UICanvas/Panel/okBtn is covered by LoadCanvas/NoMask");
    EXPECT_EQ(r.Message("demo.txt"),
              "demo.txt:1: tap UICanvas/Panel/okBtn: UICanvas/Panel/okBtn is covered by "
              "LoadCanvas/NoMask");
}

TEST_F(ScriptPlayerTest, FocusStepsReachTheWorld) {
    // Starts true, so only a delivered "focus out" can turn it false before "focus in" sets it
    // again.
    bool focused = true;
    struct Watcher : eng::Script {
        bool* focused = nullptr;
        void OnApplicationFocus(bool f) override { *focused = f; }
    };
    eng::GameObject::Create("watcher")->AddComponent<Watcher>()->focused = &focused;
    EXPECT_TRUE(Play("focus out\n").ok);
    EXPECT_FALSE(focused);
    EXPECT_TRUE(Play("focus in\n").ok);
    EXPECT_TRUE(focused);
}

// Parse needs no world, hence the plain TEST. An error holds the line number, the step as written
// and the reason; in the second case a good first line moves the number to 2.
TEST(ScriptParse, BadLinesAreRefusedWithTheirNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"tapp UICanvas/x", "1: tapp UICanvas/x: unknown step 'tapp'"},
        {"frames 1\nwait soon", "2: wait soon: needs a number of seconds"},
        {"drag UICanvas/x 10", "1: drag UICanvas/x 10: needs a scene path and two distances"},
        {"screenshot ../evil", "1: screenshot ../evil: needs a file name without folders"},
        {"focus sideways", "1: focus sideways: is 'focus out' or 'focus in'"},
        {"quit now", "1: quit now: unexpected 'now'"},
    };
    for (auto [script, message] : cases) {
        std::string error;
        EXPECT_FALSE(ScriptPlayer::Parse(script, error)) << script;
        EXPECT_EQ(error, message);
    }
    std::string error;
    auto steps = ScriptPlayer::Parse("expect-text A/b two words here\n", error);
    ASSERT_TRUE(steps);
    EXPECT_EQ((*steps)[0].argument, "two words here");
    // A path with spaces is quoted; an unclosed quote is no path.
    steps = ScriptPlayer::Parse("drag \"A/TypeItem (3)/bg\" 10 -5\n", error);
    ASSERT_TRUE(steps) << error;
    EXPECT_EQ((*steps)[0].path, "A/TypeItem (3)/bg");
    EXPECT_EQ((*steps)[0].dy, -5);
    EXPECT_FALSE(ScriptPlayer::Parse("tap \"A/TypeItem (3)\n", error));

    // A control character (a NUL would cut the file name short of ".png") is no name.
    for (std::string name : {std::string("shot\0x", 6), std::string("shot\x01x")}) {
        // The first name is built with its length, 6, as a plain literal would end at the NUL and
        // leave the valid name "shot".
        EXPECT_FALSE(ScriptPlayer::Parse("screenshot " + name, error));
        // rfind from position 0 can match only at the start, so this is a prefix test. The middle
        // of the message, which repeats the step, is not compared.
        EXPECT_EQ(error.rfind("1: ", 0), 0u) << error;
        EXPECT_NE(error.find("needs a file name without folders"), std::string::npos) << error;
    }
    // A byte-order mark before the first step is no part of it.
    steps = ScriptPlayer::Parse(
        "\xEF\xBB\xBF"
        "frames 2\n",
        error);
    // The literal is split after the mark because the f of "frames" is a hex digit and would be
    // read as part of the last escape.
    ASSERT_TRUE(steps) << error;
    EXPECT_EQ((*steps)[0].frames, 2);
}

TEST_F(ScriptPlayerTest, AWaitTooLongForOneStepFailsInsteadOfWrapping) {
    std::string error;
    // Parse takes the wait, as the frame time is known only from the player's options. 40000 s at
    // 1e-5 s a frame is 4,000,000,000 frames, more than a 32-bit int holds (2,147,483,647).
    auto steps = ScriptPlayer::Parse("wait 40000\n", error);
    ASSERT_TRUE(steps) << error;
    ScriptPlayer::Options options;
    options.frameSeconds = 1e-5;  // 4e9 frames: past what one step may run
    int before = world->time().frameCount;
    ScriptResult r = ScriptPlayer(*world, options).Run(*steps);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.why.find("more frames than one step may run"), std::string::npos) << r.why;
    // The number of frames is checked before the first one runs, so a refused wait leaves the
    // world where it was.
    EXPECT_EQ(world->time().frameCount, before);
    // Within the bound the frames are run, whatever the frame time.
    options.frameSeconds = 100;
    EXPECT_TRUE(ScriptPlayer(*world, options).Run(*steps).ok);
    EXPECT_EQ(world->time().frameCount, before + 400);
}

TEST_F(ScriptPlayerTest, AScriptThatIsNoFileOrEndlessExitsWithTwo) {
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    EXPECT_EQ(RunScriptFile(*world, dir.path(), {}), 2);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "is a folder")) << log.lines().back().second;
    // /dev/zero never ends, so the reader has to stop at a length limit instead of waiting for the
    // end of the file.
    EXPECT_EQ(RunScriptFile(*world, "/dev/zero", {}), 2);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "/dev/zero is longer than"));
}

TEST_F(ScriptPlayerTest, AFailingScriptFileExitsNonZero) {
    testsupport::TempDir dir;
    std::string file = dir / "fail.txt";
    // The unnamed stream is closed at the end of this statement, so the text is written out before
    // RunScriptFile opens the file.
    std::ofstream(file) << "tap UICanvas/Panel/okBtn\nexpect-text UICanvas/Panel/label nope\n";
    testsupport::LogCapture log;
    EXPECT_EQ(RunScriptFile(*world, file, {}), 1);
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Error, "fail.txt:2: expect-text UICanvas/Panel/label nope"));
    EXPECT_EQ(RunScriptFile(*world, dir / "none.txt", {}), 2);
}

}  // namespace

namespace {

TEST_F(ScriptPlayerTest, ScreenshotsGoThroughTheRenderer) {
    testsupport::TempDir dir;
    ScriptPlayer::Options options;
    options.screenshotFolder = dir.path();
    std::string error;
    auto steps = ScriptPlayer::Parse("frames 1\nscreenshot panel\n", error);
    ASSERT_TRUE(steps);
    {
        testsupport::LogCapture log;  // without a renderer: a warning, and the step passes
        EXPECT_TRUE(ScriptPlayer(*world, options).Run(*steps).ok);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no screenshot panel"));
    }
    // Created only now, as the run above needs a world without a renderer; the same parsed steps
    // are then played again.
    eng::render::Presenter::Create(*world, eng::render::BackendKind::Software, 1080, 1920);
    EXPECT_TRUE(ScriptPlayer(*world, options).Run(*steps).ok);
    EXPECT_TRUE(std::filesystem::exists(dir / "panel.png"));
}

}  // namespace

namespace {

TEST(ScriptOption, TheScriptOptionTakesAFile) {
    std::string error;
    auto options = ParseAppOptions({"--script", "run.txt"}, error);
    ASSERT_TRUE(options) << error;
    // The test makes no run.txt, so parsing must not need the file to exist.
    EXPECT_EQ(options->script, "run.txt");
    EXPECT_FALSE(ParseAppOptions({"--script"}, error));
}

}  // namespace

// The game's own screens on this build tree's packed content, driven as the roads drive
// them (the game executable's world, a headless new install, taps and drags through the
// event system) with every frame drawn at 1080 x 1920: logic plus drawing. Each screen is
// one row of kScreens; its benchmark runs on 1 and on 8 drawing threads and reports
//   frame_ms       the median frame of the screen in its state (idle, zoomed, dragging...)
//   open_frame_ms  the longest frame of its opening (the frame that makes it, for most)
//   open_ms        the time from the ask (the tap's release) until the screen is shown
//   open_frames    the frames that took
// BENCH_SCREENS_SHOTS=<folder> saves each screen's opening and last frame there as PNG.
// BENCH_SCREENS_PERF=<fifo> tells `perf record -D -1 --control fifo:<fifo>` to sample only
// the timed frames (with BENCH_SCREENS_PERF_OPENING=1, only the opening's frames).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ErrorWatch.h"
#include "app/GameApp.h"
#include "app/ScriptPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/render/Presenter.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/doll/DollView.h"
#include "game/dress/DressPanel.h"

namespace {

// What every timed frame of a screen does.
enum class Motion {
    Still,  // nothing: the screen as it stands
    Drag,   // the pointer held on `press`, swinging up and down a little every frame
    Taps,   // `press` and `pressToo` tapped in turn; only the frame of each release is timed
};

struct Screen {
    std::string name;
    // A first run of a new install before the measured one (its store kept), or null.
    std::string before{};
    // Between the two runs the tutorial is marked done, as for a returning player.
    bool endTutorial = false;
    // From the start of the measured run to the moment before the ask.
    std::string setup{};
    // The object tapped to ask for the screen; null when the screen opens by itself at the
    // end of `setup` (then its opening starts with the frame that makes `shown`'s root).
    std::string ask{};
    // Visible once the screen is open.
    std::string shown{};
    // After the opening and before the timed frames (its expect steps check the state).
    std::string settle{};
    Motion motion = Motion::Still;
    std::string press{};
    std::string pressToo{};
    // Moves while the drag goes on (the sticker itself, a scroll view's content).
    std::string moves{};
    // Shown once `press`, then `pressToo`, is tapped (the item's worn mark).
    std::string pressShows{};
    std::string pressTooShows{};
    // Frames timed (for Taps, releases): one second of play.
    int timed = 60;
    // Empty when the scene is as it should be before timing, else what is wrong.
    std::function<std::string()> check{};
};

// A new player: the title, the tutorial's first dress-up saved, home.
constexpr const char* kFirstDressSaved = R"(
frames 20
tap UICanvas/StartPanel/startBtn
wait 2.5
expect-visible Canvas/DressPanel/down/saveBtn
tap Canvas/DressPanel/down/saveBtn
frames 90
expect-missing Canvas/DressPanel
expect-visible Canvas/MainPanel2/down/pkBtn
)";

// A returning player at home, the day's gift closed.
constexpr const char* kReturningHome = R"(
frames 20
tap UICanvas/StartPanel/startBtn
wait 2.5
tap UICanvas/RewardPanel/middle/vipBan/closeBtn
wait 3
expect-missing UICanvas/RewardPanel
expect-visible Canvas/MainPanel2/down/dressBtn
)";

constexpr const char* kHomeDress = "Canvas/MainPanel2/down/dressBtn";
constexpr const char* kDressSave = "Canvas/DressPanel/down/saveBtn";
constexpr const char* kHairTab = "Canvas/DressPanel/down/typeScroll/Viewport/Content/1/bg";
constexpr const char* kHairSettle = R"(
tap Canvas/DressPanel/down/typeScroll/Viewport/Content/1/bg
frames 30
expect-visible Canvas/DressPanel/down/roleScroll/Viewport/Content/100202/clickBtn
)";

// A new player's duel up to the dress-up's save (the road's outfit, accepted).
constexpr const char* kDuelDressed = R"(
frames 20
tap UICanvas/StartPanel/startBtn
wait 2.5
tap Canvas/DressPanel/down/saveBtn
frames 90
tap Canvas/MainPanel2/down/pkBtn
wait 11.5
expect-visible Canvas/PKChoose/sceneRoot/startBtn
tap Canvas/PKChoose/sceneRoot/startBtn
frames 50
wait 2
expect-visible Canvas/DressPanel/down/saveBtn
tap Canvas/DressPanel/down/saveBtn
frames 10
expect-text LoadCanvas/GameTips/Text Your outfit needs a higher score to enter.
wait 1.5
tap Canvas/DressPanel/down/bigTypeBan/2
frames 30
tap Canvas/DressPanel/down/roleScroll/Viewport/Content/100801/clickBtn
tap Canvas/DressPanel/down/typeScroll/Viewport/Content/2/bg
frames 30
tap Canvas/DressPanel/down/roleScroll/Viewport/Content/101001/clickBtn
tap Canvas/DressPanel/down/typeScroll/Viewport/Content/3/bg
frames 30
tap Canvas/DressPanel/down/roleScroll/Viewport/Content/101101/clickBtn
tap Canvas/DressPanel/down/typeScroll/Viewport/Content/5/bg
frames 30
tap Canvas/DressPanel/down/roleScroll/Viewport/Content/101301/clickBtn
tap Canvas/DressPanel/down/typeScroll/Viewport/Content/6/bg
frames 30
tap Canvas/DressPanel/down/roleScroll/Viewport/Content/101401/clickBtn
tap Canvas/DressPanel/down/bigTypeBan/1
frames 30
tap Canvas/DressPanel/down/typeScroll/Viewport/Content/3/bg
frames 30
tap Canvas/DressPanel/down/roleScroll/Viewport/Content/100601/clickBtn
frames 30
tap Canvas/DressPanel/down/saveBtn
frames 10
expect-text LoadCanvas/GameTips/Text Change your top and bottom before entering.
wait 1.5
tap Canvas/DressPanel/down/typeScroll/Viewport/Content/0/bg
frames 30
tap Canvas/DressPanel/down/roleScroll/Viewport/Content/100302/clickBtn
tap Canvas/DressPanel/down/typeScroll/Viewport/Content/1/bg
frames 30
tap Canvas/DressPanel/down/roleScroll/Viewport/Content/100402/clickBtn
frames 30
)";

// A returning player's dress-up screen, opened from home.
Screen AtDress(Screen screen) {
    screen.before = kFirstDressSaved;
    screen.endTutorial = true;
    screen.setup = kReturningHome;
    screen.ask = kHomeDress;
    screen.shown = kDressSave;
    return screen;
}

std::string Zoomed() {
    DressPanel* panel = DressPanel::Live();
    if (!panel) return "the dress-up screen is not open";
    if (panel->selectType != 2) return "the hair tab is not selected";
    eng::GameObject* doll = panel->dressRole ? panel->dressRole->RootObject() : nullptr;
    if (!doll) return "the dress-up screen has no doll";
    const float scale = doll->transform()->localScale().x;
    if (std::abs(scale - DressPanel::kZoomScale) > 0.01f)
        return "the doll is not zoomed: scale " + std::to_string(scale);
    return {};
}

// A returning player's live show, asked for from home; the choice's left button.
constexpr const char* kLiveChoice = R"(
tap Canvas/MainPanel2/down/liveBtn
wait 2
expect-visible UICanvas/LiveChoose/chooseBtn1
)";

// One row a screen. A later screen is one more row here; scripts/bench prints every row.
const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = {
        {.name = "Title", .shown = "UICanvas/StartPanel/startBtn", .settle = "frames 30"},
        {.name = "Home",
         .before = kFirstDressSaved,
         .endTutorial = true,
         .setup = "frames 20",
         .ask = "UICanvas/StartPanel/startBtn",
         .shown = "Canvas/MainPanel2/down/dressBtn",
         .settle = R"(
wait 2.5
tap UICanvas/RewardPanel/middle/vipBan/closeBtn
wait 3
expect-missing UICanvas/RewardPanel)"},
        AtDress({.name = "DressIdle", .settle = "frames 60"}),
        AtDress({.name = "DressZoomed", .settle = kHairSettle, .check = Zoomed}),
        AtDress({.name = "WardrobeDrag",
                 .settle = kHairSettle,
                 .motion = Motion::Drag,
                 .press = "Canvas/DressPanel/down/roleScroll/Viewport/Content/100202/bg",
                 .moves = "Canvas/DressPanel/down/roleScroll/Viewport/Content",
                 .check = Zoomed}),
        AtDress({.name = "Wearing",
                 .settle = kHairSettle,
                 .motion = Motion::Taps,
                 .press = "Canvas/DressPanel/down/roleScroll/Viewport/Content/100202/clickBtn",
                 .pressToo = "Canvas/DressPanel/down/roleScroll/Viewport/Content/100201/clickBtn",
                 .pressShows = "Canvas/DressPanel/down/roleScroll/Viewport/Content/100202/check",
                 .pressTooShows = "Canvas/DressPanel/down/roleScroll/Viewport/Content/100201/check",
                 .timed = 30,
                 .check = Zoomed}),
        {.name = "StudioStickerDrag",
         .before = kFirstDressSaved,
         .endTutorial = true,
         .setup = std::string(kReturningHome) + R"(
tap Canvas/MainPanel2/down/dressBtn
wait 1.5
)",
         .ask = "Canvas/DressPanel/up/ban/cutBtn",
         .shown = "Canvas/PhotoMain/up/photoBtn",
         .settle = R"(
wait 1.5
tap "Canvas/PhotoMain/down/typeScroll/Viewport/Content/TypeItem (2)/bg"
tap Canvas/PhotoMain/down/roleScroll/Viewport/Content/1/clickBtn
expect-visible Canvas/PhotoMain/middle/cut2
tap "Canvas/PhotoMain/down/typeScroll/Viewport/Content/TypeItem (1)/bg"
tap Canvas/PhotoMain/down/roleScroll/Viewport/Content/102/clickBtn
tap "Canvas/PhotoMain/down/typeScroll/Viewport/Content/TypeItem (3)/bg"
tap Canvas/PhotoMain/down/roleScroll/Viewport/Content/1002/clickBtn
tap "Canvas/PhotoMain/down/typeScroll/Viewport/Content/TypeItem (4)/bg"
tap Canvas/PhotoMain/down/roleScroll/Viewport/Content/2001/clickBtn
frames 10
expect-visible Canvas/PhotoMain/photoBan/PhotoMove1)",
         .motion = Motion::Drag,
         .press = "Canvas/PhotoMain/photoBan/PhotoMove1",
         .moves = "Canvas/PhotoMain/photoBan/PhotoMove1"},
        {.name = "DuelScoreReveal",
         .setup = kDuelDressed,
         .ask = kDressSave,
         .shown = "Canvas/PKScore/up/waitBan",
         .settle = R"(
wait 7
expect-visible Canvas/PKScore/up/sliderBan)"},
        // The stage loads behind the curtain and opens on the choice.
        {.name = "LiveChoice",
         .before = kFirstDressSaved,
         .endTutorial = true,
         .setup = kReturningHome,
         .ask = "Canvas/MainPanel2/down/liveBtn",
         .shown = "UICanvas/LiveChoose/chooseBtn1",
         // The curtain lifts off the choice first; the rows time the choice itself.
         .settle = R"(
wait 2
expect-missing UICanvas/LoadingPanel
frames 30)"},
        // The race at its busiest: both dolls reacting to the lead, the bar rolling, the
        // comment rows full, a banner and the gift's full-screen effect.
        {.name = "LiveRace",
         .before = kFirstDressSaved,
         .endTutorial = true,
         .setup = std::string(kReturningHome) + kLiveChoice,
         .ask = "UICanvas/LiveChoose/chooseBtn1",
         .shown = "Canvas/LiveMain/up/sliderBan",
         .settle = R"(
wait 18
tap Canvas/LiveMain/down/likeBtn
frames 5
tap Canvas/LiveMain/down/giftPanel/gift2
wait 1.1
expect-visible UICanvas/LiveEffect
expect-visible Canvas/LiveMain/down/barrageBan
expect-visible UICanvas/SpeakToast/AnchorsRoot/root/SpeakItem3)"},
        // The reveal makes the result screen about 7 s after the band shows: the setup stops
        // a little before, and the opening is timed from the frame that makes it.
        {.name = "DuelResult",
         .setup = std::string(kDuelDressed) + R"(
tap Canvas/DressPanel/down/saveBtn
frames 90
wait 7
expect-visible Canvas/PKScore/up/sliderBan
wait 5.5)",
         .shown = "Canvas/PKEnd/down/videoBtn",
         .settle = "frames 30"},
    };
    return screens;
}

// The build writes the packed data next to the bench folder: <build>/data.
std::string DataFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path().parent_path() / "data").string();
}

double Millis(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One run of the game on a store folder, as the executable makes it for a headless run.
class Run {
public:
    Run(const std::string& store, int threads) {
        eng::StaticReset::ResetAll();
        AppOptions options;
        options.headless = true;
        options.seed = 1;
        options.startTimeUtc = ParseUtcDateTime("2024-03-01T10:00:00");
        options.dataDir = store;
        options.packagedDir = DataFolder();
        why_ = GameApp::CheckOptions(options);
        if (!why_.empty()) return;
        app_ = std::make_unique<GameApp>(options);
        auto* presenter = eng::render::Presenter::Current();
        backend_ =
            presenter ? dynamic_cast<eng::render::SoftwareBackend*>(presenter->backend()) : nullptr;
        if (!backend_) {
            why_ = "the headless run has no software renderer";
            return;
        }
        backend_->rasterizer().SetThreads(threads);
    }
    bool ok() { return why_.empty() && errors_.count() == 0; }
    std::string why() {
        return !why_.empty() ? why_ : errors_.count() ? "error logged: " + errors_.first() : "";
    }
    eng::World& world() { return app_->world(); }

    // Every frame drawn from now on, as a window draws them (or, off, only when asked).
    void DrawEveryFrame(bool on) { backend_->SetDrawEveryFrame(on); }

    bool Play(const std::string& script) {
        if (!ok()) return false;
        std::string error;
        auto steps = ScriptPlayer::Parse(script, error);
        if (!steps) {
            why_ = "script: " + error;
            return false;
        }
        ScriptResult result = ScriptPlayer(world(), {}).Run(*steps);
        if (!result.ok) why_ = result.Message("script");
        return ok();
    }

    // The frame's wall time in milliseconds, with the input handed over before it (the
    // event system answers input at once: a click's handler runs inside PointerUp).
    double Step(const std::function<void()>& input = {}) {
        auto t0 = std::chrono::steady_clock::now();
        if (input) input();
        world().Step(1.0 / 60.0);
        return Millis(std::chrono::steady_clock::now() - t0);
    }

    eng::GameObject* Find(const std::string& path) { return ScriptPlayer::FindPath(world(), path); }
    bool Visible(const std::string& path) {
        eng::GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }

    // The screen position of an object that takes input there, or why not.
    bool InputAt(const std::string& path, eng::Vec2& at) {
        eng::GameObject* object = Find(path);
        if (!object || !object->activeInHierarchy()) {
            why_ = "no visible object at " + path;
            return false;
        }
        if (eng::UiSystem* ui = eng::UiSystem::Current()) ui->RunFramePass();
        at = ScriptPlayer::ScreenPositionOf(*object);
        auto hits = eng::EventSystem::current()->RaycastAll(at);
        if (hits.empty() || !hits.front().isValid()) {
            why_ = "nothing takes input at " + path;
            return false;
        }
        return true;
    }

    void Shot(const std::string& name) {
        const char* folder = std::getenv("BENCH_SCREENS_SHOTS");
        if (!folder || !*folder) return;
        std::string error;
        if (!eng::render::Presenter::Current()->SaveScreenshot(
                std::string(folder) + "/" + name + ".png", error))
            why_ = "screenshot " + name + ": " + error;
    }

    void Fail(std::string why) { why_ = std::move(why); }

private:
    ErrorWatch errors_{true};
    std::string why_;
    std::unique_ptr<GameApp> app_;
    eng::render::SoftwareBackend* backend_ = nullptr;
};

enum class Part { Opening, Frames };

// Switches a waiting `perf record --control fifo:...` on or off for the part asked for.
void Profile(Part part, bool on) {
    const char* fifo = std::getenv("BENCH_SCREENS_PERF");
    if (!fifo || !*fifo) return;
    const char* opening = std::getenv("BENCH_SCREENS_PERF_OPENING");
    if ((part == Part::Opening) != (opening && std::string(opening) == "1")) return;
    if (std::FILE* f = std::fopen(fifo, "w")) {
        std::fputs(on ? "enable\n" : "disable\n", f);
        std::fclose(f);
    }
}

// The root object's path of a scene path: "Canvas/PKEnd/down/videoBtn" -> "Canvas/PKEnd".
std::string ScreenRoot(const std::string& path) {
    size_t first = path.find('/');
    if (first == std::string::npos) return path;
    size_t second = path.find('/', first + 1);
    return second == std::string::npos ? path : path.substr(0, second);
}

// At most this many frames for a screen to show itself (ten seconds of play).
constexpr int kOpeningFrames = 600;
// The frames drawn before the ask, so that the opening finds the renderer warm.
constexpr int kWarmFrames = 5;

void BM_Screen(benchmark::State& state, const Screen& screen) {
    const int threads = static_cast<int>(state.range(0));
    const std::filesystem::path store =
        std::filesystem::temp_directory_path() / ("bench-screens-" + std::to_string(::getpid()));
    std::filesystem::remove_all(store);
    auto fail = [&](const std::string& why) {
        state.SkipWithError((screen.name + ": " + why).c_str());
        std::filesystem::remove_all(store);
    };

    if (!screen.before.empty()) {
        Run first(store.string(), threads);
        if (!first.Play(screen.before)) return fail(first.why());
    }
    if (screen.endTutorial) {
        auto prefs = eng::Prefs::Open((store / "prefs.db").string());
        if (!prefs) return fail("cannot open the store to end the tutorial");
        prefs->SetString("GuideModuleStep", "12");
        if (!prefs->Commit()) return fail("cannot end the tutorial in the store");
    }

    Run run(store.string(), threads);
    if (!run.Play(screen.setup)) return fail(run.why());
    run.DrawEveryFrame(true);
    for (int i = 0; i < kWarmFrames; ++i) run.Step();

    // The opening: from the tap's release (or the frame that makes the screen) until shown.
    std::vector<double> opening;
    const bool asked = !screen.ask.empty();
    const std::string root = ScreenRoot(screen.shown);
    if (!asked && run.Find(root))
        return fail(root + " is there before the frame that should make it");
    std::function<void()> release;
    if (asked) {
        eng::Vec2 at;
        if (!run.InputAt(screen.ask, at)) return fail(run.why());
        if (run.Visible(screen.shown)) return fail(screen.shown + " is shown before the ask");
        eng::EventSystem::current()->PointerDown(0, at);
        run.Step();
        release = [at] { eng::EventSystem::current()->PointerUp(0, at); };
    }
    Profile(Part::Opening, true);
    bool started = asked;
    for (int polled = 0; polled == 0 || !run.Visible(screen.shown); ++polled) {
        if (polled >= kOpeningFrames || !run.ok())
            return fail(screen.shown + " did not show: " + run.why());
        const double ms = run.Step(polled == 0 ? release : nullptr);
        // A screen that opens by itself: its opening starts with the frame that makes it.
        started = started || run.Find(root);
        if (started) opening.push_back(ms);
    }
    Profile(Part::Opening, false);
    if (!run.ok()) return fail(run.why());
    run.Shot(screen.name + "-open-" + std::to_string(threads));

    // Settling needs no pictures; the renderer is warmed again before the timed frames.
    run.DrawEveryFrame(false);
    if (!run.Play(screen.settle)) return fail(run.why());
    if (screen.check) {
        if (std::string why = screen.check(); !why.empty()) return fail(why);
    }
    run.DrawEveryFrame(true);
    for (int i = 0; i < kWarmFrames; ++i) run.Step();

    // The state the timed frames hold.
    eng::Vec2 at, atToo;
    if (screen.motion != Motion::Still && !run.InputAt(screen.press, at)) return fail(run.why());
    if (screen.motion == Motion::Taps && !run.InputAt(screen.pressToo, atToo))
        return fail(run.why());
    eng::EventSystem* events = eng::EventSystem::current();
    eng::Vec2 dragAt = at;
    if (screen.motion == Motion::Drag) {
        eng::GameObject* moving = run.Find(screen.moves);
        if (!moving) return fail("no object at " + screen.moves);
        const eng::Vec2 from = ScriptPlayer::ScreenPositionOf(*moving);
        events->PointerDown(0, at);
        run.Step();
        for (int i = 1; i <= 5; ++i) {  // past the drag threshold, as a finger starts one
            dragAt = {at.x, at.y + 12.0f * static_cast<float>(i)};
            events->PointerMove(0, dragAt);
            run.Step();
        }
        const eng::Vec2 to = ScriptPlayer::ScreenPositionOf(*moving);
        if (std::abs(to.y - from.y) < 10) return fail(screen.moves + " does not follow the drag");
    }
    // A tap of each, checked: the timed taps put on one and then the other.
    auto tapAt = [&](eng::Vec2 p) {
        events->PointerDown(0, p);
        run.Step();
        const double ms = run.Step([&] { events->PointerUp(0, p); });
        run.Step();
        return ms;
    };
    if (screen.motion == Motion::Taps) {
        tapAt(atToo);
        if (!screen.pressTooShows.empty() && !run.Visible(screen.pressTooShows))
            return fail(screen.pressTooShows + " is not shown after its tap");
        tapAt(at);
        if (!screen.pressShows.empty() && !run.Visible(screen.pressShows))
            return fail(screen.pressShows + " is not shown after its tap");
    }

    std::vector<double> frames;
    int tap = 0;
    Profile(Part::Frames, true);
    for (auto _ : state) {
        double ms = 0;
        switch (screen.motion) {
            case Motion::Still:
                ms = run.Step();
                break;
            case Motion::Drag: {
                // Up and down by 60 px over 16 frames: always moving, never off the screen.
                const int phase = static_cast<int>(frames.size() % 16);
                const float f = static_cast<float>(phase < 8 ? phase : 16 - phase) / 8.0f;
                const eng::Vec2 p{dragAt.x, dragAt.y - 60.0f * f};
                ms = run.Step([&] { events->PointerMove(0, p); });
                break;
            }
            case Motion::Taps:
                ms = tapAt((tap++ % 2) ? at : atToo);
                break;
        }
        frames.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    Profile(Part::Frames, false);
    if (screen.motion == Motion::Drag) events->PointerUp(0, dragAt);
    if (!run.ok()) return fail(run.why());
    run.Shot(screen.name + "-" + std::to_string(threads));

    double openMs = 0, openFrame = 0;
    for (double ms : opening) {
        openMs += ms;
        openFrame = std::max(openFrame, ms);
    }
    state.counters["frame_ms"] = Median(frames);
    state.counters["open_frame_ms"] = openFrame;
    state.counters["open_ms"] = openMs;
    state.counters["open_frames"] = static_cast<double>(opening.size());
    std::filesystem::remove_all(store);
}

const bool kRegistered = [] {
    for (const Screen& screen : Screens())
        benchmark::RegisterBenchmark(("BM_Screen/" + screen.name).c_str(),
                                     [&screen](benchmark::State& s) { BM_Screen(s, screen); })
            ->ArgName("threads")
            ->Arg(1)
            ->Arg(8)
            ->Iterations(screen.timed)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();

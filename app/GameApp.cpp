#include "app/GameApp.h"

#include <sys/stat.h>

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "app/FeatureLinks.h"
#include "app/ScriptPlayer.h"
#include "engine/log/Log.h"
#include "engine/render/Presenter.h"
#include "game/debug/DebugBuild.h"
#include "game/main/GameBoot.h"
#include "game/overlays/GeneralTips.h"
#include "game/services/OutsideServices.h"
#include "game/startup/FirstScene.h"
#include "game/startup/SDKManager.h"
#include "game/toolbox/GameVersion.h"
#include "game/ui/GameTipsPool.h"

#ifndef GAME_PACKAGED_DATA_DIR
#define GAME_PACKAGED_DATA_DIR "data"
#endif
#ifndef GAME_CONTENT_DIR
#define GAME_CONTENT_DIR "content"
#endif

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
    g_stop = 1;
}

bool MakeDirs(const std::string& path) {
    std::string cur;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            if (!cur.empty() && ::mkdir(cur.c_str(), 0700) != 0 && errno != EEXIST) return false;
        }
        if (i < path.size()) cur += path[i];
    }
    return true;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}
}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {
    headless_ = options_.headless || !options_.script.empty() || !HasDisplay();
    eng::World::Options wo;
    wo.seed = options_.seed.value_or(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    if (headless_) {
        // A headless run is a pure function of seed, start time and frame count:
        // every frame lasts exactly one 60th of a second.
        auto real = std::make_unique<eng::ManualRealClock>();
        int64_t start = options_.startTimeUtc ? *options_.startTimeUtc * 1000000
                                              : eng::SystemWallClock().UtcMicros();
        wo.wallClock = std::make_unique<eng::FollowingWallClock>(*real, start, 0);
        wo.realClock = std::move(real);
    } else {
        wo.realClock = std::make_unique<eng::SystemRealClock>();
        if (options_.startTimeUtc) {
            auto* realPtr = wo.realClock.get();
            wo.wallClock = std::make_unique<eng::FollowingWallClock>(
                *realPtr, *options_.startTimeUtc * 1000000, 0);
        } else {
            wo.wallClock = std::make_unique<eng::SystemWallClock>();
        }
    }
    std::string dataDir = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
    if (!MakeDirs(dataDir)) eng::Log::Error("cannot create the data folder " + dataDir);
    wo.prefs = eng::Prefs::Open(dataDir + "/prefs.db");
    world_ = std::make_unique<eng::World>(std::move(wo));
    world_->MakeCurrent();

    eng::Application& app = world_->app();
    app.persistentDataPath = dataDir;
    app.temporaryCachePath = dataDir + "/cache";
    app.packagedDataPath =
        options_.packagedDir.empty() ? GAME_PACKAGED_DATA_DIR : options_.packagedDir;
    app.version = GameVersion::Text();
    app.versionCode = GameVersion::Code();
    const char* lang = std::setlocale(LC_MESSAGES, nullptr);
    const char* envLang = std::getenv("LANG");
    app.systemLanguage = eng::SystemLanguageFromLocale(envLang ? envLang : (lang ? lang : ""));
    if (!headless_) app.urlOpener = &eng::OpenUrlWithSystemBrowser;
    if (options_.dev) {
        app.isEditor = true;
        app.contentPath = GAME_CONTENT_DIR;
    }
    world_->resources().SetRoot(app.packagedDataPath + "/Resources");

    // ---- rendering --------------------------------------------------------------------
    // Canvases lay out for the portrait 1080 x 1920 screen. Headless runs draw off screen
    // (only when a picture is asked for); with a display the screen shows in a window.
    eng::render::Presenter::Create(
        *world_, headless_ ? eng::render::BackendKind::Software : eng::render::BackendKind::Window,
        1080, 1920);
    // ----------------------------------------------------------------------------------

    // ---- outside services ---------------------------------------------------------
    // Before the first scene: the desktop stand-ins of the phone's services, the start-up
    // chain, then the first scene's service objects (the run mode and the native side's
    // message receiver); a debug build installs its options first, and the features their
    // links to each other.
    OutsideServices::InstallDesktopPlatform(*world_);
    SDKManager::InitSDK();
    DebugBuild::Install();
    FeatureLinks::Install();
    FirstScene::AddServiceObjects(RunMode::Release, true);
    // ----------------------------------------------------------------------------------

    // ---- game scene ---------------------------------------------------------------------
    // Decoders, resolvers, term tables and script components, then the scene itself.
    GameBoot::Install();
    GameBoot::LoadGameScene();
    // ----------------------------------------------------------------------------------
}

GameApp::~GameApp() {
    if (world_) world_->Quit();
}

int GameApp::Run() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    eng::Log::Info(std::string("game ") + GameVersion::Text() + (headless_ ? " (headless)" : ""));
    int frame = 0;
    auto& app = world_->app();
    // ---- scripted player: the script drives the frames and decides the exit code --------
    if (!options_.script.empty()) {
        ScriptPlayer::Options so;
        so.screenshotFolder = app.persistentDataPath + "/screenshots";
        int code = RunScriptFile(*world_, options_.script, so);
        world_->Quit();
        return code;
    }
    // ----------------------------------------------------------------------------------
    while (!g_stop && !app.quitRequested && (options_.frames < 0 || frame < options_.frames)) {
        if (headless_) {
            world_->Step(1.0 / 60.0);
        } else {
            auto begin = std::chrono::steady_clock::now();
            world_->RunFrame();
            int fps = app.targetFrameRate > 0 ? app.targetFrameRate : 60;
            auto budget = std::chrono::microseconds(1000000 / fps);
            auto spent = std::chrono::steady_clock::now() - begin;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
        ++frame;
        // The frame demo opens a toast tip and the dialog once the scene has settled.
        if (options_.demo == "frame" && frame == 15) {
            GeneralTips::Ins()->SetShow(
                90202, [] {}, [] {});
            GameTipsPool::Instance()->Get(90101);
        }
    }
    // ---- rendering: a headless run leaves its last frame in the data folder ----------
    if (headless_ && frame > 0) {
        std::string shot = app.persistentDataPath + "/screenshots/last.png";
        std::string error;
        if (eng::render::Presenter* p = eng::render::Presenter::Current();
            p && p->SaveScreenshot(shot, error))
            eng::Log::Info("screenshot: " + shot);
        else
            eng::Log::Warning("no screenshot: " + error);
    }
    // ----------------------------------------------------------------------------------
    world_->Quit();
    return 0;
}

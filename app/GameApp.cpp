#include "app/GameApp.h"

#include <sys/stat.h>

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/FeatureLinks.h"
#include "app/FrameDemo.h"
#include "app/ScriptPlayer.h"
#include "engine/core/FramePacer.h"
#include "engine/log/Log.h"
#include "engine/render/Presenter.h"
#include "game/main/GameBoot.h"
#include "game/services/OutsideServices.h"
#include "game/startup/FirstScene.h"
#include "game/startup/SDKManager.h"
#include "game/toolbox/GameVersion.h"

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

// The folder of the archives, tables and settings the build packs.
std::string PackagedDir(const AppOptions& options) {
    return options.packagedDir.empty() ? GAME_PACKAGED_DATA_DIR : options.packagedDir;
}

void Say(const std::string& line) {
    std::printf("game: %s\n", line.c_str());
    std::fflush(stdout);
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
    app.packagedDataPath = PackagedDir(options_);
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

    // Canvases lay out for the portrait 1080 x 1920 screen. Headless runs draw off screen,
    // only when a picture is asked for.
    eng::render::Presenter::Create(
        *world_, headless_ ? eng::render::BackendKind::Software : eng::render::BackendKind::Window,
        1080, 1920);

    // The outside services come before the first scene, whose service objects (the run
    // mode, the native side's message receiver) talk to them; the links in between fill the
    // features' slots to each other, a debug build's options among them.
    OutsideServices::InstallDesktopPlatform(*world_, options_.seed);
    SDKManager::InitSDK();
    FeatureLinks::Install();
    FirstScene::AddServiceObjects(RunMode::Release, true);

    GameBoot::Install();
    GameBoot::LoadGameScene();
    if (options_.demo == "frame") FrameDemo::AddToScene();
}

GameApp::~GameApp() {
    if (world_) world_->Quit();
}

int GameApp::Run(bool endWorld) {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    eng::Log::Info(std::string("game ") + GameVersion::Text() + (headless_ ? " (headless)" : ""));
    auto& app = world_->app();
    const std::string screenshots = app.persistentDataPath + "/screenshots";
    // Said on standard output, not through the log: optimised builds drop Info lines, and
    // a newcomer's first question is where the run left its files.
    Say("data folder " + app.persistentDataPath);

    // A headless run that logged an error did not go as it should (a damaged package is
    // only noticed when something loads): it ends with the first error and exit code 3.
    auto verdict = [&](int code, int logged, const std::string& first) {
        if (code != 0 || !headless_ || logged == 0) return code;
        std::fprintf(stderr, "game: stopped: %d error(s) logged, the first: %s\n", logged,
                     first.c_str());
        return 3;
    };

    // The script drives the frames and decides the exit code.
    if (!options_.script.empty()) {
        ScriptPlayer::Options so;
        so.screenshotFolder = screenshots;
        so.onScreenshot = [](const std::string& file) { Say("screenshot " + file); };
        int code = RunScriptFile(*world_, options_.script, so);
        world_->Quit();
        return verdict(code, errors_.count(), errors_.first());
    }

    int frames = options_.frames;
    if (headless_ && frames < 0) {
        // Nobody can close a window that is not there: a headless run always ends.
        frames = kDefaultHeadlessFrames;
        Say("no --frames or --script: stopping after " + std::to_string(frames) + " frames");
    }
    int frame = 0;
    while (!g_stop && !app.quitRequested && (frames < 0 || frame < frames)) {
        if (headless_) {
            world_->Step(1.0 / 60.0);
        } else {
            // At the frame rate while anything moves; otherwise the window waits for input,
            // posted work or the next due time, and frames where nothing changed draw nothing.
            auto begin = std::chrono::steady_clock::now();
            world_->RunFrame();
            int fps = app.targetFrameRate > 0 ? app.targetFrameRate : 60;
            std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
            eng::FramePlan plan = eng::PlanNextFrame(
                world_->SecondsToNextFrame(eng::kIdleFrameSeconds), spent.count(), 1.0 / fps);
            if (plan.sleep > 0)
                std::this_thread::sleep_for(std::chrono::duration<double>(plan.sleep));
            eng::render::Presenter* presenter = eng::render::Presenter::Current();
            if (plan.wait > 0 && presenter && presenter->backend())
                presenter->backend()->WaitForEvents(plan.wait);
        }
        ++frame;
    }

    // A headless run is looked at through its last frame, so not writing it fails the run.
    // It is drawn now and written while the world is taken down (on a busy disk the store's
    // last flush takes as long as the writing); the file is whole before the run returns.
    const bool shoot = headless_ && frame > 0;
    const std::string shot = screenshots + "/last.png";
    std::string shotError = "no renderer";
    bool shotSaved = false;
    std::thread writer;
    if (shoot) {
        eng::render::Presenter* p = eng::render::Presenter::Current();
        std::shared_ptr<const eng::Texture> picture = p ? p->LastFrame(shotError) : nullptr;
        if (picture)
            writer = std::thread([&shot, &shotError, &shotSaved, picture] {
                shotSaved = eng::render::Presenter::SavePicture(*picture, shot, shotError);
            });
    } else if (headless_) {
        Say("no frames run, so no screenshot");
    }
    world_->Quit();
    // What the run logged up to its last commit decides the exit code; the teardown after
    // it does not (as when the world went with the app).
    const int logged = errors_.count();
    const std::string firstLogged = errors_.first();
    if (endWorld) world_.reset();
    if (writer.joinable()) writer.join();
    int code = 0;
    if (shoot) {
        if (shotSaved) {
            Say("screenshot " + shot);
        } else {
            std::fprintf(stderr, "game: cannot write the screenshot %s: %s\n", shot.c_str(),
                         shotError.c_str());
            code = 1;
        }
    }
    return verdict(code, logged, firstLogged);
}

std::string GameApp::CheckOptions(const AppOptions& options) {
    const std::string packaged = PackagedDir(options);
    const char* hint = " (--packaged names the folder a build fills: <build>/data)";
    std::error_code ec;
    if (!std::filesystem::is_directory(packaged, ec))
        return "no packaged data folder at " + packaged + hint;
    if (!std::filesystem::is_directory(packaged + "/Resources", ec))
        return packaged + " is not a packaged data folder: it has no Resources folder" + hint;
    return {};
}

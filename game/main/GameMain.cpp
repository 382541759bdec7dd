#include "game/main/GameMain.h"

#include "engine/assets/Archive.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/data/CommonData.h"
#include "game/data/PersistentDataManager.h"
#include "game/data/SignInDataManager.h"
#include "game/nav/Nav.h"
#include "game/resources/Loader.h"
#include "game/resources/ResourceManager.h"
#include "game/resources/ResourcesTools.h"
#include "game/services/AnalyticsController.h"
#include "game/time/Timer.h"

namespace {
const bool kResetRegistered = [] {
    eng::StaticReset::Register([] { GameMain::_instance.reset(); });
    return true;
}();
}  // namespace

void GameMain::Awake() {
    (void)kResetRegistered;
    _instance = this;
    // The resource layer asks the app root for its load mode on its first load.
    Loader::SetAppRoot([] {
        GameMain* root = GameMain::_instance.get();
        return root && root->_isLoadEdit;
    });
    eng::Application& app = world()->app();
    app.targetFrameRate = 60;
    app.multiTouchEnabled = false;
    CommonData::Instance()->SetLanId();
    startTime = eng::DateTime::Now();
    // The data boot of the title screen marks the data ready; from then on focus changes
    // save and refresh.
    PersistentDataManager::SetGameDataReadyHook([] {
        if (GameMain* root = GameMain::Instance()) root->isSysGlobleData = true;
    });
    // The loading curtain lies below the app root and reaches it through Nav.
    Nav::PlayUnLoadAs.Install([](std::function<void()> action) {
        if (GameMain* root = GameMain::Instance())
            root->PlayUnLoadAs(std::move(action));
        else if (action)
            action();
    });
}

void GameMain::Start() {
    playTimer_ = Timer::SetInterval(1, Action::Bind(this, &GameMain::OnPlaySecond), false, 0);
}

void GameMain::OnPlaySecond() {
    AnalyticsController::AddGameTime();
}

void GameMain::Update() {
    ResourceManager::instance()->Update();
}

void GameMain::LateUpdate() {
    ResourceManager::instance()->LateUpdate();
}

void GameMain::OnDestroy() {
    if (playTimer_) Timer::ClearTimer(playTimer_);
    playTimer_ = 0;
    if (_instance.get() == this) {
        _instance.reset();
        Loader::SetAppRoot(nullptr);
    }
}

void GameMain::OnApplicationFocus(bool focus) {
    if (!isSysGlobleData) return;
    PersistentDataManager* data = PersistentDataManager::Instance();
    if (focus) {
        data->RefreshTime();
        data->DailyRefresh();
        return;
    }
    eng::Log::Info("OnApplicationFocus: false");
    AnalyticsController::AnalyticsGameOut();
    SignInDataManager::Instance()->AnalyticsTaskReward();
    data->Save();
}

void GameMain::PlayUnLoadAs(std::function<void()> action) {
    StartRoutine(UnloadRoutine(std::move(action)));
}

eng::Routine GameMain::UnloadRoutine(std::function<void()> action) {
    ResourcesTools::Instance()->Clean();
    co_await eng::NextFrame{};
    co_await eng::EndOfFrame{};
    // Archives still open keep what they read; let go of what only they hold.
    std::shared_ptr<eng::UnloadUnusedRequest> unload = eng::UnloadUnusedAssets();
    while (!unload->isDone()) co_await eng::NextFrame{};
    // Memory is freed as the last holder lets go: there is no collection to run.
    if (action) action();
}

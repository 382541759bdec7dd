#pragma once
// The live stage on the packed templates and tables: a show opened as the home button
// opens it, the choice closed by hand, and game time stepped in fine frames. The other
// live screens (choice, effect, result, comments) are the real ones; the fixture counts
// how often the stage opens the effect and the gift's flight, frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/data/CommonData.h"
#include "game/data/CurrencyData.h"
#include "game/data/GuideManager.h"
#include "game/data/PersistentDataManager.h"
#include "game/live/GiftEffectBan.h"
#include "game/live/LiveChoose.h"
#include "game/live/LiveLinks.h"
#include "game/live/LiveMain.h"
#include "game/live/LiveManager.h"
#include "game/nav/Nav.h"
#include "game/services/GameServicesManager.h"
#include "game/services/PellixController.h"
#include "game/tables/GlobalExcelData.h"
#include "game/time/Timer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/FrameSceneFixture.h"

namespace livetest {

// Fine frames of an exact binary length, so timings read to about 10 ms.
constexpr double kTick = 1.0 / 128;

class LiveStageTest : public testsupport::FrameSceneTest {
protected:
    LiveStageTest() {
        world->resources().SetRoot(std::string(PACKAGED_DATA_DIR) + "/Resources");
        world->resources().AddText(GameServicesManager::kSettingsName, "{}");
        GlobalExcelData::LoadConfigDataTable();
        PersistentDataManager::Instance()->Init();
        CommonData::Instance()->InitAsyLoadingEffectData();  // the stage's "live" effects
        GuideManager::Instance()->moduleStep = GuideManager::kLastStep + 1;
        PellixController::Init();
        GameServicesManager::InitGameServices();
        CurrencyData::Instance()->SetName(std::string("Lumi"));
        LiveLinks::ContinueGuide.Install([this](int step, float delay) {
            guideSteps.push_back({step, delay});
        });
        Nav::MainPanelSetShow.Install([this] { ++homeShows; });
        StepFrames(150);  // the manager measures the panel
        capture = std::make_unique<testsupport::LogCapture>();
    }
    ~LiveStageTest() override {
        // The packaged build has every live screen and asset: nothing may be logged.
        for (const auto& [level, line] : capture->lines()) {
            if (level != eng::LogLevel::Error) continue;
            ADD_FAILURE() << "unexpected error: " << line;
        }
    }

    int Logged(std::string_view text) const {
        int n = 0;
        for (const auto& [level, line] : capture->lines())
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

    // A show opened and its stage bound, the choice up.
    LiveMain* Open(int showId = 1) {
        LiveMain* stage = LiveMain::Ins();
        stage->LoadEffect(showId);
        Run(0.5);
        EXPECT_NE(LiveChoose::Live(), nullptr);
        return stage;
    }
    // The choice closed by hand on a side and handed to the stage, as its slide ends.
    static void Choose(LiveMain* stage, int side) {
        if (LiveChoose* choose = LiveChoose::Live()) choose->Hide();
        LiveManager::Instance()->liveChoose = side;
        stage->ContinueChoose();
    }
    // The choice closed on a side, then the 3-2-1 run into the race.
    LiveMain* OpenToRace(int side = 1) {
        LiveMain* stage = Open();
        Choose(stage, side);
        Run(4.05);
        return stage;
    }
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds / kTick + 0.5);
        for (int i = 0; i < frames; ++i) Frame();
    }
    // One frame, counting the gift effects, flights and banners that opened in it.
    void Frame() {
        Step(kTick);
        const bool effect = LiveManager::Instance()->isShowEffect;
        if (effect && !effectUp_) ++effectsOpened;
        effectUp_ = effect;
        LiveMain* stage = LiveMain::Live();
        eng::GameObject* flight =
            stage && stage->giftEffect ? stage->giftEffect->_obj.get() : nullptr;
        const bool flying = flight && flight->activeSelf();
        if (flying && !flightUp_) ++flightsStarted;
        flightUp_ = flying;
        eng::GameObject* banner = stage && stage->barrage ? stage->barrage->_obj.get() : nullptr;
        const bool shown = banner && banner->activeSelf();
        if (shown && !bannerUp_) ++bannersShown;
        bannerUp_ = shown;
    }
    static eng::GameObject* Find(LiveMain* stage, const std::string& path) {
        eng::Transform* t = stage->_obj->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    static bool Active(LiveMain* stage, const std::string& path) {
        eng::GameObject* o = Find(stage, path);
        return o && o->activeInHierarchy();
    }
    static std::string TextAt(LiveMain* stage, const std::string& path) {
        return Find(stage, path)->GetComponent<eng::Text>()->text();
    }
    static float LocalX(LiveMain* stage, const std::string& path) {
        return Find(stage, path)->transform()->localPosition().x;
    }
    void Tap(LiveMain* stage, const std::string& path) {
        eng::Vec3 p = Find(stage, path)->transform()->position();
        eng::EventSystem::current()->Click({p.x, p.y});
        Frame();
    }
    static bool Blocked() {
        eng::GameObject* mask = eng::GameObject::Find("NoMask");
        return mask && mask->activeSelf();
    }

    struct GuideStep {
        int step;
        float delay;
    };
    std::vector<GuideStep> guideSteps;
    int homeShows = 0;
    int effectsOpened = 0;
    int flightsStarted = 0;
    int bannersShown = 0;
    std::unique_ptr<testsupport::LogCapture> capture;

private:
    bool effectUp_ = false;
    bool flightUp_ = false;
    bool bannerUp_ = false;
};

}  // namespace livetest

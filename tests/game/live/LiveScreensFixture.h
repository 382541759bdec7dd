#pragma once
// The live show's screens on the packed content: the game scene with its canvases, the
// tables and save record, the tutorial finished (unless a test starts it), recording
// stand-ins for the tutorial's links, and a way to stand a bare stage up as the live one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/StandIns.h"
#include "engine/templates/Template.h"
#include "game/audio/MusicManager.h"
#include "game/data/GuideManager.h"
#include "game/data/PersistentDataManager.h"
#include "game/live/LiveLinks.h"
#include "game/live/LiveMain.h"
#include "game/live/LiveManager.h"
#include "game/services/GameServicesManager.h"
#include "game/services/PellixController.h"
#include "game/tables/GlobalExcelData.h"
#include "tests/game/live/LiveFixture.h"
#include "tests/support/game/FrameSceneFixture.h"
#include "tests/support/game/ServiceReports.h"

namespace livetest {

// Fine frames of an exact binary length, so the timings can be read to about 10 ms.
constexpr double kTick = 1.0 / 128;

// Makes a bare object the live stage, so the choice and the effects find one.
struct StageAccess : LiveMain {
    static void MakeLive(LiveMain* stage) { s_ins = stage; }
};

class LiveScreensTest : public testsupport::FrameSceneTest, public GuideRecorder {
protected:
    LiveScreensTest() {
        world->resources().SetRoot(std::string(PACKAGED_DATA_DIR) + "/Resources");
        world->resources().AddText(GameServicesManager::kSettingsName, "{}");
        GlobalExcelData::LoadConfigDataTable();
        PersistentDataManager::Instance()->Init();
        GuideManager::Instance()->moduleStep = GuideManager::kLastStep + 1;
        PellixController::Init();
        GameServicesManager::InitGameServices();
        InstallGuideLinks();
        StepFrames(30);  // the manager measures the panel
        eng::platform::StandIns().log().Clear();
    }

    static LiveManager& live() { return *LiveManager::Instance(); }

    void Run(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kTick));
        for (int i = 0; i < frames; ++i) Step(kTick);
    }

    // A stage without its template: the placeholder of the branch logs where it is reached.
    LiveMain* BareStage() {
        auto* object = eng::GameObject::Create("LiveMain");
        LiveMain* stage = object->AddComponent<LiveMain>();
        StageAccess::MakeLive(stage);
        return stage;
    }

    // Objects made from a small template under the main canvas, for the stage's items.
    eng::GameObject* Fixture(const std::string& json) {
        std::string error;
        auto prototype = eng::Template::FromJson(json, "LiveFixture.json", error);
        EXPECT_TRUE(prototype) << error;
        if (!prototype) return nullptr;
        eng::GameObject* canvas = eng::GameObject::Find("Canvas");
        EXPECT_NE(canvas, nullptr);
        return prototype->Instantiate(canvas ? canvas->transform() : nullptr);
    }

    // The sounds sounding now, by clip name.
    static std::vector<std::string> Sounding() {
        std::vector<std::string> out;
        MusicManager* music = MusicManager::Instance();
        for (eng::AudioSource* source : music->gameObject()->GetComponents<eng::AudioSource>())
            if (source != music->musicSource() && source->isPlaying() && source->clip())
                out.push_back(source->clip()->name);
        return out;
    }
    static bool Sounds(const std::string& name) {
        for (const std::string& clip : Sounding())
            if (clip.find("/" + name + ".") != std::string::npos || clip == name) return true;
        return false;
    }
};

}  // namespace livetest

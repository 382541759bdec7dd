#pragma once
// The game scene over the packed content (templates, art, terms, config tables), with the
// publisher bridge started and the tips recorded instead of shown.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/ServiceTips.h"
#include "game/services/PellixController.h"
#include "game/tables/GlobalExcelData.h"
#include "tests/support/game/FrameSceneFixture.h"

namespace servicestest {

class ServicesSceneTest : public testsupport::FrameSceneTest {
protected:
    ServicesSceneTest() {
        world->resources().SetRoot(std::string(PACKAGED_DATA_DIR) + "/Resources");
        GlobalExcelData::LoadConfigDataTable();
        PellixController::Init();
        ServiceTips::SetShower([this](int id) { tips.push_back(id); });
    }

    eng::Transform* Find(eng::GameObject* root, const std::string& path) {
        return root ? root->transform()->Find(path) : nullptr;
    }
    // Taps the object's centre through the event system, once opening animations are over.
    void Tap(eng::GameObject* root, const std::string& path) {
        StepFrames(30);
        eng::Transform* t = Find(root, path);
        ASSERT_TRUE(t) << path;
        eng::Vec3 p = t->position();
        eng::EventSystem::current()->Click({p.x, p.y});
        Step();
    }

    std::vector<int> tips;
};

}  // namespace servicestest

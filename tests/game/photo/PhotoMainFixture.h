/*
 * Prepares the tables, saved data and screen for each test, then lets Open start the studio with
 * close and done callbacks that log their names in calls. The static helpers look things up by
 * transform path under the live studio, so they need one to be open. Tests that open it more than
 * once close the earlier studio first, and calls keeps growing across them.
 */
#pragma once
// The photo studio on the headless scene with the real templates, art and tables, opened
// over nothing with the home outfit of a new record; a software renderer when asked.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Presenter.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "game/data/CommonData.h"
#include "game/data/DressRoleData.h"
#include "game/data/GuideManager.h"
#include "game/data/PersistentDataManager.h"
#include "game/doll/DollView.h"
#include "game/dress/DressManager.h"
#include "game/photo/MoveItem.h"
#include "game/photo/PhotoMain.h"
#include "game/tables/GlobalExcelData.h"
#include "tests/support/game/FrameSceneFixture.h"

namespace phototest {

class PhotoMainTest : public testsupport::FrameSceneTest {
protected:
    explicit PhotoMainTest(int width = 1080, int height = 1920, bool draw = false) {
        // Set before the frames below, in which the canvas is measured; the ranges of the photo
        // frames depend on its height.
        eng::Screen::SetResolution(width, height);
        if (draw)
            presenter = eng::render::Presenter::Create(*world, eng::render::BackendKind::Software,
                                                       width, height);
        world->resources().SetRoot(std::string(PACKAGED_DATA_DIR) + "/Resources");
        GlobalExcelData::LoadConfigDataTable();
        PersistentDataManager::Instance()->Init();
        GuideManager::Instance()->moduleStep = GuideManager::kLastStep + 1;
        DressManager::Instance()->Init();
        StepFrames(150);  // the canvas is measured; reward requests open after a while
    }

    PhotoMain* Open(const std::string& look = "A", int mode = 0) {
        // The look and mode are globals, set before the studio is created and shown.
        CommonData::Instance()->ootdShow = look;
        DressManager::Instance()->panelType = mode;
        const auto& home = PersistentDataManager::Instance()->Data().homeDressRoleDataJson;
        PhotoMain* studio = PhotoMain::Ins();
        studio->SetShow([this] { calls.push_back("close"); }, home ? *home : DressRoleData{},
                        [this] { calls.push_back("done"); });
        StepFrames(5);
        return studio;
    }

public:  // case tables play through these
    static PhotoMain* studio() { return PhotoMain::Live(); }
    static eng::GameObject* At(const std::string& path) {
        eng::Transform* t = studio()->_obj->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // A path that finds nothing reads as not visible, the same as a hidden object.
    static bool Visible(const std::string& path) {
        eng::GameObject* go = At(path);
        return go && go->activeInHierarchy();
    }
    // Invokes onClick directly, past the event system, so no hit test takes place. A failed
    // assertion here leaves only Tap, and the test goes on.
    static void Tap(const std::string& path) {
        eng::GameObject* go = At(path);
        ASSERT_NE(go, nullptr) << path;
        auto* button = go->GetComponent<eng::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->onClick.Invoke();
    }
    static std::string Cells() { return "down/roleScroll/Viewport/Content/"; }
    // Element 0 is the doll holder; stickers start at 1.
    static MoveItem* Element(int k) { return studio()->MoveItemAt(k); }
    static eng::Vec2 Pos(MoveItem* m) {
        return static_cast<eng::RectTransform*>(m->transform())->anchoredPosition();
    }

protected:
    eng::render::Presenter* presenter = nullptr;
    std::vector<std::string> calls;
};

}  // namespace phototest

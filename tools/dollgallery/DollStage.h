#pragma once
// A headless stage for dolls on the real packed content: a world over the packaged data
// folder, the config tables, the game's asset decoders and resolvers, a software presenter
// and one canvas (one canvas unit per pixel). The doll gallery, the doll picture tests and
// the doll benchmarks stand on it.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Presenter.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/main/GameBoot.h"
#include "game/resources/Loader.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/GlobalExcelData.h"

namespace dollstage {

class DollStage {
public:
    DollStage(const std::string& packagedDir, int width, int height)
        : world_(std::make_unique<eng::World>()) {
        world_->MakeCurrent();
        world_->AddHook(eng::FramePhase::PreUpdate, [] { ResourceManager::instance()->Update(); });
        world_->AddHook(eng::FramePhase::LateUpdate,
                        [] { ResourceManager::instance()->LateUpdate(); });
        world_->app().packagedDataPath = packagedDir;
        world_->resources().SetRoot(packagedDir + "/Resources");
        GameBoot::Install();
        Loader::SetAppRoot([] { return false; });  // the packed archives
        GlobalExcelData::LoadConfigDataTable();
        presenter_ = eng::render::Presenter::Create(*world_, eng::render::BackendKind::Software,
                                                    width, height);
        eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>("Canvas");
        go->AddComponent<eng::Canvas>();
        canvas_ = static_cast<eng::RectTransform*>(go->transform());
    }

    eng::World& world() { return *world_; }
    eng::RectTransform* canvas() { return canvas_; }

    // An empty rectangle centred at `pos` (from the canvas centre, y up).
    eng::RectTransform* Holder(const std::string& name, eng::Vec2 pos, eng::Vec2 size = {10, 10}) {
        eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>(name, canvas_);
        auto* rt = static_cast<eng::RectTransform*>(go->transform());
        rt->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
        return rt;
    }
    // A flat backdrop behind everything.
    void Backdrop(eng::Color colour) {
        eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>("Backdrop", canvas_);
        auto* rt = static_cast<eng::RectTransform*>(go->transform());
        rt->SetPlacement({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        rt->SetAsFirstSibling();
        go->AddComponent<eng::Image>()->SetColor(colour);
    }

    void Step(double seconds = 1.0 / 60.0) { world_->Step(seconds); }
    // Runs a frame and returns what it drew.
    const eng::Texture& Draw(double seconds = 1.0 / 60.0) {
        Step(seconds);
        return static_cast<eng::render::SoftwareBackend*>(presenter_->backend())->frame();
    }

private:
    std::unique_ptr<eng::World> world_;
    eng::render::Presenter* presenter_ = nullptr;
    eng::RectTransform* canvas_ = nullptr;
};

}  // namespace dollstage

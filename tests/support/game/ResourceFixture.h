#pragma once
// A world whose frames tick the resource layer (Update before the scripts, LateUpdate
// after them, as the app root will), over an archive set written to a temporary folder.
#include <string>

#include "engine/assets/AssetWorker.h"
#include "game/resources/BundleManager.h"
#include "game/resources/ResourceManager.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/game/ArchiveSet.h"

namespace testsupport {

class ResourceFixture : public WorldTest {
protected:
    ResourceFixture() {
        world->AddHook(eng::FramePhase::PreUpdate, [] { ResourceManager::instance()->Update(); });
        world->AddHook(eng::FramePhase::LateUpdate,
                       [] { ResourceManager::instance()->LateUpdate(); });
    }

    static ResourceManager* rm() { return ResourceManager::instance(); }
    static BundleManager* bm() { return BundleManager::instance(); }

    void Init(const std::string& folder, uint64_t offset = 8) {
        rm()->Initialize(
            "Android", [folder](const std::string& name) { return folder + "/" + name; }, false,
            offset);
    }
    // Lets the background loader finish what it has, then runs a frame.
    void Pump(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            eng::AssetWorker::WaitIdle();
            Step();
        }
    }
    std::shared_ptr<AResource> Record(const std::string& path) {
        auto it = rm()->resources.find(path);
        return it == rm()->resources.end() ? nullptr : it->second;
    }
    int BundleRefs(const std::string& name) {
        auto it = bm()->bundles.find(name);
        return it == bm()->bundles.end() ? -1 : it->second->reference;
    }

    TempDir dir;
    TemplateDecoderScope templates;
};

}  // namespace testsupport

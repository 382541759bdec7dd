/*
 * Runs ResourceManager's Update once per frame and starts a routine for each sprite request. The
 * two are linked: a background load completes its awaiter inside that Update, so a waiting routine
 * goes on only while something keeps calling it.
 */
#include "game/resources/GameOnlyTime.h"

#include "engine/core/StaticReset.h"
#include "engine/log/Log.h"
#include "game/resources/IResource.h"
#include "game/resources/ResourceAwaiter.h"
#include "game/resources/ResourceManager.h"

namespace {
// The constant exists for its initialiser, which registers the reset of _instance while static
// objects are being set up.
const bool kResetRegistered = [] {
    eng::StaticReset::Register([] { GameOnlyTime::_instance.reset(); });
    return true;
}();
}  // namespace

void GameOnlyTime::Awake() {
    (void)kResetRegistered;
    _instance = this;
}

void GameOnlyTime::OnDestroy() {
    // The comparison keeps a component that is destroyed late from clearing the handle of a newer
    // one whose Awake has already run.
    if (_instance.get() == this) _instance.reset();
}

void GameOnlyTime::Start() {
    StartRoutine(IdleRoutine());
}

void GameOnlyTime::Update() {
    ResourceManager::instance()->Update();
}

eng::Routine GameOnlyTime::IdleRoutine() {
    for (;;) co_await eng::WaitSeconds{1.f};
}

void GameOnlyTime::SetASprite(const std::string& url,
                              std::function<void(std::shared_ptr<eng::Sprite>)> action) {
    StartRoutine(SpriteRoutine(url, std::move(action)));
}

// Both parameters are taken by value because the routine outlives the call that starts it;
// references could dangle after the first wait.
eng::Routine GameOnlyTime::SpriteRoutine(std::string url,
                                         std::function<void(std::shared_ptr<eng::Sprite>)> action) {
    std::shared_ptr<ResourceAwaiter> awaiter = ResourceManager::instance()->LoadWithAwaiter(url);
    while (!awaiter->IsCompleted) {
        eng::Log::Error("GameOnlyTime: " + url + " IsCompleted=false");
        co_await eng::NextFrame{};
    }
    std::shared_ptr<IResource> resource = awaiter->GetResult();
    // The action gets null when the asset is not a sprite. The record keeps its count, since
    // releasing a background record unloads the sprite just handed over.
    if (resource && action) action(resource->GetAsset<eng::Sprite>());
}

#pragma once
// The tweens of one world. Made on first use (TweenManager::Of), it advances every tween once
// a frame in the world's Update hooks and frees the killed ones after its pass. Freed with
// the world; its tweens go without callbacks then.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"

namespace eng {

namespace detail {
class TweenCore;
}

class TweenManager : public WorldExtension {
public:
    explicit TweenManager(World& world);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Of(World& world);
    // The current world's manager; none without a current world.
    static TweenManager* Current();

    // Taken by every new tween.
    Ease defaultEase = Ease::OutQuad;
    bool defaultAutoKill = true;

    int KillTarget(ObjectId target, bool complete);
    int KillId(int id, bool complete);
    int KillId(std::string_view id, bool complete);
    int KillAll(bool complete);
    int CompleteTarget(ObjectId target);
    int CompleteId(int id);
    int PauseTarget(ObjectId target);
    int PlayTarget(ObjectId target);
    bool IsTweening(ObjectId target) const;
    int ActiveCount() const;

    World& world() const { return world_; }

    // Takes a new tween in (stamped with the frame it was made in).
    void Adopt(const std::shared_ptr<detail::TweenCore>& core);
    // One pass over the tweens; the world's Update hook calls it.
    void Tick();

private:
    template <class Match, class Act>
    int ForEach(Match match, Act act);
    void Compact();
    // Tells the world when the next frame is wanted: at once while a tween plays, at
    // the end of its delay while every playing tween waits in one.
    void AskForFrames() const;

    World& world_;
    World::HookId hook_ = 0;
    World::HookId paceHook_ = 0;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    int busy_ = 0;  // passes under way; frees wait until none is
};

}  // namespace eng

#pragma once
// The doll factory and the animation service of every screen that shows a doll. The
// animation calls act on every graphic of the doll: its own and each layer that exists.
#include <memory>
#include <string>

#include "game/doll/DollView.h"
#include "game/util/SingleTon.h"

namespace eng {
class Transform;
}

class DollManager : public SingleTon<DollManager> {
public:
    static constexpr const char* kBaseDollFolder =
        "Assets/Marquetta/DynamicAssets/brevan_slt/24301001/";

    // A new doll under the parent; animate starts the idle loop at once.
    std::shared_ptr<DollView> CreateDollDress(eng::Transform* parent, bool animate);

    // Every graphic loops the doll's default animation.
    void PlayAnimationIdle(DollView* doll);
    // The name becomes the default; only the doll graphic loops it now.
    void PlayAnimationIdle(DollView* doll, const std::string& name);
    // Once on every graphic, then the default again, looping.
    void PlayAnimationWithIdle(DollView* doll, const std::string& name);
    // As PlayAnimationWithIdle, but nothing while a one-shot still plays.
    void PlayAnimationWithIdleAfterCurrent(DollView* doll, const std::string& name);
    // Every graphic loops the name (poses); the default stays.
    void PlayAnimationOnceLoop(DollView* doll, const std::string& name);
    bool IsPlayingOnce(const DollView* doll) const;
    void ClearDollAnimation(DollView* doll);
};

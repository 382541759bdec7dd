#pragma once
// The live show's stage: two contestants streaming side by side, the choice, the 3-2-1,
// the thirty-second score race with the player's likes and gifts, the viewer gifts'
// banners and the closing view before the result. The race's rules are `race`; this
// screen drives them on game time and draws what they leave.
//   LiveMain::Ins()->LoadEffect(PersistentDataManager::Instance()->Data().liveStageId);
#include "engine/core/Object.h"
#include "game/live/LiveRace.h"
#include "game/resources/AssetsPath.h"
#include "game/ui/UiScreen.h"

namespace eng {
class Button;
class Transform;
}  // namespace eng

class LiveMain : public UiScreen<LiveMain> {
public:
    static constexpr const char* LoadPath = AssetsPath::LiveMain;
    static constexpr UiLayer kLayer = UiLayer::Base;

    LiveRace race;
    // The like button (the tutorial's like step points at it).
    eng::Handle<eng::Button> likeBtn;

    // The one entry of a show: preloads the stage's effects, binds the stage, then shows.
    void LoadEffect(int themeId);
    // The choice has closed: the highlights, the 3-2-1 and the race.
    void ContinueChoose();
    // One gift as the player (gift bar, like button, the tutorial's step-10 gift).
    void GiftClick(int giftId, int value);
    // The tutorial's gift step moves the score slider and gift bar under its mask, paused.
    void PutSliderBan(eng::Transform* parent);
    void ResetSliderBan();
    // A full-screen gift effect has closed: the banner frees 0.1 s later.
    void HideBarrage();
    void Hide() override;
};

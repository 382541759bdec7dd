#pragma once
// The duel's score reveal: the player's doll, a short wait for the opponent, then both
// outfits paraded in turn while the slider band plays the result (player ahead, opponent
// ahead or a draw), then the result screen for the mode.
//   PKScore::Ins()->SetShow(1);
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/resources/AssetsPath.h"
#include "game/reward/HeadItem.h"
#include "game/ui/UiItemBase.h"
#include "game/ui/UiScreen.h"

class DollView;
namespace eng {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace eng

// The score cell over "middle/scoreBan": its band and the band's icon.
class PKScoreItem : public UiItemBase {
public:
    explicit PKScoreItem(eng::GameObject* root);
    eng::Handle<eng::GameObject> ban;
    eng::Handle<eng::Image> spr;
};

class PKScore : public UiScreen<PKScore> {
public:
    static constexpr const char* LoadPath = AssetsPath::PKScore;
    static constexpr UiLayer kLayer = UiLayer::Base;
    static constexpr const char* kPlayerAhead[2] = {"PKLeftWin", "PKRightFail"};
    static constexpr const char* kNpcAhead[2] = {"PKRightWin", "PKLeftFail"};
    static constexpr const char* kDraw = "PKDraw";
    static constexpr eng::Vec3 kLeft{-435, -935, 0};
    static constexpr eng::Vec3 kRight{435, -935, 0};
    static constexpr eng::Vec3 kFront{0, -1235, 0};
    static constexpr eng::Vec3 kCentre{0, -935, 0};
    static constexpr eng::Vec3 kAway{1500, -935, 0};
    static constexpr float kFrontScale = 1.2f;
    static constexpr float kMove = 0.5f;  // every move and scaling of the parade

    std::unique_ptr<HeadItem> playerHead, npcHead;
    std::unique_ptr<PKScoreItem> scoreItem;
    std::shared_ptr<DollView> playerDoll, npcDoll;
    eng::Handle<eng::Animator> sliderAni;
    int pkMode = 1;
    int result = 2;  // 0 win, 1 lose, 2 draw
    std::string aniName;

    void Init(eng::GameObject* root) override;
    void SetShow(int mode);
    eng::Routine PKGameBegin();
    void CreatePlayerDoll();
    void CreateNpcDoll();

private:
    void SetWaitText(int seconds);
    void SetBackground();
    static void Parade(DollView* doll, eng::Vec3 to, float scale, bool front);
};

#pragma once
// The duel's result screen. It settles the result once (PKManager::SettleResult), shows the
// win, lose or draw panel with the player's doll (and the opponent's on a draw), the gifts,
// diamonds and trophy won, and offers the claim: a multiplier bar whose arrow sweeps over
// five cells, a video button that pays the base diamonds times the factor under the arrow,
// and a back button that pays the base. The coins fly into the counters and are credited as
// they land; then the record is saved and the exits appear by "pkNextLevel" and the mode:
// home (or the ranking screen), next duel, replay, saved looks, photo studio.
//   PKEnd::Ins()->SetShow(PKManager::Instance()->GetResult(), 1);
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvents.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/pk/PKLinks.h"
#include "game/pk/PKManager.h"
#include "game/resources/AssetsPath.h"
#include "game/reward/CoinItem.h"
#include "game/ui/UiScreen.h"

class DollView;
namespace eng {
class Sprite;
}

class PKEnd : public UiScreen<PKEnd>, public eng::IAnimationEventReceiver {
public:
    static constexpr const char* LoadPath = AssetsPath::PKEnd;
    static constexpr UiLayer kLayer = UiLayer::Base;
    static constexpr const char* kLightSprite =
        "Assets/Marquetta/DynamicAssets/Ui/PK/account_light";
    static constexpr const char* kLightSprite1 =
        "Assets/Marquetta/DynamicAssets/Ui/PK/account_light1";
    static constexpr const char* kHomeTerm = "10306";
    static constexpr const char* kRankingTerm = "10511";
    // The bar: one cell is 96 units; the arrow turns beyond 280 units from the centre.
    static constexpr float kCellWidth = 96;
    static constexpr float kTurnX = 280;
    static constexpr float kStepSeconds = 0.1f;
    static constexpr float kCentreStepSeconds = 0.15f;
    // The doll stands on its feet: lifted in its parent so it clears the bar below.
    static constexpr float kDollLift = 200;

    // One of the three gift cells: hidden, or a gift with its count text (none: the
    // template's "+1").
    struct GiftCell {
        bool shown = false;
        int giftId = 0;
        std::optional<std::string> text;
        bool operator==(const GiftCell&) const = default;
    };
    // The cells of the gifts a result paid: one gift (a loss or draw) in cell 0; three gifts
    // grouped by equal neighbours as the panel lays them out.
    static std::array<GiftCell, 3> GroupGifts(const std::vector<int>& gifts);

    // --- state ---
    std::unique_ptr<CoinItem> trophyItem;
    std::unique_ptr<CoinItem> diamondItem;
    std::shared_ptr<DollView> playerDoll;
    std::shared_ptr<DollView> npcDoll;
    int pkMode = 1;    // 1 theme cycle, 2 ranking duel
    int pkResult = 1;  // 0 win, 1 lose, 2 draw
    int rewardDiamond = PKManager::kLoseDiamonds;
    int rewardTrophy = 0;
    std::string rewardSource = "PK";
    int barIndex = 0;  // the arrow's cell offset, -3 to 3

    void Init(eng::GameObject* root) override;

    // Settles the duel (once per screen) and shows its result for the mode.
    void SetShow(int result, int mode);
    // Pays the diamonds (and a won trophy) through the fly-in; the record is saved and the
    // exits shown when the diamonds have landed. Once per screen.
    void ClaimRewards(int diamonds);
    // What the video button pays now: the base times the factor under the arrow.
    int VideoDiamonds() const;

    // --- buttons ---
    void OnVideoBtnClick();
    void OnBackBtnClick();
    void OnMainBtnClick();
    void OnNextBtnClick();
    void OnResetBtnClick();
    void OnDressBtnClick();
    void OnPhotoBtnClick();

    // --- animation ---
    void OnPanelAniEnd();
    void ShowGlow();
    bool OnAnimationEvent(const eng::AnimEvent& event) override;
    void PlayAni();
    eng::Routine MultiplierSweepRoutine();
    void SetLightSprites(bool draw);
    void CreatePlayerDoll();
    void CreateNpcDoll();

    bool settled() const { return settled_; }
    bool claimed() const { return claimed_; }

private:
    void SetText(const std::string& path, const std::string& text) const;
    void ShowByResult();
    void ShowBackground();
    void ShowGifts();
    void HighlightBarText(int number, float scale);
    void Fly(int type, const std::string& from, CoinItem* counter, int amount,
             std::function<void()> done);
    void OnClaimLanded(int diamonds);
    void ShowExits();
    void RefreshDiamond();
    void RefreshTrophy();

    bool settled_ = false;
    bool claimed_ = false;
    int moves_ = 0;  // arrow moves completed
    std::shared_ptr<eng::Sprite> light_;
    std::shared_ptr<eng::Sprite> light1_;
};

#pragma once
// The duel's theme choice: the opponent's avatar rolls through the avatars to the real
// opponent, a highlight spins over nine theme tiles and lands on the theme of the cycle,
// and the player may tap another tile before starting. Start leads into the versus
// dress-up (the dress-up screen in duel mode under the versus splash); it is the only way
// out. Input is blocked from the roll until just after the start button appears.
//   PKChoose::Ins()->SetShow();
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/resources/AssetsPath.h"
#include "game/reward/HeadItem.h"
#include "game/ui/UiScreen.h"

namespace eng {
class GameObject;
class Text;
class Transform;
}  // namespace eng
struct ThemeExcelItem;

// One theme tile: picture, check frame, and a button with a normal and a checked face and
// the title.
class SceneItem : public UiItemBase {
public:
    SceneItem(eng::Transform* tile, int themeId, int index);

    eng::Handle<eng::GameObject> check, btn, normal, checkFace;
    eng::Handle<eng::Text> title;
    int themeId = 0;
    int index = 0;
    int sceneID = 0;  // which of the theme's two pictures and titles, drawn when built
    const ThemeExcelItem* row = nullptr;

    void OnCheck(bool checked);
    void OnClick();
    void ShowButton(bool on);
    bool IsChecked() const;
};

class PKChoose : public UiScreen<PKChoose> {
public:
    static constexpr const char* LoadPath = AssetsPath::PKChoose;
    static constexpr UiLayer kLayer = UiLayer::Base;
    static constexpr int kTileCount = 9;
    static constexpr int kMinRoll = 20;  // ticks of the opponent roll, 20 to 29
    static constexpr int kMaxRoll = 29;
    static constexpr float kRollTick = 0.07f;
    static constexpr float kSpinLead = 1.f;    // before the spin, besides the roll's ticks
    static constexpr float kSpinPause = 0.8f;  // after "PKChoose"
    static constexpr float kSpinStep = 0.08f;
    static constexpr float kSpinSlowdown = 0.05f;  // added per step over the last nine
    static constexpr float kLandPause = 0.7f;
    static constexpr float kStartPause = 0.5f;
    static constexpr const char* kUncheckedTerm = "10407";

    std::vector<std::unique_ptr<SceneItem>> sceneItems;
    std::unique_ptr<HeadItem> playerHead, npcHead;
    // The roll: its length n, the ticks run so far and the avatar the next fake tick shows.
    int rollCount = 0;
    int rollTick = 0;
    int rollAvatar = 1;

    void Init(eng::GameObject* root) override;
    void OnDestroy() override;
    void SetShow();
    // Unchecks every tile, then checks the one at `index`.
    void UpdateTheme(int index);
    // The tile showing the theme, 0 when none does.
    int GetSceneIndex(int themeId) const;
    // The roll of a random length 20 to 29, or of `ticks`, with the spin after it.
    void PlayOpponentRoll();
    void PlayOpponentRoll(int ticks);
    eng::Routine PlaySceneAni(int ticks);
    void OnStartBtnClick();
    void OnTileClick(int index);

private:
    void RollTick();
    int rollTimer_ = 0;
};

#pragma once
// The diamond or trophy counter: an icon and the balance as text. It keeps no balance of
// its own; each set reads the currency store again, so screens refresh it from the
// UpdateDiamond / UpdateTrophy broadcasts and flying coins count it up as they land.
//   diamondItem = std::make_unique<CoinItem>(Child("up/Diamond"));  // in a screen's Init
//   diamonds.SetItem(0, false, -1);
#include "engine/core/Object.h"
#include "game/ui/UiItemBase.h"

namespace eng {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace eng

class CoinItem : public UiItemBase {
public:
    static constexpr int kDiamond = 0;
    static constexpr int kTrophy = 1;

    explicit CoinItem(eng::GameObject* root);
    explicit CoinItem(eng::Transform* root);

    eng::Handle<eng::Image> icon;
    eng::Handle<eng::Text> valueText;
    int cointype = -1;  // the currency last shown; -1 once hidden

    // Shows the counter with the balance of `type` (0 diamonds, 1 trophies); for trophies a
    // `value` other than -1 is shown instead of the balance. `animate` has no effect.
    void SetItem(int type, bool animate, int value);
    // The balance of `type` again, without showing the counter.
    void SetRefreshItem(int type);
    void Hide() override;

private:
    void SetText(int number);
};

#pragma once
// The diamond or trophy counter: an icon and the balance. Built over a transform with the
// children "icon" and "value"; screens refresh it when the currency changes.
#include "engine/core/Object.h"
#include "game/ui/UiItemBase.h"

namespace eng {
class Image;
class Text;
class Transform;
}  // namespace eng

class CoinItem : public UiItemBase {
public:
    eng::Handle<eng::Image> icon;
    eng::Handle<eng::Text> value;
    int cointype = -1;  // 0 diamonds, 1 trophies, -1 after Hide

    explicit CoinItem(eng::Transform* root);

    // Type 0 shows the diamond balance; type 1 the trophy balance, or `amount` when it is
    // not -1. Any other type changes no text. The counter shows; `animate` has no effect.
    void SetItem(int type, bool animate, int amount);
    // The balance again, without showing the counter.
    void SetRefreshItem(int type);
    void Hide() override;

private:
    void Write(int amount);
};

#pragma once
// Two item views of the live stage: a gift-bar cell with its stock badge, and the score
// glow panel that lights the leading side and follows the divider.
#include <array>
#include <functional>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/ui/UiItemBase.h"

namespace eng {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace eng

// One cell of "down/giftPanel": a gift id, its diamond value, and the badge "ban" with the
// stock left ("ban/Text"). A tap sends the gift while there is stock.
class LiveStageGiftItem : public UiItemBase {
public:
    LiveStageGiftItem(eng::GameObject* root, int giftId, int value,
                      std::function<void(int, int)> send);

    int giftId = 0;
    int value = 0;

    // The badge shows the stock of the cell's gift, only while it is above 0.
    void Refresh();
    void OnGiftClick();
    static int Stock(int giftId);

private:
    void ShowBadge(int count);
    std::function<void(int, int)> send_;
};

// The score glow panel ("effectPanel"): a glow level per side by the lead, the size images
// covering each side's share, and the divider's light line.
class LiveStageEffectPanel : public UiItemBase {
public:
    static constexpr float kFade = 0.2f;
    static constexpr int kNone = 0, kLeft = 1, kRight = 2;

    explicit LiveStageEffectPanel(eng::GameObject* root);

    // Side of the lead: 0 none, 1 left, 2 right.
    int CurrentType = kNone;
    // The glow level shown (0 none, 1 to 3) and its side; -1 before the first SetType.
    int levelCode = -1;
    float sizeValue = 0.5f;

    void SetShow(bool on);
    // d = 0.5 - rightShare: positive while the left leads.
    void SetType(float d);
    void UpdateSize(float v, float seconds);
    void UpdateLine(float worldX, float seconds);
    void SetWinnerSize(bool leftWins, float seconds);

    // The glow of a side (1 left, 2 right) and level (1 to 3), or none.
    eng::GameObject* Glow(int side, int level) const;
    // The level and side a lead d shows (level 0: none).
    static int LevelFor(float d);
    void ApplySize(float v);

private:
    struct GlowRef {
        eng::Handle<eng::GameObject> obj;
        eng::Handle<eng::CanvasGroup> group;
    };
    std::array<GlowRef, 6> glows_;  // left 1-3, right 1-3
    eng::Handle<eng::RectTransform> leftImage_, rightImage_;
    std::array<eng::Handle<eng::Transform>, 3> lines_;
    eng::Tween sizeTween_;
    void Fade(GlowRef& glow, bool in);
};

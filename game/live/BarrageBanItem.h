#pragma once
// The live stage's gift banner ("down/barrageBan"): the sender's avatar and name, the
// gift's icon and count, and its sound.
#include <memory>

#include "engine/core/Object.h"
#include "game/live/GiftData.h"
#include "game/reward/HeadItem.h"
#include "game/ui/UiItemBase.h"

namespace eng {
class Animator;
class Image;
class Text;
class Transform;
}  // namespace eng

class BarrageBanItem : public UiItemBase {
public:
    static constexpr const char* kAnimation = "LiveMainBarrageBan";

    explicit BarrageBanItem(eng::Transform* root);
    ~BarrageBanItem() override;

    eng::Handle<eng::Image> gift;
    eng::Handle<eng::Text> count;
    eng::Handle<eng::Animator> animator;
    // The sender, over the banner itself ("spr", "Text").
    std::unique_ptr<HeadItem> head;

    // Shows the banner for one gift and plays "LiveMainBarrageBan".
    void SetShow(const GiftData& gift);
    // "gift1" to "gift4" for gifts 0 to 3, "gift5" for any other.
    static const char* SoundFor(int giftId);
};

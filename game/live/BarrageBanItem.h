#pragma once
// The live stage's gift banner ("down/barrageBan"): the sender's avatar and name, the
// gift's icon and count, and its sound.
#include <memory>

#include "game/live/GiftData.h"
#include "game/ui/UiItemBase.h"

namespace eng {
class Transform;
}  // namespace eng

class BarrageBanItem : public UiItemBase {
public:
    explicit BarrageBanItem(eng::Transform* root);
    ~BarrageBanItem() override;

    // Shows the banner for one gift and plays "LiveMainBarrageBan".
    void SetShow(const GiftData& gift);
};

#pragma once
// The flight of a sent gift on the live stage ("giftEffectBan"): the icon swells, shrinks,
// and a trail flies along a curve to the backed contestant's score, where it lands.
#include "engine/core/Math.h"
#include "game/ui/UiItemBase.h"

namespace eng {
class Transform;
}  // namespace eng

class GiftEffectBan : public UiItemBase {
public:
    explicit GiftEffectBan(eng::Transform* root);
    ~GiftEffectBan() override;

    void SetShow(int giftId, eng::Vec3 worldTarget);
    // Stops the flight and hides the item.
    void Clean();
};

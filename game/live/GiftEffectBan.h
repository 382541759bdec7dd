#pragma once
// The flight of a sent gift on the live stage ("giftEffectBan"): the icon swells, shrinks,
// and a trail flies along a curve to the backed contestant's score, where it lands.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/ui/UiItemBase.h"

namespace eng {
class GameObject;
class Image;
class Transform;
}  // namespace eng

class GiftEffectBan : public UiItemBase {
public:
    static constexpr float kIconScale = 3.f;
    static constexpr float kHold = 2.f;
    static constexpr float kShrink = 0.3f;
    static constexpr float kFlight = 0.3f;
    static constexpr int kPathResolution = 10;

    explicit GiftEffectBan(eng::Transform* root);
    ~GiftEffectBan() override;

    eng::Handle<eng::Image> spr;
    eng::Handle<eng::GameObject> flyRed, flyBlue, redEffect, blueEffect;
    eng::Sequence sequence;
    // The trail's path of the last flight (world positions).
    std::vector<eng::Vec3> path;

    void SetShow(int giftId, eng::Vec3 worldTarget);
    // Stops the flight and hides the item.
    void Clean();

private:
    void StopMotion();
};

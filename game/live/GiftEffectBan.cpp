/*
 * Plays the flight of one sent gift as a single tween sequence: the icon holds and shrinks, a
 * trail flies to the target, and a landing effect lights up. SetShow first stops and resets what
 * an earlier flight left behind, so it can be called while one is still running. The side chosen
 * in LiveManager decides between the red and the blue objects.
 */
#include "game/live/GiftEffectBan.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "game/live/LiveManager.h"
#include "game/resources/AssetsPath.h"
#include "game/resources/EaseUse.h"
#include "game/toolbox/Tools.h"

GiftEffectBan::GiftEffectBan(eng::Transform* root) {
    // The stage has named a missing item already.
    if (!root) return;
    UiItemBase::Init(root->gameObject());
    spr = At<eng::Image>("spr");
    flyRed = Child("FlyRed");
    flyBlue = Child("Flyblue");
    redEffect = Child("redEffect");
    blueEffect = Child("blueEffect");
}

// A flight outliving its view ends with the stage's objects it moves.
GiftEffectBan::~GiftEffectBan() = default;

// The icon's and the trails' tweens all belong to the sequence.
void GiftEffectBan::StopMotion() {
    sequence.Kill();
    // Drops the killed sequence, so a later stop works on an empty one.
    sequence = eng::Sequence();
}

void GiftEffectBan::SetShow(int giftId, eng::Vec3 worldTarget) {
    eng::GameObject* root = _obj.get();
    if (!root) return;
    Show();
    StopMotion();
    // Both trails are reset, not just the one about to fly, since an earlier flight may have been
    // cut off halfway or used the other side.
    for (eng::GameObject* trail : {flyRed.get(), flyBlue.get()})
        if (trail) {
            trail->transform()->SetLocalPosition({0, 0, 0});
            trail->SetActive(false);
        }
    for (eng::GameObject* landing : {redEffect.get(), blueEffect.get()})
        if (landing) landing->SetActive(false);

    eng::Image* icon = spr.get();
    if (icon) {
        // The last flight shrank the icon to 0, so the full size has to be restored first.
        icon->transform()->SetLocalScale({kIconScale, kIconScale, kIconScale});
        const std::string iconPath = std::string(AssetsPath::LivePath) + std::to_string(giftId);
        if (auto sprite = EaseUse::LoadSprite(iconPath)) {
            icon->SetSprite(sprite);
            icon->SetNativeSize();
        } else {
            eng::Log::Warning("GiftEffectBan: no gift icon " + iconPath);
        }
    }

    // Any value but 2 counts as the left side.
    const bool left = LiveManager::Instance()->liveChoose != 2;
    path = Tools::Instance()->GetBezierPath(root->transform()->position(), worldTarget, left);
    eng::GameObject* trail = (left ? flyRed : flyBlue).get();
    eng::Handle<eng::GameObject> landing = left ? redEffect : blueEffect;

    sequence = eng::Tweens::NewSequence();
    sequence.SetTarget(eng::Handle<eng::Object>(root));
    if (icon) {
        eng::Transform* t = icon->transform();
        // The icon already stands at scale 3, so this tween changes nothing and acts as a
        // two-second hold. With the shrink and the flight, 0.3 seconds each, the landing comes
        // after 2.6 seconds.
        sequence.Append(eng::Tweens::Scale(t, kIconScale, kHold).SetEase(eng::Ease::Linear));
        sequence.Append(eng::Tweens::Scale(t, 0.f, kShrink).SetEase(eng::Ease::Linear));
    }
    // The callbacks run seconds later, so they hold handles and check whether the objects still
    // exist.
    eng::Handle<eng::GameObject> trailHandle = trail;
    sequence.AppendCallback([trailHandle] {
        if (eng::GameObject* o = trailHandle.get()) o->SetActive(true);
    });
    if (trail)
        sequence.Append(eng::Tweens::Path(trail->transform(), path, kFlight, eng::PathType::Linear,
                                          kPathResolution)
                            .SetEase(eng::Ease::Linear));
    else
        sequence.AppendInterval(kFlight);
    sequence.AppendCallback([trailHandle, landing] {
        if (eng::GameObject* o = trailHandle.get()) o->SetActive(false);
        if (eng::GameObject* o = landing.get()) o->SetActive(true);
    });
}

void GiftEffectBan::Clean() {
    // Stopped before hiding, so no pending callback switches a trail or landing effect on
    // afterwards.
    StopMotion();
    Hide();
}

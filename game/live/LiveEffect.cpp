/*
 * Plays the full-screen animation of one gift and keeps LiveManager's isShowEffect raised while it
 * is up. The animation's "CloseEffect" event ends it through LiveEffectItem, which frees the
 * stage's banner and then calls Hide. Hide lowers the flag, so every way of closing has to pass
 * through it.
 */
#include "game/live/LiveEffect.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/live/LiveMain.h"
#include "game/live/LiveManager.h"

namespace {
// Runs the registration during static initialisation; the comma turns the void call into a value
// for the constant.
const bool kItemRegistered = (LiveEffectItem::Register(), true);
}

void LiveEffect::Init(eng::GameObject* root) {
    UiBase::Init(root);
    for (size_t i = 0; i < effects.size(); ++i) effects[i] = At<eng::Animator>(kAnimators[i]);
}

void LiveEffect::SetShow(int giftId) {
    Show();
    LiveManager::Instance()->isShowEffect = true;
    for (auto& effect : effects)
        if (eng::Animator* animator = effect.get()) animator->gameObject()->SetActive(false);
    // The range is tested before the cast, as a negative id would become a huge index. Ids such as
    // -1 or 5 give no animator, just like a missing object.
    eng::Animator* animator =
        giftId >= 0 && giftId < kEffectCount ? effects[static_cast<size_t>(giftId)].get() : nullptr;
    if (!animator) {
        // Nothing would ever close it: close it now, so the flag cannot hold the banner.
        Hide();
        return;
    }
    animator->gameObject()->SetActive(true);
    animator->SetEnabled(true);
    animator->Play(kStates[static_cast<size_t>(giftId)]);
}

void LiveEffect::Hide() {
    LiveManager::Instance()->isShowEffect = false;
    UiScreen<LiveEffect>::Hide();
}

void LiveEffectItem::Register() {
    (void)kItemRegistered;
    eng::ComponentRegistry::Add<LiveEffectItem>("LiveEffectItem");
    eng::AnimationEvents::Register("CloseEffect", &LiveEffectItem::CloseEffect);
}

void LiveEffectItem::CloseEffect() {
    if (LiveMain* stage = LiveMain::Live()) stage->HideBarrage();
    // Comes last, because closing destroys the effect and with it the object this script sits on.
    if (LiveEffect* effect = LiveEffect::Live()) effect->Hide();
}

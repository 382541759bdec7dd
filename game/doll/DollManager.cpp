/*
 * Makes dolls and starts or queues animations on track 0 of their graphics. Calls on a null doll
 * do nothing, and each start is followed by Update(0), so the new pose is applied at once and not
 * on a later frame.
 */
#include "game/doll/DollManager.h"

std::shared_ptr<DollView> DollManager::CreateDollDress(eng::Transform* parent, bool animate) {
    return std::make_shared<DollView>(kBaseDollFolder, parent, animate, false);
}

void DollManager::PlayAnimationIdle(DollView* doll) {
    if (!doll) return;
    for (auto* g : doll->Graphics()) {
        g->animationState()->SetAnimation(0, doll->defaultAnim, true);
        g->Update(0);
    }
}

void DollManager::PlayAnimationIdle(DollView* doll, const std::string& name) {
    if (!doll) return;
    doll->defaultAnim = name;
    // The doll's own graphic is checked here because graphic() may be null or invalid, while
    // Graphics() leaves such entries out.
    if (auto* g = doll->graphic(); g && g->IsValid()) {
        g->animationState()->SetAnimation(0, name, true);
        g->Update(0);
    }
}

void DollManager::PlayAnimationWithIdle(DollView* doll, const std::string& name) {
    if (!doll) return;
    ClearDollAnimation(doll);
    for (auto* g : doll->Graphics()) {
        auto* state = g->animationState();
        state->SetAnimation(0, name, false);
        // Queued behind the one-shot, so the doll returns to its default without a further call.
        state->AddAnimation(0, doll->defaultAnim, true, 0);
        g->Update(0);
    }
}

void DollManager::PlayAnimationWithIdleAfterCurrent(DollView* doll, const std::string& name) {
    if (IsPlayingOnce(doll)) return;
    PlayAnimationWithIdle(doll, name);
}

void DollManager::PlayAnimationOnceLoop(DollView* doll, const std::string& name) {
    if (!doll) return;
    for (auto* g : doll->Graphics()) {
        g->animationState()->SetAnimation(0, name, true);
        g->Update(0);
    }
}

bool DollManager::IsPlayingOnce(const DollView* doll) const {
    if (!doll) return false;
    auto* g = doll->graphic();
    if (!g || !g->IsValid()) return false;
    auto entry = g->animationState()->GetCurrent(0);
    // A looping entry never counts. A one-shot that ends at 1.2 seconds counts at 0.8 and no
    // longer at 1.2. The doll's own graphic answers for its layers.
    return entry && !entry->Loop && entry->TrackTime() < entry->AnimationEnd();
}

void DollManager::ClearDollAnimation(DollView* doll) {
    if (!doll) return;
    for (auto* g : doll->Graphics()) g->animationState()->ClearTracks();
}
